#pragma once

#include "Core/Logic/DrawBlock/CardAndProbability.h"
#include "Core/Model/Block/BlockData.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bb {

// The weighted choice of a card: first a rarity by the weights of row 1 of
// the common draw table, then a block of that rarity by its weight. All
// arithmetic is single precision, as the bounds are compared with a float.
class DrawCardDataController {
public:
    // The draw's random value in [0, 1] (1.0 included); Utils::RandomFloat
    // unless a test sets another source.
    std::function<float()> randomFloat;

    DrawCardDataController();

    // Builds the card lists from the tables and logs what in them keeps a
    // card from being drawn (see Problems).
    void Init();
    void Release();
    void RefreshUnlockCards();
    void RefreshCardRarityWeights();

    // times cards in order; an empty list when no card can be drawn.
    std::vector<std::shared_ptr<BlockData>> DrawCard(int32_t times);
    // One card (block id, level 1), or null when the tables allow none.
    std::shared_ptr<BlockData> DrawRandom();

    // bound[i] = weights[i] / sum + bound[i - 1], in single precision.
    static std::vector<float> CalculationProbability(const std::vector<float>& weights);
    // The first index whose bound exceeds the random value. When none does
    // (the value 1.0, a last bound just below 1 by rounding), the last entry
    // with a weight above 0, which a bound above the one before shows; the
    // list's count only when no entry has weight.
    int32_t Random(const std::vector<float>& results) const;

    // True when a draw gives a card: it is asked before the coins are taken.
    bool CanDraw() const;
    // What in the draw tables keeps cards from being drawn, one text each:
    // a missing common row 1, a weight count other than 4, a rarity with
    // weight but no drawable block, a block of no known shape (never drawn).
    std::vector<std::string> Problems() const;

    std::vector<std::shared_ptr<const DrawBlock>> curUnlockCards;
    std::map<int32_t, CardAndProbability> cardRarityWeights;

private:
    // The rarity weights of row 1, empty without the row.
    static std::vector<float> RarityWeights();
    static int32_t Pick(const std::vector<float>& bounds, float r);
    // The last block with weight of the last rarity with weight that has
    // one; null when the tables allow no card at all.
    const DrawBlock* FallbackCard() const;

    // Blocks whose id is no shape position: kept out of the draw.
    std::vector<int32_t> unknownShapes_;
};

} // namespace bb
