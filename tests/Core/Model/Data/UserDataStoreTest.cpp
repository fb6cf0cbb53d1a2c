/*
 * Checks how the player record is loaded from and saved to a preferences store, where it lies as
 * one JSON text under one key. Most tests follow the same path: a text is put under the key, often
 * made by reading a good record, changing a part and writing it back, then Load runs and the test
 * looks at the returned record, the backup entry beside the key and the number of error lines.
 * Together they pin the rule that Load hands back a usable record, keeps a copy of text it could
 * not take as it stood, and leaves the key itself for the next save.
 */
#include "Core/Model/Data/UserDataStore.h"

#include "Core/Model/BoardData/BoardLayouts.h"
#include "Core/Model/Data/UserDataJson.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Preferences.h"
#include "support/BoardFixture.h"
#include "support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace bb {
namespace {

// The backup names are spelled out in the tests as this value plus ".corrupt", and ".corrupt.2"
// for a second one, so changing it here alone breaks those checks.
const std::string kKey = "UserDatas";

// Only lines of level Error count, so a load may log at lower levels without upsetting the tests.
int Errors(const engine::LogCapture& log) {
    int n = 0;
    for (const auto& line : log.Lines()) {
        n += line.level == engine::LogLevel::Error ? 1 : 0;
    }
    return n;
}

// A store of its own with text under the record's key.
struct OwnStore {
    // The body runs after the members are initialised, so prefs is already open on its directory
    // when the text is stored.
    explicit OwnStore(const std::string& text) { prefs.SetString(kKey, text); }
    // Must stay above prefs: members are initialised in the order they are declared, and prefs is
    // opened on this path. They are destroyed in reverse, so prefs goes before its directory.
    test::TempDir dir;
    engine::Preferences prefs{dir.Path()};
};

class UserDataStoreTest : public test::BoardTest {
protected:
    // Layout 1 with block A (a horizontal pair) placed on (3,3)-(4,3) and
    // block B (a single cell) waiting.
    void SetUp() override {
        BoardTest::SetUp();
        // Kind 3 covers the offsets (0,0) and (1,0), so the anchor (3,3) takes the cells (3,3) and
        // (4,3). Many damage cases below are written against exactly these cells.
        a = Placed(3, {3, 3});
        b = NewBlock(1);
    }

    // Replaces the entry in the fixture's one store and loads it. Backups from earlier calls in
    // the same test stay there, which the test of distinct backups relies on.
    std::shared_ptr<UserData> LoadStored(const std::string& text) {
        store.SetString(kKey, text);
        return UserDataStore::Load(store, kKey);
    }
    BlockItem& Block(UserData& r, int64_t id) { return **r.boardData->allBlocks->Find(id); }

    // Declared before store for the same reason as in OwnStore: store is built from its path.
    test::TempDir dir;
    engine::Preferences store{dir.Path()};
    int64_t a = 0;
    int64_t b = 0;
};

TEST_F(UserDataStoreTest, NoEntryGivesANewRecordWithoutAnyReport) {
    engine::LogCapture log;
    const auto record = UserDataStore::Load(store, kKey);
    EXPECT_EQ(record->gameLevel, 1);
    EXPECT_EQ(record->coin, 0);
    EXPECT_TRUE(record->configurationData.firstPlay);
    EXPECT_EQ(record->setupData.haveAcceptPrevacy, 0);
    // A missing entry is a first start, not damage, so it must not be reported.
    EXPECT_EQ(Errors(log), 0);
}

TEST_F(UserDataStoreTest, ASavedRecordReadsBackFromTheStoreFileUnderUserDatas) {
    Record().coin = 321;
    UserDataStore::Save(store, kKey, UserData::Instance);
    UserDataStore::Save(store, kKey, nullptr); // nothing for no record

    // Opened while the first store is still alive, so Save must have brought the text to the
    // directory itself and not left it for the destructor.
    engine::Preferences reopened(dir.Path());
    ASSERT_TRUE(reopened.HasKey("UserDatas"));
    engine::LogCapture log;
    const auto back = UserDataStore::Load(reopened, kKey);
    // The save of a null record came last, so 321 also shows that it neither cleared nor replaced
    // the entry.
    EXPECT_EQ(back->coin, 321);
    // Comparing the written texts covers every field the writer puts out without listing them
    // here.
    EXPECT_EQ(UserDataJson::Write(*back), UserDataJson::Write(Record()));
    EXPECT_EQ(Errors(log), 0);
}

// A stored text that cannot be read is kept under the backup key; the game
// goes on with a new record.
TEST_F(UserDataStoreTest, UnreadableTextIsKeptAsideAndANewRecordStarts) {
    // 10000 characters that nest 5000 arrays: a reader that calls itself for each level without a
    // limit could run out of stack here.
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    // Broken syntax, valid JSON that is not an object, blanks only, an object cut short, and
    // nesting that is too deep. Blanks count as unreadable, unlike the empty text in the next
    // test.
    for (const std::string& bad :
         {std::string("not json {"), std::string("[1,2]"), std::string("   "), std::string("{\"coin\":5"), deep}) {
        SCOPED_TRACE(bad.substr(0, 20));
        OwnStore own(bad);
        engine::Preferences& prefs = own.prefs;
        engine::LogCapture log;

        const auto record = UserDataStore::Load(prefs, kKey);

        // The whole record must equal a new one. The text cut off after "coin":5 therefore must
        // not leave 5 coins behind.
        EXPECT_EQ(UserDataJson::Write(*record), UserDataJson::Write(UserData{}));
        // The fallback "(none)" differs from every stored text, so a missing backup cannot pass
        // for a kept one.
        EXPECT_EQ(prefs.GetString("UserDatas.corrupt", "(none)"), bad);
        EXPECT_EQ(prefs.GetString(kKey), bad) << "the key is overwritten only by the next save";
        // One line for each load, whatever is wrong with the text.
        EXPECT_EQ(Errors(log), 1);
        EXPECT_TRUE(log.Contains("UserDatas.corrupt"));
    }
}

// The empty text stands for "{}": nothing was lost, so nothing is kept.
TEST_F(UserDataStoreTest, AnEmptyTextOrAnEmptyObjectIsANewRecordWithoutABackup) {
    for (const std::string text : {"", "{}"}) {
        SCOPED_TRACE(text);
        OwnStore own(text);
        engine::LogCapture log;
        const auto record = UserDataStore::Load(own.prefs, kKey);
        EXPECT_EQ(UserDataJson::Write(*record), UserDataJson::Write(UserData{}));
        // With no backup made here, a later damaged text still finds the first backup name free.
        EXPECT_FALSE(own.prefs.HasKey("UserDatas.corrupt"));
        EXPECT_EQ(Errors(log), 0);
    }
}

// What the reader passes over would go with the next save: the text is kept.
TEST_F(UserDataStoreTest, ATextWithPartsTheReaderSkipsIsKeptAsideAndTheRestRead) {
    const std::string good = UserDataJson::Write(Record());
    // Three ways to lose something on reading: a number given as text, a text given for pet, and
    // an unknown member. The last text is a good record whose closing brace is cut off and set
    // again after the added member.
    for (const std::string& text :
         {std::string(R"({"coin":"12","gameLevel":3})"), std::string(R"({"gameLevel":3,"pet":"cat"})"),
          good.substr(0, good.size() - 1) + ",\"extra\":1}"}) {
        SCOPED_TRACE(text.substr(0, 40));
        OwnStore own(text);
        engine::LogCapture log;
        const auto record = UserDataStore::Load(own.prefs, kKey);
        EXPECT_EQ(own.prefs.GetString("UserDatas.corrupt"), text);
        EXPECT_EQ(Errors(log), 1);
        // 0 is below the lowest level, 1, so the record must come back with a level that can be
        // played.
        EXPECT_NE(record->gameLevel, 0);
    }
}

TEST_F(UserDataStoreTest, AnEntryThatIsNotAStringIsKeptAsideToo) {
    engine::LogCapture log;
    // The entry holds a number, so asking for it as text would not yield its content. Load has to
    // tell this from a missing or empty entry.
    store.SetInt(kKey, 7);
    const auto record = UserDataStore::Load(store, kKey);
    EXPECT_EQ(record->gameLevel, 1);
    // Read back as a number: the backup keeps the entry's own type. The fallback -1 would show a
    // missing backup.
    EXPECT_EQ(store.GetInt("UserDatas.corrupt", -1), 7);
}

TEST_F(UserDataStoreTest, EveryDistinctDamagedTextKeepsItsOwnBackup) {
    engine::LogCapture log;
    LoadStored("first bad");
    LoadStored("second bad");
    // The first backup must survive the second damage, so the second text moves on to a numbered
    // name.
    EXPECT_EQ(store.GetString("UserDatas.corrupt"), "first bad");
    EXPECT_EQ(store.GetString("UserDatas.corrupt.2"), "second bad");
}

// A start that ends before the next save meets the same text again: three
// starts keep one copy of it (and of a repaired text the same way).
TEST_F(UserDataStoreTest, ThreeStartsOnTheSameDamagedTextKeepOneCopy) {
    auto repairable = UserDataJson::Read(UserDataJson::Write(Record()));
    // 99 is above the last level, so this text parses well but needs repair. Together with the
    // unreadable text it covers both ways that lead to a backup.
    repairable->gameLevel = 99;
    for (const std::string& bad : {std::string("not json {"), UserDataJson::Write(*repairable)}) {
        SCOPED_TRACE(bad.substr(0, 20));
        test::TempDir own;
        // This store lives only for the one statement, so the starts below find the text in the
        // directory and not in memory.
        engine::Preferences(own.Path()).SetString(kKey, bad);
        for (int start = 0; start < 3; ++start) {
            // A new store for each start: that a copy already exists can only be learned from the
            // stored entries.
            engine::Preferences prefs(own.Path());
            UserDataStore::Load(prefs, kKey);
        }
        engine::Preferences after(own.Path());
        EXPECT_EQ(after.GetString("UserDatas.corrupt"), bad);
        EXPECT_FALSE(after.HasKey("UserDatas.corrupt.2"));
        // The repaired record is not written back on load. The key keeps the damaged text until
        // the next save, which is why each start meets it again.
        EXPECT_EQ(after.GetString(kKey), bad);
    }
}

// One way to spoil a good record and what must be true after loading it. The lambdas capture
// nothing, so the ids of the placed block a and the waiting block b are handed in as arguments.
struct DamageCase {
    const char* name;
    std::function<void(UserData&, int64_t a, int64_t b)> damage;
    std::function<void(UserData&, int64_t a, int64_t b)> check;
};

// A text that reads but is inconsistent: kept aside, one error line, and only
// the inconsistent part repaired.
TEST_F(UserDataStoreTest, InconsistentRecordsAreRepairedConservatively) {
    using S = BoardStateType;
    // Each damage touches one thing, and its check also looks at what should stay as it was. The
    // block's anchor, its shape and the two grids must agree. Where they do not, the block goes
    // back to waiting and its cells are freed. The anchor with INT32_MAX is there because adding
    // an offset of 1 to it would overflow an int.
    const DamageCase cases[] = {
        {"gameLevel above the last level", [](UserData& r, int64_t, int64_t) { r.gameLevel = 99; },
         [](UserData& r, int64_t, int64_t) { EXPECT_EQ(r.gameLevel, 50); }},
        {"gameLevel 0", [](UserData& r, int64_t, int64_t) { r.gameLevel = 0; },
         [](UserData& r, int64_t, int64_t) { EXPECT_EQ(r.gameLevel, 1); }},
        {"grids missing on layout 1", [](UserData& r, int64_t, int64_t) { r.boardData->boardState.reset(); },
         [](UserData& r, int64_t a, int64_t) {
             // The rebuilt grid equals that of an untouched layout 1, so no cell is marked used.
             // That leaves nothing to confirm block a's place.
             EXPECT_EQ(*r.boardData->boardState, *BoardData(1, BoardLayouts::Cells(1)).boardState);
             EXPECT_FALSE((*r.boardData->allBlocks->Find(a))->isUsed) << "its cells cannot be checked";
         }},
        {"a column too short", [](UserData& r, int64_t, int64_t) { (*r.boardData->boardBlock)[8].pop_back(); },
         [](UserData& r, int64_t a, int64_t) {
             // Column 8 lost its last cell. The grids are indexed [x][y], and block a stands in
             // columns 3 and 4, so refilling column 8 must not move it.
             EXPECT_TRUE(r.boardData->HasGrids());
             EXPECT_TRUE((*r.boardData->allBlocks->Find(a))->isUsed) << "its own cells are intact";
             EXPECT_EQ((*r.boardData->boardBlock)[3][3], a);
             EXPECT_EQ((*r.boardData->boardBlock)[4][3], a);
         }},
        {"a short column under a placed block",
         [](UserData& r, int64_t, int64_t) { (*r.boardData->boardState)[4].resize(3); },
         [](UserData& r, int64_t a, int64_t) {
             // Column 4 was cut to the rows 0 to 2, so the block's cell (4,3) is gone while (3,3)
             // is still there.
             EXPECT_TRUE(r.boardData->HasGrids());
             EXPECT_FALSE((*r.boardData->allBlocks->Find(a))->isUsed);
             // The surviving half must be freed too, or a used cell would stay behind that belongs
             // to no placed block.
             EXPECT_EQ((*r.boardData->boardState)[3][3], S::CanUse);
         }},
        {"negative coins and counts",
         [](UserData& r, int64_t, int64_t) {
             // Negative amounts become 0. INT32_MIN is among them because it has no positive
             // counterpart, so turning the sign round would overflow.
             r.coin = -5;
             r.rollCount = -20;
             r.breakCount = INT32_MIN;
         },
         [](UserData& r, int64_t, int64_t) {
             EXPECT_EQ(r.coin, 0);
             EXPECT_EQ(r.rollCount, 0);
             EXPECT_EQ(r.breakCount, 0);
         }},
        {"a placed block with an empty shape",
         [](UserData& r, int64_t a, int64_t) {
             auto& item = **r.boardData->allBlocks->Find(a);
             item.unitData = std::make_shared<TableMgr::Block>(TableMgr::Block{3, {}});
         },
         [](UserData& r, int64_t a, int64_t) {
             const BlockItem& item = **r.boardData->allBlocks->Find(a);
             // This compares shared pointers, so the block must hold the table's own instance and
             // not a copy with equal cells.
             EXPECT_EQ(item.unitData, TableMgr::Instance().GetBlock(3));
             EXPECT_TRUE(item.isUsed) << "the table shape fits its cells";
         }},
        {"a placed block whose shape is not its kind's and does not fit as its kind's",
         [](UserData& r, int64_t a, int64_t) {
             // Saved as a vertical pair on (4,3)-(4,4), yet its kind is the
             // horizontal pair, which would need (5,3).
             auto& item = **r.boardData->allBlocks->Find(a);
             item.unitData = std::make_shared<TableMgr::Block>(TableMgr::Block{3, {{0, 0}, {0, 1}}});
             item.pos = {4, 3};
             (*r.boardData->boardState)[3][3] = S::CanUse;
             (*r.boardData->boardBlock)[3][3] = 0;
             (*r.boardData->boardState)[4][4] = S::Used;
             (*r.boardData->boardBlock)[4][4] = a;
         },
         [](UserData& r, int64_t a, int64_t) {
             const BlockItem& item = **r.boardData->allBlocks->Find(a);
             EXPECT_EQ(item.unitData, TableMgr::Instance().GetBlock(3));
             EXPECT_FALSE(item.isUsed);
             // The block is judged by its kind's shape, which at (4,3) does not match the cells
             // saved for it. Both (4,3) and (4,4) must then be freed, not only those the table
             // shape covers.
             EXPECT_EQ((*r.boardData->boardState)[4][4], S::CanUse);
             EXPECT_EQ((*r.boardData->boardBlock)[4][3], 0);
         }},
        {"a waiting block with another kind's shape",
         [](UserData& r, int64_t, int64_t b) {
             auto& item = **r.boardData->allBlocks->Find(b);
             item.unitData = TableMgr::Instance().GetBlock(4);
         },
         [](UserData& r, int64_t, int64_t b) {
             // A waiting block covers no cells, so its shape can be exchanged without a look at
             // the grids.
             EXPECT_EQ((*r.boardData->allBlocks->Find(b))->unitData, TableMgr::Instance().GetBlock(1));
         }},
        {"a used cell naming no block",
         [](UserData& r, int64_t, int64_t) {
             (*r.boardData->boardState)[4][4] = S::Used;
             (*r.boardData->boardBlock)[4][4] = 555;
         },
         [](UserData& r, int64_t a, int64_t) {
             // No block has the id 555, so the cell is emptied in both grids. Clearing one alone
             // would leave them in disagreement.
             EXPECT_EQ((*r.boardData->boardState)[4][4], S::CanUse);
             EXPECT_EQ((*r.boardData->boardBlock)[4][4], 0);
             EXPECT_TRUE((*r.boardData->allBlocks->Find(a))->isUsed) << "the consistent block stays placed";
             EXPECT_EQ((*r.boardData->boardState)[3][3], S::Used);
         }},
        {"a cell of the layout marked NotUse",
         [](UserData& r, int64_t, int64_t) { (*r.boardData->boardState)[4][5] = S::NotUse; },
         [](UserData& r, int64_t, int64_t) { EXPECT_EQ((*r.boardData->boardState)[4][5], S::CanUse); }},
        {"a placed block off its cells",
         [](UserData& r, int64_t a, int64_t) {
             (*r.boardData->allBlocks->Find(a))->pos = {0, 0};
         },
         [](UserData& r, int64_t a, int64_t) {
             // From the anchor (0,0) the pair would cover (0,0) and (1,0), while the grids have it
             // on (3,3) and (4,3). Neither side wins: the block waits again and its old cells are
             // freed.
             EXPECT_FALSE((*r.boardData->allBlocks->Find(a))->isUsed);
             EXPECT_EQ((*r.boardData->boardState)[3][3], S::CanUse);
             EXPECT_EQ((*r.boardData->boardBlock)[4][3], 0);
         }},
        {"a placed block at an anchor far off the grid",
         [](UserData& r, int64_t a, int64_t) {
             (*r.boardData->allBlocks->Find(a))->pos = {INT32_MAX, INT32_MIN};
         },
         [](UserData& r, int64_t a, int64_t) { EXPECT_FALSE((*r.boardData->allBlocks->Find(a))->isUsed); }},
        {"a missing shape",
         [](UserData& r, int64_t a, int64_t) { (*r.boardData->allBlocks->Find(a))->unitData = nullptr; },
         [](UserData& r, int64_t a, int64_t) {
             const BlockItem& item = **r.boardData->allBlocks->Find(a);
             EXPECT_EQ(item.unitData, TableMgr::Instance().GetBlock(3));
             // The shape has to be filled in from the kind before the cells are compared, or a
             // block standing in the right place would be taken off the board.
             EXPECT_TRUE(item.isUsed);
         }},
        {"a missing card",
         [](UserData& r, int64_t, int64_t b) { (*r.boardData->allBlocks->Find(b))->blockData = nullptr; },
         [](UserData& r, int64_t, int64_t b) {
             const BlockItem& item = **r.boardData->allBlocks->Find(b);
             // A failing ASSERT returns from this lambda only, so the loop goes on with the steps
             // after the check and the remaining cases.
             ASSERT_NE(item.blockData, nullptr);
             // The new card is made from the block's kind, 1 for block b, and starts at level 1.
             EXPECT_EQ(item.blockData->blockId, 1);
             EXPECT_EQ(item.blockData->level, 1);
         }},
        {"an Id that is not its key",
         [](UserData& r, int64_t, int64_t b) { (*r.boardData->allBlocks->Find(b))->Id = 42; },
         [](UserData& r, int64_t, int64_t b) { EXPECT_EQ((*r.boardData->allBlocks->Find(b))->Id, b); }},
        {"a block of an unknown kind",
         [](UserData& r, int64_t, int64_t b) {
             BlockItem& item = **r.boardData->allBlocks->Find(b);
             item.typeId = 99;
         },
         [](UserData& r, int64_t a, int64_t b) {
             // Without a known kind there is no shape to fall back on, so the whole entry goes,
             // and only this one.
             EXPECT_EQ(r.boardData->allBlocks->Find(b), nullptr);
             EXPECT_NE(r.boardData->allBlocks->Find(a), nullptr);
         }},
        {"a board number that is no layout", [](UserData& r, int64_t, int64_t) { r.boardData->Id = 9; },
         [](UserData& r, int64_t a, int64_t) {
             // Board 9 does not exist, so the record falls back to having no board: number 0 and
             // no grids. Its blocks are kept but can no longer be placed.
             EXPECT_EQ(r.boardData->Id, 0);
             EXPECT_FALSE(r.boardData->boardState.has_value());
             EXPECT_FALSE((*r.boardData->allBlocks->Find(a))->isUsed);
         }},
    };
    const std::string good = UserDataJson::Write(Record());
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir own;
        engine::Preferences prefs(own.Path());
        // Read anew for each case, so damages do not add up and one case cannot hide another.
        auto damaged = UserDataJson::Read(good);
        c.damage(*damaged, a, b);
        // Taken after the damage: this is the exact text the backup has to match.
        const std::string text = UserDataJson::Write(*damaged);
        prefs.SetString(kKey, text);
        engine::LogCapture log;

        const auto record = UserDataStore::Load(prefs, kKey);

        c.check(*record, a, b);
        EXPECT_EQ(prefs.GetString("UserDatas.corrupt"), text);
        EXPECT_EQ(Errors(log), 1);
        EXPECT_TRUE(log.Contains("repaired"));
        // The repaired record is consistent: reading its text changes nothing.
        test::TempDir again;
        engine::Preferences prefs2(again.Path());
        UserDataStore::Save(prefs2, kKey, record);
        engine::LogCapture quiet;
        UserDataStore::Load(prefs2, kKey);
        // A repair that stopped halfway, such as releasing a block but leaving its cells used,
        // would be found and reported by this second load.
        EXPECT_EQ(Errors(quiet), 0);
    }
}

TEST_F(UserDataStoreTest, AConsistentRecordIsNeverChanged) {
    std::vector<std::string> texts;
    texts.push_back(UserDataJson::Write(Record())); // layout 1, a block placed, one waiting
    // Each text is taken before the next change, since the layouts are all set up in the same
    // record.
    UseLayout(4);
    Placed(2, {4, 0});
    Placed(4, {3, 5});
    texts.push_back(UserDataJson::Write(Record()));
    UseLayout(7);
    // Kind 1 is a single cell, so one on each cell of the layout fills the board completely.
    for (const auto& [x, y] : BoardLayouts::Cells(7)) {
        Placed(1, {x, y});
    }
    ASSERT_TRUE(boards().IsAllUse());
    texts.push_back(UserDataJson::Write(Record())); // a full layout 7
    // Absent grids are right for a record without a board and must not be repaired like the
    // missing grids of layout 1.
    Record().boardData = std::make_shared<BoardData>();
    texts.push_back(UserDataJson::Write(Record())); // no board yet
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 80));
        test::TempDir own;
        engine::Preferences prefs(own.Path());
        prefs.SetString(kKey, text);
        engine::LogCapture log;
        const auto record = UserDataStore::Load(prefs, kKey);
        // Equal to the last character, so a load followed by a save leaves a consistent entry as
        // it was.
        EXPECT_EQ(UserDataJson::Write(*record), text);
        EXPECT_FALSE(prefs.HasKey("UserDatas.corrupt"));
        EXPECT_EQ(Errors(log), 0);
    }
}

} // namespace
} // namespace bb
