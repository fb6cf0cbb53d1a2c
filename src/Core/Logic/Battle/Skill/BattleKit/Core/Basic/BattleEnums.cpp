/*
 * Turns flag values into readable text. Each EnumName overload passes its member table to one
 * shared routine, which tries an exact match first and then splits the value into members. The
 * tables repeat the enum's numbers by hand, so a changed or added member must be entered here too.
 */
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/BattleEnums.h"

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace bb {
namespace {

using NamedValue = std::pair<int32_t, std::string_view>;

// A value that is no single member is decomposed greedily from the largest
// member down, as the platform's flag texts are, and listed from the smallest
// member up.
std::string FlagsName(int32_t value, std::initializer_list<NamedValue> members) {
    // Exact matches come first, so 13 reads "Movement" and 0 reads "None"; the splitting below
    // would give no text for 0.
    for (const auto& [v, name] : members) {
        if (v == value) {
            return std::string(name);
        }
    }
    std::vector<NamedValue> parts;
    int32_t rest = value;
    while (rest != 0) {
        const NamedValue* best = nullptr;
        for (const NamedValue& m : members) {
            // Zero is skipped because it fits every value and would clear no bits. For 19,
            // BuildingWall (18) is taken first and leaves 1, giving "Solider, BuildingWall".
            if (m.first != 0 && (rest & m.first) == m.first && (best == nullptr || m.first > best->first)) {
                best = &m;
            }
        }
        // A leftover bit no member covers discards the names found so far: 33 yields "33", not
        // "Solider".
        if (best == nullptr) {
            return std::to_string(value);
        }
        rest &= ~best->first;
        parts.push_back(*best);
    }
    std::string text;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (!text.empty()) {
            text += ", ";
        }
        text += it->second;
    }
    return text;
}

} // namespace

std::string EnumName(UnitTypes value) {
    return FlagsName(ToUnderlying(value), {{0, "None"},
                                           {1, "Solider"},
                                           {2, "Building"},
                                           {4, "Hero"},
                                           {8, "Boss"},
                                           {16, "Wall"},
                                           {13, "Movement"},
                                           {31, "All"},
                                           {18, "BuildingWall"}});
}

std::string EnumName(MoveTypes value) {
    return FlagsName(ToUnderlying(value), {{0, "None"}, {1, "Ground"}, {2, "Flying"}, {3, "All"}});
}

std::string EnumName(AttackPatterns value) {
    return FlagsName(ToUnderlying(value), {{0, "None"}, {1, "Melee"}, {2, "Ranged"}, {3, "All"}});
}

} // namespace bb
