#pragma once

#include "Core/Model/ConfigScripts/DrawBlock.h"

#include <memory>
#include <vector>

namespace bb {

// The rows of one rarity and their cumulative single-precision bounds.
class CardAndProbability {
public:
    std::vector<float> ProbabilityList;
    std::vector<std::shared_ptr<const DrawBlock>> CanDrawCardList;
};

} // namespace bb
