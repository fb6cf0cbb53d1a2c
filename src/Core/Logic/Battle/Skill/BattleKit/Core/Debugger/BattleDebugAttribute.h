#pragma once

#include <string>
#include <utility>

namespace bb {

// The display name that the battle's debug panel shows for a field or an
// enumeration value.
class BattleDebugAttribute {
public:
    explicit BattleDebugAttribute(std::string name) : Name(std::move(name)) {}

    std::string Name;
};

} // namespace bb
