/*
 * Chooses cards by weight in two steps, first a rarity and then a block within it. Init copies the
 * draw rows into curUnlockCards, groups them by rarity with cumulative bounds in
 * cardRarityWeights, and logs what Problems finds. DrawRandom then takes a random value for the
 * rarity and another for the block, and turns to FallbackCard when that yields nothing. CanDraw
 * asks the same FallbackCard, so its answer matches what a draw can deliver. The rarity weights
 * are read from the table on each draw, while the block bounds stay as built until the next
 * refresh.
 */
#include "Core/Logic/DrawBlock/DrawCardDataController.h"

#include "Core/Model/ConfigScripts/CardRarity.h"
#include "Core/Model/TableMgr/TableMgr.h"
#include "Core/Share/Log/Logger.h"
#include "Core/Share/Tools/Utils.h"

#include <cmath>
#include <exception>

namespace bb {
namespace {

constexpr int32_t kFirstRarity = static_cast<int32_t>(CardRarity::Common);
constexpr int32_t kLastRarity = static_cast<int32_t>(CardRarity::Legendary);

// A failing table counts as no shapes, which gives every card weight 0 and makes CanDraw false
// instead of letting the exception out.
std::size_t ShapeCount() {
    try {
        return TableMgr::Instance().GetAllBlock().size();
    } catch (const std::exception&) {
        return 0;
    }
}

// The last index whose bound lies above the one before it: the last entry
// that a random value can choose. -1 when there is none.
int32_t LastWeighted(const std::vector<float>& bounds) {
    // For bounds 0.5, 1, 1 the result is 1, since the last entry adds nothing. Bounds that are not
    // numbers fail the comparison and are passed over.
    for (std::size_t i = bounds.size(); i-- > 0;) {
        const float before = i == 0 ? 0.0f : bounds[i - 1];
        if (bounds[i] > before) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

} // namespace

DrawCardDataController::DrawCardDataController() : randomFloat(&Utils::RandomFloat) {}

void DrawCardDataController::Init() {
    curUnlockCards.clear();
    cardRarityWeights.clear();
    // The order matters: the weights are built from the card list, and Problems reads both.
    RefreshUnlockCards();
    RefreshCardRarityWeights();
    for (const std::string& problem : Problems()) {
        Logger::LogError("draw tables: " + problem);
    }
}

void DrawCardDataController::Release() {
    curUnlockCards.clear();
    cardRarityWeights.clear();
    unknownShapes_.clear();
}

void DrawCardDataController::RefreshUnlockCards() {
    curUnlockCards.clear();
    for (const auto& row : TableMgr::Instance().GetAllDrawBlockData()) {
        curUnlockCards.push_back(row);
    }
}

void DrawCardDataController::RefreshCardRarityWeights() {
    cardRarityWeights.clear();
    unknownShapes_.clear();
    const std::size_t shapes = ShapeCount();
    for (const auto& card : curUnlockCards) {
        // A card's Id doubles as its one-based position among the shapes, so with 20 shapes 1 to
        // 20 are valid and 0 or 21 is not.
        if (card->Id < 1 || static_cast<std::size_t>(card->Id) > shapes) {
            unknownShapes_.push_back(card->Id);
        }
    }
    for (int32_t rarity = kFirstRarity; rarity <= kLastRarity; ++rarity) {
        CardAndProbability entry;
        std::vector<float> weights;
        for (const auto& card : curUnlockCards) {
            if (card->Rarity != rarity) {
                continue;
            }
            // A block of no known shape could not be made once paid for, so
            // it weighs nothing.
            const bool known = card->Id >= 1 && static_cast<std::size_t>(card->Id) <= shapes;
            // An unknown block stays in the list with weight 0, so that index j means the same
            // card in CanDrawCardList and in ProbabilityList.
            entry.CanDrawCardList.push_back(card);
            weights.push_back(known ? static_cast<float>(card->Probability) : 0.0f);
        }
        // A rarity with no cards gets empty lists. One whose weights are all 0 gets bounds of 0 /
        // 0, not a number, which no later comparison accepts.
        entry.ProbabilityList = CalculationProbability(weights);
        cardRarityWeights[rarity] = std::move(entry);
    }
}

std::vector<std::shared_ptr<BlockData>> DrawCardDataController::DrawCard(int32_t times) {
    std::vector<std::shared_ptr<BlockData>> cards;
    for (int32_t i = 0; i < times; ++i) {
        std::shared_ptr<BlockData> card = DrawRandom();
        // One missing card discards those already drawn, so the caller gets either the full count
        // or nothing.
        if (!card) {
            return {};
        }
        cards.push_back(std::move(card));
    }
    return cards;
}

std::shared_ptr<BlockData> DrawCardDataController::DrawRandom() {
    const std::vector<float> rarityBounds = CalculationProbability(RarityWeights());
    const int32_t k = Random(rarityBounds);
    const DrawBlock* card = nullptr;
    // k is a zero-based position among the weights while the map is keyed by rarity, hence k + 1.
    // When no rarity has weight, k equals the size and the check below rejects it.
    const auto entry = cardRarityWeights.find(k + 1);
    if (k < static_cast<int32_t>(rarityBounds.size()) && entry != cardRarityWeights.end()) {
        const int32_t j = Random(entry->second.ProbabilityList);
        if (j < static_cast<int32_t>(entry->second.CanDrawCardList.size())) {
            card = entry->second.CanDrawCardList[static_cast<std::size_t>(j)].get();
        }
    }
    if (card == nullptr) {
        // The chosen rarity has nothing to give (a table fault, logged at
        // Init): the last rarity with weight and a drawable block gives it.
        card = FallbackCard();
    }
    if (card == nullptr) {
        return nullptr;
    }
    auto blockData = std::make_shared<BlockData>();
    blockData->Init(card->Id, 1);
    return blockData;
}

// Uses no random value, so CanDraw can call it without affecting a draw. With rarity weights 60,
// 30, 10, 0 it skips rarity 4, tries 3, and goes on to 2 if 3 has no block with weight.
const DrawBlock* DrawCardDataController::FallbackCard() const {
    const std::vector<float> rarityBounds = CalculationProbability(RarityWeights());
    for (std::size_t i = rarityBounds.size(); i-- > 0;) {
        const float before = i == 0 ? 0.0f : rarityBounds[i - 1];
        const auto entry = cardRarityWeights.find(static_cast<int32_t>(i) + 1);
        // Written as a negated comparison so that a bound that is not a number is skipped too.
        if (!(rarityBounds[i] > before) || entry == cardRarityWeights.end()) {
            continue;
        }
        const int32_t j = LastWeighted(entry->second.ProbabilityList);
        if (j >= 0) {
            return entry->second.CanDrawCardList[static_cast<std::size_t>(j)].get();
        }
    }
    return nullptr;
}

// Weights 1, 3, 4 add up to 8 and give the bounds 0.125, 0.5, 1. An entry of weight 0 repeats the
// bound before it, which is how the other methods recognise it.
std::vector<float> DrawCardDataController::CalculationProbability(const std::vector<float>& weights) {
    float sum = 0.0f;
    for (float weight : weights) {
        sum += weight;
    }
    std::vector<float> bounds(weights.size());
    for (std::size_t i = 0; i < weights.size(); ++i) {
        bounds[i] = i == 0 ? weights[0] / sum : weights[i] / sum + bounds[i - 1];
    }
    return bounds;
}

int32_t DrawCardDataController::Pick(const std::vector<float>& bounds, float r) {
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        // With bounds 0.125, 0.5, 1 a value of 0.3 picks index 1, and 1.0 falls through to index 2
        // below. The strict comparison keeps an entry of weight 0 from being picked, even at 0.
        if (r < bounds[i]) {
            return static_cast<int32_t>(i);
        }
    }
    const int32_t last = LastWeighted(bounds);
    return last >= 0 ? last : static_cast<int32_t>(bounds.size());
}

int32_t DrawCardDataController::Random(const std::vector<float>& results) const {
    // Calling an empty std::function would throw, so a cleared randomFloat falls back to the
    // default source.
    return Pick(results, randomFloat ? randomFloat() : Utils::RandomFloat());
}

// DrawRandom returns null just when FallbackCard does, so true here means that paid coins bring a
// card.
bool DrawCardDataController::CanDraw() const {
    return FallbackCard() != nullptr;
}

std::vector<float> DrawCardDataController::RarityWeights() {
    const DrawBlockCommon* common = TableMgr::Instance().GetDrawCommonData(1);
    return common ? common->RarityProbability : std::vector<float>{};
}

// Reads unknownShapes_ and the bounds, so the result describes the state of the last
// RefreshCardRarityWeights.
std::vector<std::string> DrawCardDataController::Problems() const {
    std::vector<std::string> problems;
    const DrawBlockCommon* common = TableMgr::Instance().GetDrawCommonData(1);
    if (common == nullptr) {
        problems.push_back("DrawBlockCommon has no row 1: no card can be drawn");
        return problems;
    }
    const std::vector<float>& weights = common->RarityProbability;
    if (weights.size() != static_cast<std::size_t>(kLastRarity)) {
        problems.push_back("DrawBlockCommon row 1 has " + std::to_string(weights.size()) + " rarity weights, not " +
                           std::to_string(kLastRarity));
    }
    const std::vector<float> bounds = CalculationProbability(weights);
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        const float before = i == 0 ? 0.0f : bounds[i - 1];
        // A rarity without weight is never chosen, so it may be empty without being reported.
        if (!(bounds[i] > before)) {
            continue;
        }
        const auto entry = cardRarityWeights.find(static_cast<int32_t>(i) + 1);
        if (entry == cardRarityWeights.end() || LastWeighted(entry->second.ProbabilityList) < 0) {
            problems.push_back("rarity " + std::to_string(i + 1) + " has weight but no drawable block");
        }
    }
    for (int32_t id : unknownShapes_) {
        problems.push_back("DrawBlock " + std::to_string(id) + " has no block shape and is never drawn");
    }
    for (const auto& card : curUnlockCards) {
        // Such a card matches no pass of the rarity loop in RefreshCardRarityWeights and so lands
        // in no list.
        if (card->Rarity < kFirstRarity || card->Rarity > kLastRarity) {
            problems.push_back("DrawBlock " + std::to_string(card->Id) + " has rarity " + std::to_string(card->Rarity) +
                               " and is never drawn");
        }
    }
    if (!CanDraw()) {
        problems.push_back("no card can be drawn");
    }
    return problems;
}

} // namespace bb
