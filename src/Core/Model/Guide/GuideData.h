#pragma once

#include <cstdint>
#include <vector>

namespace bb {

// The finished tutorial steps (GuideType values), in the order finished.
class GuideData {
public:
    std::vector<int32_t> haveFinishedGuide;
};

} // namespace bb
