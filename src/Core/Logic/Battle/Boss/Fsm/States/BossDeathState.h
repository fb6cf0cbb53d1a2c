#pragma once

#include "Core/Logic/Battle/Boss/BossUnit.h"
#include "Core/Logic/Battle/Boss/Fsm/BossState.h"
#include "Core/Logic/Battle/Unit/EnemyKindStates.h"

namespace bb {

// Death (3): the death events and the removal (type Boss).
class BossDeathState final : public KindDeathState<BossState> {};

} // namespace bb
