/*
 * Gives the concrete guides their access to the saved list of finished guide ids and sends their
 * stored trigger data out as open and close events.
 */
#include "Core/View/Guide/BaseGuideBehavior.h"

#include "Core/Logic/GameDataController/UserDataController.h"
#include "Core/Share/EventMgr/EventMgr.h"

#include <algorithm>

namespace bb {

bool BaseGuideBehavior::IsFinished(GuideType type) {
    const GuideData* guides = UserDataController::GetGuideData();
    // Without guide data every guide counts as unfinished.
    if (guides == nullptr) {
        return false;
    }
    const auto& finished = guides->haveFinishedGuide;
    return std::find(finished.begin(), finished.end(), static_cast<int32_t>(type)) != finished.end();
}

// Appends without searching for the id first, so callers check IsFinished beforehand. Without
// guide data nothing is recorded.
void BaseGuideBehavior::MarkFinished(GuideType type) {
    if (GuideData* guides = UserDataController::GetGuideData()) {
        guides->haveFinishedGuide.push_back(static_cast<int32_t>(type));
    }
}

void BaseGuideBehavior::OpenGuideView() const {
    EventMgr::Instance().Dispatch(EEventType::OpenGuideView, Boxed(guideViewData));
}

void BaseGuideBehavior::CloseGuideView() const {
    EventMgr::Instance().Dispatch(EEventType::CloseGuideView, Boxed(guideViewData));
}

} // namespace bb
