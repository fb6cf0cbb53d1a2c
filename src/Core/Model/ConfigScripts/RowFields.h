/*
 * Converts rows to and from table bytes and to text by handing a generic lambda to
 * RowSchema<Row>::Fields, which passes it the name and a reference for each field. The field's
 * type then selects the overload that reads, writes or prints it, and lists recurse into the
 * overload of their item type. A new field type therefore needs ReadField, WriteField and
 * AppendFieldText.
 */
#pragma once

#include "Core/Model/ConfigScripts/TableBuffer.h"
#include "Core/Model/ConfigScripts/TableSchema.h"
#include "Core/Model/ConfigScripts/TableWriter.h"

#include <charconv>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bb {

// Reading, writing and printing a row field by field, through its schema.

inline void ReadField(TableBuffer& buffer, int32_t& field) {
    field = buffer.ReadInt();
}
inline void ReadField(TableBuffer& buffer, float& field) {
    field = buffer.ReadFloat();
}
inline void ReadField(TableBuffer& buffer, std::string& field) {
    field = buffer.ReadString();
}

template <class T>
void ReadField(TableBuffer& buffer, std::vector<T>& list) {
    const int32_t count = buffer.ReadListCount();
    list.clear();
    // The count is already capped at the bytes left, which bounds this reservation. With a stored
    // count of 1000 and 8 bytes left, a float list reserves 8 items, reads two and throws on the
    // third.
    list.reserve(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        T item{};
        ReadField(buffer, item);
        list.push_back(std::move(item));
    }
}

template <class Row>
void ReadRowFields(TableBuffer& buffer, Row& row) {
    // The name is ignored because the bytes carry no field names: position alone ties a value to
    // its field, so the schema order must match the file.
    RowSchema<Row>::Fields(row, [&](std::string_view, auto& field) { ReadField(buffer, field); });
}

inline void WriteField(TableWriter& writer, int32_t field) {
    writer.WriteInt(field);
}
inline void WriteField(TableWriter& writer, float field) {
    writer.WriteFloat(field);
}
inline void WriteField(TableWriter& writer, const std::string& field) {
    writer.WriteString(field);
}

template <class T>
void WriteField(TableWriter& writer, const std::vector<T>& list) {
    // Checked before the cast, since 2^31 items would become a negative count, which ReadListCount
    // rejects.
    if (list.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
        throw std::length_error("a table list cannot hold more than 2^31 - 1 items");
    }
    writer.WriteSize(static_cast<int32_t>(list.size()));
    for (const T& item : list) {
        WriteField(writer, item);
    }
}

template <class Row>
void WriteRowFields(TableWriter& writer, const Row& row) {
    RowSchema<Row>::Fields(row, [&](std::string_view, const auto& field) { WriteField(writer, field); });
}

// A whole table file: the row count, then the rows.
template <class Row>
std::vector<uint8_t> EncodeTable(const std::vector<Row>& rows) {
    TableWriter writer;
    // Here a wrapped negative count would be worse, as ConfigTable reads it as an empty table
    // without an error.
    if (rows.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
        throw std::length_error("a table cannot hold more than 2^31 - 1 rows");
    }
    writer.WriteSize(static_cast<int32_t>(rows.size()));
    for (const Row& row : rows) {
        WriteRowFields(writer, row);
    }
    return writer.TakeBytes();
}

// These overloads must stay above the templates that call them: their argument types are built-in
// or from std, so argument-dependent lookup does not search namespace bb.
inline void AppendFieldText(std::string& text, int32_t value) {
    text += std::to_string(value);
}

// The shortest decimal text that reads back as the same float.
inline void AppendFieldText(std::string& text, float value) {
    char digits[32];
    // A float needs at most nine significant digits plus sign, point and exponent, so 32
    // characters suffice. No terminating zero is written; result.ptr marks the end.
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, result.ptr);
}

inline void AppendFieldText(std::string& text, const std::string& value) {
    text += value;
}

// A list as "[a|b|c]", the way the table sources write list cells.
template <class T>
void AppendFieldText(std::string& text, const std::vector<T>& list) {
    text += '[';
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) {
            text += '|';
        }
        AppendFieldText(text, list[i]);
    }
    text += ']';
}

// "{ Id:3,Name:Slime,BodyX:0.5,}": the first field, then ",name:value" for
// each further one, closed by ",}".
template <class Row>
std::string RowText(const Row& row) {
    std::string text = "{ ";
    bool first = true;
    RowSchema<Row>::Fields(row, [&](std::string_view name, const auto& field) {
        if (!first) {
            text += ',';
        }
        first = false;
        text += name;
        text += ':';
        AppendFieldText(text, field);
    });
    text += ",}";
    return text;
}

} // namespace bb
