#pragma once

#include "Core/Logic/Battle/SkillBoss/Fsm/SkillBossState.h"
#include "Core/Logic/Battle/SkillBoss/SkillBossUnit.h"
#include "Core/Logic/Battle/Unit/EnemyKindStates.h"

namespace bb {

// Wait-attack (5): the pause of AtkWaitTime between the attacks of a series.
class SkillBossWaitAttackState final : public KindWaitAttackState<SkillBossState> {};

} // namespace bb
