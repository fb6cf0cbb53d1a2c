/*
 * Holds one behaviour object per guide id and a queue of the ids still unfinished, and starts a
 * guide when its trigger event arrives. Init fills both from the saved record before it registers
 * for the event. CheckGuide unpacks the event and StartNextBehavior compares its id with the head
 * of the queue.
 */
#include "Core/View/Guide/GuideManager.h"

#include "Core/Logic/GameDataController/UserDataController.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/View/Guide/GuideDraw.h"
#include "Core/View/Guide/GuideGoMain.h"
#include "Core/View/Guide/GuideSpliceBlock.h"
#include "Core/View/Guide/GuideType.h"

#include <algorithm>

namespace bb {

void GuideManager::Init() {
    mBehaviorMap[static_cast<int32_t>(GuideType::GuideGoMain)] = std::make_shared<GuideGoMain>();
    mBehaviorMap[static_cast<int32_t>(GuideType::DrawBlock)] = std::make_shared<GuideDraw>();
    mBehaviorMap[static_cast<int32_t>(GuideType::SpliceBlock)] = std::make_shared<GuideSpliceBlock>();
    const GuideData* guides = UserDataController::GetGuideData();
    // The order of this list is the order in which guides can start. If the record lists only
    // guide 1, the queue becomes 2, 3.
    for (GuideType type : {GuideType::GuideGoMain, GuideType::DrawBlock, GuideType::SpliceBlock}) {
        const int32_t id = static_cast<int32_t>(type);
        const bool finished =
            guides != nullptr && std::find(guides->haveFinishedGuide.begin(), guides->haveFinishedGuide.end(), id) !=
                                     guides->haveFinishedGuide.end();
        if (!finished) {
            mGuideQueue.push_back(id);
        }
    }
    EventMgr::Instance().Register<&GuideManager::CheckGuide>(EEventType::TriggerGuide, this);
}

void GuideManager::Release() {
    EventMgr::Instance().Unregister<&GuideManager::CheckGuide>(EEventType::TriggerGuide, this);
    // Dropping the shared pointers here lets the guides' weak callbacks expire.
    mBehaviorMap.clear();
}

void GuideManager::CheckGuide(CoreEvent& coreEvent) {
    if (const auto* data = coreEvent.object1.Get<GuideViewData>()) {
        StartNextBehavior(*data);
    }
}

void GuideManager::StartNextBehavior(const GuideViewData& data) {
    // A trigger out of turn is ignored and leaves the queue as it is: with 2, 3 waiting, a trigger
    // for 3 does nothing until 2 has been taken off.
    if (mGuideQueue.empty() || mGuideQueue.front() != data.guideId) {
        return;
    }
    // Removed before the guide starts, so a trigger raised by that guide already finds its
    // successor at the head.
    mGuideQueue.pop_front();
    auto it = mBehaviorMap.find(data.guideId);
    if (it != mBehaviorMap.end()) {
        it->second->StartGuide(data);
    }
}

} // namespace bb
