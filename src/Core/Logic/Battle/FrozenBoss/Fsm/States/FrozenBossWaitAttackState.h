#pragma once

#include "Core/Logic/Battle/FrozenBoss/FrozenBossUnit.h"
#include "Core/Logic/Battle/FrozenBoss/Fsm/FrozenBossState.h"
#include "Core/Logic/Battle/Unit/EnemyKindStates.h"

namespace bb {

// Wait-attack (5): the pause of AtkWaitTime before each attack.
class FrozenBossWaitAttackState final : public KindWaitAttackState<FrozenBossState> {};

} // namespace bb
