/*
 * Fills the skill boss's state machine and ties its states to their owner. It enters no state:
 * SkillBossUnit::OnInit switches to idle afterwards, and that first switch skips the guard.
 */
#include "Core/Logic/Battle/SkillBoss/Fsm/SkillBossFsm.h"

#include "Core/Logic/Battle/SkillBoss/Fsm/States/SkillBossAttackState.h"
#include "Core/Logic/Battle/SkillBoss/Fsm/States/SkillBossDeathState.h"
#include "Core/Logic/Battle/SkillBoss/Fsm/States/SkillBossIdleState.h"
#include "Core/Logic/Battle/SkillBoss/Fsm/States/SkillBossPursueState.h"
#include "Core/Logic/Battle/SkillBoss/Fsm/States/SkillBossWaitAttackState.h"
#include "Core/Logic/Battle/SkillBoss/Fsm/States/SkillBossWaitState.h"

#include <memory>

namespace bb {

void SkillBossFsm::Init(SkillBossUnit* owner) {
    Add(SkillBossStateType::IdleState, std::make_unique<SkillBossIdleState>());
    Add(SkillBossStateType::WaitState, std::make_unique<SkillBossWaitState>());
    Add(SkillBossStateType::PursueState, std::make_unique<SkillBossPursueState>());
    Add(SkillBossStateType::DeathState, std::make_unique<SkillBossDeathState>());
    Add(SkillBossStateType::AttackState, std::make_unique<SkillBossAttackState>());
    Add(SkillBossStateType::WaitAttackState, std::make_unique<SkillBossWaitAttackState>());
    // Must come last: it visits only the states already added. One added later would have no host,
    // and its IsUpdateEnable would stay false, so it would never be stepped.
    Start(owner);
}

} // namespace bb
