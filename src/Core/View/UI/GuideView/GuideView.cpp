/*
 * Shows one tutorial step, chosen by the guide data carried in the opening event. A click step
 * points the mask at the target and hands it the click action; a slide step moves a finger between
 * two points in an endless tween. That tween is the state to watch: it is killed on restart, on
 * close and when the parts are unbound.
 */
#include "Core/View/UI/GuideView/GuideView.h"

#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/Tools/Utils.h"
#include "Core/View/Guide/GuideViewData.h"
#include "Core/View/Guide/RectGuidanceController.h"
#include "Core/View/UI/GuideView/GuideViewComponents.h"
#include "Engine/Core/Node.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"

namespace bb {

void GuideView::OnInstall() {
    EventMgr::Instance().Register<&ViewBase::Create>(EEventType::OpenGuideView, this);
    EventMgr::Instance().Register<&ViewBase::Close>(EEventType::CloseGuideView, this);
}

void GuideView::OnUnInstall() {
    EventMgr::Instance().Unregister<&ViewBase::Create>(EEventType::OpenGuideView, this);
    EventMgr::Instance().Unregister<&ViewBase::Close>(EEventType::CloseGuideView, this);
}

void GuideView::BindComponents() {
    loadComponents = engine::Ref<GuideViewComponents>(dynamic_cast<GuideViewComponents*>(viewComponents.Get()));
}

void GuideView::UnbindComponents() {
    // Killed before the parts are let go, because the tween moves one of their nodes.
    fingerTween.Kill();
    loadComponents = nullptr;
}

void GuideView::OnOpen(CoreEvent& coreEvent) {
    GuideViewComponents* parts = loadComponents.Get();
    // The event must carry a GuideViewData. Without it, or without the parts, the view opens with
    // the template left as it was.
    const auto* data = coreEvent.object1.Get<GuideViewData>();
    if (parts == nullptr || data == nullptr) {
        return;
    }
    RectGuidanceController* mask = parts->rectGuidanceController.Get();
    if (data->guideStyle == GuideStyle::UIClick) {
        // The two styles switch btn and the finger group in opposite ways, so each branch sets
        // both and nothing of a previous step remains.
        Utils::SetActive(parts->btn.Get(), true);
        Utils::SetCanvasGroup(parts->slideFingerGroup.Get(), false);
        if (mask != nullptr) {
            mask->SetTarget(data->targetRect.Get(), data->onclick);
        }
    } else if (data->guideStyle == GuideStyle::UISlide) {
        Utils::SetActive(parts->btn.Get(), false);
        Utils::SetCanvasGroup(parts->slideFingerGroup.Get(), true);
        if (mask != nullptr) {
            // A slide aims the mask at the empty rectangle with no click action, which replaces
            // the target of an earlier click step.
            mask->SetTarget(parts->empty.Get(), nullptr);
        }
        if (engine::Node* start = parts->sfStartPos.Get()) {
            start->SetLocalPosition(data->slideStartPos);
        }
        if (engine::Node* end = parts->sfEndPos.Get()) {
            // Both end points must be in place before DoFingerSlide, which reads their world
            // positions once when it creates the tween.
            end->SetLocalPosition(data->slideEndPos);
        }
        DoFingerSlide();
    }
}

void GuideView::DoFingerSlide() {
    GuideViewComponents* parts = loadComponents.Get();
    engine::Node* finger = parts != nullptr ? parts->slideFinger.Get() : nullptr;
    // Without the finger or either end point no tween is started.
    if (finger == nullptr || parts->sfStartPos.Get() == nullptr || parts->sfEndPos.Get() == nullptr) {
        return;
    }
    // A second call would otherwise leave two endless tweens moving the same finger.
    fingerTween.Kill();
    // The tween is given just an end point, so the finger is put on the start first.
    finger->SetPosition(parts->sfStartPos->Position());
    fingerTween = engine::Tween::Move(*finger, parts->sfEndPos->Position(), kFingerSeconds)
                      .SetEase(engine::Ease::Linear)
                      .SetLoops(-1);
}

// The endless finger slide must not outlive the opening that started it.
void GuideView::OnClose(CoreEvent&) {
    fingerTween.Kill();
}

void GuideView::OnClickCloseBtn() {
    // Goes through the event bus, which reaches the Close registered in OnInstall.
    EventMgr::Instance().Dispatch(EEventType::CloseGuideView);
}

} // namespace bb
