// Rows go from table sources through the compiler's parser and encoder into
// the game's reader and come back unchanged, for every row type.
#include "Core/Model/ConfigScripts/ConfigTable.h"
#include "Core/Model/ConfigScripts/RowFields.h"
#include "Core/Model/TableMgr/TableMgr.h"
#include "support/SourceTree.h"
#include "support/TempDir.h"
#include "tablec/Content.h"
#include "tablec/RowParser.h"
#include "tablec/Tablec.h"

#include <climits>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace bb::tablec {
namespace {

// The field lists of the file format, written out: a field moved or renamed in
// the schema breaks every shipped file and shows here first.
TEST(TableSchema, ListsTheFieldsOfEveryTableInFileOrder) {
    const std::map<std::string, std::string> expected = {
        {"tbsounds", "Id ResourcePath"},
        {"tbbattleagentbasic",
         "Id Name BodyX BodyY BodyZ PatrolRange AtkType AtkRange MoveSpeed AttackId BaseAtkSpeed SkillId"},
        {"tbbattleagentgrowth", "Id Lv Name MaxHp Atk AtkSpeed KillCoin"},
        {"tblevelmonsters", "Id Level BatchId MonsterId Pos"},
        {"tbagentattack", "Id AtkDamageTimePercent AtkWait AtkSoundId AtkEffectTimePercent AtkEffectRes"},
        {"tbagentskill", "Id BaseHarm HarmPer SkillTimes AfterSkillTime CircleRange SkillDuration ShowSlider"},
        {"tblevelmap", "Id MapRes BossMapRes SkyboxRes"},
        {"tbdrawblock", "Id Probability Rarity"},
        {"tbdrawblockcommon", "Id BasePay RarityProbability"},
        {"tbblockshape", "Id Items"},
        {"tbblockgrowth", "Id Attack DissolveCoin"},
        {"tbswordgrowth", "Id BaseAttack SkillId SkillAttack SwordName SwordCName SwordIconRes SkillIconRes"},
    };
    std::map<std::string, std::string> actual;
    // The lambda runs once per row type; type_identity carries the type without needing a row
    // object.
    ForEachRowType([&]<class Row>(std::type_identity<Row>) {
        std::string names;
        for (const std::string& name : FieldNames<Row>()) {
            names += (names.empty() ? "" : " ") + name;
        }
        actual[std::string(RowSchema<Row>::FileName)] = names;
    });
    // Comparing the whole maps also shows a table that is missing or one that was added.
    EXPECT_EQ(actual, expected);
}

// Fills every field of a row with values at the edges of their encodings:
// every compact-integer form, negatives, floats that need all their digits,
// UTF-8 texts, empty texts and empty lists.
class EdgeValues {
public:
    // All overloads draw on the same counter, so what a field receives depends on how many values
    // were handed out before it, and the same field differs from row to row.
    void Fill(int32_t& value) {
        // 128, 16384, 2097152 and 268435456 are 2 to the power of 7, 14, 21 and 28, where a number
        // needs another group of seven bits.
        static const int32_t ints[] = {INT32_MIN, -1, 0, 127, 128, 16383, 16384, 2097152, 268435456, INT32_MAX};
        // The counter wraps around the list: at 12 it picks index 2, which is 0.
        value = ints[next_++ % std::size(ints)];
    }
    void Fill(float& value) {
        static const float floats[] = {0.1f, -0.5f, 3.4028235e38f, 1e-7f, 0.0f, 12345.678f};
        value = floats[next_++ % std::size(floats)];
    }
    void Fill(std::string& value) {
        // No text may hold a tab, a newline or "|", because SourceText and CellText use these as
        // separators.
        static const char* const texts[] = {"", "Slime", "Dragon Blade \xE9\xBE\x99\xE5\x88\x83", "a,b,c", "x y"};
        value = texts[next_++ % std::size(texts)];
    }
    template <class T>
    void Fill(std::vector<T>& list) {
        // The counter is raised in the condition, before the size is worked out. At 3 the list is
        // empty; at 4 the counter becomes 5 and the list gets 5 % 4 + 1 = 2 items. Sizes run from
        // 0 to 4.
        list.resize(next_++ % 3 == 0 ? 0 : next_ % 4 + 1);
        for (T& item : list) {
            // Picks the overload for the item type, which moves the counter on for each item.
            Fill(item);
            if constexpr (std::is_same_v<T, std::string>) {
                item = "i" + item; // a one-item list of the empty text reads back as no item
            }
        }
    }

private:
    // Starts at 0 in each EdgeValues, so EdgeRows gives the same rows on every run.
    std::size_t next_ = 0;
};

std::string CellText(int32_t value) {
    return std::to_string(value);
}
// std::to_string would print six decimals and turn 1e-7 into 0.000000, so the value could not come
// back equal.
std::string CellText(float value) {
    std::string text;
    AppendFieldText(text, value);
    return text;
}
std::string CellText(const std::string& value) {
    return value;
}
// Items are joined with "|", so 3 and 4 become "3|4", and an empty list becomes an empty cell.
template <class T>
std::string CellText(const std::vector<T>& list) {
    std::string text;
    for (std::size_t i = 0; i < list.size(); ++i) {
        text += (i > 0 ? "|" : "") + CellText(list[i]);
    }
    return text;
}

template <class Row>
std::vector<Row> EdgeRows() {
    // The ids must differ, because the round trip also looks up each row by its Id.
    const int32_t ids[] = {INT32_MIN, -1, 0, 128, 300999, INT32_MAX};
    EdgeValues values;
    std::vector<Row> rows;
    for (const int32_t id : ids) {
        Row row;
        // This visits Id as well, so the real id has to be set afterwards or it would be
        // overwritten.
        RowSchema<Row>::Fields(row, [&](std::string_view, auto& field) { values.Fill(field); });
        row.Id = id;
        rows.push_back(row);
    }
    return rows;
}

// Writes what a person would type: a line of tab-separated field names, a comment line that the
// parser has to skip, then one line per row.
template <class Row>
std::string SourceText(const std::vector<Row>& rows) {
    std::string text;
    for (const std::string& name : FieldNames<Row>()) {
        text += (text.empty() ? "" : "\t") + name;
    }
    text += "\n# edge values\n";
    for (const Row& row : rows) {
        std::string line;
        // An empty line means that no cell has been written yet. This works because Id is the
        // first field of each row type and its text is never empty; with an empty first cell the
        // tab after it would be lost.
        RowSchema<Row>::Fields(
            row, [&](std::string_view, const auto& field) { line += (line.empty() ? "" : "\t") + CellText(field); });
        text += line + "\n";
    }
    return text;
}

TEST(TablecRoundTrip, EveryRowTypeComesBackFromSourceThroughTheFileFormat) {
    ForEachRowType([&]<class Row>(std::type_identity<Row>) {
        const std::string file(RowSchema<Row>::FileName);
        const std::vector<Row> original = EdgeRows<Row>();

        // The same diagnostics go through both parsing steps, so one check afterwards covers both.
        Diagnostics diagnostics;
        const TsvTable tsv = ParseTsv(SourceText(original), file, diagnostics);
        const ParsedTable<Row> parsed = ParseRows<Row>(tsv, diagnostics);
        diagnostics.Print(std::cerr);
        // An ASSERT inside the lambda leaves just this call, so the other row types are still
        // tested.
        ASSERT_TRUE(diagnostics.Empty()) << file;
        // Compared before encoding, so a fault in the text parser shows apart from one in the file
        // format.
        ASSERT_EQ(parsed.rows, original) << file;

        TableBuffer buffer(EncodeTable(parsed.rows));
        const ConfigTable<Row> table(buffer);
        // Nothing may be left over: the reader has to take exactly the bytes that the encoder
        // wrote.
        EXPECT_EQ(buffer.Remaining(), 0u) << file;
        ASSERT_EQ(table.DataList().size(), original.size()) << file;
        for (std::size_t i = 0; i < original.size(); ++i) {
            EXPECT_EQ(*table.DataList()[i], original[i]) << file << " row " << i;
            // The loop reads rows by position; this line also finds each one by Id, and compares
            // them through their text form.
            EXPECT_EQ(table.Get(original[i].Id).ToString(), original[i].ToString()) << file;
        }
    });
}

// Stream buffer iterators take every byte, where formatted reading would skip those that look like
// white space. A file that cannot be opened gives an empty vector.
std::vector<uint8_t> FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shipped content compiles, and what the game reads back is exactly what
// the sources say.
TEST(TablecRoundTrip, TheShippedContentLoadsIntoTheGameUnchanged) {
    // The sources take two ways: the command compiles them into this folder, and further down they
    // are parsed again in memory to compare with.
    test::TempDir out;
    std::ostringstream log;
    ASSERT_EQ(
        RunTablec({"--in", bb::test::SourcePath("content/tables").string(), "--out", out.Path().string()}, log, log), 0)
        << log.str();

    Diagnostics diagnostics;
    std::string manifest;
    ASSERT_TRUE(ReadTextFile(bb::test::SourcePath("content/assets.tsv"), manifest));
    const std::string folder = bb::test::SourcePath("content/tables").string();
    const std::string assets = bb::test::SourcePath("content/assets.tsv").string();
    // Goes through the cross-table checks too, so the rows used for comparison come from content
    // that passed them.
    const Content content = CheckSources(ReadSources(folder, diagnostics), folder, manifest, assets, diagnostics);
    ASSERT_TRUE(diagnostics.Empty());
    ForEachRowType([&]<class Row>(std::type_identity<Row>) {
        const std::string file(RowSchema<Row>::FileName);
        TableBuffer buffer(FileBytes(out.Path() / file));
        const ConfigTable<Row> table(buffer);
        const std::vector<Row>& source = content.Get<Row>().rows;
        ASSERT_EQ(table.DataList().size(), source.size()) << file;
        for (std::size_t i = 0; i < source.size(); ++i) {
            EXPECT_EQ(*table.DataList()[i], source[i]) << file << " row " << i;
        }
    });

    // TableMgr is shared by the whole process, so it is reset before use to start without another
    // test's tables, and again at the end so that these do not reach later tests.
    TableMgr::ResetInstanceForTest();
    // The loader refers to the temporary folder, which outlives the final reset because it is
    // destroyed at the end of the test.
    TableMgr::Instance().Init([&](const std::string& name) -> std::optional<TableBuffer> {
        return TableBuffer(FileBytes(out.Path() / name));
    });
    TableMgr& tables = TableMgr::Instance();
    EXPECT_EQ(tables.GetBattleAgentGrowth(201001).Id, 201001);
    EXPECT_EQ(tables.GetBlock(1)->structure.size(), 1u) << "shape 1 is the single cell";
    for (int32_t level = 1; level <= 50; ++level) {
        EXPECT_NE(tables.GetLevelMap(level), nullptr) << level;
    }
    TableMgr::ResetInstanceForTest();
}

TEST(Tablec, DumpPrintsACompiledFileInTheRowTextForm) {
    test::TempDir out;
    std::ostringstream log;
    ASSERT_EQ(
        RunTablec({"--in", bb::test::SourcePath("content/tables").string(), "--out", out.Path().string()}, log, log), 0)
        << log.str();
    std::ostringstream dump;
    ASSERT_EQ(RunTablec({"--dump", (out.Path() / "tbdrawblockcommon").string()}, dump, log), 0) << log.str();
    // The values are those of the shipped table, so a change to that row in the content has to be
    // made here too.
    EXPECT_EQ(dump.str(), "{ Id:1,BasePay:50,RarityProbability:[50|30|15|5],}\n");
}

} // namespace
} // namespace bb::tablec
