/*
 * Replaces the shared pursue step so that the boss goes straight to its attack; entry and exit
 * stay those of KindPursueState.
 */
#include "Core/Logic/Battle/SkillBoss/Fsm/States/SkillBossPursueState.h"

#include "Core/Logic/Battle/SearchAtkTarget/CalTargetPos.h"
#include "Core/Logic/BattleLevelManager.h"
#include "Core/Share/EventMgr/EventMgr.h"

namespace bb {

void SkillBossPursueState::Update() {
    const std::shared_ptr<UnitBase> target = host->PatrolTarget.lock();
    const BattleLevelManager* level = BattleLevelManager::Instance();
    // Without a level there is no first move to wait for, so the boss pursues at once.
    if (target == nullptr || (level != nullptr && level->IsFirstMove)) {
        return;
    }
    const UnitData& data = *host->unitData;
    const float distance = Vector3::Magnitude(target->unitData->Pos - data.Pos);
    EventMgr::Instance().Dispatch(EEventType::UnitUpdateMoveTarget, data.Id, Boxed(target->unitData->Pos));
    if (distance <= CalTargetPos::StopDis(data.AttackRange, data.bodyX, target->unitData->bodyX)) {
        // Set before the switch, because the attack state tests its target at every step. If the
        // guard refuses, the boss stays in pursuit and tries again next step.
        host->AttackTarget = target;
        host->fsm->SwitchState(SkillBossStateType::AttackState);
    }
}

} // namespace bb
