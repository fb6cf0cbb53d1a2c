/*
 * Sorts the current level's table rows into waves and hands them to the running BattleScene one
 * wave at a time. Init does the sorting and starts the first wave; later calls to CheckGameState
 * come from the scene once its enemy and boss groups are empty. Progress lives in curIndex and in
 * monstersDic, which loses each wave as it starts. The scene's groups should exist before Init, or
 * no unit can be registered.
 */
#include "Core/Logic/BattleLevelManager.h"

#include "Core/Logic/Battle/Player/PlayerUnit.h"
#include "Core/Logic/BattleScene.h"
#include "Core/Logic/GameDataController/UserDataController.h"
#include "Core/Model/TableMgr/TableMgr.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/Log/Logger.h"
#include "Core/Share/Tools/Singleton.h"

#include <string>
#include <utility>

namespace bb {
namespace {

struct LevelManagerSlot : Singleton<LevelManagerSlot> {
    std::shared_ptr<BattleLevelManager> manager;
};

constexpr int32_t kLastFrozenBossId = 500999;
constexpr Vector3 kSkillBossExit{8, 0, 130};

} // namespace

BattleLevelManager* BattleLevelManager::Instance() {
    // A borrowed pointer, null until SetInstance has stored a manager.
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
        // One such row in any batch moves the exit for the whole level, not just for its own wave.
        if (row->MonsterId > kLastFrozenBossId) {
            endPos = kSkillBossExit;
        }
        monstersDic[row->BatchId].push_back(row);
    }
    // The event carries no data, so endPos has to be settled before it goes out.
    SetTransport();
    CheckGameState();
}

void BattleLevelManager::SetTransport() {
    EventMgr::Instance().Dispatch(EEventType::SetTransport);
}

// A wave none of whose units could be made (rows the content check refuses)
// counts as cleared at once: no death would ever end it.
void BattleLevelManager::CheckGameState() {
    // The loop ends because each false result has used up one wave, and a number without a wave
    // returns true.
    while (!StartNextWave()) {
    }
}

bool BattleLevelManager::StartNextWave() {
    // curIndex counts from 0 while batches count from 1: the first call moves it from -1 to 0 and
    // looks up batch 1.
    curIndex += 1;
    EventMgr::Instance().Dispatch(EEventType::CameraSwitch, false);
    BattleScene* scene = BattleScene::Instance();
    if (scene == nullptr) {
        return true;
    }
    auto wave = monstersDic.find(curIndex + 1);
    if (wave == monstersDic.end()) {
        // The callback looks up the scene and the hero again on arrival instead of capturing them,
        // since either may be gone by then.
        scene->PlayerMoveTo(endPos, [] {
            if (BattleScene* running = BattleScene::Instance()) {
                if (PlayerUnit* hero = running->GetPlayer()) {
                    hero->StopMove();
                }
            }
        });
        return true;
    }
    // Taken out first: the wave's creation must not see its own list change.
    const std::vector<std::shared_ptr<const LevelMonsters>> rows = std::move(wave->second);
    monstersDic.erase(wave);
    for (const std::shared_ptr<const LevelMonsters>& row : rows) {
        scene->CreateMonster(*row);
    }
    // The scene asks for a wave only when both groups are empty, so whatever they hold now came
    // from this one.
    const BattleScene::UnitGroup* enemies = scene->GetGroup(UnitType::Enemy);
    const BattleScene::UnitGroup* bosses = scene->GetGroup(UnitType::Boss);
    if ((enemies == nullptr || enemies->Empty()) && (bosses == nullptr || bosses->Empty())) {
        Logger::LogError("battle: wave " + std::to_string(curIndex + 1) + " made no unit; it counts as cleared");
        return false;
    }
    return true;
}

} // namespace bb
