/*
 * Shows the draw guide if it is unfinished and affordable, then chains to the sliding guide once
 * the highlighted button is clicked.
 */
#include "Core/View/Guide/GuideDraw.h"

#include "Core/Logic/DrawBlock/DrawBlockManager.h"
#include "Core/Logic/GameDataController/UserDataController.h"
#include "Core/Share/EventMgr/EventMgr.h"

namespace bb {

void GuideDraw::StartGuide(const GuideViewData& data) {
    BaseGuideBehavior::StartGuide(data);
    if (IsFinished(GuideType::DrawBlock)) {
        return;
    }
    // Without a draw manager the price counts as 0.
    const int32_t price = DrawBlockManager::Instance ? DrawBlockManager::Instance->PayCount() : 0;
    if (UserDataController::GetPlayerCoin() < price) {
        return;
    }
    // Wraps the screen's own action so that it runs before the guide ends. The weak pointer is
    // locked only after that action, so a guide released meanwhile is not ended.
    guideViewData.onclick = [screenAction = data.onclick, weak = weak_from_this()] {
        if (screenAction) {
            screenAction();
        }
        if (auto self = weak.lock()) {
            self->EndGuide();
        }
    };
    OpenGuideView();
}

void GuideDraw::EndGuide() {
    MarkFinished(GuideType::DrawBlock);
    CloseGuideView();
    // The slide reuses the positions that came with this guide's trigger, so that trigger must
    // already carry them.
    GuideViewData slide;
    slide.guideId = static_cast<int32_t>(GuideType::SpliceBlock);
    slide.guideStyle = GuideStyle::UISlide;
    slide.slideStartPos = guideViewData.slideStartPos;
    slide.slideEndPos = guideViewData.slideEndPos;
    EventMgr::Instance().Dispatch(EEventType::TriggerGuide, Boxed(slide));
}

} // namespace bb
