/*
 * Fills the boss's machine with its six states, each under its own id, and then starts it for the
 * boss that owns it.
 */
#include "Core/Logic/Battle/Boss/Fsm/BossFsm.h"

#include "Core/Logic/Battle/Boss/Fsm/States/BossAttackState.h"
#include "Core/Logic/Battle/Boss/Fsm/States/BossDeathState.h"
#include "Core/Logic/Battle/Boss/Fsm/States/BossIdleState.h"
#include "Core/Logic/Battle/Boss/Fsm/States/BossPursueState.h"
#include "Core/Logic/Battle/Boss/Fsm/States/BossWaitAttackState.h"
#include "Core/Logic/Battle/Boss/Fsm/States/BossWaitState.h"

#include <memory>

namespace bb {

void BossFsm::Init(BossUnit* owner) {
    Add(BossStateType::IdleState, std::make_unique<BossIdleState>());
    Add(BossStateType::WaitState, std::make_unique<BossWaitState>());
    Add(BossStateType::PursueState, std::make_unique<BossPursueState>());
    Add(BossStateType::DeathState, std::make_unique<BossDeathState>());
    Add(BossStateType::AttackState, std::make_unique<BossAttackState>());
    Add(BossStateType::WaitAttackState, std::make_unique<BossWaitAttackState>());
    // Comes last because it gives the owner to the states already added and runs their OnInit; one
    // added later would miss both.
    Start(owner);
}

} // namespace bb
