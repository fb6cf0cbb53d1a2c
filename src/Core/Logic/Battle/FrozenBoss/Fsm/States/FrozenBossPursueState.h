#pragma once

#include "Core/Logic/Battle/FrozenBoss/FrozenBossUnit.h"
#include "Core/Logic/Battle/FrozenBoss/Fsm/FrozenBossState.h"
#include "Core/Logic/Battle/Unit/EnemyKindStates.h"

namespace bb {

// Pursue (1): walks after the hero; at striking distance, waits to attack.
class FrozenBossPursueState final : public KindPursueState<FrozenBossState> {};

} // namespace bb
