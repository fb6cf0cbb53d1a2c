#pragma once

#include <cstdint>
#include <string>

namespace bb {

// The outcome kinds of one hit; DamageCalculator names them as its own
// (DamageCalculator::DamageType and so on).
enum class DamageType : int32_t {
    Attack = 0,  // normal attack
    Ability = 1, // skill
    DOT = 2,     // damage over time
};

enum class HitType : int32_t { Done = 0, Miss = 1, Block = 2 };

enum class KillType : int32_t { Normal = 0, Culling = 1 };

std::string EnumName(DamageType value);

} // namespace bb
