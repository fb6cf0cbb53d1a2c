/*
 * Announces the hero's death, asks for the hero's view to be removed and takes the hero out of the
 * scene, all on entry.
 */
#include "Core/Logic/Battle/Player/Fsm/States/PlayerDeathState.h"

#include "Core/Logic/Battle/Player/PlayerUnit.h"
#include "Core/Logic/BattleScene.h"
#include "Core/Share/EventMgr/EventMgr.h"

namespace bb {

void PlayerDeathState::OnInit() {
    playerStateType = PlayerStateType::DeathState;
    IsUpdateEnable = false;
}

void PlayerDeathState::EnterState() {
    const int64_t id = host->unitData->Id;
    EventMgr::Instance().Dispatch(EEventType::UnitDie, id);
    EventMgr::Instance().Dispatch(EEventType::RemoveAgentView, id);
    // The events above do not depend on a scene being there.
    if (BattleScene* scene = BattleScene::Instance()) {
        scene->RemovePlayer(id);
    }
}

} // namespace bb
