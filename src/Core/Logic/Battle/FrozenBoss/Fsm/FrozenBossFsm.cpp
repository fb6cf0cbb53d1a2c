/*
 * Builds the freezing boss's machine: six states, each under its own id, then one start for their
 * owner. FrozenBossUnit::OnInit calls Init first and only then switches to idle, the first state
 * it asks for.
 */
#include "Core/Logic/Battle/FrozenBoss/Fsm/FrozenBossFsm.h"

#include "Core/Logic/Battle/FrozenBoss/Fsm/States/FrozenBossAttackState.h"
#include "Core/Logic/Battle/FrozenBoss/Fsm/States/FrozenBossDeathState.h"
#include "Core/Logic/Battle/FrozenBoss/Fsm/States/FrozenBossIdleState.h"
#include "Core/Logic/Battle/FrozenBoss/Fsm/States/FrozenBossPursueState.h"
#include "Core/Logic/Battle/FrozenBoss/Fsm/States/FrozenBossWaitAttackState.h"
#include "Core/Logic/Battle/FrozenBoss/Fsm/States/FrozenBossWaitState.h"

#include <memory>

namespace bb {

void FrozenBossFsm::Init(FrozenBossUnit* owner) {
    Add(FrozenBossStateType::IdleState, std::make_unique<FrozenBossIdleState>());
    Add(FrozenBossStateType::WaitState, std::make_unique<FrozenBossWaitState>());
    Add(FrozenBossStateType::PursueState, std::make_unique<FrozenBossPursueState>());
    Add(FrozenBossStateType::DeathState, std::make_unique<FrozenBossDeathState>());
    Add(FrozenBossStateType::AttackState, std::make_unique<FrozenBossAttackState>());
    Add(FrozenBossStateType::WaitAttackState, std::make_unique<FrozenBossWaitAttackState>());
    // Must follow the adds: the start hands the owner to each state present and runs its OnInit,
    // and the states use that owner without a null check.
    Start(owner);
}

} // namespace bb
