#pragma once

#include "Core/Logic/Battle/FrozenBoss/Fsm/FrozenBossState.h"
#include "Core/Logic/Battle/FrozenBoss/Fsm/FrozenBossStateType.h"
#include "Core/Logic/Battle/Unit/EnemyKindFsm.h"
#include "Core/Logic/Battle/Unit/UnitController.h"

namespace bb {

class FrozenBossUnit;

// The freezing boss's machine: the monster's five states and the wait state (6).
class FrozenBossFsm : public EnemyKindFsm<FrozenBossUnit, FrozenBossState, FrozenBossStateType,
                                          &UnitController::CheckFrozenBossCondition> {
public:
    // Makes the six states and starts each (host, OnInit).
    void Init(FrozenBossUnit* owner);
};

} // namespace bb
