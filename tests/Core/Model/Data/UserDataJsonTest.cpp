/*
 * Checks the JSON form of the player record in both directions. Write is compared with golden
 * texts, Read is given complete, partial and malformed texts, and round trips join the two. A
 * recurring theme is shapes shared between blocks: one object used twice is written once with an
 * $id and then as a $ref, and must be read back as one object. Reading is lenient about single
 * members, which keep their defaults when they do not fit, but throws UserDataFormatError when the
 * text as a whole is not one object or nests too deeply.
 */
#include "Core/Model/Data/UserDataJson.h"

#include "Core/Model/BoardData/BoardLayouts.h"
#include "support/BoardFixture.h"
#include "support/SourceTree.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace bb {
namespace {

// Returns the text without its final line breaks, so a golden file may end in a newline although
// the written record does not. A missing file is reported but does not stop the test; the caller
// then goes on with an empty string.
std::string Golden(const std::string& name) {
    std::ifstream file(test::SourcePath("tests/Core/Model/Data/golden") / name);
    EXPECT_TRUE(file) << "missing golden text " << name;
    std::stringstream text;
    text << file.rdbuf();
    std::string s = text.str();
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) {
        s.pop_back();
    }
    return s;
}

void ExpectSameShape(const TableMgr::Block* a, const TableMgr::Block* b) {
    // Leaves the helper when just one side is null, so the check below on a alone is enough to
    // dereference both.
    ASSERT_EQ(a == nullptr, b == nullptr);
    if (a != nullptr) {
        EXPECT_EQ(a->id, b->id);
        EXPECT_EQ(a->structure, b->structure);
    }
}

// Field by field, and the same sharing of shapes between blocks.
void ExpectSameRecord(const UserData& a, const UserData& b) {
    EXPECT_EQ(a.gameLevel, b.gameLevel);
    EXPECT_EQ(a.coin, b.coin);
    EXPECT_EQ(a.rollCount, b.rollCount);
    EXPECT_EQ(a.breakCount, b.breakCount);
    EXPECT_EQ(a.configurationData.showedAllSwordView, b.configurationData.showedAllSwordView);
    EXPECT_EQ(a.configurationData.firstPlay, b.configurationData.firstPlay);
    EXPECT_EQ(a.configurationData.showedAttackBossGuide, b.configurationData.showedAttackBossGuide);
    EXPECT_EQ(a.GuideData.haveFinishedGuide, b.GuideData.haveFinishedGuide);
    EXPECT_EQ(a.setupData.haveAcceptPrevacy, b.setupData.haveAcceptPrevacy);
    EXPECT_EQ(a.setupData.soundState, b.setupData.soundState);
    EXPECT_EQ(a.setupData.hapticsState, b.setupData.hapticsState);
    EXPECT_EQ(a.setupData.curLanguage, b.setupData.curLanguage);
    // Both records need a board and a block map here, as neither is tested for null.
    const BoardData& x = *a.boardData;
    const BoardData& y = *b.boardData;
    EXPECT_EQ(x.Id, y.Id);
    EXPECT_EQ(x.boardState, y.boardState);
    EXPECT_EQ(x.boardBlock, y.boardBlock);
    // The maps are flattened in their iteration order, so the comparison also covers the order of
    // the blocks, and pairs can be addressed by index below.
    std::vector<std::pair<int64_t, const BlockItem*>> xs, ys;
    for (const auto& [k, v] : *x.allBlocks) {
        xs.emplace_back(k, v.get());
    }
    for (const auto& [k, v] : *y.allBlocks) {
        ys.emplace_back(k, v.get());
    }
    // Fatal on purpose: the loop indexes ys with positions taken from xs.
    ASSERT_EQ(xs.size(), ys.size());
    for (std::size_t i = 0; i < xs.size(); ++i) {
        SCOPED_TRACE("block " + std::to_string(i));
        EXPECT_EQ(xs[i].first, ys[i].first);
        const BlockItem& p = *xs[i].second;
        const BlockItem& q = *ys[i].second;
        EXPECT_EQ(p.Id, q.Id);
        EXPECT_EQ(p.typeId, q.typeId);
        EXPECT_EQ(p.isUsed, q.isUsed);
        EXPECT_EQ(p.pos, q.pos);
        ExpectSameShape(p.unitData.get(), q.unitData.get());
        // Stops before q.blockData is used if only one of the two is null.
        ASSERT_EQ(p.blockData == nullptr, q.blockData == nullptr);
        if (p.blockData) {
            EXPECT_EQ(p.blockData->blockId, q.blockData->blockId);
            EXPECT_EQ(p.blockData->level, q.blockData->level);
        }
        // For every earlier block, asks whether the pair shares one shape object and expects the
        // same answer in both records. Equal contents are not enough: if blocks 1 and 2 share a
        // shape in a, two equal copies in b fail. Two blocks without a shape count as sharing.
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_EQ(xs[j].second->unitData == p.unitData, ys[j].second->unitData == q.unitData)
                << "blocks " << j << " and " << i << " share a shape in one record only";
        }
    }
}

class UserDataJsonTest : public test::BoardTest {};

// ---------------------------------------------------------------- writing

TEST_F(UserDataJsonTest, TheDefaultRecordWritesTheGoldenText) {
    EXPECT_EQ(UserDataJson::Write(UserData{}), Golden("default.json"));
}

TEST_F(UserDataJsonTest, ARecordOnLayoutOneWritesNineColumnsOfNamesAndZeros) {
    // The fixture's BoardManager::Init has installed layout 1.
    EXPECT_EQ(UserDataJson::Write(Record()), Golden("layout1.json"));
}

TEST_F(UserDataJsonTest, TwoBlocksDrawnInOneRunShareTheirShapeAsIdAndRef) {
    const int64_t first = Placed(3, {3, 3});
    // Takes the same shape as the placed block, so the writer meets one object twice.
    NewBlock(3);
    // The golden text contains block ids, so it can match only if the fixture hands out
    // predictable ones.
    ASSERT_EQ(first, 17210000000000);

    EXPECT_EQ(UserDataJson::Write(Record()), Golden("shared_shape.json"));
}

TEST_F(UserDataJsonTest, SharedShapesReadBackAsOneObjectThatIsNotTheTablesOne) {
    const auto record = UserDataJson::Read(Golden("shared_shape.json"));

    std::vector<std::shared_ptr<BlockItem>> items;
    for (const auto& [key, item] : *record->boardData->allBlocks) {
        items.push_back(item);
    }
    ASSERT_EQ(items.size(), 2u);
    ASSERT_NE(items[0]->unitData, nullptr);
    EXPECT_EQ(items[0]->unitData, items[1]->unitData);
    // Reading builds its own shape object: equal in content to the table's row, but not the same
    // pointer.
    EXPECT_NE(items[0]->unitData, TableMgr::Instance().GetBlock(3));
    EXPECT_EQ(items[0]->unitData->structure, TableMgr::Instance().GetBlock(3)->structure);
    // Writing again gives the same text, so the sharing was not lost on the way.
    EXPECT_EQ(UserDataJson::Write(*record), Golden("shared_shape.json"));
}

TEST_F(UserDataJsonTest, ALoadedBlockBesideANewBlockOfTheSameShapeWritesBothInFull) {
    UserData::Instance = UserDataJson::Read(Golden("loaded_one_block.json"));
    // The new block uses the table's shape, the loaded one a shape made by the reader. Sharing
    // goes by object and not by shape id, so the writer puts out both in full.
    NewBlock(3);

    EXPECT_EQ(UserDataJson::Write(Record()), Golden("loaded_and_new_block.json"));
}

TEST_F(UserDataJsonTest, TextsAreEscapedAndBytesThatAreNotUtf8Replaced) {
    UserData r;
    // Holds a quote, a backslash and a line break, which need escaping, and the byte ff, which can
    // never occur in UTF-8.
    r.setupData.curLanguage = "a\"b\\c\n\xff";
    const std::string text = UserDataJson::Write(r);
    EXPECT_NE(text.find(R"("curLanguage":"a\"b\\c\n)"), std::string::npos) << text;
    // The invalid byte comes back as ef bf bd, the UTF-8 form of the replacement character U+FFFD,
    // so such a text does not survive unchanged.
    EXPECT_EQ(UserDataJson::Read(text)->setupData.curLanguage, "a\"b\\c\n\xef\xbf\xbd");
}

// ---------------------------------------------------------------- round trips

TEST_F(UserDataJsonTest, APopulatedRecordReadsBackEqualAndWritesTheSameText) {
    UseLayout(4);
    Placed(1, {4, 0});
    Placed(3, {3, 3});
    Placed(3, {1, 3}); // shares shape 3 with the block before
    Placed(4, {3, 5});
    NewBlock(2);
    NewBlock(3);
    // A block id above 2^53, which a double cannot hold exactly.
    auto big = std::make_shared<BlockItem>();
    // This is 2^53 + 1. Passing through a double would turn it into 9007199254740992.
    big->Id = 9007199254740993;
    big->typeId = 2;
    // Gives the item its BlockData, which the next line fills through big->blockData, so the order
    // matters.
    big->Init(std::make_shared<BlockData>(), TableMgr::Instance().GetBlock(2));
    big->blockData->Init(2, 1);
    big->pos = {-3, 12};
    Board().allBlocks->Add(big->Id, big);
    // Ids count up from 17210000000000, so this is the sixth block made above, the waiting one of
    // shape 3.
    blocks().GetBlock(17210000000005)->pos = {7, 7}; // a waiting block keeps its last anchor
    UserData& r = Record();
    r.gameLevel = 17;
    // Negative amounts must keep their sign.
    r.coin = -40;
    r.rollCount = 12;
    r.breakCount = 3;
    r.configurationData = {true, false, true};
    // The repeated 2 has to survive: this is a list in order, not a set.
    r.GuideData.haveFinishedGuide = {1, 2, 3, 2};
    // The three bytes e4 b8 ad are one valid UTF-8 character and must come back unchanged, unlike
    // an invalid byte.
    r.setupData = {1, 0, 2, "zh-CN \xe4\xb8\xad \"q\""};

    const std::string text = UserDataJson::Write(r);
    const auto back = UserDataJson::Read(text);

    ExpectSameRecord(r, *back);
    // Comparing the texts as well catches differences in block order or $id numbering that a
    // comparison by field could miss.
    EXPECT_EQ(UserDataJson::Write(*back), text);
    // Looks for the digits themselves, so rounding by the writer cannot be hidden by the same
    // rounding in the reader.
    EXPECT_NE(text.find("9007199254740993"), std::string::npos);
}

TEST_F(UserDataJsonTest, TheDefaultAndAnEmptyObjectReadAsDefaults) {
    // In the third text the unknown member holds nested values, which the reader has to step over
    // completely.
    for (const char* text : {"{}", " { } ", "{\"unknown\":[1,{}]}"}) {
        SCOPED_TRACE(text);
        ExpectSameRecord(*UserDataJson::Read(text), UserData{});
    }
    ExpectSameRecord(*UserDataJson::Read(Golden("default.json")), UserData{});
}

// ---------------------------------------------------------------- lenient reading

struct LenientCase {
    const char* name;
    const char* text;
    // Returns void, so a check may use ASSERT macros. A fatal failure then ends that check, and
    // the loop continues with the next case.
    std::function<void(const UserData&)> check;
};

TEST_F(UserDataJsonTest, TheReaderIsLenient) {
    const LenientCase cases[] = {
        {"any whitespace and member order", " {\n\t\"coin\" : 5 ,\r\n \"gameLevel\":3 } ",
         [](const UserData& r) {
             EXPECT_EQ(r.coin, 5);
             EXPECT_EQ(r.gameLevel, 3);
         }},
        {"unknown members ignored", R"({"gameLevel":2,"extra":{"a":[1,2]},"setupData":{"x":1,"soundState":0}})",
         [](const UserData& r) {
             EXPECT_EQ(r.gameLevel, 2);
             EXPECT_EQ(r.setupData.soundState, 0);
         }},
        {"a string for an int", R"({"gameLevel":"5"})", [](const UserData& r) { EXPECT_EQ(r.gameLevel, 1); }},
        {"a fraction is skipped, a count beyond 32 bits saturates",
         R"({"coin":1.5,"rollCount":4294967296,"breakCount":-2147483648,"gameLevel":18446744073709551615})",
         [](const UserData& r) {
             // 1.5 is not cut to 1; the member counts as unfit and keeps its default.
             EXPECT_EQ(r.coin, 0);
             // 4294967296 is 2^32. Wrapping to 32 bits would give 0, so the maximum shows that the
             // value is clamped.
             EXPECT_EQ(r.rollCount, 2147483647);
             // The lowest 32-bit value fits and is taken as it is.
             EXPECT_EQ(r.breakCount, -2147483648);
             // 2^64 - 1 does not even fit a signed 64-bit number, where it would wrap to -1, and
             // is still clamped to the maximum.
             EXPECT_EQ(r.gameLevel, 2147483647);
         }},
        {"a number for a bool", R"({"configurationData":{"firstPlay":0,"showedAllSwordView":true}})",
         [](const UserData& r) {
             // The number 0 is not taken as false, so the default true stays, and the next member
             // is read normally.
             EXPECT_TRUE(r.configurationData.firstPlay);
             EXPECT_TRUE(r.configurationData.showedAllSwordView);
         }},
        {"no setupData", R"({"coin":1})",
         [](const UserData& r) {
             EXPECT_EQ(r.setupData.soundState, 1);
             EXPECT_EQ(r.setupData.hapticsState, 1);
             EXPECT_EQ(r.setupData.curLanguage, "");
         }},
        {"null parts keep their defaults",
         R"({"boardData":null,"configurationData":null,"GuideData":null,"setupData":null})",
         [](const UserData& r) {
             ASSERT_NE(r.boardData, nullptr);
             EXPECT_TRUE(r.configurationData.firstPlay);
             EXPECT_EQ(r.setupData.soundState, 1);
         }},
        {"null allBlocks keeps an empty map", R"({"boardData":{"Id":2,"allBlocks":null}})",
         [](const UserData& r) {
             // The null beside it does not keep Id from being read.
             EXPECT_EQ(r.boardData->Id, 2);
             ASSERT_NE(r.boardData->allBlocks, nullptr);
             EXPECT_TRUE(r.boardData->allBlocks->Empty());
         }},
        {"list items that do not fit are skipped", R"({"GuideData":{"haveFinishedGuide":[1,"2",null,3]}})",
         [](const UserData& r) {
             // The text "2" and the null are dropped without leaving a gap, so 3 moves up to
             // second place.
             EXPECT_EQ(r.GuideData.haveFinishedGuide, (std::vector<int32_t>{1, 3}));
         }},
        {"states by name or number",
         R"({"boardData":{"boardState":[["Used",1,"NotUse",0,"Bad",7]],"boardBlock":[[9223372036854775807,-1]]}})",
         [](const UserData& r) {
             using S = BoardStateType;
             // "Used" and "NotUse" are matched by name, 1 gives CanUse and 0 gives NotUse. "Bad"
             // and 7 match nothing and are dropped, so six entries leave four cells.
             EXPECT_EQ(*r.boardData->boardState, (BoardData::StateGrid{{S::Used, S::CanUse, S::NotUse, S::NotUse}}));
             // The largest 64-bit value must arrive exactly.
             EXPECT_EQ(*r.boardData->boardBlock, (BoardData::BlockGrid{{INT64_MAX, -1}}));
         }},
        {"allBlocks as a Key-Value list; a repeated key: the last wins; $id anywhere",
         R"({"$id":"0","boardData":{"allBlocks":[{"Value":{"$id":"5","typeId":2,"Id":7},"Key":7},)"
         R"({"Key":8,"Value":{"typeId":3}},{"Key":7,"Value":{"typeId":1,"Id":7}},{"Key":"9","Value":{}}]}})",
         [](const UserData& r) {
             const auto& m = *r.boardData->allBlocks;
             // Of four entries two remain: key 7 occurs twice, and the text key "9" is not
             // accepted in the list form.
             ASSERT_EQ(m.Count(), 2u);
             // The later entry replaced typeId 2 with 1. The first entry also shows that Value may
             // stand before Key.
             EXPECT_EQ((*m.Find(7))->typeId, 1);
             EXPECT_EQ(m.begin()->first, 7);
         }},
        {"allBlocks as an object keyed by the id text", R"({"boardData":{"allBlocks":{"12":{"typeId":2},"x":{}}}})",
         [](const UserData& r) {
             // In the object form keys are texts, so "12" is parsed to 12, while "x" is no number
             // and its entry is dropped.
             ASSERT_EQ(r.boardData->allBlocks->Count(), 1u);
             EXPECT_EQ((*r.boardData->allBlocks->Find(12))->typeId, 2);
         }},
        {"64-bit ids exactly",
         R"({"boardData":{"allBlocks":[{"Key":9007199254740993,"Value":{"Id":9007199254740993}}]}})",
         [](const UserData& r) {
             // Read as a double, the key would become 9007199254740992 and this lookup would find
             // nothing.
             ASSERT_NE(r.boardData->allBlocks->Find(9007199254740993), nullptr);
             EXPECT_EQ((*r.boardData->allBlocks->Find(9007199254740993))->Id, 9007199254740993);
         }},
        {"a $ref to nothing known, or to another kind of object, gives no shape",
         R"({"boardData":{"allBlocks":[{"Key":1,"Value":{"blockData":{"$id":"3","blockId":2},"unitData":{"$ref":"9"}}},)"
         R"({"Key":2,"Value":{"unitData":{"$ref":"3"},"blockData":{"$ref":"3"}}}]}})",
         [](const UserData& r) {
             const auto& m = *r.boardData->allBlocks;
             // No object has the $id "9", so the block is kept but has no shape.
             EXPECT_EQ((*m.Find(1))->unitData, nullptr);
             // The $id "3" exists but belongs to a blockData, so it cannot serve as a shape.
             EXPECT_EQ((*m.Find(2))->unitData, nullptr);
             // The same reference is valid for blockData and gives the very object of block 1, not
             // a copy.
             EXPECT_EQ((*m.Find(2))->blockData, (*m.Find(1))->blockData);
         }},
    };
    for (const LenientCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<UserData> record;
        // A throw ends the whole test here, since there would be no record to check.
        ASSERT_NO_THROW(record = UserDataJson::Read(c.text));
        c.check(*record);
    }
}

TEST_F(UserDataJsonTest, TextThatIsNotAnObjectOrTooDeepCannotBeRead) {
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    // The object and 64 arrays make 65 levels. The text is otherwise well formed, so only its
    // depth can be the reason for refusing it.
    const std::string deepInObject = "{\"a\":" + std::string(64, '[') + std::string(64, ']') + "}";
    // Brackets inside a string are plain text and must not count as nesting, so this one has to be
    // readable.
    const std::string bracketsInAString = "{\"a\":\"" + std::string(1000, '[') + "\"}";
    for (const std::string& bad :
         {std::string("not json"), std::string("[1,2]"), std::string("\"text\""), std::string("null"), std::string(""),
          std::string("{\"a\":1} x"), std::string("{\"a\":1"), deep, deepInObject}) {
        // Shortened because the deep texts would flood the failure message.
        SCOPED_TRACE(bad.substr(0, 40));
        // The list covers text that is no JSON, other kinds of top-level value, empty text,
        // characters after the object and an object left open. No default record may be returned
        // for them.
        EXPECT_THROW(UserDataJson::Read(bad), UserDataFormatError);
    }
    EXPECT_NO_THROW(UserDataJson::Read(bracketsInAString));
}

} // namespace
} // namespace bb
