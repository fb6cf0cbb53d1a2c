#pragma once

#include "Core/Logic/Battle/Boss/BossUnit.h"
#include "Core/Logic/Battle/Boss/Fsm/BossState.h"
#include "Core/Logic/Battle/Unit/EnemyKindStates.h"

namespace bb {

// Pursue (1): walks after the hero; at striking distance, waits to attack.
class BossPursueState final : public KindPursueState<BossState> {};

} // namespace bb
