/*
 * Turns the player's record into compact JSON text and back. Writing takes two passes over the
 * record: the first finds the blocks, shapes and cards reached more than once, the second writes
 * the text and marks those with "$id" and "$ref" so that sharing survives. Reading checks the
 * nesting depth, parses the text, then lays the members it can use over a default record, so a
 * missing or unfit member keeps its default. The reader collects objects by their "$id" as it
 * goes, which means a reference resolves only to an object read before it. Text that is not a JSON
 * object raises UserDataFormatError.
 */
#include "Core/Model/Data/UserDataJson.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <variant>

namespace bb {
namespace {

using nlohmann::json;
using Shape = TableMgr::Block;

// The names carry their JSON quotes already, so the caller appends them with Raw and no escaping.
const char* StateName(BoardStateType state) {
    switch (state) {
    case BoardStateType::NotUse:
        return "\"NotUse\"";
    case BoardStateType::CanUse:
        return "\"CanUse\"";
    case BoardStateType::Used:
        return "\"Used\"";
    }
    // A value outside the enumeration (never made by the game) is written as
    // its number, which the reader takes back.
    return nullptr;
}

// ---------------------------------------------------------------- writing

class Writer {
public:
    // Sharing has to be known before the first character is written, because an object's first
    // appearance must already carry the "$id" that later references name.
    explicit Writer(const UserData& record) { FindShared(record); }

    std::string Run(const UserData& record) {
        // The reserve only saves regrowth for small records. Run moves the text out and leaves the
        // numbering used up, so a Writer serves one call; Write makes a new one each time.
        out_.reserve(4096);
        WriteRecord(record);
        return std::move(out_);
    }

private:
    // Objects that the text meets more than once. Only blocks, shapes and
    // cards can be shared in this record; the rest is owned by one parent.
    void FindShared(const UserData& record) {
        if (!record.boardData || !record.boardData->allBlocks) {
            return;
        }
        // Keyed by address, so two equal but separate cards are not taken for one. The record must
        // stay unchanged until Run ends, or the addresses would no longer match.
        std::unordered_map<const void*, int> meetings;
        for (const auto& [key, item] : *record.boardData->allBlocks) {
            // With one block under two keys, the block counts 2 but its shape and card count 1
            // each: the second appearance will be a bare reference, so the parts are written just
            // once and need no "$id".
            if (!item || ++meetings[item.get()] > 1) {
                continue; // a block met again is a reference: its parts are not met
            }
            if (item->unitData) {
                ++meetings[item->unitData.get()];
            }
            if (item->blockData) {
                ++meetings[item->blockData.get()];
            }
        }
        for (const auto& [object, count] : meetings) {
            // Objects met once get no entry at all, which is how SharedObject knows to leave "$id"
            // out for them.
            if (count > 1) {
                shared_.emplace(object, -1);
            }
        }
    }

    void Raw(std::string_view text) { out_.append(text); }
    void Char(char c) { out_.push_back(c); }

    template <class Int>
    void Number(Int value) {
        // The longest 64-bit value, -9223372036854775808, takes 20 characters, so 24 are enough.
        // to_chars adds no terminator, so the length comes from result.ptr.
        char buffer[24];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        out_.append(buffer, result.ptr);
    }
    void Bool(bool value) { Raw(value ? "true" : "false"); }
    void String(const std::string& text) {
        if (text.empty()) {
            Raw("\"\"");
            return;
        }
        // Bytes that are not UTF-8 are replaced, so the text stays JSON.
        Raw(json(text).dump(-1, ' ', false, json::error_handler_t::replace));
    }
    void Pair(const std::pair<int32_t, int32_t>& pair) {
        Raw("{\"Item1\":");
        Number(pair.first);
        Raw(",\"Item2\":");
        Number(pair.second);
        Char('}');
    }

    // Takes the next number for an object, list or map about to be written.
    int Begin() { return next_++; }

    // An object that may be shared: a reference when written before; else its
    // fields, and "$id" last when it is met again later.
    template <class Fields>
    void SharedObject(const void* object, Fields&& fields) {
        // This test comes before fields is called, so the callers' lambdas may use their pointer
        // without a check of their own.
        if (object == nullptr) {
            Raw("null");
            return;
        }
        const auto found = shared_.find(object);
        // A number of 0 or more means the object is in the text already; -1 means it is shared but
        // this is its first appearance.
        if (found != shared_.end() && found->second >= 0) {
            Raw("{\"$ref\":\"");
            Number(found->second);
            Raw("\"}");
            return;
        }
        // Taken before the fields, so an outer object has a lower number than its parts. With a
        // board whose two grids are null, the record is 0, the board 1, the block map 2, the first
        // block 3, its shape 4, the shape's list 5 and its card 6. If the second block uses the
        // same shape, that shape is written as {"$ref":"4"}.
        const int number = Begin();
        Char('{');
        fields();
        if (found != shared_.end()) {
            // The iterator is still valid after fields, since writing the parts changes values in
            // shared_ but inserts nothing. The leading comma relies on fields having written at
            // least one member.
            found->second = number;
            Raw(",\"$id\":\"");
            Number(number);
            Char('"');
        }
        Char('}');
    }

    void WriteRecord(const UserData& r) {
        // The result is dropped because the record never gets an "$id", but the call still counts:
        // numbers follow the order in which objects, lists and maps are opened. The plain Begin
        // calls further down are there for the same reason.
        Begin();
        Raw("{\"gameLevel\":");
        Number(r.gameLevel);
        Raw(",\"coin\":");
        Number(r.coin);
        Raw(",\"rollCount\":");
        Number(r.rollCount);
        Raw(",\"breakCount\":");
        Number(r.breakCount);
        Raw(",\"boardData\":");
        // A null board is written as null. The reader takes only an object here, so such a record
        // comes back with the default board instead of a null one.
        WriteBoard(r.boardData.get());
        Raw(",\"configurationData\":");
        Begin();
        Raw("{\"showedAllSwordView\":");
        Bool(r.configurationData.showedAllSwordView);
        Raw(",\"firstPlay\":");
        Bool(r.configurationData.firstPlay);
        Raw(",\"showedAttackBossGuide\":");
        Bool(r.configurationData.showedAttackBossGuide);
        Raw("},\"GuideData\":");
        Begin();
        Raw("{\"haveFinishedGuide\":");
        Begin();
        Char('[');
        for (std::size_t i = 0; i < r.GuideData.haveFinishedGuide.size(); ++i) {
            if (i > 0) {
                Char(',');
            }
            Number(r.GuideData.haveFinishedGuide[i]);
        }
        Raw("]},\"setupData\":");
        Begin();
        Raw("{\"haveAcceptPrevacy\":");
        Number(r.setupData.haveAcceptPrevacy);
        Raw(",\"soundState\":");
        Number(r.setupData.soundState);
        Raw(",\"hapticsState\":");
        Number(r.setupData.hapticsState);
        Raw(",\"curLanguage\":");
        String(r.setupData.curLanguage);
        Raw("}}");
    }

    template <class Grid, class Cell>
    void WriteGrid(const std::optional<Grid>& grid, Cell&& cell) {
        // No grid and an empty grid stay apart: the first is null and takes no number, the second
        // is [] and takes one.
        if (!grid) {
            Raw("null");
            return;
        }
        Begin();
        Char('[');
        for (std::size_t x = 0; x < grid->size(); ++x) {
            if (x > 0) {
                Char(',');
            }
            // The outer list runs over x and the inner one over y, so columns {1,2} and {3} give
            // [[1,2],[3]]. Columns may differ in length, and each takes a number of its own.
            Begin();
            Char('[');
            const auto& column = (*grid)[x];
            for (std::size_t y = 0; y < column.size(); ++y) {
                if (y > 0) {
                    Char(',');
                }
                cell(column[y]);
            }
            Char(']');
        }
        Char(']');
    }

    void WriteBoard(const BoardData* board) {
        if (board == nullptr) {
            Raw("null");
            return;
        }
        Begin();
        Raw("{\"Id\":");
        Number(board->Id);
        Raw(",\"boardState\":");
        WriteGrid(board->boardState, [this](BoardStateType state) {
            if (const char* name = StateName(state)) {
                Raw(name);
            } else {
                Number(static_cast<int32_t>(state));
            }
        });
        Raw(",\"boardBlock\":");
        WriteGrid(board->boardBlock, [this](int64_t id) { Number(id); });
        Raw(",\"allBlocks\":");
        WriteBlocks(board->allBlocks.get());
        Char('}');
    }

    void WriteBlocks(const BoardData::BlockMap* blocks) {
        if (blocks == nullptr) {
            Raw("null");
            return;
        }
        // An empty map takes its number as well, so this call stands before the test for
        // emptiness.
        Begin();
        if (blocks->Empty()) {
            Raw("{}");
            return;
        }
        // A filled map becomes a list of pairs, such as [{"Key":5,"Value":{...}}], in the map's
        // own iteration order. An empty one is {} instead, which is why ReadBlocks accepts both
        // forms.
        Char('[');
        bool first = true;
        for (const auto& [key, item] : *blocks) {
            if (!first) {
                Char(',');
            }
            first = false;
            Raw("{\"Key\":");
            Number(key);
            Raw(",\"Value\":");
            WriteBlock(item.get());
            Char('}');
        }
        Char(']');
    }

    void WriteBlock(const BlockItem* item) {
        // The member order matters for references: a shape or card gets its "$id" where it is
        // first met, and ReadBlock takes unitData before blockData in the same way.
        SharedObject(item, [&] {
            Raw("\"Id\":");
            Number(item->Id);
            Raw(",\"typeId\":");
            Number(item->typeId);
            Raw(",\"isUsed\":");
            Bool(item->isUsed);
            Raw(",\"unitData\":");
            WriteShape(item->unitData.get());
            Raw(",\"blockData\":");
            WriteCard(item->blockData.get());
            Raw(",\"pos\":");
            Pair(item->pos);
        });
    }

    void WriteShape(const Shape* shape) {
        SharedObject(shape, [&] {
            Raw("\"id\":");
            Number(shape->id);
            Raw(",\"structure\":");
            // The list is numbered apart from the shape that holds it, so a shape uses up two
            // numbers.
            Begin();
            Char('[');
            for (std::size_t i = 0; i < shape->structure.size(); ++i) {
                if (i > 0) {
                    Char(',');
                }
                Pair(shape->structure[i]);
            }
            Char(']');
        });
    }

    void WriteCard(const BlockData* card) {
        SharedObject(card, [&] {
            Raw("\"blockId\":");
            Number(card->blockId);
            Raw(",\"level\":");
            Number(card->level);
        });
    }

    std::string out_;
    int next_ = 0;
    // Shared object -> its number once written (-1 before).
    std::unordered_map<const void*, int> shared_;
};

// ---------------------------------------------------------------- reading

bool ReadInt64(const json& value, int64_t& out) {
    // The parser keeps non-negative integers as unsigned, so this case comes first and needs a
    // check at the top: 9223372036854775808 is one too many and is refused. As in the other
    // readers below, a refusal leaves out unchanged.
    if (value.is_number_unsigned()) {
        const auto u = value.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            return false;
        }
        out = static_cast<int64_t>(u);
        return true;
    }
    // Only negative integers are left at this point. A value such as 3.0 is a floating-point
    // number to the parser and is refused even though it is whole.
    if (value.is_number_integer()) {
        out = value.get<int64_t>();
        return true;
    }
    return false;
}

bool ReadInt32(const json& value, int32_t& out) {
    int64_t wide = 0;
    // Out of range means refused here, not clamped: 2147483648 leaves the old value, where
    // ReadSaturated would give 2147483647.
    if (!ReadInt64(value, wide) || wide < std::numeric_limits<int32_t>::min() ||
        wide > std::numeric_limits<int32_t>::max()) {
        return false;
    }
    out = static_cast<int32_t>(wide);
    return true;
}

// The level, the coins and the counts: an integer beyond the 32-bit range
// saturates at its end, so a huge saved coin count is not read as none.
bool ReadSaturated(const json& value, int32_t& out) {
    if (value.is_number_unsigned()) {
        // The minimum is taken in 64 bits before the cast, so 3000000000 becomes 2147483647 and
        // does not wrap to a negative number.
        out = static_cast<int32_t>(std::min<uint64_t>(value.get<uint64_t>(), std::numeric_limits<int32_t>::max()));
        return true;
    }
    if (!value.is_number_integer()) {
        return false;
    }
    // Non-negative values have returned above, so in practice the lower end is the one that acts:
    // -3000000000 becomes -2147483648.
    out = static_cast<int32_t>(std::clamp<int64_t>(value.get<int64_t>(), std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max()));
    return true;
}

bool ReadBool(const json& value, bool& out) {
    if (!value.is_boolean()) {
        return false;
    }
    out = value.get<bool>();
    return true;
}

bool ReadString(const json& value, std::string& out) {
    if (!value.is_string()) {
        return false;
    }
    out = value.get_ref<const std::string&>();
    return true;
}

// A state by name; the numbers 0 to 2 are taken too.
bool ReadState(const json& value, BoardStateType& out) {
    if (value.is_string()) {
        const auto& name = value.get_ref<const std::string&>();
        if (name == "NotUse") {
            out = BoardStateType::NotUse;
        } else if (name == "CanUse") {
            out = BoardStateType::CanUse;
        } else if (name == "Used") {
            out = BoardStateType::Used;
        } else {
            return false;
        }
        return true;
    }
    int32_t number = 0;
    // The range is checked before the cast, so a number such as 3 cannot become a state without a
    // name.
    if (!ReadInt32(value, number) || number < 0 || number > 2) {
        return false;
    }
    out = static_cast<BoardStateType>(number);
    return true;
}

// Calls read with the member's value when the object has it.
template <class Read>
void Member(const json& object, const char* name, Read&& read) {
    // A missing member leaves its target alone. A member that is present but null is still passed
    // on, and the read function then turns it down by its type.
    const auto found = object.find(name);
    if (found != object.end()) {
        read(*found);
    }
}

// Builds a record from parsed JSON, one Reader per text because known_ belongs to that text's
// numbering. The results of the simple read functions are ignored on purpose: a failed read leaves
// the default in place, so one bad member does not cost the player the rest.
class Reader {
public:
    std::shared_ptr<UserData> Run(const json& top) {
        auto record = std::make_shared<UserData>();
        UserData& r = *record;
        Member(top, "gameLevel", [&](const json& v) { ReadSaturated(v, r.gameLevel); });
        Member(top, "coin", [&](const json& v) { ReadSaturated(v, r.coin); });
        Member(top, "rollCount", [&](const json& v) { ReadSaturated(v, r.rollCount); });
        Member(top, "breakCount", [&](const json& v) { ReadSaturated(v, r.breakCount); });
        Member(top, "boardData", [&](const json& v) {
            if (v.is_object()) {
                // Filled in place, so board members that the text lacks keep the values of a new
                // board.
                ReadBoard(v, *r.boardData);
            }
        });
        Member(top, "configurationData", [&](const json& v) {
            if (v.is_object()) {
                ConfigurationData& c = r.configurationData;
                Member(v, "showedAllSwordView", [&](const json& f) { ReadBool(f, c.showedAllSwordView); });
                Member(v, "firstPlay", [&](const json& f) { ReadBool(f, c.firstPlay); });
                Member(v, "showedAttackBossGuide", [&](const json& f) { ReadBool(f, c.showedAttackBossGuide); });
            }
        });
        Member(top, "GuideData", [&](const json& v) {
            if (v.is_object()) {
                Member(v, "haveFinishedGuide", [&](const json& list) {
                    if (!list.is_array()) {
                        return;
                    }
                    for (const json& item : list) {
                        int32_t id = 0;
                        // An entry that does not fit is dropped and the others keep their order:
                        // [1,"x",3] reads as 1 and 3.
                        if (ReadInt32(item, id)) {
                            r.GuideData.haveFinishedGuide.push_back(id);
                        }
                    }
                });
            }
        });
        Member(top, "setupData", [&](const json& v) {
            if (v.is_object()) {
                SetupData& s = r.setupData;
                Member(v, "haveAcceptPrevacy", [&](const json& f) { ReadInt32(f, s.haveAcceptPrevacy); });
                Member(v, "soundState", [&](const json& f) { ReadInt32(f, s.soundState); });
                Member(v, "hapticsState", [&](const json& f) { ReadInt32(f, s.hapticsState); });
                Member(v, "curLanguage", [&](const json& f) { ReadString(f, s.curLanguage); });
            }
        });
        return record;
    }

private:
    using Known = std::variant<std::shared_ptr<BlockItem>, std::shared_ptr<const Shape>, std::shared_ptr<BlockData>>;

    // A column that is not a list reads as an empty one (the record check
    // then rebuilds the grid); a cell that does not fit is skipped.
    template <class Cell, class ReadCell>
    static void ReadGrid(const json& value, std::optional<std::vector<std::vector<Cell>>>& grid, ReadCell&& readCell) {
        if (!value.is_array()) {
            return; // null keeps the default (none), anything else is skipped
        }
        std::vector<std::vector<Cell>> columns;
        columns.reserve(value.size());
        for (const json& columnValue : value) {
            // The column is added before its value is checked, so a bad one still holds its place:
            // [[1],null,[2]] gives three columns with the middle one empty, and the last keeps x =
            // 2.
            std::vector<Cell>& column = columns.emplace_back();
            if (!columnValue.is_array()) {
                continue;
            }
            column.reserve(columnValue.size());
            for (const json& cellValue : columnValue) {
                Cell cell{};
                // A skipped cell leaves no gap: [1,"x",3] gives a column of two, with 3 at y = 1.
                // The shorter length is what shows that something was lost.
                if (readCell(cellValue, cell)) {
                    column.push_back(cell);
                }
            }
        }
        grid = std::move(columns);
    }

    void ReadBoard(const json& v, BoardData& board) {
        Member(v, "Id", [&](const json& f) { ReadInt32(f, board.Id); });
        Member(v, "boardState", [&](const json& f) { ReadGrid(f, board.boardState, ReadState); });
        Member(v, "boardBlock", [&](const json& f) { ReadGrid(f, board.boardBlock, ReadInt64); });
        // The blocks go into the map the board already has, so that map must exist before this
        // call.
        Member(v, "allBlocks", [&](const json& f) { ReadBlocks(f, *board.allBlocks); });
    }

    void ReadBlocks(const json& v, BoardData::BlockMap& blocks) {
        if (v.is_object()) {
            // Keyed by the id's text: {} always, and the form other JSON
            // writers use for a map.
            for (const auto& [keyText, value] : v.items()) {
                int64_t key = 0;
                const auto end = keyText.data() + keyText.size();
                const auto result = std::from_chars(keyText.data(), end, key);
                // The whole key has to be a number: "12" is taken, while "12a" and an empty key
                // are skipped along with their values.
                if (result.ec != std::errc() || result.ptr != end) {
                    continue;
                }
                AddBlock(blocks, key, value);
            }
            return;
        }
        if (!v.is_array()) {
            return;
        }
        for (const json& entry : v) {
            if (!entry.is_object()) {
                continue;
            }
            const auto keyValue = entry.find("Key");
            const auto value = entry.find("Value");
            int64_t key = 0;
            // Both members must be there and the key must be an integer. The test of keyValue
            // comes first, so it is never dereferenced when missing.
            if (keyValue == entry.end() || value == entry.end() || !ReadInt64(*keyValue, key)) {
                continue;
            }
            AddBlock(blocks, key, *value);
        }
    }

    void AddBlock(BoardData::BlockMap& blocks, int64_t key, const json& value) {
        // A null value, or a reference that cannot be resolved, gives no block, and the key is
        // then left out instead of being stored with null.
        if (auto item = ReadBlock(value)) {
            blocks.Set(key, std::move(item));
        }
    }

    // The object a "$ref" member names, when it was read before as a T.
    template <class T>
    bool Reference(const json& v, std::shared_ptr<T>& out) const {
        const auto ref = v.find("$ref");
        if (ref == v.end()) {
            return false;
        }
        // From here on the answer is true even if nothing is found. The caller then returns null
        // for a dangling reference and does not build a default object from it.
        out.reset();
        if (ref->is_string()) {
            const auto known = known_.find(ref->get_ref<const std::string&>());
            if (known != known_.end()) {
                // The stored type must match too: a "$ref" that names a shape where a card is
                // expected gives null.
                if (const auto* object = std::get_if<std::shared_ptr<T>>(&known->second)) {
                    out = *object;
                }
            }
        }
        return true;
    }

    template <class T>
    void Remember(const json& v, const std::shared_ptr<T>& object) {
        // The callers come here after reading the object's parts, so an object cannot be referred
        // to from inside itself. Only text ids count, which is the form the writer uses, and a
        // repeated id replaces the earlier object.
        const auto id = v.find("$id");
        if (id != v.end() && id->is_string()) {
            known_[id->get_ref<const std::string&>()] = object;
        }
    }

    static bool ReadPair(const json& v, std::pair<int32_t, int32_t>& out) {
        if (!v.is_object()) {
            return false;
        }
        // A missing or unfit half is 0, so {"Item1":2} reads as (2, 0). Only a value that is not
        // an object fails, and then out is untouched.
        std::pair<int32_t, int32_t> pair{0, 0};
        Member(v, "Item1", [&](const json& f) { ReadInt32(f, pair.first); });
        Member(v, "Item2", [&](const json& f) { ReadInt32(f, pair.second); });
        out = pair;
        return true;
    }

    std::shared_ptr<BlockItem> ReadBlock(const json& v) {
        std::shared_ptr<BlockItem> item;
        // item is null in both refusals: for a value that is not an object it was never set, and
        // for a reference it holds whatever Reference found, possibly nothing.
        if (!v.is_object() || Reference(v, item)) {
            return item;
        }
        item = std::make_shared<BlockItem>();
        Member(v, "Id", [&](const json& f) { ReadInt64(f, item->Id); });
        Member(v, "typeId", [&](const json& f) { ReadInt32(f, item->typeId); });
        Member(v, "isUsed", [&](const json& f) { ReadBool(f, item->isUsed); });
        Member(v, "unitData", [&](const json& f) { item->unitData = ReadShape(f); });
        Member(v, "blockData", [&](const json& f) { item->blockData = ReadCard(f); });
        Member(v, "pos", [&](const json& f) { ReadPair(f, item->pos); });
        Remember(v, item);
        return item;
    }

    std::shared_ptr<const Shape> ReadShape(const json& v) {
        std::shared_ptr<const Shape> shape;
        if (!v.is_object() || Reference(v, shape)) {
            return shape;
        }
        // Filled through a pointer to a mutable shape, then handed over as a pointer to const. The
        // const form is the one Known lists, so it is also the one that Reference looks for.
        auto built = std::make_shared<Shape>();
        Member(v, "id", [&](const json& f) { ReadInt32(f, built->id); });
        Member(v, "structure", [&](const json& f) {
            if (!f.is_array()) {
                return;
            }
            built->structure.reserve(f.size());
            for (const json& cell : f) {
                std::pair<int32_t, int32_t> offset;
                if (ReadPair(cell, offset)) {
                    built->structure.push_back(offset);
                }
            }
        });
        shape = std::move(built);
        Remember(v, shape);
        return shape;
    }

    std::shared_ptr<BlockData> ReadCard(const json& v) {
        std::shared_ptr<BlockData> card;
        if (!v.is_object() || Reference(v, card)) {
            return card;
        }
        card = std::make_shared<BlockData>();
        Member(v, "blockId", [&](const json& f) { ReadInt32(f, card->blockId); });
        Member(v, "level", [&](const json& f) { ReadInt32(f, card->level); });
        // The pointer itself is remembered, so blocks that name this card later share the one
        // object again and a change to its level shows in all of them.
        Remember(v, card);
        return card;
    }

    std::unordered_map<std::string, Known> known_;
};

// False when brackets nest deeper than limit. Strings are skipped, so their
// brackets do not count; the text need not be valid JSON.
bool WithinDepth(std::string_view text, int limit) {
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        switch (text[i]) {
        case '"':
            // Leaves i on the closing quote, which the outer loop then steps over. The character
            // after a backslash is skipped, so an escaped quote does not end the string early; an
            // unclosed string just runs to the end.
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\') {
                    ++i;
                }
            }
            break;
        case '[':
        case '{':
            // With a limit of 2, [[1]] passes and the third bracket of [[[ fails at once, without
            // a look at the remaining text.
            if (++depth > limit) {
                return false;
            }
            break;
        case ']':
        case '}':
            // A stray closing bracket can take the depth below 0. That needs no check here,
            // because the parser refuses such text.
            --depth;
            break;
        default:
            break;
        }
    }
    return true;
}

} // namespace

std::string UserDataJson::Write(const UserData& record) {
    // The same record goes in twice: to the constructor for the search for shared objects and to
    // Run for the writing.
    return Writer(record).Run(record);
}

std::shared_ptr<UserData> UserDataJson::Read(std::string_view text) {
    // An empty object names no member, so the result is a default record either way; this skips
    // the parse.
    if (text == "{}") {
        return std::make_shared<UserData>();
    }
    // Done on the raw text before the parse, so text nested too deeply is never built into a JSON
    // value.
    if (!WithinDepth(text, kMaxDepth)) {
        throw UserDataFormatError("nested deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    json top;
    try {
        top = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        // Parser errors are turned into the same exception type as the two other refusals, so a
        // caller has one type to catch for bad text.
        throw UserDataFormatError(std::string("not JSON: ") + e.what());
    }
    if (!top.is_object()) {
        throw UserDataFormatError(std::string("the top level is ") + top.type_name() + ", not an object");
    }
    return Reader().Run(top);
}

} // namespace bb
