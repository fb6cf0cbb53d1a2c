#pragma once

#include "Core/Logic/Battle/Boss/Fsm/BossState.h"
#include "Core/Logic/Battle/Boss/Fsm/BossStateType.h"
#include "Core/Logic/Battle/Unit/EnemyKindFsm.h"
#include "Core/Logic/Battle/Unit/UnitController.h"

namespace bb {

class BossUnit;

// The boss's machine: the monster's five states and the wait state (6).
class BossFsm : public EnemyKindFsm<BossUnit, BossState, BossStateType, &UnitController::CheckBossCondition> {
public:
    // Makes the six states and starts each (host, OnInit).
    void Init(BossUnit* owner);
};

} // namespace bb
