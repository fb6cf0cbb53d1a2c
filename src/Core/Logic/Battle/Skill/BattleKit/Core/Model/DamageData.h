#pragma once

#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/DamageTypes.h"

#include <cstdint>
#include <string>

namespace bb {

// The damage of one hit before it is resolved: its kind, amount and which
// attack it came from (-1 the normal attack, 0 and up a skill).
class DamageData {
public:
    DamageData() = default;
    DamageData(DamageType dmgType_, int32_t dmg_, int32_t dmgIndex_)
        : dmgType(dmgType_), dmgIndex(dmgIndex_), dmg(dmg_) {}

    DamageType DmgType() const { return dmgType; }
    int32_t DmgIndex() const { return dmgIndex; }

    // "Attack | 100 | -1"
    std::string ToString() const;

private:
    DamageType dmgType = DamageType::Attack;
    int32_t dmgIndex = 0;

public:
    int32_t dmg = 0;
};

} // namespace bb
