#pragma once

#include "Core/View/Guide/BaseGuideBehavior.h"

namespace bb {

// Guide 2, the first paid draw: shown when the player can pay a draw. A click
// on the highlighted draw button draws, marks the guide finished and hands
// over to guide 3 at once.
class GuideDraw : public BaseGuideBehavior {
public:
    void StartGuide(const GuideViewData& data) override;
    void EndGuide() override;
};

} // namespace bb
