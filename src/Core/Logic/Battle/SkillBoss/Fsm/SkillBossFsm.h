#pragma once

#include "Core/Logic/Battle/SkillBoss/Fsm/SkillBossState.h"
#include "Core/Logic/Battle/SkillBoss/Fsm/SkillBossStateType.h"
#include "Core/Logic/Battle/Unit/EnemyKindFsm.h"
#include "Core/Logic/Battle/Unit/UnitController.h"

namespace bb {

class SkillBossUnit;

// The skill boss's machine: the monster's five states and the rest (6).
class SkillBossFsm
    : public EnemyKindFsm<SkillBossUnit, SkillBossState, SkillBossStateType, &UnitController::CheckSkillBossCondition> {
public:
    // Makes the six states and starts each (host, OnInit).
    void Init(SkillBossUnit* owner);
};

} // namespace bb
