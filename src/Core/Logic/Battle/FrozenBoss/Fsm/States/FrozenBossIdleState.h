#pragma once

#include "Core/Logic/Battle/FrozenBoss/FrozenBossUnit.h"
#include "Core/Logic/Battle/FrozenBoss/Fsm/FrozenBossState.h"
#include "Core/Logic/Battle/Unit/EnemyKindStates.h"

namespace bb {

// Idle (2): one search for the hero at entry.
class FrozenBossIdleState final : public KindIdleState<FrozenBossState> {};

} // namespace bb
