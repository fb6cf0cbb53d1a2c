#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

namespace bb {

class TableBase;

// The loaded tables by name, handed to every table's Resolve once loading is done.
using TableMap = std::unordered_map<std::string, const TableBase*>;
// Turns a text key and its original text into the shown text.
using TextTranslator = std::function<std::string(const std::string& key, const std::string& text)>;

// Base of the twelve row types. A row is built once while its table loads and
// is read-only afterwards; the hooks below are const for that reason.
class TableRow {
public:
    virtual ~TableRow() = default;

    // "{ Id:3,Name:value,...,}" (RowText in RowFields.h).
    virtual std::string ToString() const = 0;
    // The fixed tag of the row's type (its __ID__).
    virtual int32_t GetTypeId() const = 0;

    // No row refers to another table or carries translatable text, so both
    // hooks have nothing to do; the tables still pass them on to every row.
    void Resolve(const TableMap& tables) const { (void)tables; }
    void TranslateText(const TextTranslator& translator) const { (void)translator; }

    bool operator==(const TableRow&) const = default;

protected:
    TableRow() = default;
    TableRow(const TableRow&) = default;
    TableRow& operator=(const TableRow&) = default;
};

} // namespace bb
