/*
 * Follows a battle through bus events and gathers its figures into one line, which can be written
 * as JSON or as a table row. Opening the battle display resets the line and records the starting
 * values; a settlement or a timeout adds the final ones and hands the line to the callback. The
 * hero's record arrives by a separate event and is held until the end, when its remaining health
 * is read. Install must come first, or no event arrives.
 */
#include "autoplay/LevelLog.h"

#include "Core/Logic/BattleScene.h"
#include "Core/Logic/Block/BlockManager.h"
#include "Core/Logic/Block/BoardManager.h"
#include "Core/Logic/Block/SwordGrowthManager.h"
#include "Core/Logic/GameDataController/UserDataController.h"
#include "Core/Logic/Time/LogicTimeMgr.h"
#include "Core/Model/Data/UserData.h"
#include "Core/Share/EventMgr/EventMgr.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace bb::autoplay {

std::string LevelLine::Json() const {
    nlohmann::ordered_json line;
    line["level"] = level;
    line["result"] = result;
    line["logic_ms"] = logicMs;
    line["frames"] = frames;
    line["hero_hp"] = heroHp;
    line["coins"] = coins;
    line["board"] = board;
    line["placed_blocks"] = placedBlocks;
    line["sword_atk"] = swordAtk;
    line["draws"] = draws;
    // Keeps one decimal: 123.456 becomes 1234.56, rounds to 1235 and is written as 123.5.
    line["rss_mb"] = std::round(rssMb * 10.0) / 10.0;
    return line.dump();
}

std::string LevelLine::TableHeader() {
    return "| Level | Result | Board | Blocks | Draws | Sword | Logic time | Hero HP | Kill coins |\n"
           "|------:|--------|------:|-------:|------:|------:|-----------:|--------:|-----------:|\n";
}

std::string LevelLine::TableRow() const {
    // Whole seconds and a tenth, cut off without rounding: 12399 ms gives 12 and 123 % 10 = 3, so
    // "12.3".
    const std::string seconds = std::to_string(logicMs / 1000) + "." + std::to_string(logicMs / 100 % 10);
    return "| " + std::to_string(level) + " | " + result + " | " + std::to_string(board) +
           (boardFull ? " (full)" : "") + " | " + std::to_string(boardFull ? 0 : placedBlocks) + " | " +
           std::to_string(draws) + " | " + std::to_string(swordAtk) + " | " + seconds + " s | " +
           std::to_string(heroHp) + " | " + std::to_string(coins) + " |\n";
}

void LevelLog::Install() {
    // The guard keeps a second call from registering the handlers twice.
    if (installed_) {
        return;
    }
    EventMgr& bus = EventMgr::Instance();
    bus.Register<&LevelLog::OnOpenBattleView>(EEventType::OpenBattleView, this);
    bus.Register<&LevelLog::OnAddAgentView>(EEventType::AddAgentView, this);
    bus.Register<&LevelLog::OnSettlement>(EEventType::Settlement, this);
    installed_ = true;
}

void LevelLog::Uninstall() {
    if (!installed_) {
        return;
    }
    // Must mirror Install event for event, because the bus was given this object's pointer; the
    // destructor relies on it too.
    EventMgr& bus = EventMgr::Instance();
    bus.Unregister<&LevelLog::OnOpenBattleView>(EEventType::OpenBattleView, this);
    bus.Unregister<&LevelLog::OnAddAgentView>(EEventType::AddAgentView, this);
    bus.Unregister<&LevelLog::OnSettlement>(EEventType::Settlement, this);
    installed_ = false;
}

int32_t LevelLog::RunningMs() const {
    return running_ ? LogicTimeHelper::GetTimeNowMillis() - startMs_ : 0;
}

// The battle has loaded: the sword and the board are what it is fought with.
void LevelLog::OnOpenBattleView(CoreEvent& e) {
    // The hero's record is left alone here, so one that arrived before the display opened still
    // counts.
    running_ = true;
    frames_ = 0;
    startMs_ = LogicTimeHelper::GetTimeNowMillis();
    line_ = LevelLine();
    line_.level = e.int1;
    const std::shared_ptr<BoardData> board = UserDataController::GetBoardData();
    line_.board = board != nullptr ? board->Id : 0;
    line_.boardFull = BoardManager::Instance().IsAllUse();
    line_.placedBlocks = static_cast<int32_t>(BlockManager::Instance().GetAllUsed().Count());
    line_.swordAtk = SwordGrowthManager::Instance().GetAddAttack();
    line_.draws = UserData::Instance != nullptr ? UserData::Instance->rollCount : 0;
}

void LevelLog::OnAddAgentView(CoreEvent& e) {
    if (const auto* record = e.object1.Get<std::shared_ptr<const UnitData>>()) {
        if (*record != nullptr && (*record)->UnitType == UnitType::Player) {
            hero_ = *record;
        }
    }
}

void LevelLog::OnSettlement(CoreEvent& e) {
    // Once a battle has ended, by settlement or timeout, a further settlement is ignored, so each
    // battle is reported once.
    if (running_) {
        End(e.bool1 ? "win" : "lose");
    }
}

void LevelLog::EndAsTimeout() {
    if (running_) {
        End("timeout");
    }
}

void LevelLog::End(const char* result) {
    // Cleared before the callback runs, so code called from there sees no running battle and
    // cannot end this one again.
    running_ = false;
    line_.result = result;
    line_.logicMs = LogicTimeHelper::GetTimeNowMillis() - startMs_;
    line_.frames = frames_;
    // A missing hero or health below zero is reported as 0.
    line_.heroHp = hero_ != nullptr && hero_->Hp > 0 ? hero_->Hp : 0;
    BattleScene* scene = BattleScene::Instance();
    line_.coins = scene != nullptr && scene->killCoinManager != nullptr ? scene->killCoinManager->curAddCoin : 0;
    line_.rssMb = ResidentMb();
    // Dropped so that the next battle cannot report this hero's health.
    hero_ = nullptr;
    if (onEnd_) {
        onEnd_(line_);
    }
}

double LevelLog::ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    // The second number is the resident size in pages: 25600 pages of 4096 bytes make 100 MB.
    // Where the file cannot be read the result is 0.
    if (!(statm >> pages >> resident)) {
        return 0;
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

} // namespace bb::autoplay
