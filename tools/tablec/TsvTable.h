#pragma once

#include "tablec/Diagnostics.h"

#include <string>
#include <string_view>
#include <vector>

namespace bb::tablec {

// One data line of a source table: its cells and its 1-based line number.
struct TsvLine {
    int number = 0;
    std::vector<std::string> cells;
};

// A tab-separated source file: line 1 is the header; lines that start with
// '#' and blank lines are skipped.
struct TsvTable {
    std::string file;
    std::vector<std::string> header;
    std::vector<TsvLine> lines;
};

// Splits `text`; a line that is not UTF-8 is reported and left out.
TsvTable ParseTsv(std::string_view text, const std::string& file, Diagnostics& diagnostics);

bool IsUtf8(std::string_view text);

} // namespace bb::tablec
