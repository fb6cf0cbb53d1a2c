#pragma once

#include "Core/Model/Data/UserData.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bb {

// A stored record text that cannot be read at all: not JSON, a top level that
// is not an object, or nesting beyond the depth limit.
class UserDataFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The saved record's text form.
//
// Writing: one compact JSON object, members in field order under their exact
// names, every field written (null included), 64-bit ids as plain integers,
// board states by name, pairs as {"Item1":x,"Item2":y}, allBlocks as {} when
// empty and else as a list of {"Key":id,"Value":block}. Every object, list
// and map gets a number in the order met (the record 0); an object met again
// (a shape shared by two blocks) is written as {"$ref":"n"} and its first
// occurrence ends with "$id":"n". Other saves and older builds read this text,
// so its bytes do not change.
//
// Reading is lenient: any whitespace and member order, "$id" anywhere,
// unknown members ignored, a member of the wrong type (or an integer that does
// not fit) skipped with the default kept, except that gameLevel, coin,
// rollCount and breakCount saturate at the ends of the 32-bit range; null for
// a part of the record keeps
// that part's default. allBlocks is read as {} / an object keyed by the id
// text / a Key-Value list (a repeated key: the last wins). Integers are read
// exactly, 64-bit ids included. A "$ref" gives the block, shape or card read
// earlier under that "$id", or nothing. Nothing is checked beyond the text
// itself: UserDataRepair does that.
class UserDataJson {
public:
    // Deeper nesting is refused before parsing; the record itself needs 8.
    static constexpr int kMaxDepth = 64;

    static std::string Write(const UserData& record);
    // The record of text; "{}" gives the defaults without parsing. Throws
    // UserDataFormatError for text that cannot be read.
    static std::shared_ptr<UserData> Read(std::string_view text);
};

} // namespace bb
