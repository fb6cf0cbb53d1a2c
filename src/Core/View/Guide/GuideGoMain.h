#pragma once

#include "Core/View/Guide/BaseGuideBehavior.h"

namespace bb {

// Guide 1, from the settlement back to the board: shown when the player has
// at least 100 coins; a click on the highlighted Return button leaves the
// battle and opens the board screen.
class GuideGoMain : public BaseGuideBehavior {
public:
    static constexpr int32_t kNeededCoins = 100;

    void StartGuide(const GuideViewData& data) override;
    void EndGuide() override;

private:
    void OnClick();
};

} // namespace bb
