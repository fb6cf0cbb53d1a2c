/*
 * Holds the seven layouts as text pictures and answers questions about their cells. Cells returns
 * lists built once from the pictures, while Contains reads a picture directly, so one edit to a
 * picture changes both. Pictures run from the top row down but y counts from the bottom, so both
 * paths flip the row with kRows - 1 - y.
 */
#include "Core/Model/BoardData/BoardLayouts.h"

#include <array>
#include <string_view>

namespace bb {
namespace {

// Row 9 first, row 0 last; in each row column 0 is the first character.
// '#' is a cell of the layout, '.' is not.
using Picture = std::array<std::string_view, BoardData::kRows>;

// Layout id n is entry n - 1. Each row needs its 9 characters, because the readers index columns 0
// to 8 without checking the length.
constexpr std::array<Picture, BoardLayouts::kCount> kPictures{{
    {".........", ".........", ".........", ".........", "....#....", "....#....", "...###...", "....#....",
     ".........", "........."},
    {".........", ".........", "....#....", "...###...", "...###...", "...###...", "..#####..", "....#....",
     ".........", "........."},
    {".........", "....#....", "...###...", "...###...", "...###...", ".#.###.#.", ".#######.", "....#....",
     ".........", "........."},
    {".........", "....#....", "...###...", "...###...", "..#####..", "..#####..", ".#######.", ".#.###.#.",
     "....#....", "....#...."},
    {"....#....", "...###...", "...###...", "..#####..", "..#####..", ".#######.", "#########", "#..###..#",
     "....#....", "....#...."},
    {"....#....", "...#.#...", "...#.#...", "..##.##..", ".##.#.##.", "#..###..#", ".#######.", ".#.###.#.",
     "#...#...#", "....#...."},
    {"....#....", "...###...", "...#.#...", "..##.##..", "..##.##..", ".###.###.", "#########", "#..###..#",
     "..#.#.#..", ".#..#..#."},
}};

std::vector<BoardData::Cell> CellsOf(const Picture& picture) {
    std::vector<BoardData::Cell> cells;
    // With x outside and y inside, the cells come column by column, each from the bottom up.
    // Layout 1 gives (3,3), (4,2), (4,3), (4,4), (4,5), (5,3).
    for (int32_t x = 0; x < BoardData::kColumns; ++x) {
        for (int32_t y = 0; y < BoardData::kRows; ++y) {
            // For y = 2 this reads string 7, the third from the bottom.
            if (picture[BoardData::kRows - 1 - y][x] == '#') {
                cells.emplace_back(x, y);
            }
        }
    }
    return cells;
}

const std::array<std::vector<BoardData::Cell>, BoardLayouts::kCount>& AllCells() {
    // Built on the first call and kept until the program ends, so references handed out by Cells
    // stay valid.
    static const auto all = [] {
        std::array<std::vector<BoardData::Cell>, BoardLayouts::kCount> built;
        for (std::size_t i = 0; i < kPictures.size(); ++i) {
            built[i] = CellsOf(kPictures[i]);
        }
        return built;
    }();
    return all;
}

} // namespace

const std::vector<BoardData::Cell>& BoardLayouts::Cells(int32_t id) {
    // Static, so that a reference to it can be returned for an unknown id.
    static const std::vector<BoardData::Cell> none;
    if (id < 1 || id > kCount) {
        return none;
    }
    return AllCells()[static_cast<std::size_t>(id) - 1];
}

bool BoardLayouts::Contains(int32_t id, int32_t x, int32_t y) {
    // These tests must come before the lookup, which indexes with both id and cell. Contains(1, 4,
    // 5) reads string 4, character 4 and finds '#'; (1, 4, 6) reads string 3 and finds '.'.
    if (id < 1 || id > kCount || !BoardData::InGrid(x, y)) {
        return false;
    }
    return kPictures[static_cast<std::size_t>(id) - 1][BoardData::kRows - 1 - y][x] == '#';
}

} // namespace bb
