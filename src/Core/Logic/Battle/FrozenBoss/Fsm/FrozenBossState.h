#pragma once

#include "Core/Logic/Battle/FrozenBoss/Fsm/FrozenBossStateType.h"
#include "Core/Logic/Battle/Unit/EnemyKindState.h"

namespace bb {

class FrozenBossUnit;

// One state of the FrozenBossUnit's machine.
class FrozenBossState : public EnemyKindState<FrozenBossUnit, FrozenBossStateType> {};

} // namespace bb
