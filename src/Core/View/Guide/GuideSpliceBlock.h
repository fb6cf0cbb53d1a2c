#pragma once

#include "Core/View/Guide/BaseGuideBehavior.h"

namespace bb {

// Guide 3, the sliding finger over the board: it closes by itself after
// 2.3 s of logic time and does not wait for a placement.
class GuideSpliceBlock : public BaseGuideBehavior {
public:
    static constexpr float kShowSeconds = 2.3f;

    void StartGuide(const GuideViewData& data) override;
    void EndGuide() override;
};

} // namespace bb
