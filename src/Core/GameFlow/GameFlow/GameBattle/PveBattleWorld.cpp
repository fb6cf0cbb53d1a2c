/*
 * Runs a level battle as a list of named loading steps, then passes frames to input and fixed
 * steps to the battle scene. The steps run in order inside OnEnter, and the one named begin
 * switches updating on through BeginBattle before the display is opened. Two flags remember how
 * far loading came, so OnExit can clean up after a complete or a broken load.
 */
#include "Core/GameFlow/GameFlow/GameBattle/PveBattleWorld.h"

#include "Core/GameFlow/GameFlow/CameraMgr.h"
#include "Core/GameFlow/GameFlow/GameBattle/GameBattleMgr.h"
#include "Core/GameFlow/GameFlow/GameBattle/PveBattleStartParams.h"
#include "Core/Logic/Battle/Inputs/InputCommandSystem.h"
#include "Core/Logic/BattleLevelManager.h"
#include "Core/Logic/BattleScene.h"
#include "Core/Logic/Block/SwordGrowthManager.h"
#include "Core/Logic/GameDataController/UserDataController.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/View/Audio/AudioMgr.h"
#include "Core/View/FireBase/FirebaseManager.h"
#include "Core/View/GameViewMgr.h"
#include "Core/View/Input/InputMgr.h"

#include <stdexcept>

namespace bb {

bool PveBattleWorld::OnEnter(const std::shared_ptr<BattleStartParams>& startParams) {
    // The cast gives null for a null pointer as well as for another kind of parameters; no step
    // has run at that point.
    if (std::dynamic_pointer_cast<PveBattleStartParams>(startParams) == nullptr) {
        return false;
    }
    OnLoadingEnd();
    return true;
}

std::vector<PveBattleWorld::Step> PveBattleWorld::LoadingSteps() {
    // Only builds the list; nothing runs until OnLoadingEnd calls each entry. Some entries capture
    // this, so the list must not outlive the world.
    std::vector<Step> steps;
    steps.push_back({"sword", [] { SwordGrowthManager::Instance().Init(); }});
    steps.push_back({"music", [] {
                         AudioMgr::Instance().PlayBackground(kBattleMusic);
                         AudioMgr::Instance().SetBackgroundMusicVolume(kBattleMusicVolume);
                     }});
    steps.push_back({"boss camera", [] { CameraMgr::Instance().InitVirtualCamera(); }});
    // Comes before the scene step, because InitCreateUnit announces units that the views must
    // already be listening for.
    steps.push_back({"presentation", [] { GameViewMgr::Instance().BeginBattle(UserDataController::GetGameLevel()); }});
    steps.push_back({"battle scene", [this] {
                         auto scene = std::make_shared<BattleScene>();
                         // Published before Init, so code that runs during Init can find the scene
                         // through Instance.
                         BattleScene::SetInstance(scene);
                         // Set before Init, so a scene whose Init or unit creation throws is still
                         // released by OnExit.
                         madeScene_ = true;
                         scene->Init();
                         scene->InitCreateUnit();
                     }});
    steps.push_back({"waves", [] {
                         auto level = std::make_shared<BattleLevelManager>();
                         // As with the scene, the instance is in place before its own Init runs.
                         BattleLevelManager::SetInstance(level);
                         level->Init();
                     }});
    steps.push_back({"begin", [] {
                         // Goes through the manager rather than this, so it relies on EnterGame
                         // having stored the world before loading started.
                         if (BattleWorldBase* world = GameBattleMgr::Instance().CurrentBattleWorld()) {
                             world->BeginBattle();
                         }
                     }});
    steps.push_back({"battle display", [] {
                         EventMgr::Instance().Dispatch(EEventType::OpenBattleView, UserDataController::GetGameLevel());
                     }});
    steps.push_back({"attack charge", [] {
                         EventMgr& bus = EventMgr::Instance();
                         // Uses the skill left by the sword step at the top of the list. With an
                         // id of 0 or less the charge display is closed; with 7, say, it is opened
                         // and set to empty.
                         if (SwordGrowthManager::Instance().curSkillId <= 0) {
                             bus.Dispatch(EEventType::ClosePlayerAttackCharge);
                         } else {
                             bus.Dispatch(EEventType::OpenPlayerAttackCharge);
                             // Empty: the display reads float1, which stays 0.
                             bus.Dispatch(EEventType::SetPlayerAttackChargeProgress, int32_t{0});
                         }
                     }});
    steps.push_back({"joystick", [this] {
                         InputCommandSystem::Init();
                         // Set after Init, unlike the scene flag: a joystick whose Init threw is
                         // not released.
                         joystickReady_ = true;
                     }});
    return steps;
}

void PveBattleWorld::OnLoadingEnd() {
    for (const Step& step : LoadingSteps()) {
        try {
            step.run();
        } catch (const std::exception& e) {
            // Puts the step's name before the cause. If the waves step throws "no table", Init in
            // the base class logs "battle loading failed: at waves: no table". The remaining steps
            // are not run.
            throw std::runtime_error("at " + step.name + ": " + e.what());
        }
    }
}

void PveBattleWorld::BeginBattle() {
    // From here on the frame and fixed-step loops reach this world.
    IsUpdateEnable = true;
    FirebaseManager::Instance().InitLevelData();
}

// The freeze taps, then the joystick step.
void PveBattleWorld::Update() {
    InputMgr::Instance().Update();
    InputCommandSystem::Update();
}

void PveBattleWorld::FixedUpdate() {
    if (BattleScene* scene = BattleScene::Instance()) {
        // The battle advances in fixed steps, not per frame, so its pace does not depend on the
        // frame rate.
        scene->Update();
    }
}

void PveBattleWorld::Settlement(const BattleFieldData& battleFieldData) {
    EventMgr& bus = EventMgr::Instance();
    bus.Dispatch(EEventType::CameraSwitch, false);
    bus.Dispatch(EEventType::CloseBattleView);
    // The screen gets only won or not won, so a draw would show the same as a fall. The battle
    // display is closed first, so the two do not overlap.
    bus.Dispatch(EEventType::OpenSettlementView, battleFieldData.Result == BattleResult::Win);
}

void PveBattleWorld::OnExit() {
    SwordGrowthManager::Instance().Release();
    // If loading stopped before the scene step, Instance could only be a scene this world did not
    // make, so it is left alone.
    if (madeScene_) {
        if (BattleScene* scene = BattleScene::Instance()) {
            scene->Release();
        }
    }
    GameViewMgr::Instance().EndBattle();
    // Skipped when loading ended before the joystick was ready.
    if (joystickReady_) {
        InputCommandSystem::Release();
    }
    // Effects only: the music plays on over the board screen.
    AudioMgr::Instance().StopSound(kBattleMusic);
}

} // namespace bb
