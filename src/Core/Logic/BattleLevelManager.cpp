#include "Core/Logic/BattleLevelManager.h"

#include <utility>

#include "Core/Logic/Battle/Player/PlayerUnit.h"
#include "Core/Logic/BattleScene.h"
#include "Core/Logic/GameDataController/UserDataController.h"
#include "Core/Model/TableMgr/TableMgr.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/Tools/Singleton.h"

namespace bb {
namespace {

struct LevelManagerSlot : Singleton<LevelManagerSlot> {
    std::shared_ptr<BattleLevelManager> manager;
};

constexpr int32_t kLastFrozenBossId = 500999;
constexpr Vector3 kSkillBossExit{8, 0, 130};

} // namespace

BattleLevelManager* BattleLevelManager::Instance() {
    return LevelManagerSlot::Instance().manager.get();
}

void BattleLevelManager::SetInstance(std::shared_ptr<BattleLevelManager> manager) {
    LevelManagerSlot::Instance().manager = std::move(manager);
}

void BattleLevelManager::Init() {
    monstersDic.clear();
    const int32_t gameLevel = UserDataController::GetGameLevel();
    for (const std::shared_ptr<const LevelMonsters>& row : TableMgr::Instance().GetLevelMonsters()) {
        if (row->Level != gameLevel) {
            continue;
        }
        if (row->MonsterId > kLastFrozenBossId) {
            endPos = kSkillBossExit;
        }
        monstersDic[row->BatchId].push_back(row);
    }
    SetTransport();
    CheckGameState();
}

void BattleLevelManager::SetTransport() {
    EventMgr::Instance().Dispatch(EEventType::SetTransport);
}

void BattleLevelManager::CheckGameState() {
    curIndex += 1;
    EventMgr::Instance().Dispatch(EEventType::CameraSwitch, false);
    BattleScene* scene = BattleScene::Instance();
    if (scene == nullptr) {
        return;
    }
    auto wave = monstersDic.find(curIndex + 1);
    if (wave == monstersDic.end()) {
        scene->PlayerMoveTo(endPos, [] {
            if (BattleScene* running = BattleScene::Instance()) {
                if (PlayerUnit* hero = running->GetPlayer()) {
                    hero->StopMove();
                }
            }
        });
        return;
    }
    // Taken out first: the wave's creation must not see its own list change.
    const std::vector<std::shared_ptr<const LevelMonsters>> rows = std::move(wave->second);
    monstersDic.erase(wave);
    for (const std::shared_ptr<const LevelMonsters>& row : rows) {
        scene->CreateMonster(*row);
    }
}

} // namespace bb
