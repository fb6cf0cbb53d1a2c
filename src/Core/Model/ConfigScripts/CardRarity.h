#pragma once

#include <cstdint>

namespace bb {

// The rarity of a drawn block; DrawBlock.Rarity holds the value, and item
// value - 1 of DrawBlockCommon.RarityProbability is its weight.
enum class CardRarity : int32_t {
    Common = 1,
    Rare = 2,
    Epic = 3,
    Legendary = 4,
};

} // namespace bb
