/*
 * Checks the slot-based map, the saturating float-to-integer cuts and the type-erased Boxed value.
 * A walk over the map goes by slot and not by time of insertion, so the reuse of freed slots
 * decides what a caller sees. Keys turns such a walk into a plain vector for comparison.
 */
#include "Core/Share/EventMgr/Boxed.h"
#include "Core/Share/Tools/SlotOrderMap.h"
#include "Core/Share/Tools/Truncate.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace bb {
namespace {

std::vector<int> Keys(const SlotOrderMap<int, std::string>& map) {
    std::vector<int> keys;
    for (const auto& [key, value] : map) {
        keys.push_back(key);
    }
    return keys;
}

TEST(SlotOrderMap, ANewEntryTakesTheSlotMostRecentlyFreed) {
    SlotOrderMap<int, std::string> map;
    for (int k : {10, 20, 30, 40}) {
        map.Add(k, std::to_string(k));
    }
    // The entries sit in slots 0 to 3, so these removals free slots 1, 3 and 0 in that order. The
    // refill then reads by slot: 50 in 0, 70 in 1, 30 in 2, 60 in 3 and 80 in 4.
    map.Remove(20);
    map.Remove(40);
    map.Remove(10);
    EXPECT_EQ(Keys(map), (std::vector<int>{30}));

    map.Add(50, "50"); // takes 10's slot (freed last)
    map.Add(60, "60"); // takes 40's slot
    map.Add(70, "70"); // takes 20's slot
    map.Add(80, "80"); // no free slot: goes last
    EXPECT_EQ(Keys(map), (std::vector<int>{50, 70, 30, 60, 80}));
}

TEST(SlotOrderMap, LookupSetAndDuplicateKeys) {
    SlotOrderMap<int, std::string> map;
    EXPECT_TRUE(map.Add(1, "a"));
    // Add refuses a key that is present and keeps the old value, while Set overwrites or inserts.
    EXPECT_FALSE(map.Add(1, "b"));
    EXPECT_EQ(*map.Find(1), "a");
    map.Set(1, "c");
    map.Set(2, "d");
    EXPECT_EQ(*map.Find(1), "c");
    EXPECT_EQ(map.Find(3), nullptr);
    EXPECT_FALSE(map.Remove(3));
    EXPECT_EQ(map.Count(), 2u);
    map.Clear();
    EXPECT_TRUE(map.Empty());
    map.Add(9, "x");
    EXPECT_EQ(Keys(map), (std::vector<int>{9}));
}

TEST(SlotOrderMap, AWalkBySlotSurvivesAdditionsDuringIt) {
    SlotOrderMap<int, int> map;
    map.Add(1, 1);
    map.Add(2, 2);
    std::vector<int> visited;
    // SlotCount() is read again on each pass, so entries added at the end are still reached: 1
    // adds 11 and 2 adds 12, which are not below 4 and add nothing, so the loop ends.
    for (std::size_t slot = 0; slot < map.SlotCount(); ++slot) {
        if (auto* entry = map.AtSlot(slot)) {
            visited.push_back(entry->first);
            if (entry->first < 4) {
                map.Add(entry->first + 10, 0);
            }
        }
    }
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 11, 12}));
}

// 2147483520 is the largest float below 2^31; the next one, 2147483648, no longer fits int32_t and
// must give the maximum.
TEST(SaturatingTruncate, CutsTowardZeroAndNeverOverflows) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float in;
        int32_t out;
    } cases[] = {
        {1.9f, 1},
        {-1.9f, -1},
        {0.0f, 0},
        {2147483520.0f, 2147483520},
        {2147483648.0f, std::numeric_limits<int32_t>::max()},
        {-2147483648.0f, std::numeric_limits<int32_t>::min()},
        {-3e9f, std::numeric_limits<int32_t>::min()},
        {inf, std::numeric_limits<int32_t>::max()},
        {-inf, std::numeric_limits<int32_t>::min()},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TruncToInt(c.in), c.out) << c.in;
    }
    EXPECT_EQ(TruncToInt64(9.3e18), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(TruncToInt64(-12345.9), -12345);
}

TEST(Boxed, HoldsSmallAndLargeValuesAndChecksTheType) {
    Boxed empty;
    EXPECT_FALSE(empty.HasValue());
    EXPECT_THROW(empty.As<int>(), BadBoxCast);

    Boxed small(std::pair<int, int>(3, 4));
    EXPECT_TRUE((small.Is<std::pair<int, int>>()));
    EXPECT_EQ(small.Get<int>(), nullptr);
    EXPECT_EQ((small.As<std::pair<int, int>>().second), 4);

    Boxed large(std::vector<std::string>(5, "block"));
    // The copy is taken before the move and must keep its five strings when large is emptied.
    Boxed copy = large;
    Boxed moved = std::move(large);
    EXPECT_FALSE(large.HasValue());
    EXPECT_EQ(copy.As<std::vector<std::string>>().size(), 5u);
    EXPECT_EQ(moved.As<std::vector<std::string>>()[4], "block");
    moved.Reset();
    EXPECT_FALSE(moved.HasValue());
}

} // namespace
} // namespace bb
