#pragma once

#include "Core/View/Guide/GuideViewData.h"

namespace bb {

// One guide of the tutorial.
class IGuideBehavior {
public:
    virtual ~IGuideBehavior() = default;
    // Shows the guide when its condition holds.
    virtual void StartGuide(const GuideViewData& data) = 0;
    virtual void EndGuide() = 0;
};

} // namespace bb
