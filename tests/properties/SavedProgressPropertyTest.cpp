// The whole game on damaged and hand-edited saves. Real saves taken at
// several stages of play are mutated (numbers out of range, wrong kinds,
// missing or extra parts, grids and shapes that disagree, damaged text and
// files), and the real game is started headless on each one, twice. For
// every case: no crash and exit status 0; coins, counts and attempts in
// range; every block the mutation left alone still where it was; the stored
// text kept under a backup key whenever the game changed it; and the second
// start changes nothing more.
#include "Core/Logic/Block/BlockManager.h"
#include "Core/Logic/Block/BoardManager.h"
#include "Core/Logic/DrawBlock/DrawBlockManager.h"
#include "Core/Logic/GameDataController/UserDataController.h"
#include "Core/Model/Data/UserData.h"
#include "Core/Model/Data/UserDataStore.h"
#include "Engine/Core/Preferences.h"
#include "support/GameFixture.h"
#include "support/GameProcess.h"
#include "support/SourceTree.h"
#include "support/TempDir.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using ojson = nlohmann::ordered_json;
using bb::test::ReadWholeFile;

// Each case starts the game twice, so this number largely decides how long the test runs.
constexpr int kCases = 1000;
constexpr const char* kRecordKey = "UserDatas";
constexpr const char* kAttemptsKey = "attemptDic";

// The temporary stream is closed at the end of the statement, so the file is complete before a
// game is started on it. Binary mode keeps the bytes exact for the later comparisons.
void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A start as a player makes it: the scripted tap agrees to the terms when a
// new record asks for them (elsewhere it falls on the board and changes
// nothing), then some frames of play and a quit, which saves.
support::GameRun StartTheGame(const fs::path& dataDir) {
    // Frame count, seed and tap script are the same for every start, so two starts on one
    // directory differ only in the save they find. A game that hangs is given up after 60 seconds.
    return support::RunGame({"--headless", "--frames", "150", "--seed", "7", "--pointer-script",
                             bb::test::SourcePath("scripts/first-start.pointer").string(), "--data-dir",
                             dataDir.string()},
                            {}, std::chrono::seconds(60));
}

// Keeps the last 4000 characters of the output, where a failure is likely to be reported: from
// 10000 characters, the part from 6000 on.
std::string Describe(const support::GameRun& run) {
    return "status " + std::to_string(run.status) + ", signal " + std::to_string(run.signal) +
           (run.timedOut ? ", timed out" : "") + "\n" +
           run.output.substr(run.output.size() > 4000 ? run.output.size() - 4000 : 0);
}

// ---------------------------------------------------------------- the corpus

struct Save {
    std::string name;
    std::string file; // preferences.json as the game wrote it
};

// Plays the board as a player would, through the game's own managers: draws
// a card the way the board screen does and puts it where it fits without
// displacing anything, completing layout after layout.
class BoardPlayer {
public:
    // Replaces the global record with the one in the given file, then initialises the managers
    // after it. The directory is needed only for loading; the record lives on in
    // UserData::Instance. prefs is declared after dir, so it is destroyed while its directory
    // still exists.
    void Begin(const std::string& preferencesFile) {
        bb::test::TempDir dir;
        WriteFile(dir / "preferences.json", preferencesFile);
        engine::Preferences prefs(dir.Path());
        bb::UserData::Instance = bb::UserDataStore::Load(prefs, kRecordKey);
        bb::BoardManager::Instance().Init();
        bb::DrawBlockManager::Instance = std::make_shared<bb::DrawBlockManager>();
        bb::DrawBlockManager::Instance->Init();
    }

    // Draws and places until done() holds; false when it never did.
    bool PlayUntil(const std::function<bool()>& done) {
        // The limit turns a goal that cannot be reached into a false result instead of an endless
        // loop. The goal is tested before each draw and once more after the last.
        for (int draw = 0; draw < 5000; ++draw) {
            if (done()) {
                return true;
            }
            const std::shared_ptr<bb::BlockItem> block = Draw();
            if (!block) {
                return false;
            }
            // A card that fits nowhere is simply left, and the next Draw() goes on from there.
            PlaceSomewhere(*block);
        }
        return done();
    }

    // Returns null when the draw gives no card. Otherwise it counts the draw, dissolves first and
    // creates afterwards, so that the dissolving cannot hit the new block.
    std::shared_ptr<bb::BlockItem> Draw() {
        const auto drawn = bb::DrawBlockManager::Instance->Draw(1);
        if (drawn.empty()) {
            return nullptr;
        }
        // Counted here by hand and only once a card has come, so an empty draw leaves rollCount as
        // it was.
        ++bb::UserData::Instance->rollCount;
        bb::BlockManager::Instance().DissolveBlock();
        return bb::BlockManager::Instance().CreateBlock(drawn[0]);
    }

    static int UsedCells() {
        const bb::BoardData& board = *bb::UserDataController::GetBoardData();
        int used = 0;
        // The grid is a list of columns: the outer index is x and the inner one y, as in Fits().
        for (const auto& column : *board.boardState) {
            used += static_cast<int>(std::count(column.begin(), column.end(), bb::BoardStateType::Used));
        }
        return used;
    }
    static int32_t Layout() { return bb::UserDataController::GetBoardData()->Id; }

    // The record as the game stores it, beside the other entries of base.
    static std::string Saved(const std::string& base, const std::string& attempts) {
        // Starting from base keeps its other entries in the file; the record and the attempts are
        // then written over their own keys.
        bb::test::TempDir dir;
        WriteFile(dir / "preferences.json", base);
        {
            // The inner scope destroys prefs before the file is read back, so anything it still
            // writes at its end is included.
            engine::Preferences prefs(dir.Path());
            bb::UserDataStore::Save(prefs, kRecordKey, bb::UserData::Instance);
            prefs.SetString(kAttemptsKey, attempts);
        }
        return ReadWholeFile(dir / "preferences.json");
    }

private:
    // Tells whether the block can stand with its origin on cell o without pushing another away.
    // Each offset of the shape is added to o: with o at (3, 3), the offset (1, 0) looks at column
    // 4, row 3.
    static bool Fits(const bb::BlockItem& block, bb::BoardManager::Cell o) {
        // Has to come before the loop, which indexes the grid without a bounds check of its own
        // and relies on unusable origins being turned away here.
        if (bb::BoardManager::Instance().IsNotUse(block.Id, o)) {
            return false;
        }
        const bb::BoardData& board = *bb::UserDataController::GetBoardData();
        for (const auto& [dx, dy] : block.unitData->structure) {
            // A cell that is Used fails as well as one that is NotUse, so nothing already placed
            // is displaced.
            if ((*board.boardState)[o.first + dx][o.second + dy] != bb::BoardStateType::CanUse) {
                return false;
            }
        }
        return true;
    }
    static void PlaceSomewhere(const bb::BlockItem& block) {
        // Tries the cells column by column and takes the first fit. The fixed order keeps the
        // choice of place repeatable for a given board and card.
        for (int32_t x = 0; x < bb::BoardData::kColumns; ++x) {
            for (int32_t y = 0; y < bb::BoardData::kRows; ++y) {
                if (Fits(block, {x, y})) {
                    bb::BoardManager::Instance().SetBlock(block.Id, {x, y});
                    return;
                }
            }
        }
    }
};

// "[{"Key":1,"Value":2},...]" for levels 1..last.
std::string AttemptsUpTo(int32_t last) {
    ojson list = ojson::array();
    for (int32_t level = 1; level <= last; ++level) {
        // The counts cycle with the level: level 1 gets 2, level 2 gets 3, level 3 gets 1, level 4
        // gets 2 again.
        list.push_back({{"Key", level}, {"Value", 1 + level % 3}});
    }
    return list.dump();
}

class SavedProgress : public support::GameTest {
protected:
    void TearDown() override {
        // The draw manager made by BoardPlayer is let go before the base class takes down the rest
        // of the game's state.
        bb::DrawBlockManager::Instance.reset();
        GameTest::TearDown();
    }

    // The saves, each passed once through the real game so that it is what
    // the game itself writes: a first start (the terms agreed), a board in
    // the middle of layout 3 with a card waiting, layout 7 full, and level 50.
    const std::vector<Save>& Corpus() {
        // Static, so the saves are built by the first test that asks and shared by later ones in
        // the process; each start of the game is slow enough for this to matter.
        static std::vector<Save> saves;
        if (!saves.empty()) {
            return saves;
        }
        bb::test::TempDir first;
        const support::GameRun run = StartTheGame(first.Path());
        EXPECT_EQ(run.status, 0) << Describe(run);
        const std::string fresh = ReadWholeFile(first / "preferences.json");

        BoardPlayer player;
        player.Begin(fresh);
        // Six steps take the fresh record from level 1 to 7, matching the attempts written for
        // levels 1 to 7 below, and bring 12000 coins.
        for (int level = 1; level < 7; ++level) {
            bb::UserDataController::GameLevelUp();
            bb::UserDataController::AddCoin(2000);
        }
        EXPECT_TRUE(player.PlayUntil([] { return BoardPlayer::Layout() == 3 && BoardPlayer::UsedCells() >= 8; }))
            << "layout " << BoardPlayer::Layout() << ", " << BoardPlayer::UsedCells() << " cells, "
            << bb::UserData::Instance->coin << " coins";
        // One draw more than was placed, which leaves the card waiting in the save.
        player.Draw();
        const std::string midBoard = BoardPlayer::Saved(fresh, AttemptsUpTo(7));

        // No Begin() here: this goes on from the middle of layout 3, up to level 20 and as far as
        // layout 7.
        bb::UserDataController::AddCoin(20000000);
        for (int level = 7; level < 20; ++level) {
            bb::UserDataController::GameLevelUp();
        }
        EXPECT_TRUE(
            player.PlayUntil([] { return BoardPlayer::Layout() == 7 && bb::BoardManager::Instance().IsAllUse(); }));
        player.Draw();
        const std::string fullLayout = BoardPlayer::Saved(fresh, AttemptsUpTo(20));

        // Starts over from the first save, so nothing of the level 20 game carries into this one.
        player.Begin(fresh);
        for (int level = 1; level < 50; ++level) {
            bb::UserDataController::GameLevelUp();
        }
        bb::UserDataController::AddCoin(5000000);
        EXPECT_TRUE(player.PlayUntil([] { return BoardPlayer::Layout() == 5 && BoardPlayer::UsedCells() >= 10; }));
        bb::UserData& record = *bb::UserData::Instance;
        // Written straight into the record, not reached by play, so that one save also holds
        // finished guides, flags already shown and sound state 0.
        record.GuideData.haveFinishedGuide = {1, 2, 3, 4, 5};
        record.configurationData.showedAllSwordView = true;
        record.configurationData.showedAttackBossGuide = true;
        record.setupData.soundState = 0;
        const std::string level50 = BoardPlayer::Saved(fresh, AttemptsUpTo(50));

        for (const auto& [name, file] : std::vector<std::pair<std::string, std::string>>{
                 {"fresh", fresh}, {"mid-board", midBoard}, {"full layout", fullLayout}, {"level 50", level50}}) {
            bb::test::TempDir dir;
            WriteFile(dir / "preferences.json", file);
            const support::GameRun taken = StartTheGame(dir.Path());
            EXPECT_EQ(taken.status, 0) << name << ": " << Describe(taken);
            // What is kept is the file the game wrote, not the one built here. That lets the first
            // test below demand byte-for-byte equality. The order matters too, since that test
            // picks saves by index.
            saves.push_back({name, ReadWholeFile(dir / "preferences.json")});
        }
        return saves;
    }
};

// ---------------------------------------------------------------- mutations

// What a case starts from, and which of the corpus's blocks its mutations
// may have touched (those can rightly move or go).
struct Case {
    int index = 0;
    std::string corpus;
    std::string file;                  // the preferences.json the game meets
    std::optional<std::string> record; // the record text in it, when a text
    // True without a record text means that the entry exists but is not a text, such as the number
    // 7.
    bool recordPresent = true;
    std::optional<std::string> attempts;
    bool fileDamaged = false;
    bool storeDamaged = false; // the file is not a store the game can read
    // Turns off the check of block places for the whole case; used where the damage cannot be
    // pinned to certain blocks.
    bool allTouched = false;
    // Keys of single blocks excused from that check. Marking too few would fail a rightful repair,
    // and marking too many only weakens the check.
    std::set<int64_t> touched;
    std::vector<std::string> done; // what was mutated, for failure messages
};

// A block of the corpus's record: its key, where it is, whether placed.
struct BlockPlace {
    bool placed = false;
    // Compared with its members in order. Both records are parsed as plain json, which sorts
    // names, so the order agrees whatever the text had.
    ojson pos;
};

// Lists the blocks by key and passes over entries of the wrong kind instead of failing, since it
// also reads records that were repaired. Of two entries with the same key the later one counts.
std::map<int64_t, BlockPlace> BlocksOf(const json& record) {
    std::map<int64_t, BlockPlace> blocks;
    const auto* board = record.contains("boardData") ? &record["boardData"] : nullptr;
    if (board == nullptr || !board->is_object() || !board->contains("allBlocks") || !(*board)["allBlocks"].is_array()) {
        return blocks;
    }
    for (const json& entry : (*board)["allBlocks"]) {
        if (!entry.is_object() || !entry.contains("Key") || !entry["Key"].is_number_integer() ||
            !entry.contains("Value") || !entry["Value"].is_object()) {
            continue;
        }
        const json& value = entry["Value"];
        BlockPlace place;
        // The number 1 does not equal true in this comparison, so only a real boolean marks a
        // block as placed.
        place.placed = value.contains("isUsed") && value["isUsed"] == true;
        place.pos = value.contains("pos") ? value["pos"] : json();
        blocks[entry["Key"].get<int64_t>()] = place;
    }
    return blocks;
}

// The entries of a preferences file as the store reads it: an object with
// "format" 1 and "entries" whose values are integers or texts.
std::optional<json> StoreEntries(const std::string& file) {
    // With exceptions off, a text that is not JSON gives a discarded value, which is not an object
    // and so ends in nullopt below.
    const json root = json::parse(file, nullptr, false);
    if (!root.is_object() || !root.contains("format") || root["format"] != 1 || !root.contains("entries") ||
        !root["entries"].is_object()) {
        return std::nullopt;
    }
    for (const auto& item : root["entries"].items()) {
        const json& v = item.value();
        // One bad value refuses the whole store. Non-negative numbers are parsed as unsigned,
        // hence the extra limit: 9223372036854775807 passes, one more does not.
        if (!v.is_string() && !(v.is_number_integer() && (!v.is_number_unsigned() || v.get<uint64_t>() <= INT64_MAX))) {
            return std::nullopt;
        }
    }
    return root["entries"];
}

// Turns one save of the corpus into one damaged case and notes in the Case which blocks may move
// as a result. Mutations of the record work on a parsed copy, which is put back as text at the
// end, so several of them can add up.
class Mutator {
public:
    // The seed fixes every choice made here, so a case can be repeated from its number alone with
    // the same standard library.
    Mutator(uint64_t seed, Case& c) : random_(seed), case_(c) {}

    void Apply(const std::string& corpusFile) {
        ojson file = ojson::parse(corpusFile);
        ojson& entries = file["entries"];
        // The record is JSON held as a text inside the JSON of the file, so it has to be parsed a
        // second time.
        record_ = ojson::parse(entries[kRecordKey].get<std::string>());
        // Kept as it was, because TouchColumn() must see which blocks stood in a column before
        // earlier mutations of the same case changed the grid.
        original_ = record_;
        // Half of the cases get one mutation, a third get two and a sixth get three.
        const int count = Pick({1, 1, 1, 2, 2, 3});
        bool rawText = false;
        for (int i = 0; i < count; ++i) {
            // Out of 100: 60 change the record, 10 damage its text, 10 the attempts, 7 an entry, 7
            // the grid and 6 a block.
            const int kind = Below(100);
            if (kind < 60) {
                MutateRecord();
            } else if (kind < 70) {
                // Only noted for now. Damaged text could not be parsed for the mutations that may
                // still follow, so the damage is done after the record is turned back into text.
                rawText = true;
            } else if (kind < 80) {
                MutateAttempts(entries);
            } else if (kind < 87) {
                MutateEntry(entries);
            } else if (kind < 94) {
                MutateGrid();
            } else {
                MutateBlockEntry();
            }
        }
        std::string recordText = record_.dump();
        if (rawText) {
            recordText = DamageText(recordText);
            case_.allTouched = true;
        }
        // When MutateEntry() has replaced or removed the entry, writing the record back would undo
        // it. Changes made to record_ are then lost, though they stay listed in done.
        if (!recordReplaced_) {
            entries[kRecordKey] = recordText;
        }
        case_.file = file.dump() + "\n";
        // About 3 in 100 cases are damaged as a whole file, on top of what was done above.
        if (Below(100) < 3) {
            case_.done.push_back("the whole file:");
            case_.file = DamageText(case_.file);
            case_.fileDamaged = true;
            case_.allTouched = true;
        }
        // What the game's store will find in the file: nothing at all when
        // the file is not one it can read.
        const std::optional<json> found = StoreEntries(case_.file);
        // Taken from the finished file and not from the values set above, because damage to the
        // file may have changed the record again. In an unreadable store the record counts as
        // absent, and only the file itself must be kept.
        case_.recordPresent = found && found->contains(kRecordKey);
        case_.record = case_.recordPresent && (*found)[kRecordKey].is_string()
                           ? std::optional<std::string>((*found)[kRecordKey].get<std::string>())
                           : std::nullopt;
        case_.attempts = found && found->contains(kAttemptsKey) && (*found)[kAttemptsKey].is_string()
                             ? std::optional<std::string>((*found)[kAttemptsKey].get<std::string>())
                             : std::nullopt;
        case_.storeDamaged = !found.has_value();
    }

private:
    // Gives 0 to n - 1. n must be at least 1, so callers make sure that a list or text is not
    // empty before they choose from it.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    template <class T>
    T Pick(std::initializer_list<T> values) {
        return *(values.begin() + Below(static_cast<int>(values.size())));
    }
    // Gives values around the edges: 49, 50 and 51 about the top level, the ends of 32 and 64
    // bits, and other kinds of JSON. 4294967296 and -1099511627776 have 32 zero bits at the
    // bottom, so cutting them to 32 bits would turn them into a harmless-looking 0.
    ojson AnyValue() {
        switch (Below(19)) {
        case 0:
            return -1;
        case 1:
            return 0;
        case 2:
            return 1;
        case 3:
            return 49;
        case 4:
            return 50;
        case 5:
            return 51;
        case 6:
            return INT32_MAX;
        case 7:
            return INT32_MIN;
        case 8:
            return int64_t{2147483648};
        case 9:
            return int64_t{4294967296};
        case 10:
            return int64_t{-1099511627776};
        case 11:
            return INT64_MAX;
        case 12:
            return UINT64_MAX;
        case 13:
            return 1.5;
        case 14:
            return "7";
        case 15:
            return nullptr;
        case 16:
            return true;
        case 17:
            return ojson::array();
        default:
            return ojson::object();
        }
    }

    // The board part, when the record still has one.
    ojson* Board() {
        // Looked up afresh on each call, because an earlier mutation of the same case may have
        // removed the board or made it another kind.
        const auto it = record_.find("boardData");
        return it != record_.end() && it->is_object() ? &*it : nullptr;
    }
    ojson* Blocks() {
        ojson* board = Board();
        if (board == nullptr) {
            return nullptr;
        }
        const auto it = board->find("allBlocks");
        // An empty list is reported as null too, so callers can pass the size to Below() without a
        // further check.
        return it != board->end() && it->is_array() && !it->empty() ? &*it : nullptr;
    }

    // Every text under a member called name, anywhere inside j ("$id", "$ref").
    static void CollectTexts(const ojson& j, const char* name, std::set<std::string>& found) {
        if (j.is_object()) {
            if (j.contains(name) && j[name].is_string()) {
                found.insert(j[name].get<std::string>());
            }
            for (const auto& item : j.items()) {
                CollectTexts(item.value(), name, found);
            }
        } else if (j.is_array()) {
            for (const ojson& e : j) {
                CollectTexts(e, name, found);
            }
        }
    }
    // Block i of allBlocks may change: it and every block whose shape or
    // card is an object numbered inside it.
    void TouchEntry(std::size_t i) {
        // Reads the entry as it stands, so it must be called before the entry is changed. Without
        // a usable key the block cannot be named, and the whole case is excused.
        const ojson& entry = (*Blocks())[i];
        if (entry.is_object() && entry.contains("Key") && entry["Key"].is_number_integer()) {
            case_.touched.insert(entry["Key"].get<int64_t>());
        } else {
            case_.allTouched = true;
        }
        std::set<std::string> ids;
        // An object is written out once with an "$id", and later uses point to it by "$ref". If
        // this entry holds "$id" "12" and another block has "$ref" "12", that block loses its
        // shape or card with this one and must be excused too.
        CollectTexts(entry, "$id", ids);
        for (const ojson& other : *Blocks()) {
            std::set<std::string> refs;
            CollectTexts(other, "$ref", refs);
            const bool shares =
                std::any_of(refs.begin(), refs.end(), [&](const std::string& r) { return ids.count(r) > 0; });
            if (shares && other.is_object() && other.contains("Key") && other["Key"].is_number_integer()) {
                case_.touched.insert(other["Key"].get<int64_t>());
            }
        }
    }
    // The blocks on cell (x, y) and on the rest of its column in the corpus.
    void TouchColumn(std::size_t x, std::size_t fromY) {
        const ojson& grid = original_["boardData"]["boardBlock"];
        if (!grid.is_array() || x >= grid.size()) {
            return;
        }
        // A cell holds the key of the block standing on it, and 0 means none. fromY lets a
        // shortened column excuse only the blocks on the rows it lost.
        for (std::size_t y = fromY; y < grid[x].size(); ++y) {
            if (grid[x][y].is_number_integer() && grid[x][y] != 0) {
                case_.touched.insert(grid[x][y].get<int64_t>());
            }
        }
    }

    void MutateRecord() {
        // The five kinds are equally likely: a top-level number, a nested setting, a whole part
        // gone or of the wrong kind, an unknown member, and the layout Id.
        switch (Below(5)) {
        case 0: {
            const char* name = Pick({"gameLevel", "coin", "rollCount", "breakCount"});
            record_[name] = AnyValue();
            case_.done.push_back(std::string(name) + " = " + record_[name].dump());
            return;
        }
        case 1: {
            const std::pair<const char*, const char*> field =
                Pick<std::pair<const char*, const char*>>({{"configurationData", "firstPlay"},
                                                           {"configurationData", "showedAllSwordView"},
                                                           {"configurationData", "showedAttackBossGuide"},
                                                           {"setupData", "haveAcceptPrevacy"},
                                                           {"setupData", "soundState"},
                                                           {"setupData", "curLanguage"},
                                                           {"GuideData", "haveFinishedGuide"}});
            // An earlier mutation may have removed this part or made it another kind. The case
            // then goes on with one mutation fewer.
            if (!record_.contains(field.first) || !record_[field.first].is_object()) {
                return;
            }
            // A third of the values are plain booleans, so flags are also tried with a right kind
            // but another value.
            record_[field.first][field.second] = Below(3) == 0 ? ojson(Below(2) == 0) : AnyValue();
            case_.done.push_back(std::string(field.first) + "." + field.second + " = " +
                                 record_[field.first][field.second].dump());
            return;
        }
        case 2: {
            const char* part = Pick({"configurationData", "setupData", "GuideData", "boardData", "coin", "gameLevel"});
            if (Below(2) == 0) {
                record_.erase(part);
                case_.done.push_back(std::string("no ") + part);
            } else {
                record_[part] = Pick<ojson>({nullptr, ojson::array(), "x", 3});
                case_.done.push_back(std::string(part) + " = " + record_[part].dump());
            }
            // Without its board part the record has nothing to hold the blocks in place, so none
            // of them can be expected to stay.
            if (std::string(part) == "boardData") {
                case_.allTouched = true;
            }
            return;
        }
        case 3:
            // "Coin" differs from the real coin member only in its capital letter. No block is
            // marked here: a member like this must not move any.
            record_[Pick({"extra", "$id", "Coin"})] = AnyValue();
            case_.done.push_back("an unknown member");
            return;
        default:
            // The places of the blocks belong to one layout, so under another Id they can rightly
            // move or go.
            if (ojson* board = Board()) {
                (*board)["Id"] = Pick<ojson>({-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 99, "3", nullptr, INT64_MAX});
                case_.done.push_back("board Id = " + (*board)["Id"].dump());
                case_.allTouched = true;
            }
            return;
        }
    }

    void MutateGrid() {
        ojson* board = Board();
        const char* name = Pick({"boardState", "boardBlock"});
        // The board, the grid or its columns may already have been spoiled by an earlier mutation;
        // then there is nothing sensible left to change.
        if (board == nullptr || !board->contains(name) || !(*board)[name].is_array() || (*board)[name].empty()) {
            return;
        }
        ojson& grid = (*board)[name];
        const auto x = static_cast<std::size_t>(Below(static_cast<int>(grid.size())));
        ojson& column = grid[x];
        if (!column.is_array() || column.empty()) {
            return;
        }
        const auto y = static_cast<std::size_t>(Below(static_cast<int>(column.size())));
        switch (Below(6)) {
        case 0:
            column.erase(column.size() - 1);
            // After the erase, size() is the index of the row that was cut off. A column of 10 is
            // now 9 long, so only row 9 is marked.
            TouchColumn(x, column.size());
            case_.done.push_back(std::string(name) + " column " + std::to_string(x) + " one short");
            return;
        case 1:
            // No block is marked: the extra cell lies past the end of the column, so every block
            // is still expected in its place.
            column.push_back(column[0]);
            case_.done.push_back(std::string(name) + " column " + std::to_string(x) + " one long");
            return;
        case 2:
            grid.erase(x);
            // The columns behind the removed one move down by one, which puts every later block in
            // doubt, not just those of column x.
            case_.allTouched = true;
            case_.done.push_back(std::string(name) + " without column " + std::to_string(x));
            return;
        case 3:
            grid[x] = Pick<ojson>({nullptr, "x", ojson::array()});
            TouchColumn(x, 0);
            case_.done.push_back(std::string(name) + " column " + std::to_string(x) + " = " + grid[x].dump());
            return;
        // Two of the six outcomes change a single cell.
        default:
            if (std::string(name) == "boardState") {
                column[y] = Pick<ojson>({"NotUse", "CanUse", "Used", "Bogus", 0, 1, 2, 3, nullptr});
            } else {
                ojson value = Pick<ojson>({0, -1, 17, "x", nullptr, INT64_MAX});
                // Half of the time the cell names a block that really exists, so the grid and that
                // block's own position contradict each other.
                if (ojson* blocks = Blocks(); blocks != nullptr && Below(2) == 0) {
                    const ojson& entry = (*blocks)[static_cast<std::size_t>(Below(static_cast<int>(blocks->size())))];
                    if (entry.is_object() && entry.contains("Key")) {
                        value = entry["Key"];
                    }
                }
                // The block now named in the cell may be moved by the repair, wherever it stood
                // before.
                if (value.is_number_integer()) {
                    case_.touched.insert(value.get<int64_t>());
                }
                column[y] = value;
            }
            // Excuses the blocks of the whole column, not just the one on the changed cell.
            TouchColumn(x, 0);
            case_.done.push_back(std::string(name) + " cell " + std::to_string(x) + "," + std::to_string(y) + " = " +
                                 column[y].dump());
            return;
        }
    }

    void MutateBlockEntry() {
        // With no blocks to change, a record mutation is made instead, so the step is not wasted.
        if (Blocks() == nullptr) {
            MutateRecord();
            return;
        }
        ojson& blocks = *Blocks();
        const auto i = static_cast<std::size_t>(Below(static_cast<int>(blocks.size())));
        // Before any change, while the key and the objects numbered inside the entry can still be
        // read.
        TouchEntry(i);
        ojson& entry = blocks[i];
        if (!entry.is_object() || !entry.contains("Value") || !entry["Value"].is_object()) {
            return;
        }
        ojson& value = entry["Value"];
        switch (Below(12)) {
        case 0:
            blocks.erase(i);
            case_.done.push_back("block entry " + std::to_string(i) + " removed");
            return;
        case 1:
            blocks.push_back(blocks[i]);
            case_.done.push_back("block entry " + std::to_string(i) + " twice");
            return;
        case 2: {
            const std::size_t other = static_cast<std::size_t>(Below(static_cast<int>(blocks.size())));
            // Two entries may end up with the same key, and the repair may keep either, so the
            // other one is excused as well. It can also be the same entry.
            TouchEntry(other);
            entry["Key"] = Below(2) == 0 ? blocks[other]["Key"] : ojson(12345);
            case_.done.push_back("block entry " + std::to_string(i) + " Key = " + entry["Key"].dump());
            return;
        }
        case 3:
            value["typeId"] = Pick<ojson>({0, -1, 1, 2, 5, 9, 10, 99, "2", nullptr});
            case_.done.push_back("block " + std::to_string(i) + " typeId = " + value["typeId"].dump());
            return;
        case 4:
            value["isUsed"] = Pick<ojson>({true, false, 1, nullptr});
            case_.done.push_back("block " + std::to_string(i) + " isUsed = " + value["isUsed"].dump());
            return;
        case 5:
            // Covers a corner, a place on the board, a negative column, a missing half and wrong
            // kinds. With INT32_MAX, adding a shape offset of 1 would overflow 32 bits.
            value["pos"] = Pick<ojson>({ojson{{"Item1", 0}, {"Item2", 0}}, ojson{{"Item1", 4}, {"Item2", 4}},
                                        ojson{{"Item1", -1}, {"Item2", 3}}, ojson{{"Item1", INT32_MAX}, {"Item2", 9}},
                                        ojson{{"Item1", 3}}, "3,3", nullptr});
            case_.done.push_back("block " + std::to_string(i) + " pos = " + value["pos"].dump());
            return;
        case 6:
            value["Id"] = AnyValue();
            case_.done.push_back("block " + std::to_string(i) + " Id = " + value["Id"].dump());
            return;
        case 7:
        case 8: {
            // A shape that is only a reference has no structure to edit. It is replaced by null,
            // by a reference to a number not expected to exist, or by an empty object.
            if (!value["unitData"].is_object() || !value["unitData"].contains("structure")) {
                value["unitData"] = Pick<ojson>({nullptr, ojson{{"$ref", "999"}}, ojson::object()});
                case_.done.push_back("block " + std::to_string(i) + " unitData = " + value["unitData"].dump());
                return;
            }
            ojson& structure = value["unitData"]["structure"];
            // The shape loses all its cells, gains one, loses its last one, or keeps its cells
            // under another id, so that the shape and the grid disagree.
            switch (Below(4)) {
            case 0:
                structure = ojson::array();
                break;
            case 1:
                structure.push_back({{"Item1", 1}, {"Item2", 1}});
                break;
            case 2:
                if (!structure.empty()) {
                    structure.erase(structure.size() - 1);
                }
                break;
            default:
                value["unitData"]["id"] = Pick<ojson>({0, 3, 8, -4});
                break;
            }
            case_.done.push_back("block " + std::to_string(i) + " shape = " + value["unitData"].dump());
            return;
        }
        case 9:
            value["blockData"] = Pick<ojson>({nullptr, ojson{{"blockId", 99}, {"level", -1}}, 5});
            case_.done.push_back("block " + std::to_string(i) + " blockData = " + value["blockData"].dump());
            return;
        case 10:
            entry["Value"] = Pick<ojson>({nullptr, ojson::object(), "x"});
            case_.done.push_back("block entry " + std::to_string(i) + " Value = " + entry["Value"].dump());
            return;
        // Replaces the list itself. Each of the four values makes Blocks() return null, so a later
        // block mutation in this case turns to the record instead.
        default:
            (*Board())["allBlocks"] = Pick<ojson>({ojson::object(), ojson::array(), "x", nullptr});
            case_.allTouched = true;
            case_.done.push_back("allBlocks = " + (*Board())["allBlocks"].dump());
            return;
        }
    }

    void MutateAttempts(ojson& entries) {
        // Covers a number in place of a text, empty forms, text that is not JSON, the largest
        // count, a negative count and a level that is not a number.
        entries[kAttemptsKey] = Pick<ojson>({5, "", "{}", "garbage", R"([{"Key":1,"Value":2147483647}])",
                                             R"([{"Key":1,"Value":-3},{"Key":2,"Value":1}])",
                                             R"([{"Key":"x","Value":1},{"Key":3,"Value":2}])", "null", "[]"});
        // In one case of five the entry is missing altogether, which is not damage and asks for no
        // backup.
        if (Below(5) == 0) {
            entries.erase(kAttemptsKey);
        }
        case_.done.push_back(std::string("attemptDic = ") +
                             (entries.contains(kAttemptsKey) ? entries[kAttemptsKey].dump() : "(none)"));
    }

    void MutateEntry(ojson& entries) {
        switch (Below(5)) {
        case 0:
            entries[kRecordKey] = Pick<ojson>({7, "", "{}", "null", "[]", "{\"coin\":"});
            // Tells Apply() not to write the mutated record over this value; the removal below
            // does the same.
            recordReplaced_ = true;
            case_.allTouched = true;
            case_.done.push_back("UserDatas = " + entries[kRecordKey].dump());
            return;
        case 1:
            entries.erase(kRecordKey);
            recordReplaced_ = true;
            case_.allTouched = true;
            case_.done.push_back("no UserDatas");
            return;
        case 2:
            entries["ReportFirstEnter"] = Pick<ojson>({"1", -1, 0, 2});
            case_.done.push_back("ReportFirstEnter = " + entries["ReportFirstEnter"].dump());
            return;
        case 3:
            // Occupies a backup key beforehand, so a new backup may have to go under another name.
            // The checks therefore look for the prefix, not for one exact key.
            entries[std::string(kRecordKey) + ".corrupt"] = "an older backup";
            case_.done.push_back("an older backup present");
            return;
        default:
            entries["somethingElse"] = "kept";
            case_.done.push_back("an unknown entry");
            return;
        }
    }

    // Printable damage: the text is cut, a character replaced, added or
    // dropped, or a piece repeated.
    std::string DamageText(std::string text) {
        // There is no position to choose in an empty text, so it gets one character instead.
        if (text.empty()) {
            return "x";
        }
        const auto at = static_cast<std::size_t>(Below(static_cast<int>(text.size())));
        // The 95 characters from space (32) to tilde (126).
        const char c = static_cast<char>(' ' + Below(95));
        switch (Below(5)) {
        case 0:
            text.resize(at);
            break;
        case 1:
            // The character drawn may be the one already there, in which case the text stays
            // whole. CheckCase() compares the texts themselves and does not assume a change.
            text[at] = c;
            break;
        case 2:
            text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c);
            break;
        case 3:
            text.erase(at, 1);
            break;
        default:
            // Repeats 0 to 39 characters; near the end of the text substr gives only what is left.
            text.insert(at, text.substr(at, static_cast<std::size_t>(Below(40))));
            break;
        }
        case_.done.push_back("text damaged at " + std::to_string(at));
        return text;
    }

    std::mt19937_64 random_;
    // Refers to the caller's Case, which must outlive this object and is filled in by Apply().
    Case& case_;
    ojson record_;
    ojson original_;
    bool recordReplaced_ = false;
};

// ---------------------------------------------------------------- the checks

struct Figures {
    // Atomic because all worker threads add to the same counters. Only this one is asserted at the
    // end; the others are reported.
    std::atomic<int> cases{0};
    std::atomic<int> textChanged{0};
    std::atomic<int> repaired{0};
    std::atomic<int> unreadable{0};
    std::atomic<int> notReadBack{0};
    std::atomic<int> recordBackups{0};
    std::atomic<int> attemptBackups{0};
    std::atomic<int> damagedFiles{0};
    // Counts blocks, not cases: one for each block that was checked and found in place.
    std::atomic<int> blocksKept{0};
};

// The kind is tested first, so 1.5, "7", true and null all fail. Callers pass null for a missing
// member, which thus counts as out of range.
bool InRange(const json& j, int64_t lo, int64_t hi) {
    return j.is_number_integer() && j.get<int64_t>() >= lo && j.get<int64_t>() <= hi;
}

// What playing itself changes, taken out before comparing records: the
// one-shot flags (a first play goes into its level, a full last layout shows
// the sword once, a boss shows its hint once), the terms agreed by the tap,
// and layout 1 laid out for a record that had no board yet.
json WithoutTheStartsOwnChanges(json record, bool hadNoBoard) {
    // The record is taken by value, so the members are erased from a copy and the caller's record
    // stays whole.
    if (!record.is_object()) {
        return record;
    }
    if (record.contains("configurationData") && record["configurationData"].is_object()) {
        for (const char* flag : {"firstPlay", "showedAllSwordView", "showedAttackBossGuide"}) {
            record["configurationData"].erase(flag);
        }
    }
    if (record.contains("setupData") && record["setupData"].is_object()) {
        record["setupData"].erase("haveAcceptPrevacy");
    }
    // allBlocks stays in the comparison even then, because laying out a board does not explain a
    // change in the blocks.
    if (hadNoBoard && record.contains("boardData") && record["boardData"].is_object()) {
        for (const char* part : {"Id", "boardState", "boardBlock"}) {
            record["boardData"].erase(part);
        }
    }
    return record;
}

bool BackedUp(const json& entries, const std::string& key, const json& value) {
    for (const auto& item : entries.items()) {
        // rfind with position 0 tests whether the key starts with the prefix. The value must equal
        // the original exactly, so a backup that was cut or altered does not count.
        if (item.key().rfind(key + ".corrupt", 0) == 0 && item.value() == value) {
            return true;
        }
    }
    return false;
}

int BackupCount(const json& entries, const std::string& key) {
    int n = 0;
    for (const auto& item : entries.items()) {
        n += item.key().rfind(key + ".corrupt", 0) == 0 ? 1 : 0;
    }
    return n;
}

// An attempts text as the game writes it: "{}" or a list of level/count pairs.
bool AttemptsReadable(const std::string& text) {
    // These forms mean that there are no attempts yet, so nothing would be lost by rewriting them.
    if (text.empty() || text == "{}" || text == "[]") {
        return true;
    }
    const json list = json::parse(text, nullptr, false);
    if (!list.is_array()) {
        return false;
    }
    // One bad pair makes the whole text unreadable: with counts -3 and 1 the first fails, so the
    // original must be found in a backup.
    return std::all_of(list.begin(), list.end(), [](const json& e) {
        return e.is_object() && e.contains("Key") && InRange(e["Key"], INT32_MIN, INT32_MAX) && e.contains("Value") &&
               InRange(e["Value"], 0, INT32_MAX);
    });
}

// Two stores that differ only in what playing changes in the record.
bool SameButForPlay(const std::string& before, const std::string& after) {
    json a = json::parse(before)["entries"];
    json b = json::parse(after)["entries"];
    if (!a.contains(kRecordKey) || !b.contains(kRecordKey)) {
        return false;
    }
    // false, because a missing board was already laid out by the first start; a second start has
    // no reason to change it.
    const json recordA = WithoutTheStartsOwnChanges(json::parse(a[kRecordKey].get<std::string>()), false);
    const json recordB = WithoutTheStartsOwnChanges(json::parse(b[kRecordKey].get<std::string>()), false);
    // With the record texts taken out, all other entries must be equal, backups included. A second
    // start that made another backup would be noticed here.
    a.erase(kRecordKey);
    b.erase(kRecordKey);
    return a == b && recordA == recordB;
}

// Every check of one case; the first failure is returned.
std::optional<std::string> CheckCase(const Case& c, const json& corpusRecord, Figures& figures) {
    // Each case has its own directory, so the workers do not meet each other's files. Both starts
    // use it, the second on what the first one left.
    bb::test::TempDir dir;
    WriteFile(dir / "preferences.json", c.file);
    const support::GameRun first = StartTheGame(dir.Path());
    if (first.status != 0) {
        return "the first start failed: " + Describe(first);
    }
    const std::string afterFirst = ReadWholeFile(dir / "preferences.json");
    const json file = json::parse(afterFirst, nullptr, false);
    if (!file.is_object() || !file.contains("entries") || !file["entries"].is_object()) {
        return "the store is not readable after the start: " + afterFirst.substr(0, 300);
    }
    const json& entries = file["entries"];
    if (!entries.contains(kRecordKey) || !entries[kRecordKey].is_string()) {
        return "no record text after a start that saved";
    }
    const std::string savedText = entries[kRecordKey].get<std::string>();
    const json saved = json::parse(savedText, nullptr, false);
    if (!saved.is_object()) {
        return "the saved record is not an object: " + savedText.substr(0, 300);
    }
    // A missing member is read as null and fails the range check, so the game must have written
    // the level itself.
    if (!InRange(saved.value("gameLevel", json()), 1, 50)) {
        return "gameLevel out of range: " + saved.value("gameLevel", json()).dump();
    }
    for (const char* count : {"coin", "rollCount", "breakCount"}) {
        if (!InRange(saved.value(count, json()), 0, INT32_MAX)) {
            return std::string(count) + " out of range: " + saved.value(count, json()).dump();
        }
    }
    // A missing attempts entry is fine, but if there is one it must be a readable text by now,
    // whatever it was before.
    if (entries.contains(kAttemptsKey) &&
        (!entries[kAttemptsKey].is_string() || !AttemptsReadable(entries[kAttemptsKey].get<std::string>()))) {
        return "attempts out of range: " + entries[kAttemptsKey].dump();
    }

    // Blocks the mutations left alone are where they were.
    if (!c.allTouched) {
        const std::map<int64_t, BlockPlace> now = BlocksOf(saved);
        // Goes through the blocks of the unmutated save, so blocks that were added do not matter
        // but missing ones do.
        for (const auto& [key, place] : BlocksOf(corpusRecord)) {
            if (c.touched.count(key) != 0) {
                continue;
            }
            const auto found = now.find(key);
            if (found == now.end()) {
                return "block " + std::to_string(key) + " left alone is gone";
            }
            if (found->second.placed != place.placed) {
                return "block " + std::to_string(key) + " left alone is " +
                       (place.placed ? "off the board now" : "on the board now");
            }
            // Only a placed block has to keep its position; for one that is off the board the
            // value is not compared.
            if (place.placed && found->second.pos != place.pos) {
                return "block " + std::to_string(key) + " left alone moved from " + place.pos.dump() + " to " +
                       found->second.pos.dump();
            }
            ++figures.blocksKept;
        }
    }

    // A changed text is kept under a backup key; an empty one stands for "{}"
    // and has nothing to keep.
    if (c.record && savedText != *c.record && !c.record->empty() && *c.record != "{}") {
        ++figures.textChanged;
        const json before = json::parse(*c.record, nullptr, false);
        // Id 0 stands for a board not laid out yet, and the start itself then fills in layout 1.
        // That change needs no backup.
        const bool hadNoBoard = before.is_object() && before.contains("boardData") && before["boardData"].is_object() &&
                                before["boardData"].value("Id", json()) == 0;
        // Compares parsed values, so a different spacing or order of members is not taken for a
        // change. A text that cannot be parsed has no such excuse: any change to it asks for a
        // backup.
        const bool onlyTheStart = !before.is_discarded() && WithoutTheStartsOwnChanges(before, hadNoBoard) ==
                                                                WithoutTheStartsOwnChanges(saved, hadNoBoard);
        if (!onlyTheStart && !BackedUp(entries, kRecordKey, *c.record)) {
            return "the record text changed without a backup; saved: " + savedText.substr(0, 400);
        }
    }
    if (c.recordPresent && !c.record) {
        // Not a text at all: its value must be kept.
        if (BackupCount(entries, kRecordKey) == 0) {
            return "a record that is not a text was not kept";
        }
    }
    // Concerns texts only. An attempts entry that was a number has no text in the Case and is not
    // asked for here.
    if (c.attempts && !AttemptsReadable(*c.attempts) && !BackedUp(entries, kAttemptsKey, *c.attempts)) {
        return "an unreadable attempts text was not kept";
    }
    if (c.storeDamaged) {
        {
            bool kept = false;
            for (const auto& entry : fs::directory_iterator(dir.Path())) {
                // The whole file must be kept byte for byte under a name with this prefix. Other
                // files are not read, since the name is tested first.
                kept |= entry.path().filename().string().rfind("preferences.json.damaged-", 0) == 0 &&
                        ReadWholeFile(entry.path()) == c.file;
            }
            if (!kept) {
                return "a damaged preferences file was not kept";
            }
            ++figures.damagedFiles;
        }
    }

    // The repair is done once: a second start changes nothing more.
    const support::GameRun second = StartTheGame(dir.Path());
    if (second.status != 0) {
        return "the second start failed: " + Describe(second);
    }
    const std::string afterSecond = ReadWholeFile(dir / "preferences.json");
    // Equal bytes are the usual quick way out; otherwise only what playing changes may differ.
    if (afterSecond != afterFirst && !SameButForPlay(afterFirst, afterSecond)) {
        return "the second start changed the store:\n" + afterFirst + "\n---\n" + afterSecond;
    }
    // Errors are expected from the first start, which meets the damage. If the second still
    // reports one, the repair was not saved.
    if (second.output.find("[error]") != std::string::npos) {
        return "the second start still reports: " + Describe(second);
    }

    // These three counts come from the messages of the first start, the one that does the
    // repairing.
    figures.repaired += first.output.find("is repaired") != std::string::npos ? 1 : 0;
    figures.unreadable += first.output.find("cannot be read") != std::string::npos ||
                                  first.output.find("is not a text") != std::string::npos
                              ? 1
                              : 0;
    figures.notReadBack += first.output.find("not read back as stored") != std::string::npos ? 1 : 0;
    // Only the backups this start made.
    const std::optional<json> given = StoreEntries(c.file);
    // Backups already in the given file are taken off: with an older one present and one new, 2 -
    // 1 counts as 1.
    figures.recordBackups += BackupCount(entries, kRecordKey) - (given ? BackupCount(*given, kRecordKey) : 0);
    figures.attemptBackups += BackupCount(entries, kAttemptsKey) - (given ? BackupCount(*given, kAttemptsKey) : 0);
    // Raised last, after every check has passed, so the total equals kCases only when no case
    // failed.
    ++figures.cases;
    return std::nullopt;
}

// Unchanged, every save starts and ends as it was: nothing repaired, nothing
// kept aside.
TEST_F(SavedProgress, EverySaveOfTheCorpusStartsUnchanged) {
    for (const Save& save : Corpus()) {
        SCOPED_TRACE(save.name);
        bb::test::TempDir dir;
        WriteFile(dir / "preferences.json", save.file);
        const support::GameRun run = StartTheGame(dir.Path());
        EXPECT_EQ(run.status, 0) << Describe(run);
        // Equality of bytes, not of parsed values: a start on a sound save must not even reformat
        // it.
        EXPECT_EQ(ReadWholeFile(dir / "preferences.json"), save.file);
        EXPECT_EQ(run.output.find("[error]"), std::string::npos) << Describe(run);
    }
    // The saves are picked by their place in Corpus(): 3 is the level 50 save and 2 the full
    // layout.
    const json level50 = json::parse(json::parse(Corpus()[3].file)["entries"][kRecordKey].get<std::string>());
    EXPECT_EQ(level50["gameLevel"], 50);
    const json full = json::parse(json::parse(Corpus()[2].file)["entries"][kRecordKey].get<std::string>());
    EXPECT_EQ(full["boardData"]["Id"], 7);
}

TEST_F(SavedProgress, TheGameSurvivesAThousandDamagedSavesAndRepairsEachOnce) {
    // Built here, before any thread starts, because building it uses the game's global managers.
    // The workers only read it.
    const std::vector<Save>& corpus = Corpus();
    ASSERT_EQ(corpus.size(), 4u);
    std::vector<json> records;
    for (const Save& save : corpus) {
        // The records are parsed once in advance and shared; CheckCase() takes them as const.
        records.push_back(json::parse(json::parse(save.file)["entries"][kRecordKey].get<std::string>()));
    }

    Figures figures;
    std::atomic<int> next{0};
    std::mutex failuresLock;
    std::vector<std::string> failures;
    // Each worker keeps a separate game process busy, so half of the hardware threads are used: 12
    // give 6. An unknown count is reported as 0 and becomes 2, and large machines stop at 8.
    const unsigned workers = std::clamp(std::thread::hardware_concurrency() / 2, 2u, 8u);
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w) {
        threads.emplace_back([&] {
            // The atomic counter hands each case number to exactly one worker, so a slow case
            // holds up only the thread that runs it.
            for (int i = next++; i < kCases; i = next++) {
                {
                    std::lock_guard<std::mutex> lock(failuresLock);
                    // Five failures are enough to look at. Cases already under way still finish,
                    // so a few more may be listed.
                    if (failures.size() >= 5) {
                        return;
                    }
                }
                Case c;
                c.index = i;
                // The four saves take turns, which gives each of them 250 of the 1000 cases.
                const std::size_t from = static_cast<std::size_t>(i) % corpus.size();
                c.corpus = corpus[from].name;
                // The seed depends on the case number and not on the thread, so the same number
                // gives the same damage however the work is shared out.
                Mutator(0x5eed0000u + static_cast<uint64_t>(i), c).Apply(corpus[from].file);
                // Runs without holding the lock; otherwise the games would start one after
                // another.
                if (const std::optional<std::string> failure = CheckCase(c, records[from], figures)) {
                    std::string mutations;
                    for (const std::string& m : c.done) {
                        mutations += "\n  - " + m;
                    }
                    std::lock_guard<std::mutex> lock(failuresLock);
                    failures.push_back("case " + std::to_string(i) + " (" + c.corpus + "):" + mutations + "\n" +
                                       *failure);
                }
            }
        });
    }
    // After the joins no thread touches failures any more, so the loop below reads it without the
    // lock.
    for (std::thread& t : threads) {
        t.join();
    }
    for (const std::string& failure : failures) {
        // Reported here on the main thread, once the workers are done, with the case number and
        // its mutations in the text.
        ADD_FAILURE() << failure;
    }
    // Also fails when the workers stopped early, so a run cut short cannot pass as complete.
    EXPECT_EQ(figures.cases.load(), kCases);
    std::cout << "saved progress: " << figures.cases << " cases, " << figures.textChanged << " record texts changed, "
              << figures.repaired << " repaired, " << figures.unreadable << " unreadable, " << figures.notReadBack
              << " not read back as stored, " << figures.recordBackups << " record backups, " << figures.attemptBackups
              << " attempt backups, " << figures.damagedFiles << " damaged files kept, " << figures.blocksKept
              << " blocks left alone kept in place\n";
    RecordProperty("cases", figures.cases.load());
    RecordProperty("repaired", figures.repaired.load());
    RecordProperty("recordBackups", figures.recordBackups.load());
}

} // namespace
