/*
 * Plays the game frame by frame, choosing a tap or a drag for whichever view is on show. Frame
 * lets the level log run, checks for a stall, lets the finger go on with its gesture, and asks
 * Decide for a new one only when no gesture is pending. Finished battles come back through the
 * log's callback, which writes their line and, after enough of them, sets the quit time. Two
 * fields stop play: a non-negative status ends the run, and a non-negative quit time blocks new
 * decisions until it is reached.
 */
#include "autoplay/ScreenPlayer.h"

#include "Core/Logic/Battle/Player/PlayerUnit.h"
#include "Core/Logic/BattleScene.h"
#include "Core/Logic/Block/BlockManager.h"
#include "Core/Logic/Block/BoardManager.h"
#include "Core/Logic/DrawBlock/DrawBlockManager.h"
#include "Core/Logic/GameDataController/UserDataController.h"
#include "Core/Model/Data/UserData.h"
#include "Core/View/UI/BattleView/BattleView.h"
#include "Core/View/UI/GuideView/GuideView.h"
#include "Core/View/UI/GuideView/GuideViewComponents.h"
#include "Core/View/UI/MainView/BlockView.h"
#include "Core/View/UI/MainView/MainView.h"
#include "Core/View/UI/PrivacyView/PrivacyView.h"
#include "Core/View/UI/PrivacyView/PrivacyViewComponents.h"
#include "Core/View/UI/SettlementView/SettlementView.h"
#include "Core/View/UI/SettlementView/SettlementViewComponents.h"
#include "Core/View/UI/SwordView/SwordView.h"
#include "Core/View/UI/SwordView/SwordViewComponents.h"
#include "Core/View/UI/UIBase/Base/ViewMgr.h"
#include "Engine/Core/FrameLoop.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Time.h"
#include "Engine/Ui/Canvas.h"
#include "autoplay/Widgets.h"
#include "support/BoardPlan.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>

namespace bb::autoplay {
namespace {

// How long a new screen is looked at before the first touch (longer than a
// picture of it takes to settle), and the pause
// after each touch on a screen that is not the battle (game seconds).
constexpr double kLookSeconds = 0.75;
// Counted in frames, unlike the look time above: at kFramesPerSecond (60), 12 frames are 0.2 s.
constexpr int kPauseFrames = 12;
constexpr int kDragSteps = 8;
// After the last battle: time for the settlement's picture before quitting.
constexpr double kQuitDelaySeconds = 1.0;

// Null both when the view does not exist and when it exists but is hidden, so callers need only
// one test.
template <class View>
View* Shown() {
    View* view = ViewMgr::Instance().Find<View>();
    return view != nullptr && view->IsOnShow() ? view : nullptr;
}

// A null view passes through as null, and so do components of another type, which lets Decide
// chain its screens as else-if tests.
template <class Parts, class View>
Parts* PartsOf(View* view) {
    return view != nullptr ? dynamic_cast<Parts*>(view->GetViewComponents()) : nullptr;
}

// The names of the shown views, in the order they were opened.
std::string ShownScreens() {
    std::string names;
    for (const ViewBase* view : ViewMgr::Instance().OnShowViews()) {
        // The trailing space keeps neighbouring names apart when two such strings are compared.
        names += view->GetTemplatePath() + " ";
    }
    return names;
}

// Everything a change on screen would show: the views, the player's
// progress, and in battle the units' health and the hero's place.
std::string ScreenState() {
    std::string state = ShownScreens();
    // Coins and block counts make draws and placements on the board screen count as change
    // although the same views stay on show.
    state += "|" + std::to_string(UserDataController::GetGameLevel()) + "|" +
             std::to_string(UserDataController::GetPlayerCoin()) + "|" +
             std::to_string(BlockManager::Instance().GetAllUsed().Count()) + "|" +
             std::to_string(BlockManager::Instance().GetAllUnUsed().Count());
    BattleScene* scene = BattleScene::Instance();
    if (scene == nullptr) {
        return state;
    }
    for (const UnitType type : {UnitType::Player, UnitType::Enemy, UnitType::Boss}) {
        if (const BattleScene::UnitGroup* group = scene->GetGroup(type)) {
            for (const auto& [id, unit] : *group) {
                // Each unit of the three groups adds its place as well as its health. Places are
                // rounded to tenths, so x = 1.21 and x = 1.23 both give 12 and read as standing
                // still, while 1.26 gives 13.
                const Vector3 p = unit->unitData->Pos;
                state += "|" + std::to_string(unit->unitData->Hp) + "@" + std::to_string(std::lround(p.x * 10)) + "," +
                         std::to_string(std::lround(p.z * 10));
            }
        }
    }
    return state;
}

// A full board counts only when its Id is MaxBoardCount; on a full earlier board the draws go on.
bool LastLayoutFull() {
    const std::shared_ptr<BoardData> board = UserDataController::GetBoardData();
    return board != nullptr && board->Id == BoardManager::MaxBoardCount && BoardManager::Instance().IsAllUse();
}

// PlaySettlement and PlayBoard share this test, so the settlement goes back to the board only when
// the board would then want to draw. The null check comes first because the price is read through
// the same pointer.
bool DrawAffordable() {
    return DrawBlockManager::Instance != nullptr && !LastLayoutFull() &&
           UserDataController::GetPlayerCoin() >= DrawBlockManager::Instance->PayCount();
}

} // namespace

// Members are built in the order the header declares them: settings_ must hold the moved argument
// before bot_ reads it, and bot_ must exist before hands_ receives it. The log's callback captures
// this, so a copied player would report its battles to the first one.
ScreenPlayer::ScreenPlayer(Settings settings, std::ostream& out, std::ostream& err)
    : settings_(std::move(settings)), out_(out), err_(err), bot_(settings_.bot, kFramesPerSecond), hands_(bot_),
      log_([this](const LevelLine& line) { OnLevelEnd(line); }) {}

// Undoes the installs made in Frame while the members still exist, since the log's callback points
// into this object.
ScreenPlayer::~ScreenPlayer() {
    bot_.Uninstall();
    log_.Uninstall();
}

// The list is an order of precedence: with MainView and GuideView both shown, the answer is
// GuideView. When none of the listed views is shown, the last entry of the shown views gives the
// name, and with no view at all the answer is "empty".
std::string ScreenPlayer::ScreenName() {
    for (const char* name : {"PrivacyView", "GuideView", "SwordView", "TipView", "SettlementView", "BattleView",
                             "LoadingView", "MainView"}) {
        for (const ViewBase* view : ViewMgr::Instance().OnShowViews()) {
            if (view->GetTemplatePath() == name) {
                return name;
            }
        }
    }
    return ViewMgr::Instance().OnShowViews().empty() ? "empty"
                                                     : ViewMgr::Instance().OnShowViews().back()->GetTemplatePath();
}

void ScreenPlayer::Frame(int64_t frame) {
    if (status_ >= 0) {
        return;
    }
    // Asked again on each frame until the player has finished, so Install has to tolerate repeated
    // calls.
    log_.Install();
    bot_.Install();
    log_.Frame();
    const double now = engine::Time::TimeSinceStart();
    // Checked ahead of Watch, so that the stall clock cannot turn a completed run into status 1
    // during the closing delay.
    if (quitAt_ >= 0) {
        if (now >= quitAt_) {
            Finish(0);
        }
        return;
    }
    Watch(now);
    // Watch may just have finished the run, hence the second look at the status. While a gesture
    // or its pause is still playing, no new decision is made, so one touch is over before the next
    // is chosen.
    if (status_ >= 0 || finger_.Play()) {
        return;
    }
    Decide(frame);
}

// Gives up when nothing on screen has changed for stallSeconds.
void ScreenPlayer::Watch(double now) {
    const std::string screens = ShownScreens();
    // Two clocks are kept apart. This one restarts only when the set of shown views changes and
    // times the look at a new screen; the one below restarts on any change in ScreenState and
    // times the stall.
    if (screens != screens_) {
        screens_ = screens;
        screensSince_ = now;
    }
    std::string state = ScreenState();
    if (state != seen_) {
        seen_ = std::move(state);
        // With stallSeconds at 120 and the last change at 30 s, the player gives up on the first
        // frame at or after 150 s.
        seenSince_ = now;
    } else if (now - seenSince_ >= settings_.stallSeconds) {
        err_ << "autoplay: nothing changed on the " << ScreenName() << " screen for " << settings_.stallSeconds
             << " s of game time\n";
        Finish(1);
    }
}

void ScreenPlayer::Decide(int64_t frame) {
    const double now = engine::Time::TimeSinceStart();
    // The battle is played without the look delay below. A running battle whose view is not on
    // show falls through to the screen checks instead.
    if (log_.Running() && Shown<BattleView>() != nullptr) {
        PlayBattle(frame);
        return;
    }
    // The battle hands give up the finger before a tap on another screen uses it.
    hands_.LetGo(finger_);
    // A screen that appeared at 10.0 s gets its first touch at 10.75 s or later.
    if (now - screensSince_ < kLookSeconds) {
        return;
    }
    // The first shown screen in this chain takes the turn, so the board is played only when none
    // of the views before it is there to be tapped. With no match nothing is touched, and the
    // stall clock in Watch keeps running.
    if (auto* parts = PartsOf<PrivacyViewComponents>(Shown<PrivacyView>())) {
        TapOn(parts->okBtn.Get());
    } else if (auto* guide = PartsOf<GuideViewComponents>(Shown<GuideView>())) {
        // A slide shows the way and closes by itself.
        TapOn(guide->btn.Get());
    } else if (auto* sword = PartsOf<SwordViewComponents>(Shown<SwordView>())) {
        TapOn(sword->closeBtn.Get());
    } else if (auto* settlement = PartsOf<SettlementViewComponents>(Shown<SettlementView>())) {
        PlaySettlement(*settlement);
    } else if (MainView* board = Shown<MainView>()) {
        PlayBoard(*board);
    }
}

// Gives the finger a tap and a pause, which hold back the next decision through the Play test in
// Frame. On false the finger got nothing, so the caller can try another button in the same frame.
bool ScreenPlayer::TapOn(const engine::Node* widget) {
    const std::optional<glm::vec2> at = Widgets::TapPoint(widget);
    if (!at) {
        return false;
    }
    finger_.Tap(*at);
    finger_.Wait(kPauseFrames);
    return true;
}

void ScreenPlayer::PlayBattle(int64_t frame) {
    // Decide has just found this view on show, so the pointer is used without another test.
    BattleView* view = Shown<BattleView>();
    const BattleViewComponents* display = view->LoadComponents();
    if (display == nullptr) {
        return;
    }
    // Measured in logic time; the default limit is 10 * 60 * 1000 = 600000 ms, ten minutes. The
    // hands let go first so that the finger is free for the back button, and the log closes the
    // battle as a timeout before the tap leaves it.
    if (log_.RunningMs() >= settings_.battleLimitMs) {
        hands_.LetGo(finger_);
        log_.EndAsTimeout();
        TapOn(display->backBtn.Get());
        return;
    }
    hands_.Frame(frame, *display, finger_);
}

// The battle's result is not read here: whichever button can be reached decides. Each choice falls
// through to the next when its tap fails, so Retry is tried only after Next could not be pressed.
void ScreenPlayer::PlaySettlement(const SettlementViewComponents& parts) {
    if (DrawAffordable() && TapOn(parts.ReturnBtn.Get())) {
        return;
    }
    if (!TapOn(parts.NextBtn.Get())) {
        TapOn(parts.RetryBtn.Get());
    }
}

void ScreenPlayer::PlayBoard(MainView& board) {
    MainViewComponents* parts = board.LoadComponents();
    // PlaceAWaitingBlock stands last because it acts: it may drag a card, and must not before the
    // parts exist or once the board has started. It moves one card per decision, so drawing waits
    // until no card can be placed. That order matters because a draw dissolves the cards still
    // waiting.
    if (parts == nullptr || board.IsStart() || PlaceAWaitingBlock(board)) {
        return;
    }
    if (DrawAffordable() && TapOn(parts->drawCardBtn.Get())) {
        return;
    }
    TapOn(parts->startBtn.Get());
}

// A drag from the card to where the block's anchor cell lands on its place:
// the board screen lifts a dragged card above the finger and reads the
// anchor from the card's origin offset.
bool ScreenPlayer::PlaceAWaitingBlock(MainView& board) {
    const std::shared_ptr<BoardData> data = UserDataController::GetBoardData();
    const engine::Canvas* canvas = ViewMgr::Instance().UiCanvas();
    if (data == nullptr || canvas == nullptr) {
        return false;
    }
    // Takes the card's OriginOffset from the canvas's own units to world units; the x scale serves
    // for all axes.
    const float scale = canvas->Rect().GetNode().LocalScale().x;
    for (const auto& [id, block] : BlockManager::Instance().GetAllUnUsed()) {
        const std::optional<std::pair<int32_t, int32_t>> place = test::FirstFreePlace(*data, *block);
        engine::Node* card = board.Card(id);
        const std::optional<glm::vec2> from = Widgets::TapPoint(card);
        // A card that fits nowhere or is covered is passed over, so it does not hold up the cards
        // after it.
        if (!place || !from) {
            continue;
        }
        // TapPoint gives nothing for a null card, so the card is known to exist here.
        const BlockView* view = card->GetComponent<BlockView>();
        const glm::vec3 origin = view != nullptr ? view->OriginOffset : glm::vec3(0.0f);
        // With the cell at (2, 3, 0), an offset of (0.5, -0.5, 0) and a scale of 2, the finger
        // ends at (3, 2 - kDragLift, 0): the lift is taken off because the card hangs that far
        // above the finger.
        const glm::vec3 finger = board.CellWorldPosition(place->first, place->second) + origin * scale -
                                 glm::vec3(0.0f, MainView::kDragLift, 0.0f);
        finger_.Drag(*from, Widgets::ScreenOf(finger), kDragSteps);
        finger_.Wait(kPauseFrames);
        return true;
    }
    return false;
}

void ScreenPlayer::OnLevelEnd(const LevelLine& line) {
    // Has to run before the push below: an empty list is what marks the first battle, so the
    // header is written once.
    if (lines_.empty() && settings_.table) {
        out_ << LevelLine::TableHeader();
    }
    lines_.push_back(line);
    // Only the JSON form gets its line break here. Flushing puts each battle's line out at once,
    // not at the end of a long run.
    out_ << (settings_.table ? line.TableRow() : line.Json() + "\n") << std::flush;
    if (settings_.onLevel) {
        settings_.onLevel(line);
    }
    // This is the only place that sets the quit time, so even levels = 0 plays one battle. If the
    // last battle ends at 200.0 s, Frame finishes with status 0 on the first frame at or after
    // 201.0 s.
    if (static_cast<int32_t>(lines_.size()) >= settings_.levels) {
        hands_.LetGo(finger_);
        quitAt_ = engine::Time::TimeSinceStart() + kQuitDelaySeconds;
    }
}

std::string ScreenPlayer::Summary() const {
    int wins = 0;
    int losses = 0;
    int timeouts = 0;
    for (const LevelLine& line : lines_) {
        // A result outside these three words would still count in "levels" but in none of the
        // three sums.
        wins += line.result == "win" ? 1 : 0;
        losses += line.result == "lose" ? 1 : 0;
        timeouts += line.result == "timeout" ? 1 : 0;
    }
    const std::shared_ptr<BoardData> board = UserDataController::GetBoardData();
    nlohmann::ordered_json summary;
    summary["levels"] = lines_.size();
    summary["wins"] = wins;
    summary["losses"] = losses;
    summary["timeouts"] = timeouts;
    summary["game_level"] = UserDataController::GetGameLevel();
    summary["board"] = board != nullptr ? board->Id : 0;
    summary["draws"] = UserData::Instance != nullptr ? UserData::Instance->rollCount : 0;
    summary["coins"] = UserDataController::GetPlayerCoin();
    // Rounded to tenths: 83.27 becomes 832.7, then 833, then 83.3.
    summary["game_seconds"] = std::round(engine::Time::TimeSinceStart() * 10.0) / 10.0;
    return summary.dump();
}

// The first status stays: a later call returns at once, so the summary is written once and one
// quit is requested.
void ScreenPlayer::Finish(int status) {
    if (status_ >= 0) {
        return;
    }
    status_ = status;
    hands_.LetGo(finger_);
    if (!settings_.table) {
        out_ << Summary() << "\n" << std::flush;
    }
    engine::FrameLoop::RequestQuit();
}

} // namespace bb::autoplay
