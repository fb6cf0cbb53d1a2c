/*
 * Checks how the config tables are loaded and looked up. A loader turns a file name into a buffer,
 * and TableMgr::Init asks it for one table after another in a fixed order. The first failure ends
 * the load with an exception that names the table and carries its cause, while the tables built
 * before it stay in use. The other tests fill a fixture with rows, load them and try the look-ups
 * with known and unknown keys. TableMgr is one shared instance, so it is reset around each test.
 * The last two tests use Tables and the row types directly, without it.
 */
#include "Core/Model/TableMgr/TableMgr.h"

#include "Core/Model/ConfigScripts/Tables.h"
#include "Core/Share/Tools/NumberText.h"
#include "support/TableFixture.h"

#include <exception>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace bb {
namespace {

// The order matters as much as the names: the failure tests below depend on which tables come
// before and after the broken one.
const std::vector<std::string> kLoadOrder = {
    "tbsounds",   "tbbattleagentbasic", "tbbattleagentgrowth", "tblevelmonsters", "tbagentattack", "tbagentskill",
    "tblevelmap", "tbdrawblock",        "tbdrawblockcommon",   "tbblockshape",    "tbblockgrowth", "tbswordgrowth",
};

BlockShape Shape(int32_t id, std::vector<std::string> items) {
    BlockShape shape;
    shape.Id = id;
    shape.Items = std::move(items);
    return shape;
}

// The loader hands out fixture tables and records every name it is asked for;
// it has nothing for the one name it is told to fail on.
struct RecordingLoader {
    TableLoader inner;
    std::string missing;
    // A pointer, so that every copy of this loader writes to the caller's one list. That list has
    // to outlive the loader's last call.
    std::vector<std::string>* asked;
    std::optional<TableBuffer> operator()(const std::string& name) const {
        // Recorded before the check, so the name that fails is in the list as well.
        asked->push_back(name);
        if (name == missing) {
            return std::nullopt;
        }
        return inner(name);
    }
};

// Resetting before a test drops tables left by other tests in the same process, and resetting
// after it keeps these from reaching the next ones.
class TableMgrTest : public ::testing::Test {
protected:
    void SetUp() override { TableMgr::ResetInstanceForTest(); }
    void TearDown() override { TableMgr::ResetInstanceForTest(); }
    // Fetched anew on each call, so no test holds on to a reference from before a reset.
    TableMgr& mgr() { return TableMgr::Instance(); }
};

TEST_F(TableMgrTest, AsksTheLoaderForTheTwelveFilesInOrder) {
    std::vector<std::string> asked;
    // The fixture is a temporary that lives until this whole statement ends, so it is still there
    // while Init loads.
    mgr().Init(RecordingLoader{test::TableFixture{}.Loader(), "", &asked});
    EXPECT_EQ(asked, kLoadOrder);
    EXPECT_NE(mgr().TbSounds(), nullptr);
    EXPECT_NE(mgr().TbSwordGrowth(), nullptr);
}

// A missing fifth file stops the load: the four tables before it stay, no
// later one is built, and the failure names the file and keeps its cause.
TEST_F(TableMgrTest, ALoaderFailingOnTheFifthNameKeepsTheFirstFourAndBuildsNoLaterOne) {
    test::TableFixture fixture;
    // One default row, so the size checked below shows that the sounds table was really filled by
    // this load.
    fixture.sounds.push_back({});
    std::vector<std::string> asked;
    try {
        mgr().Init(RecordingLoader{fixture.Loader(), "tbagentattack", &asked});
        FAIL() << "the load should have failed";
    } catch (const TableLoadError& e) {
        EXPECT_EQ(e.TableName(), "tbagentattack");
        // rethrow_if_nested throws only if a cause is attached, so this checks both that there is
        // one and that it has the right type. The loader returned no buffer, which is reported
        // like a failed read.
        EXPECT_THROW(std::rethrow_if_nested(e), TableReadError);
    }
    // The first five names, the failing one included: after it the loader must not be asked again.
    EXPECT_EQ(asked, std::vector<std::string>(kLoadOrder.begin(), kLoadOrder.begin() + 5));
    // ASSERT and not EXPECT, because the next line reaches through the pointer.
    ASSERT_NE(mgr().TbSounds(), nullptr);
    EXPECT_EQ(mgr().TbSounds()->DataList().size(), 1u);
    EXPECT_NE(mgr().TbBattleAgentBasic(), nullptr);
    EXPECT_NE(mgr().TbBattleAgentGrowth(), nullptr);
    EXPECT_NE(mgr().TbLevelMonsters(), nullptr);
    EXPECT_EQ(mgr().TbAgentAttack(), nullptr);
    EXPECT_EQ(mgr().TbAgentSkill(), nullptr);
    EXPECT_EQ(mgr().TbLevelMap(), nullptr);
    EXPECT_EQ(mgr().TbSwordGrowth(), nullptr);
}

TEST_F(TableMgrTest, ABrokenFileStopsTheLoadWithItsNameAndCause) {
    test::TableFixture fixture;
    fixture.drawBlock = {{}, {}}; // two rows with Id 0
    try {
        fixture.LoadIntoTableMgr();
        FAIL() << "the load should have failed";
    } catch (const TableLoadError& e) {
        EXPECT_EQ(e.TableName(), "tbdrawblock");
        // The file was there but its content was wrong, so the cause differs from that of a
        // missing file.
        EXPECT_THROW(std::rethrow_if_nested(e), DuplicateKeyError);
        EXPECT_EQ(std::string(e.what()), "table \"tbdrawblock\": duplicate row Id 0");
    }
    // In load order the level map comes just before the broken table and the common draw table
    // just after it.
    EXPECT_NE(TableMgr::Instance().TbLevelMap(), nullptr);
    EXPECT_EQ(TableMgr::Instance().TbDrawBlockCommon(), nullptr);
}

// Shapes are taken by their place in the file, not by their Id, and every
// call hands out the same shared instance.
TEST_F(TableMgrTest, GetBlockIsPositional) {
    test::TableFixture fixture;
    // The Id 5 in first place sets the two ways of counting apart: a look-up by Id would find
    // nothing for 1.
    fixture.blockShape = {Shape(5, {"0,0", "1,0", "1,1"}), Shape(2, {"0,0"})};
    fixture.LoadIntoTableMgr();

    const auto first = mgr().GetBlock(1);
    EXPECT_EQ(first->id, 5);
    const std::vector<std::pair<int32_t, int32_t>> cells = {{0, 0}, {1, 0}, {1, 1}};
    // Each text "x,y" has become a pair of numbers, in the order of the file.
    EXPECT_EQ(first->structure, cells);
    EXPECT_EQ(mgr().GetBlock(2)->id, 2);
    // The pointers are compared, not the contents: a second call must not build a new block.
    EXPECT_EQ(mgr().GetBlock(1), first);
    EXPECT_EQ(mgr().GetAllBlock().size(), 2u);
    // The list counts from 0 while GetBlock counts from 1, so GetBlock(n) is entry n - 1. With two
    // shapes only 1 and 2 are valid.
    EXPECT_EQ(mgr().GetAllBlock()[0], first);
    EXPECT_THROW(mgr().GetBlock(0), TableKeyError);
    EXPECT_THROW(mgr().GetBlock(3), TableKeyError);
    EXPECT_THROW(mgr().GetBlock(-1), TableKeyError);
}

// A bad cell text fails every call alike instead of leaving a shorter list
// that a later call would take as the whole.
TEST_F(TableMgrTest, ABadShapeCellFailsAndLeavesNoPartialShapeList) {
    test::TableFixture fixture;
    fixture.blockShape = {Shape(1, {"0,0"}), Shape(2, {"0,0", "1,x"})};
    // Loading succeeds in spite of the bad cell, because the cell texts are only turned into
    // numbers once a shape is asked for.
    fixture.LoadIntoTableMgr();
    // The first shape is good and still cannot be had, since the whole list is built at once and
    // the second shape breaks it.
    EXPECT_THROW(mgr().GetBlock(1), FormatError);
    EXPECT_THROW(mgr().GetBlock(1), FormatError);
}

TEST_F(TableMgrTest, KeyedLookUpsEitherFailOrGiveNull) {
    test::TableFixture fixture;
    fixture.sounds = {{}};
    fixture.sounds[0].Id = 3;
    fixture.agentBasic.resize(1);
    fixture.agentBasic[0].Id = 201;
    fixture.agentGrowth.resize(1);
    fixture.agentGrowth[0].Id = 201001;
    fixture.agentAttack.resize(1);
    fixture.agentAttack[0].Id = 20101;
    fixture.agentSkill.resize(1);
    fixture.agentSkill[0].Id = 50101;
    fixture.levelMap.resize(1);
    fixture.levelMap[0].Id = 1;
    fixture.drawBlockCommon.resize(1);
    fixture.drawBlockCommon[0].Id = 1;
    fixture.blockGrowth.resize(1);
    fixture.blockGrowth[0].Id = 701;
    fixture.swordGrowth.resize(1);
    fixture.swordGrowth[0].Id = 7;
    fixture.LoadIntoTableMgr();

    EXPECT_EQ(mgr().Getsound(3).Id, 3);
    EXPECT_EQ(mgr().GetBattleAgentBasic(201).Id, 201);
    EXPECT_EQ(mgr().GetBattleAgentGrowth(201001).Id, 201001);
    EXPECT_EQ(mgr().GetAgentAttack(20101).Id, 20101);
    EXPECT_EQ(mgr().GetAgentSkill(50101)->Id, 50101);
    EXPECT_EQ(mgr().GetLevelMap(1)->Id, 1);
    EXPECT_EQ(mgr().GetDrawCommonData(1)->Id, 1);
    // The two arguments form one key: 7 and 1 lead to row 701, which is 7 * 100 + 1.
    EXPECT_EQ(mgr().GetBlockGrowth(7, 1)->Id, 701);
    EXPECT_EQ(mgr().GetSwordGrowth(7)->Id, 7);

    // These four return a reference and have no way to say "nothing", so an unknown key throws.
    EXPECT_THROW(mgr().Getsound(4), TableKeyError);
    EXPECT_THROW(mgr().GetBattleAgentBasic(1), TableKeyError);
    EXPECT_THROW(mgr().GetBattleAgentGrowth(201002), TableKeyError);
    EXPECT_THROW(mgr().GetAgentAttack(20102), TableKeyError);
    // The look-ups from here on return a pointer, null for an unknown key, so their callers have
    // to check it.
    EXPECT_EQ(mgr().GetAgentSkill(50201), nullptr);
    EXPECT_EQ(mgr().GetLevelMap(2), nullptr);
    EXPECT_EQ(mgr().GetDrawCommonData(2), nullptr);
    EXPECT_EQ(mgr().GetBlockGrowth(7, 2), nullptr);
    // Computing the key from INT32_MAX in 32 bits would overflow. The answer must still be null.
    EXPECT_EQ(mgr().GetBlockGrowth(INT32_MAX, 1), nullptr);
    EXPECT_EQ(mgr().GetSwordGrowth(0), nullptr);
}

TEST_F(TableMgrTest, ListLookUpsHandOutTheTablesOwnLists) {
    test::TableFixture fixture;
    fixture.levelMonsters.resize(3);
    for (int32_t i = 0; i < 3; ++i) {
        // The Ids run 10, 9, 8, so a list sorted by Id would be noticed below.
        fixture.levelMonsters[static_cast<std::size_t>(i)].Id = 10 - i;
    }
    fixture.drawBlock.resize(1);
    fixture.LoadIntoTableMgr();
    // Comparing addresses shows that the table's own list is handed out without a copy. A caller's
    // reference is therefore good only as long as the table is.
    EXPECT_EQ(&mgr().GetLevelMonsters(), &mgr().TbLevelMonsters()->DataList());
    EXPECT_EQ(&mgr().GetAllDrawBlockData(), &mgr().TbDrawBlock()->DataList());
    EXPECT_EQ(&mgr().GetAllDrawCommonData(), &mgr().TbDrawBlockCommon()->DataList());
    ASSERT_EQ(mgr().GetLevelMonsters().size(), 3u);
    EXPECT_EQ(mgr().GetLevelMonsters()[0]->Id, 10);
    EXPECT_EQ(mgr().GetLevelMonsters()[2]->Id, 8);
}

// Before Init, and for a table that Release dropped, look-ups answer as for an
// empty table instead of reaching through a missing one.
TEST_F(TableMgrTest, TablesNotLoadedAnswerAsEmptyOnes) {
    // Nothing has been loaded yet: SetUp has just reset the manager.
    EXPECT_THROW(mgr().Getsound(1), TableKeyError);
    EXPECT_EQ(mgr().GetAgentSkill(1), nullptr);
    EXPECT_TRUE(mgr().GetLevelMonsters().empty());
    // The whole list is simply empty, while asking for a single block by its place throws, as for
    // any other unknown place.
    EXPECT_TRUE(mgr().GetAllBlock().empty());
    EXPECT_THROW(mgr().GetBlock(1), TableKeyError);

    test::TableFixture fixture;
    fixture.sounds.resize(1);
    fixture.LoadIntoTableMgr();
    EXPECT_EQ(mgr().Getsound(0).Id, 0);
    // Release drops the sounds table and the loader, so a look-up that worked a moment ago now
    // fails as it did before Init.
    mgr().Release();
    EXPECT_EQ(mgr().TbSounds(), nullptr);
    EXPECT_FALSE(mgr().loaderFunc());
    EXPECT_THROW(mgr().Getsound(0), TableKeyError);
    // Release does not empty the manager: this table is still loaded after it.
    EXPECT_NE(mgr().TbBattleAgentBasic(), nullptr);
}

TEST(Tables, LoadsTheTwelveTablesUnderTheirClassNames) {
    test::TableFixture fixture;
    fixture.swordGrowth.resize(2);
    fixture.swordGrowth[1].Id = 1;
    const Tables tables(fixture.Loader());
    EXPECT_EQ(tables.TbSwordGrowth().DataList().size(), 2u);
    EXPECT_EQ(tables.TbSwordGrowth()[1].Id, 1);
    int translated = 0;
    // The callback gets a key and a text and returns the text to use. Here it hands the text back
    // unchanged and only counts its calls.
    tables.TranslateText([&](const std::string&, const std::string& text) {
        ++translated;
        return text;
    });
    EXPECT_EQ(translated, 0) << "no row carries translatable text";

    // The loader has no buffer for any name, so the constructor must throw and no half-filled
    // Tables object comes into being.
    EXPECT_THROW(Tables{[](const std::string&) { return std::optional<TableBuffer>(); }}, TableLoadError);
}

TEST(TableRows, PrintTheirTextFormAndTheirOwnTypeTag) {
    Sounds sound;
    sound.Id = 5;
    sound.ResourcePath = "SFX_Hit";
    // Each field is followed by a comma, the last one too.
    EXPECT_EQ(sound.ToString(), "{ Id:5,ResourcePath:SFX_Hit,}");
    DrawBlockCommon common;
    common.Id = 1;
    common.BasePay = 50;
    // 30.5 and 0.25 can be held exactly in binary, so the text printed does not depend on
    // rounding.
    common.RarityProbability = {50, 30.5f, 0.25f};
    EXPECT_EQ(common.ToString(), "{ Id:1,BasePay:50,RarityProbability:[50|30.5|0.25],}");
    BattleAgentBasic hero;
    hero.Id = 201;
    hero.Name = "Hero";
    hero.BodyX = 0.5f;
    // Fields that were not set are printed as well, with 0, and in a fixed order.
    EXPECT_EQ(hero.ToString(), "{ Id:201,Name:Hero,BodyX:0.5,BodyY:0,BodyZ:0,PatrolRange:0,AtkType:0,AtkRange:0,"
                               "MoveSpeed:0,AttackId:0,BaseAtkSpeed:0,SkillId:0,}");

    // A set keeps equal tags once only, so twelve entries at the end prove that no two row types
    // share a tag.
    std::set<int32_t> tags;
    // The lambda gets each row type wrapped in std::type_identity, which passes the type without
    // needing a row object.
    ForEachRowType([&]<class Row>(std::type_identity<Row>) {
        const Row row;
        EXPECT_EQ(row.GetTypeId(), Row::__ID__);
        tags.insert(row.GetTypeId());
    });
    EXPECT_EQ(tags.size(), 12u);
}

} // namespace
} // namespace bb
