#pragma once

#include "Core/Logic/Battle/FrozenBoss/FrozenBossUnit.h"
#include "Core/Logic/Battle/FrozenBoss/Fsm/FrozenBossState.h"
#include "Core/Logic/Battle/Unit/EnemyKindStates.h"

namespace bb {

// Death (3): the death events and the removal (type Boss).
class FrozenBossDeathState final : public KindDeathState<FrozenBossState> {};

} // namespace bb
