#pragma once

#include "Core/Logic/Battle/Boss/BossUnit.h"
#include "Core/Logic/Battle/Boss/Fsm/BossState.h"
#include "Core/Logic/Battle/Unit/EnemyKindStates.h"

namespace bb {

// Wait (6): nothing enters it; at striking distance of the patrol target it waits to attack.
class BossWaitState final : public KindWaitState<BossState> {};

} // namespace bb
