#pragma once

#include "Core/Logic/Battle/FrozenBoss/FrozenBossUnit.h"
#include "Core/Logic/Battle/FrozenBoss/Fsm/FrozenBossState.h"
#include "Core/Logic/Battle/Unit/EnemyKindStates.h"

namespace bb {

// Wait (6): nothing enters it; at striking distance of the patrol target it waits to attack.
class FrozenBossWaitState final : public KindWaitState<FrozenBossState> {};

} // namespace bb
