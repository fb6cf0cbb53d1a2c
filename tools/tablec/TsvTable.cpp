/*
 * Splits source text into numbered lines and tab-separated cells in a single pass. How many cells
 * a line has is not checked here, as ParseRows compares that with the schema. Blank, comment and
 * rejected lines are counted too, so the numbers match what an editor shows.
 */
#include "tablec/TsvTable.h"

#include "Core/Model/ConfigScripts/Utf8.h"
#include "Core/Share/Tools/NumberText.h"

#include <algorithm>

namespace bb::tablec {
namespace {

std::vector<std::string> SplitCells(std::string_view line) {
    std::vector<std::string> cells;
    ForEachPart(line, '\t', [&](std::string_view cell) { cells.emplace_back(cell); });
    return cells;
}

bool IsBlank(std::string_view line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

} // namespace

bool IsUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Sequence sequence = NextUtf8Sequence(bytes + i, text.size() - i);
        if (!sequence.wellFormed) {
            return false;
        }
        i += sequence.length;
    }
    return true;
}

TsvTable ParseTsv(std::string_view text, const std::string& file, Diagnostics& diagnostics) {
    TsvTable table;
    table.file = file;
    // Left in place, a byte order mark would become part of the first header name, and the header
    // would not match.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    int number = 0;
    bool first = true;
    ForEachPart(text, '\n', [&](std::string_view line) {
        ++number;
        // Drops the carriage return of Windows line ends, which would otherwise stay in the last
        // cell.
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (!IsUtf8(line)) {
            diagnostics.Error(file, number, "the line is not UTF-8");
            // A rejected first line still uses up the header's place; otherwise the first data
            // line would be taken for the header.
            first = false;
            return;
        }
        if (first) {
            table.header = SplitCells(line);
            first = false;
            return;
        }
        if (IsBlank(line) || line.starts_with('#')) {
            return;
        }
        table.lines.push_back({number, SplitCells(line)});
    });
    return table;
}

} // namespace bb::tablec
