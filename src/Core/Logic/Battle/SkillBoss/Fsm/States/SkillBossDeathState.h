#pragma once

#include "Core/Logic/Battle/SkillBoss/Fsm/SkillBossState.h"
#include "Core/Logic/Battle/SkillBoss/SkillBossUnit.h"
#include "Core/Logic/Battle/Unit/EnemyKindStates.h"

namespace bb {

// Death (3): the death events and the removal (type Boss).
class SkillBossDeathState final : public KindDeathState<SkillBossState> {};

} // namespace bb
