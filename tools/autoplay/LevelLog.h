#pragma once

#include "Core/Model/UnitData/UnitData.h"
#include "Core/Share/EventMgr/CoreEvent.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace bb::autoplay {

// One battle as the autoplayer played it.
struct LevelLine {
    int32_t level = 0;
    std::string result; // "win", "lose" or "timeout"
    int32_t logicMs = 0;
    int64_t frames = 0;
    int32_t heroHp = 0;
    int32_t coins = 0;      // kill coins of the battle
    int32_t board = 0;      // the layout when the battle began
    bool boardFull = false; // the last layout, every cell covered
    int32_t placedBlocks = 0;
    int32_t swordAtk = 0; // what the sword added to the hero's attack
    int32_t draws = 0;    // draws paid for since the fresh start
    double rssMb = 0;     // resident memory when the battle ended

    // {"level":N,"result":...,"logic_ms":...,"frames":...,"hero_hp":...,
    //  "coins":...,"board":B,"placed_blocks":K,"sword_atk":...,"draws":...,
    //  "rss_mb":...}
    std::string Json() const;
    // The same as a row of the Markdown table under TableHeader().
    std::string TableRow() const;
    static std::string TableHeader();
};

// Watches the battles from the bus (reading only): what a battle began with
// when its display opens, how it ended at its settlement. `onEnd` gets each
// finished battle.
class LevelLog {
public:
    explicit LevelLog(std::function<void(const LevelLine&)> onEnd) : onEnd_(std::move(onEnd)) {}
    LevelLog(const LevelLog&) = delete;
    LevelLog& operator=(const LevelLog&) = delete;
    ~LevelLog() { Uninstall(); }

    void Install();
    void Uninstall();
    // Counts the rendered frames of the running battle.
    void Frame() { frames_ += running_ ? 1 : 0; }
    bool Running() const { return running_; }
    // Logic ms since the running battle began.
    int32_t RunningMs() const;
    // Ends the running battle as not settled (the player leaves it).
    void EndAsTimeout();

    void OnOpenBattleView(CoreEvent& e);
    void OnAddAgentView(CoreEvent& e);
    void OnSettlement(CoreEvent& e);

    static double ResidentMb();

private:
    void End(const char* result);

    std::function<void(const LevelLine&)> onEnd_;
    bool installed_ = false;
    bool running_ = false;
    LevelLine line_;
    int32_t startMs_ = 0;
    int64_t frames_ = 0;
    std::shared_ptr<const UnitData> hero_;
};

} // namespace bb::autoplay
