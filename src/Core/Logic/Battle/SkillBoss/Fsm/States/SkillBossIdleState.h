#pragma once

#include "Core/Logic/Battle/SkillBoss/Fsm/SkillBossState.h"
#include "Core/Logic/Battle/SkillBoss/SkillBossUnit.h"
#include "Core/Logic/Battle/Unit/EnemyKindStates.h"

namespace bb {

// Idle (2): one search for the hero at entry.
class SkillBossIdleState final : public KindIdleState<SkillBossState> {};

} // namespace bb
