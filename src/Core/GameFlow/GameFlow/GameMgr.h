#pragma once

#include "Core/Model/ConfigScripts/TableBuffer.h"
#include "Core/Share/Tools/Singleton.h"
#include "Core/View/Guide/GuideManager.h"
#include "Engine/Core/Task.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bb {

class UserData;

// Starts the game's managers in a fixed order, drives them each frame and
// fixed step once started, and releases them on quit. Also the platform
// side of the data layer's hooks (tables from the asset store, the record in
// the preferences store).
//
// The start-up chain is an ordered list of named steps, each finished before
// the next begins; a step whose manager is not part of the game yet is not
// in the list. Each step is logged as it starts ("start-up: tables"). A step
// that throws ends the chain there: it is logged with its name and cause,
// StartupFailure() tells it, and onFinished never runs.
class GameMgr : public Singleton<GameMgr> {
public:
    struct Step {
        std::string name;
        std::function<engine::Task()> run;
    };

    // Starts the chain as a fire-and-forget task and returns at once.
    void Init(std::function<void()> onFinished);
    void Update();
    void FixedUpdate();
    // Releases the managers in the quit order.
    void Release();
    void SetGameSettings();

    // The table loader handed to TableMgr: the packaged data file `file`
    // ("tbsounds"), or nothing when the bundle has none.
    std::optional<TableBuffer> LoadTable(const std::string& file);

    // The record's save and load hooks handed to SaveSystem: the record
    // under `key` in the preferences store (UserDataStore).
    void SaveUserData(const std::string& key, const std::shared_ptr<UserData>& data);
    std::shared_ptr<UserData> LoadUserData(const std::string& key);

    // Whether the player has accepted the terms; nothing in the game asks.
    bool CheckAcceptPrivacy() const;
    // Saves the record now; nothing in the game calls it.
    void SaveAllData() const;

    // The steps of the chain, of a pause and of the release, in order.
    std::vector<Step> StartupSteps();
    std::vector<Step> PauseSteps();
    std::vector<Step> ReleaseSteps();

    bool Finished() const { return finished_; }
    // The chain waits for the player (a first start's consent).
    bool WaitingForPlayer() const { return waitingForPlayer_; }
    // The tutorial manager, made by the start-up chain; null before.
    bb::GuideManager* GuideManager() const { return guideManager.get(); }
    // "start-up failed at <step>: <cause>" once a step has failed.
    const std::optional<std::string>& StartupFailure() const { return failure_; }
    // For start-up work outside the chain (the asset start-up components).
    void ReportStartupFailure(std::string_view step, std::string_view cause);

    // Runs the pause notification's steps (the entry calls it).
    void OnPause();

private:
    engine::Task RunChain(std::function<void()> onFinished);
    static engine::Task Now(const std::function<void()>& work);
    // Opens the board screen; a new player is asked for consent first (the
    // chain waits for it) and then goes straight into the saved level.
    engine::Task OpenBoardScreen();

    std::unique_ptr<bb::GuideManager> guideManager;

    bool finished_ = false;
    bool waitingForPlayer_ = false;
    std::optional<std::string> failure_;
};

} // namespace bb
