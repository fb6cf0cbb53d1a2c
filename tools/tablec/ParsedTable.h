#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace bb::tablec {

// The rows of one source table, each with the line it came from.
template <class Row>
struct ParsedTable {
    std::string file;
    std::vector<Row> rows;
    std::vector<int> lines;
    std::unordered_map<int32_t, std::size_t> indexById;

    const Row* Find(int32_t id) const {
        const auto found = indexById.find(id);
        return found == indexById.end() ? nullptr : &rows[found->second];
    }
    bool Has(int32_t id) const { return indexById.count(id) != 0; }
    // The line of the row with this Id, or 1 (the header) when there is none.
    int LineOf(int32_t id) const {
        const auto found = indexById.find(id);
        return found == indexById.end() ? 1 : lines[found->second];
    }
};

} // namespace bb::tablec
