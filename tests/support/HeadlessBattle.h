#pragma once

#include "Core/Share/EventMgr/CoreEvent.h"
#include "support/ArenaMovement.h"
#include "support/BattleBot.h"
#include "support/BattleProgress.h"
#include "support/EventTrace.h"
#include "support/HeadlessMovement.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace bb {
class BattleScene;
class BattleLevelManager;
} // namespace bb

namespace bb::test {

// Runs battles without a presentation, in the order of the game's main loop.
// One rendered frame:
//   1. its fixed step when due (every framesPerStep frames, starting with the
//      first frame): one battle tick while the battle runs, then
//      LogicTickMgr::Tick (the clock advances 33 ms, then the input slot runs
//      InputCommandSystem::Update);
//   2. the display's pointer input (the bot's buttons and joystick);
//   3. the unit views' position write-back (RefreshPos for every agent);
//   4. while the battle runs, the world's input: the bot's freeze taps, then
//      InputCommandSystem::Update;
//   5. GlobalUpdateManager::GlobalUpdate (delayed callbacks);
//   6. the movement of agents and the hero's controller over the frame time.
// Settlement stops the ticks and the world's input, as the battle manager does.
//
// Units move by the straight-line stand-in (HeadlessMovement, for battles
// assembled by hand), or, given a bundle folder, the game's way: its unit
// views on the level's arena, stepped by the engine's frame (ArenaMovement).
//
// Start() resets every process-wide piece the battle uses (bus, clock, ids,
// delayed callbacks, the running scene and level manager, the joystick flags),
// with unit ids drawn from a fixed clock so that runs repeat exactly.
class HeadlessBattle {
public:
    struct Options {
        int32_t gameLevel = 1;
        SwordValues sword;
        BattleBot::Kind bot = BattleBot::Kind::Steady;
        int framesPerStep = 1; // 1 for 30 frames a second, 2 for 60
        int32_t maxLogicMs = 10 * 60 * 1000;
        uint64_t seed = 1;
        bool keepEvents = true;
        HeadlessMovement::Settings movement;
        // The bundle whose templates the game's movement takes; none for the
        // stand-in.
        std::optional<std::filesystem::path> arenaBundle;
    };

    enum class Outcome { Running, Win, Lose, Timeout };

    struct Result {
        Outcome outcome = Outcome::Running;
        int32_t logicMs = 0;
        int64_t ticks = 0;
        int32_t kills = 0;
        int32_t coins = 0;
        int32_t heroHp = 0;
        std::string traceHash;
    };

    // A hero that never swings and agents that never move: for tests that
    // place units by hand.
    static Options StandStill();

    explicit HeadlessBattle(Options options);
    HeadlessBattle(const HeadlessBattle&) = delete;
    HeadlessBattle& operator=(const HeadlessBattle&) = delete;
    ~HeadlessBattle();

    // The framework and the listeners, and an empty running scene with its
    // groups but no units: for battles assembled by hand (RegisterUnit).
    void StartEmpty();
    // The battle of options.gameLevel from the loaded tables, as the battle
    // world's loading step makes it: scene with the hero, level manager with
    // wave 1, joystick input.
    void Start();

    void Frame();
    void Frames(int count);
    // Frames until done() holds, at most max; true when it holds.
    bool FramesUntil(const std::function<bool()>& done, int max);
    // Frames until the battle settles or maxLogicMs of logic time has passed.
    Result RunToEnd();
    Result Snapshot() const;

    bool Running() const { return started_ && !settled_; }
    bool Settled() const { return settled_; }
    bool Won() const { return won_; }
    int64_t FrameCount() const { return frame_; }
    int64_t Ticks() const { return ticks_; }

    BattleScene& Scene() const;
    BattleLevelManager* LevelManager() const;
    // The stand-in (not with the game's movement).
    HeadlessMovement& Movement();
    EventTrace& Trace() { return *trace_; }
    BattleBot& Bot() { return *bot_; }

    void OnSettlement(CoreEvent& e);
    void OnAddAgentView(CoreEvent& e);
    void OnUnitDie(CoreEvent& e);

private:
    void ResetProcessState();
    void StartFramework();
    void FixedStep();
    void RefreshPositions();
    void MoveUnits(float dt);
    void Teardown();

    Options options_;
    std::unique_ptr<EventTrace> trace_;
    std::unique_ptr<HeadlessMovement> movement_;
    std::unique_ptr<ArenaMovement> arena_;
    std::unique_ptr<BattleBot> bot_;
    std::shared_ptr<const UnitData> heroData_;
    int64_t heroId_ = 0;
    bool started_ = false;
    bool settled_ = false;
    bool won_ = false;
    int64_t frame_ = 0;
    int64_t ticks_ = 0;
    int32_t kills_ = 0;
};

const char* OutcomeName(HeadlessBattle::Outcome outcome);

} // namespace bb::test
