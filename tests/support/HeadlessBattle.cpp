/*
 * Drives a whole battle frame by frame and reports its outcome. Start and StartEmpty both go
 * through StartFramework, which tears down an earlier battle, resets the shared managers and
 * installs the trace, the listeners, one mover and the bot before a scene exists. Frame then
 * advances everything in a fixed order, while the bus handlers collect the settlement, the hero's
 * record and the kills that Snapshot reads. The scene, clock and bus are process-wide, so two
 * battles cannot run side by side.
 */
#include "support/HeadlessBattle.h"

#include "Core/Logic/Battle/Inputs/InputCommandSystem.h"
#include "Core/Logic/BattleLevelManager.h"
#include "Core/Logic/BattleScene.h"
#include "Core/Logic/Time/LogicTickMgr.h"
#include "Core/Logic/Time/LogicTimeMgr.h"
#include "Core/Logic/Update/GlobalUpdate/GlobalUpdateManager.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/Tools/IDUtils.h"
#include "Core/Share/Tools/Utils.h"

#include <stdexcept>
#include <utility>

namespace bb::test {
namespace {

// The fixed clock of unit ids: 2026-01-01 00:00 local.
constexpr int64_t kIdClockMs = 1767225600000;
constexpr float kFixedStepSeconds = 0.033333335f;
constexpr int kFramesPerSecondAtOneStep = 30;

} // namespace

const char* OutcomeName(HeadlessBattle::Outcome outcome) {
    switch (outcome) {
    case HeadlessBattle::Outcome::Win:
        return "win";
    case HeadlessBattle::Outcome::Lose:
        return "lose";
    case HeadlessBattle::Outcome::Timeout:
        return "timeout";
    case HeadlessBattle::Outcome::Running:
        break;
    }
    return "running";
}

HeadlessBattle::Options HeadlessBattle::StandStill() {
    Options options;
    options.bot = BattleBot::Kind::Idle;
    // Given to HeadlessMovement, this comes before the table's speeds, so an agent told to walk
    // covers no ground.
    options.movement.agentSpeed = [](const UnitData&) { return 0.0f; };
    return options;
}

HeadlessBattle::HeadlessBattle(Options options) : options_(std::move(options)) {
    // Frame uses the value as a modulus and a divisor, so zero must not get through.
    if (options_.framesPerStep < 1) {
        throw std::invalid_argument("framesPerStep must be at least 1");
    }
}

HeadlessBattle::~HeadlessBattle() {
    Teardown();
}

void HeadlessBattle::ResetProcessState() {
    BattleScene::SetInstance(nullptr);
    BattleLevelManager::SetInstance(nullptr);
    InputCommandSystem::isArrived = false;
    InputCommandSystem::isMove = false;
    EventMgr::ResetInstanceForTest();
    LogicTickMgr::ResetInstanceForTest();
    LogicTimeMgr::ResetInstanceForTest();
    GlobalUpdateManager::ResetInstanceForTest();
    IDUtils::ResetForTest();
    IDUtils::SetLocalClock([] { return kIdClockMs; });
    Utils::Seed(options_.seed);
}

void HeadlessBattle::StartFramework() {
    // Comes before the reset, so a second start takes the old listeners off the bus they were
    // registered on.
    Teardown();
    ResetProcessState();
    settled_ = false;
    won_ = false;
    frame_ = 0;
    ticks_ = 0;
    kills_ = 0;
    heroData_ = nullptr;
    heroId_ = 0;
    BattleProgress::Set(options_.gameLevel, options_.sword);
    EventMgr::Instance().Init();
    LogicTickMgr::Instance().Init();
    // The clock takes its step length from LogicTickMgr, which is therefore initialised first.
    LogicTimeMgr::Instance().Init(0, LogicTickMgr::Instance().frameIntervalMills);
    // The trace first, so it sees every event in the order raised.
    trace_ = std::make_unique<EventTrace>(options_.keepEvents);
    trace_->Install();
    EventMgr& bus = EventMgr::Instance();
    // The listeners go on before the caller builds its scene, so that events raised during the
    // building reach them too.
    bus.Register<&HeadlessBattle::OnSettlement>(EEventType::Settlement, this);
    bus.Register<&HeadlessBattle::OnAddAgentView>(EEventType::AddAgentView, this);
    bus.Register<&HeadlessBattle::OnUnitDie>(EEventType::UnitDie, this);
    // Exactly one of arena_ and movement_ is made; RefreshPositions and MoveUnits choose between
    // them by whether arena_ is null.
    if (options_.arenaBundle) {
        arena_ = std::make_unique<ArenaMovement>(*options_.arenaBundle);
        arena_->Install(options_.gameLevel);
    } else {
        movement_ = std::make_unique<HeadlessMovement>(options_.movement);
        movement_->Install();
    }
    // The bot is told the frame rate: 30 with one frame per step, 60 with two.
    bot_ = std::make_unique<BattleBot>(options_.bot, kFramesPerSecondAtOneStep * options_.framesPerStep);
    bot_->Install();
    started_ = true;
}

void HeadlessBattle::StartEmpty() {
    StartFramework();
    auto scene = std::make_shared<BattleScene>();
    BattleScene::SetInstance(scene);
    scene->Init();
    // InitCreateUnit is not called here, so the groups are added by hand, each of them empty.
    scene->allUnits.Add(static_cast<int32_t>(UnitType::Player), BattleScene::UnitGroup());
    scene->allUnits.Add(static_cast<int32_t>(UnitType::Enemy), BattleScene::UnitGroup());
    scene->allUnits.Add(static_cast<int32_t>(UnitType::Boss), BattleScene::UnitGroup());
    InputCommandSystem::Init();
}

void HeadlessBattle::Start() {
    StartFramework();
    auto scene = std::make_shared<BattleScene>();
    BattleScene::SetInstance(scene);
    scene->Init();
    scene->InitCreateUnit();
    auto level = std::make_shared<BattleLevelManager>();
    BattleLevelManager::SetInstance(level);
    level->Init();
    InputCommandSystem::Init();
}

void HeadlessBattle::Teardown() {
    // Lets the destructor and StartFramework call this whether or not a battle was started, and
    // makes a second call do nothing.
    if (!started_) {
        return;
    }
    if (BattleScene* scene = BattleScene::Instance()) {
        scene->Release();
    }
    InputCommandSystem::Release();
    EventMgr& bus = EventMgr::Instance();
    bus.Unregister<&HeadlessBattle::OnSettlement>(EEventType::Settlement, this);
    bus.Unregister<&HeadlessBattle::OnAddAgentView>(EEventType::AddAgentView, this);
    bus.Unregister<&HeadlessBattle::OnUnitDie>(EEventType::UnitDie, this);
    // These go while the bus they were installed on is still in place; StartFramework replaces it
    // only after this returns.
    bot_.reset();
    movement_.reset();
    arena_.reset();
    trace_.reset();
    BattleScene::SetInstance(nullptr);
    BattleLevelManager::SetInstance(nullptr);
    GlobalUpdateManager::Instance().ClearAllEvent();
    IDUtils::ResetForTest();
    started_ = false;
}

void HeadlessBattle::FixedStep() {
    if (Running()) {
        Scene().Update();
        ++ticks_;
    }
    // Outside the check, so logic time goes on after settlement although the battle's ticks stop.
    // The battle tick above still sees the time before this advance.
    LogicTickMgr::Instance().Tick();
}

void HeadlessBattle::Frame() {
    if (!started_) {
        throw std::logic_error("HeadlessBattle::Frame before Start");
    }
    // frame_ counts from 0, so the first frame has a step. With framesPerStep at 2, frames 0, 2
    // and 4 step while 1 and 3 only take input and move units.
    if (frame_ % options_.framesPerStep == 0) {
        FixedStep();
    }
    // Asked again because the step just run may have settled the battle, after which the bot must
    // give no more input.
    if (Running()) {
        bot_->PointerInput(frame_);
    }
    RefreshPositions();
    if (Running()) {
        bot_->FreezeTaps(frame_);
        InputCommandSystem::Update();
    }
    GlobalUpdateManager::Instance().GlobalUpdate();
    // A step's time is shared among its frames: with two per step each moves units for about
    // 0.0167 s, so they cover the same time per step at either rate.
    MoveUnits(kFixedStepSeconds / static_cast<float>(options_.framesPerStep));
    ++frame_;
}

void HeadlessBattle::RefreshPositions() {
    if (arena_ != nullptr) {
        arena_->RefreshPositions();
    } else {
        movement_->RefreshPositions();
    }
}

void HeadlessBattle::MoveUnits(float dt) {
    if (arena_ != nullptr) {
        arena_->Move(dt);
    } else {
        movement_->Move(dt);
    }
}

HeadlessMovement& HeadlessBattle::Movement() {
    if (movement_ == nullptr) {
        throw std::logic_error("this battle moves its units the game's way: there is no stand-in");
    }
    return *movement_;
}

void HeadlessBattle::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        Frame();
    }
}

bool HeadlessBattle::FramesUntil(const std::function<bool()>& done, int max) {
    // done is asked before each frame, so no frame runs if it already holds. It is asked once more
    // for the return value, so it should give the same answer when called twice in a row.
    for (int i = 0; i < max && !done(); ++i) {
        Frame();
    }
    return done();
}

HeadlessBattle::Result HeadlessBattle::RunToEnd() {
    // The clock starts at 0 and gains 33 ms a step, so the default limit of 600000 ms is reached
    // after 18182 steps. Before a start Running() is false and no frame runs.
    while (Running() && LogicTimeHelper::GetTimeNowMillis() < options_.maxLogicMs) {
        Frame();
    }
    return Snapshot();
}

HeadlessBattle::Result HeadlessBattle::Snapshot() const {
    Result result;
    // Settlement is looked at before the time, so a battle that settles on the very step that
    // reaches the limit counts as a win or a loss, not a timeout.
    result.outcome = settled_
                         ? (won_ ? Outcome::Win : Outcome::Lose)
                         : (started_ && LogicTimeHelper::GetTimeNowMillis() >= options_.maxLogicMs ? Outcome::Timeout
                                                                                                   : Outcome::Running);
    result.logicMs = LogicTimeHelper::GetTimeNowMillis();
    result.ticks = ticks_;
    result.kills = kills_;
    BattleScene* scene = BattleScene::Instance();
    result.coins = scene != nullptr && scene->killCoinManager != nullptr ? scene->killCoinManager->curAddCoin : 0;
    // A hero beaten below zero, or no hero at all, reads as 0.
    result.heroHp = heroData_ != nullptr && heroData_->Hp > 0 ? heroData_->Hp : 0;
    result.traceHash = trace_ != nullptr ? trace_->HashText() : std::string();
    return result;
}

BattleScene& HeadlessBattle::Scene() const {
    BattleScene* scene = BattleScene::Instance();
    if (scene == nullptr) {
        throw std::logic_error("no running battle scene");
    }
    return *scene;
}

BattleLevelManager* HeadlessBattle::LevelManager() const {
    return BattleLevelManager::Instance();
}

void HeadlessBattle::OnSettlement(CoreEvent& e) {
    // The first settlement decides the result; a later one cannot turn a win into a loss.
    if (!settled_) {
        settled_ = true;
        won_ = e.bool1;
    }
}

void HeadlessBattle::OnAddAgentView(CoreEvent& e) {
    if (const auto* record = e.object1.Get<std::shared_ptr<const UnitData>>()) {
        if ((*record)->UnitType == UnitType::Player) {
            // Shares ownership of the record, so Snapshot can still read the hero's Hp after the
            // scene has let go of the unit.
            heroData_ = *record;
            heroId_ = (*record)->Id;
        }
    }
}

void HeadlessBattle::OnUnitDie(CoreEvent& e) {
    // Every death but the hero's counts as a kill, whatever the type of the unit.
    if (e.long1 != heroId_) {
        ++kills_;
    }
}

} // namespace bb::test
