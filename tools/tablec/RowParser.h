#pragma once

#include "Core/Model/ConfigScripts/TableSchema.h"
#include "Core/Share/Tools/NumberText.h"
#include "tablec/Diagnostics.h"
#include "tablec/ParsedTable.h"
#include "tablec/TsvTable.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace bb::tablec {

// Cell texts into field values, locale-independently. Each returns false and
// sets `problem` when the text does not hold a value of the field's type.

inline bool ParseCell(std::string_view text, int32_t& field, std::string& problem) {
    try {
        field = ParseInt32(text);
        return true;
    } catch (const FormatError&) {
        problem = "\"" + std::string(text) + "\" is not a 32-bit integer";
        return false;
    }
}

inline bool ParseCell(std::string_view text, float& field, std::string& problem) {
    try {
        field = ParseFloat(text);
    } catch (const FormatError&) {
        problem = "\"" + std::string(text) + "\" is not a number (write decimals with '.')";
        return false;
    }
    if (!std::isfinite(field)) {
        problem = "\"" + std::string(text) + "\" is not a finite number";
        return false;
    }
    return true;
}

inline bool ParseCell(std::string_view text, std::string& field, std::string&) {
    field = text;
    return true;
}

// A list cell holds its items separated by '|'; an empty cell is the empty list.
template <class T>
bool ParseCell(std::string_view text, std::vector<T>& field, std::string& problem) {
    field.clear();
    if (text.empty()) {
        return true;
    }
    bool ok = true;
    ForEachPart(text, '|', [&](std::string_view item) {
        T value{};
        if (ok && !ParseCell(item, value, problem)) {
            ok = false;
        }
        field.push_back(std::move(value));
    });
    return ok;
}

template <class Row>
std::vector<std::string> FieldNames() {
    std::vector<std::string> names;
    Row probe;
    RowSchema<Row>::Fields(probe, [&](std::string_view name, auto&) { names.emplace_back(name); });
    return names;
}

// The rows of a source table, typed through the row's schema. The header must
// be the field names in file order; each line must have one cell per field,
// cells of the fields' types and an Id no earlier line has.
template <class Row>
ParsedTable<Row> ParseRows(const TsvTable& tsv, Diagnostics& diagnostics) {
    ParsedTable<Row> table;
    table.file = tsv.file;
    const std::vector<std::string> names = FieldNames<Row>();
    if (tsv.header != names) {
        std::string expected;
        for (const std::string& name : names) {
            expected += (expected.empty() ? "" : "<TAB>") + name;
        }
        diagnostics.Error(tsv.file, 1, "the header must be the field names in file order: " + expected);
        return table;
    }
    for (const TsvLine& line : tsv.lines) {
        if (line.cells.size() != names.size()) {
            diagnostics.Error(tsv.file, line.number,
                              "expected " + std::to_string(names.size()) + " tab-separated cells, found " +
                                  std::to_string(line.cells.size()));
            continue;
        }
        Row row;
        std::size_t cell = 0;
        bool ok = true;
        RowSchema<Row>::Fields(row, [&](std::string_view name, auto& field) {
            std::string problem;
            if (!ParseCell(line.cells[cell++], field, problem)) {
                diagnostics.Error(tsv.file, line.number, std::string(name) + ": " + problem);
                ok = false;
            }
        });
        if (!ok) {
            continue;
        }
        if (table.Has(row.Id)) {
            diagnostics.Error(tsv.file, line.number,
                              "duplicate Id " + std::to_string(row.Id) + " (first on line " +
                                  std::to_string(table.LineOf(row.Id)) + ")");
            continue;
        }
        table.indexById.emplace(row.Id, table.rows.size());
        table.rows.push_back(std::move(row));
        table.lines.push_back(line.number);
    }
    return table;
}

} // namespace bb::tablec
