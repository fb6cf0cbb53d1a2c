#pragma once

#include "Core/Logic/Battle/Boss/BossUnit.h"
#include "Core/Logic/Battle/Boss/Fsm/BossState.h"
#include "Core/Logic/Battle/Unit/EnemyKindStates.h"

namespace bb {

// Idle (2): one search for the hero at entry.
class BossIdleState final : public KindIdleState<BossState> {};

} // namespace bb
