/*
 * Checks the binary format of the config tables, from single values up to whole tables. In the
 * first test each case is a short run of bytes that Decode passes to one reader. The result, or
 * the kind of exception, is turned into text, so successes and failures are compared the same way.
 * The second test goes the other way round and reads back what TableWriter has written.
 */
#include "Core/Model/ConfigScripts/TableBuffer.h"

#include "Core/Model/ConfigScripts/RowFields.h"
#include "Core/Model/ConfigScripts/TableErrors.h"
#include "Core/Model/ConfigScripts/TbBlockShape.h"
#include "Core/Model/ConfigScripts/TbDrawBlockCommon.h"
#include "Core/Model/ConfigScripts/TbSounds.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace bb {
namespace {

// What a case reads from its bytes, and how the result is shown.
enum class Read { Int, Float, Text, SoundsTable, ShapeTable, CommonTable };

// Cases fill this in by position, so a new field belongs at the end or every case has to change
// with it.
struct DecodeCase {
    const char* name;
    std::vector<uint8_t> bytes;
    Read read;
    // The value read ("5", "\"abc\"", or the rows' text forms separated by
    // blanks), or "read failure" / "duplicate key".
    std::string expected;
    // Bytes consumed by a successful read.
    std::size_t consumed;
};

// Builds a table of type Tb from the buffer and joins its rows' text forms in list order, with a
// blank between them. A table without rows gives the empty text.
template <class Tb>
std::string TableText(TableBuffer& buffer) {
    // The constructor does all the reading, so a cut-off row or a repeated Id throws here, before
    // any text is made.
    const Tb table(buffer);
    std::string text;
    for (const auto& row : table.DataList()) {
        text += (text.empty() ? "" : " ") + row->ToString();
    }
    return text;
}

// Runs the one reader the case names and returns its result as text. Exceptions are left to the
// caller.
std::string Decode(TableBuffer& buffer, Read read) {
    switch (read) {
    case Read::Int:
        return std::to_string(buffer.ReadInt());
    case Read::Float: {
        std::string text;
        // std::to_string would turn 1 into "1.000000", while the cases expect the short form "1".
        AppendFieldText(text, buffer.ReadFloat());
        return text;
    }
    case Read::Text:
        // The quotes make an empty text that was read visible as a result of its own.
        return "\"" + buffer.ReadString() + "\"";
    case Read::SoundsTable:
        return TableText<TbSounds>(buffer);
    case Read::ShapeTable:
        return TableText<TbBlockShape>(buffer);
    case Read::CommonTable:
        return TableText<TbDrawBlockCommon>(buffer);
    }
    return {};
}

// -1 in its five-byte form: the head byte, then the value with its highest byte first.
constexpr uint8_t kMinusOne[] = {0xF0, 0xFF, 0xFF, 0xFF, 0xFF};

// The leading one bits of the head byte tell how many bytes follow: none, one, two, three or four.
// The head's remaining bits are the highest bits of the value, and the bytes after it come highest
// first. So 0x80 0xC8 is 0 * 256 + 200 = 200, and 0xDF 0xFF 0xFF is 0x1FFFFF = 2097151. In the
// five-byte form the head adds nothing, which is why 0xF7 and 0xF0 both lead to 5.
TEST(TableBuffer, DecodesEveryEdgeCaseOfTheFormat) {
    // Negative sizes are not treated alike: a text becomes empty, a table gets no rows, but a list
    // fails. A size near 2^31 must be compared with the bytes left, since adding it to the
    // position could overflow. A list count is first cut to the bytes left: 0x7F with two bytes
    // left becomes 2, which reads two empty texts, "[|]". For floats, 16 with four bytes left
    // becomes 4, the first float uses them all and the second fails.
    const DecodeCase cases[] = {
        // Compact integers: any form may carry any value it can hold.
        {"5 in one byte", {0x05}, Read::Int, "5", 1},
        {"5 in two bytes", {0x80, 0x05}, Read::Int, "5", 2},
        {"5 in five bytes, low bits of h unused", {0xF7, 0x00, 0x00, 0x00, 0x05}, Read::Int, "5", 5},
        {"5 in five bytes", {0xF0, 0x00, 0x00, 0x00, 0x05}, Read::Int, "5", 5},
        {"200 in two bytes", {0x80, 0xC8}, Read::Int, "200", 2},
        {"127 in one byte", {0x7F}, Read::Int, "127", 1},
        {"largest three-byte value", {0xDF, 0xFF, 0xFF}, Read::Int, "2097151", 3},
        {"largest four-byte value", {0xEF, 0xFF, 0xFF, 0xFF}, Read::Int, "268435455", 4},
        {"-1 in five bytes", {0xF0, 0xFF, 0xFF, 0xFF, 0xFF}, Read::Int, "-1", 5},
        {"lowest int", {0xF0, 0x80, 0x00, 0x00, 0x00}, Read::Int, "-2147483648", 5},
        {"no byte at all", {}, Read::Int, "read failure", 0},
        {"two-byte form cut short", {0x80}, Read::Int, "read failure", 0},
        {"three-byte form cut short", {0xC0, 0x00}, Read::Int, "read failure", 0},
        {"four-byte form cut short", {0xE0, 0x00, 0x00}, Read::Int, "read failure", 0},
        {"five-byte form cut short", {0xF0, 0x00, 0x00, 0x00}, Read::Int, "read failure", 0},
        // Floats: 4 little-endian bytes.
        {"float 1", {0x00, 0x00, 0x80, 0x3F}, Read::Float, "1", 4},
        {"float -0.5", {0x00, 0x00, 0x00, 0xBF}, Read::Float, "-0.5", 4},
        {"float cut short", {0x00, 0x00, 0x80}, Read::Float, "read failure", 0},
        // Texts: a size, then that many UTF-8 bytes.
        {"text", {0x03, 'a', 'b', 'c', 'z'}, Read::Text, "\"abc\"", 4},
        {"text of size 0", {0x00, 'a'}, Read::Text, "\"\"", 1},
        {"text of negative size", {0xF0, 0xFF, 0xFF, 0xFF, 0xFE, 'a'}, Read::Text, "\"\"", 5},
        {"text size past the end", {0x04, 'a', 'b', 'c'}, Read::Text, "read failure", 0},
        {"text size near 2^31", {0xF0, 0x7F, 0xFF, 0xFF, 0xFF, 'a'}, Read::Text, "read failure", 0},
        {"a character cut by the text's end becomes U+FFFD",
         {0x05, 'h', 0xC3, 0xA9, 0xE2, 0x82},
         Read::Text,
         "\"h\xC3\xA9\xEF\xBF\xBD\"",
         6},
        {"two-byte character", {0x02, 0xC3, 0xA9}, Read::Text, "\"\xC3\xA9\"", 3},
        {"ill-formed UTF-8 becomes U+FFFD", {0x03, 0xC3, 0x28, 0xFF}, Read::Text, "\"\xEF\xBF\xBD(\xEF\xBF\xBD\"", 4},
        {"overlong and surrogate forms are refused",
         {0x05, 0xC0, 0xAF, 0xED, 0xA0, 0x80},
         Read::Text,
         "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"",
         6},
        // Whole tables: a row count, then the rows (Sounds: Id, ResourcePath).
        {"row count 0", {0x00, 0x05, 0x00}, Read::SoundsTable, "", 1},
        {"negative row count",
         {kMinusOne[0], kMinusOne[1], kMinusOne[2], kMinusOne[3], kMinusOne[4], 0x05},
         Read::SoundsTable,
         "",
         5},
        {"trailing bytes are ignored",
         {0x01, 0x05, 0x01, 'x', 0xAA, 0xBB},
         Read::SoundsTable,
         "{ Id:5,ResourcePath:x,}",
         4},
        {"an Id in five bytes",
         {0x01, 0xF0, 0xFF, 0xFF, 0xFF, 0xFF, 0x00},
         Read::SoundsTable,
         "{ Id:-1,ResourcePath:,}",
         7},
        {"row count above the rows present", {0x02, 0x05, 0x00}, Read::SoundsTable, "read failure", 0},
        {"cut-off row", {0x01, 0x05}, Read::SoundsTable, "read failure", 0},
        {"duplicate Id", {0x02, 0x05, 0x00, 0x05, 0x01, 'y'}, Read::SoundsTable, "duplicate key", 0},
        // Lists (BlockShape: Id, Items as texts; DrawBlockCommon: Id, BasePay,
        // RarityProbability as floats).
        {"list of texts",
         {0x01, 0x01, 0x02, 0x03, '0', ',', '0', 0x03, '1', ',', '0'},
         Read::ShapeTable,
         "{ Id:1,Items:[0,0|1,0],}",
         11},
        {"list count above the bytes left is cut and then read",
         {0x01, 0x01, 0x7F, 0x00, 0x00},
         Read::ShapeTable,
         "{ Id:1,Items:[|],}",
         5},
        {"list count cut to the bytes left still fails when items do not fit",
         {0x01, 0x01, 0x00, 0x10, 0x00, 0x00, 0x80, 0x3F},
         Read::CommonTable,
         "read failure",
         0},
        {"negative list count", {0x01, 0x01, 0x00, 0xF0, 0xFF, 0xFF, 0xFF, 0xFF}, Read::CommonTable, "read failure", 0},
        {"list count 0: the next row starts right after it",
         {0x02, 0x01, 0x32, 0x00, 0x02, 0x00, 0x01, 0x00, 0x00, 0x80, 0x3F},
         Read::CommonTable,
         "{ Id:1,BasePay:50,RarityProbability:[],} { Id:2,BasePay:0,RarityProbability:[1],}",
         11},
    };
    for (const DecodeCase& c : cases) {
        // A new buffer for each case, so reading starts at position 0.
        TableBuffer buffer(c.bytes);
        std::string result;
        try {
            result = Decode(buffer, c.read);
        } catch (const TableReadError&) {
            // Only the two expected exceptions become results. One of another type leaves the loop
            // and fails the test.
            result = "read failure";
        } catch (const DuplicateKeyError&) {
            result = "duplicate key";
        }
        EXPECT_EQ(result, c.expected) << c.name;
        // After a failure the position is not checked, so the 0 in those cases carries no meaning.
        if (c.expected != "read failure" && c.expected != "duplicate key") {
            EXPECT_EQ(buffer.Position(), c.consumed) << c.name;
        }
    }
}

// Every value written in its shortest form reads back, at the edges of each
// form; the writer is what the table compiler uses.
TEST(TableBuffer, ReadsBackWhatTheWriterWrites) {
    // The last value of each form and the first of the next: 127 and 128, 16383 and 16384, and so
    // on. Each further byte adds seven bits until the five-byte form, which holds all 32. Negative
    // numbers have the top bit set and so always need five bytes.
    const int32_t values[] = {0,       1,         127,       128,       16383, 16384,     2097151,
                              2097152, 268435455, 268435456, INT32_MAX, -1,    INT32_MIN, -128};
    // Bytes expected for the value at the same place above. Both lists must keep the same length
    // and order.
    const std::size_t sizes[] = {1, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 5, 5, 5};
    TableWriter writer;
    for (std::size_t i = 0; i < std::size(values); ++i) {
        // One writer collects everything, so the size of a single value is the growth of its
        // bytes.
        const std::size_t before = writer.Bytes().size();
        writer.WriteInt(values[i]);
        EXPECT_EQ(writer.Bytes().size() - before, sizes[i]) << values[i];
    }
    writer.WriteFloat(0.1f);
    // The sign at the end takes three bytes, so this text counts 11 bytes but only 9 characters. A
    // size written in characters would cut it short when read.
    writer.WriteString("Schwert \xE2\x9A\x94");
    writer.WriteString("");
    TableBuffer buffer(writer.Bytes());
    // The bytes carry no mark of their type, so the reads must follow the order of the writes
    // exactly.
    for (const int32_t value : values) {
        EXPECT_EQ(buffer.ReadInt(), value);
    }
    // An exact comparison is right even for 0.1f, as the four bytes are stored and read back
    // unchanged.
    EXPECT_EQ(buffer.ReadFloat(), 0.1f);
    EXPECT_EQ(buffer.ReadString(), "Schwert \xE2\x9A\x94");
    EXPECT_EQ(buffer.ReadString(), "");
    // Nothing left over means that each read took just what its write had put out.
    EXPECT_EQ(buffer.Remaining(), 0u);
}

} // namespace
} // namespace bb
