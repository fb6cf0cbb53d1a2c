#pragma once

#include "autoplay/BattleHands.h"
#include "autoplay/Finger.h"
#include "autoplay/LevelLog.h"
#include "support/BattleBot.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace bb {
class MainView;
class SettlementViewComponents;
} // namespace bb

namespace bb::autoplay {

// A player of the whole game through its screens, one finger on the real
// widgets. It reads the game (which screens are shown, the board, the coins,
// the battle) to decide, and acts only through the pointer:
//   - terms screen: Agree; tutorial: the highlighted widget, and it watches
//     a slide until it is over; sword screen: close;
//   - battle: the battle bot's decisions on the battle display
//     (BattleHands); a battle not settled after battleLimitMs of logic time
//     is left with the back button and counts as a timeout;
//   - settlement: Return to the board when a draw is affordable (the coins
//     are spent on the board), else Next after a win and Retry after a loss;
//   - board: each waiting card dragged onto the first free place where it
//     fits, then a draw while the coins allow one, then Start.
// It looks at a new screen for a moment before touching it, as a person
// does. After `levels` battles it quits the game; when nothing on screen
// changes for stallSeconds of game time it gives up, naming the screen.
class ScreenPlayer {
public:
    // The headless front end shows two frames per fixed step of 1/30 s.
    static constexpr int kFramesPerSecond = 60;

    struct Settings {
        int32_t levels = 1;
        test::BattleBot::Kind bot = test::BattleBot::Kind::Steady;
        double stallSeconds = 120.0;
        int32_t battleLimitMs = 10 * 60 * 1000;
        // Markdown rows (LevelLine::TableRow) instead of JSON lines, no summary.
        bool table = false;
        // Called with every finished battle (after its line is written).
        std::function<void(const LevelLine&)> onLevel;
    };

    ScreenPlayer(Settings settings, std::ostream& out, std::ostream& err);
    ScreenPlayer(const ScreenPlayer&) = delete;
    ScreenPlayer& operator=(const ScreenPlayer&) = delete;
    ~ScreenPlayer();

    // One frame's pointer input (the headless front end's pointer source).
    void Frame(int64_t frame);

    // 0 once the battles were played, 1 when the player gave up; -1 while
    // it plays.
    int Status() const { return status_; }
    const std::vector<LevelLine>& Lines() const { return lines_; }
    // The summary line: {"levels":N,"wins":...,"losses":...,"timeouts":...,
    // "game_level":...,"board":...,"draws":...,"coins":...,"game_seconds":...}
    std::string Summary() const;
    // The screen the player is looking at ("BattleView", "MainView", ...).
    static std::string ScreenName();

private:
    void Decide(int64_t frame);
    void Watch(double now);
    void OnLevelEnd(const LevelLine& line);
    void Finish(int status);
    // A tap on the widget when nothing covers it; false when it cannot be reached.
    bool TapOn(const engine::Node* widget);
    void PlayBattle(int64_t frame);
    void PlaySettlement(const SettlementViewComponents& parts);
    void PlayBoard(MainView& board);
    bool PlaceAWaitingBlock(MainView& board);

    Settings settings_;
    std::ostream& out_;
    std::ostream& err_;
    test::BattleBot bot_;
    BattleHands hands_;
    Finger finger_;
    LevelLog log_;
    std::vector<LevelLine> lines_;
    int status_ = -1;
    double quitAt_ = -1.0;
    // What the screen showed, and since when (game seconds).
    std::string seen_;
    double seenSince_ = 0.0;
    std::string screens_;
    double screensSince_ = 0.0;
};

} // namespace bb::autoplay
