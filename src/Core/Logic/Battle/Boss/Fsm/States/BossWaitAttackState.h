#pragma once

#include "Core/Logic/Battle/Boss/BossUnit.h"
#include "Core/Logic/Battle/Boss/Fsm/BossState.h"
#include "Core/Logic/Battle/Unit/EnemyKindStates.h"

namespace bb {

// Wait-attack (5): the pause of AtkWaitTime before each attack.
class BossWaitAttackState final : public KindWaitAttackState<BossState> {};

} // namespace bb
