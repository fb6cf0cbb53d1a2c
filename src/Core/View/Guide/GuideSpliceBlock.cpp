/*
 * Opens the sliding guide once per saved record and schedules its own closing.
 */
#include "Core/View/Guide/GuideSpliceBlock.h"

#include "Core/Logic/Update/GlobalUpdate/GlobalUpdateManager.h"

namespace bb {

void GuideSpliceBlock::StartGuide(const GuideViewData& data) {
    BaseGuideBehavior::StartGuide(data);
    if (IsFinished(GuideType::SpliceBlock)) {
        return;
    }
    // Recorded before the delay begins, so the guide counts as finished even if the delayed close
    // never runs.
    MarkFinished(GuideType::SpliceBlock);
    OpenGuideView();
    GlobalUpdateManager::Instance().RegisterDelayed(
        [weak = weak_from_this()] {
            if (auto self = weak.lock()) {
                self->EndGuide();
            }
        },
        kShowSeconds);
}

void GuideSpliceBlock::EndGuide() {
    CloseGuideView();
}

} // namespace bb
