#pragma once

#include "Core/Logic/Battle/Boss/Fsm/BossStateType.h"
#include "Core/Logic/Battle/Unit/EnemyKindState.h"

namespace bb {

class BossUnit;

// One state of the BossUnit's machine.
class BossState : public EnemyKindState<BossUnit, BossStateType> {};

} // namespace bb
