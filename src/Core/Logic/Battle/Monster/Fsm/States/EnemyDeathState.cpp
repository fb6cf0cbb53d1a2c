/*
 * Announces a monster's death, asks for its view to be removed and takes it out of the scene, all
 * on entry.
 */
#include "Core/Logic/Battle/Monster/Fsm/States/EnemyDeathState.h"

#include "Core/Logic/Battle/Monster/MonsterUnit.h"
#include "Core/Logic/BattleScene.h"
#include "Core/Share/EventMgr/EventMgr.h"

namespace bb {

void EnemyDeathState::OnInit() {
    enemyStateType = EnemyStateType::DeathState;
    IsUpdateEnable = false;
}

void EnemyDeathState::EnterState() {
    const int64_t id = host->unitData->Id;
    EventMgr::Instance().Dispatch(EEventType::UnitDie, id);
    EventMgr::Instance().Dispatch(EEventType::RemoveAgentView, id);
    // Without a scene the two events still go out.
    if (BattleScene* scene = BattleScene::Instance()) {
        scene->RemoveMonster(id);
    }
}

} // namespace bb
