#pragma once

#include <cstdint>

namespace bb {

// What fills a skill's charger.
enum class ChargeType : int32_t { None = 0, CD = 1, Attack = 2, Kill = 3, Rage = 4 };

} // namespace bb
