/*
 * Runs a short-lived message that animates and then asks for its own closing. OnOpen sets the
 * text, puts the image on the start mark and calls AnimChange, which starts the move and the fade
 * side by side. The end of the fade and the close button both dispatch CloseTipView, so either way
 * leads through ViewBase::Close to OnClose. The canvas group is switched back on there because the
 * same copy can be shown again.
 */
#include "Core/View/UI/TipView/TipView.h"

#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/Tools/Utils.h"
#include "Core/View/UI/TipView/TipViewComponents.h"
#include "Engine/Core/Node.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"

namespace bb {
namespace {

// Null when the image is gone or its node carries no canvas group.
engine::CanvasGroup* GroupOf(const engine::Ref<engine::Image>& image) {
    engine::Image* i = image.Get();
    return i != nullptr ? i->GetNode().GetComponent<engine::CanvasGroup>() : nullptr;
}

} // namespace

void TipView::OnInstall() {
    EventMgr::Instance().Register<&ViewBase::Create>(EEventType::OpenTipView, this);
    EventMgr::Instance().Register<&ViewBase::Close>(EEventType::CloseTipView, this);
}

void TipView::OnUnInstall() {
    EventMgr::Instance().Unregister<&ViewBase::Create>(EEventType::OpenTipView, this);
    EventMgr::Instance().Unregister<&ViewBase::Close>(EEventType::CloseTipView, this);
}

void TipView::BindComponents() {
    tipViewComponents = engine::Ref<TipViewComponents>(dynamic_cast<TipViewComponents*>(viewComponents.Get()));
    TipViewComponents* parts = tipViewComponents.Get();
    if (parts != nullptr && parts->closeBtn.Get() != nullptr) {
        // The returned id is kept because UnbindComponents needs it to take this listener off
        // again.
        closeListener =
            parts->closeBtn->OnClick().AddListener([] { EventMgr::Instance().Dispatch(EEventType::CloseTipView); });
    }
}

void TipView::UnbindComponents() {
    TipViewComponents* parts = tipViewComponents.Get();
    if (parts != nullptr && parts->closeBtn.Get() != nullptr) {
        parts->closeBtn->OnClick().RemoveListener(closeListener);
    }
    // Both animations work on nodes of the copy, which goes back to the pool after unbinding, so
    // they must not run on.
    fadeSequence.Kill();
    moveTween.Kill();
    tipViewComponents = nullptr;
}

void TipView::OnOpen(CoreEvent& coreEvent) {
    TipViewComponents* parts = tipViewComponents.Get();
    if (parts == nullptr) {
        return;
    }
    if (engine::Label* text = parts->tipText.Get()) {
        text->SetText(coreEvent.string1);
    }
    tipImg = parts->tipImg;
    // The image still stands where the last move left it, so it is put back before AnimChange
    // starts a new one; without a start mark it moves from its current place.
    if (engine::Image* image = tipImg.Get(); image != nullptr && parts->startTrans.Get() != nullptr) {
        image->GetNode().SetPosition(parts->startTrans->Position());
    }
    AnimChange();
}

void TipView::AnimChange() {
    TipViewComponents* parts = tipViewComponents.Get();
    engine::Image* image = tipImg.Get();
    if (parts == nullptr || image == nullptr) {
        return;
    }
    if (engine::Node* end = parts->endTrans.Get()) {
        moveTween.Kill();
        moveTween = engine::Tween::Move(image->GetNode(), end->Position(), kMoveSeconds);
    }
    engine::CanvasGroup* group = GroupOf(tipImg);
    // Without a canvas group there is no fade and so no automatic close; the tip then stays until
    // a CloseTipView event arrives.
    if (group == nullptr) {
        return;
    }
    fadeSequence.Kill();
    fadeSequence = engine::Sequence::Create();
    fadeSequence.Append(engine::Tween::Fade(*group, 0.0f, kFadeSeconds));
    // The image reference is captured by value, so the callback does not reach through the view
    // for it.
    fadeSequence.OnComplete([image = tipImg] {
        Utils::SetCanvasGroup(GroupOf(image), true);
        EventMgr::Instance().Dispatch(EEventType::CloseTipView);
    });
}

// A close at 1.2 s comes in the middle of the 3 s fade, so the group is switched on here as well
// as in the completion callback. Killing the sequence keeps the old fade from closing a later
// opening.
void TipView::OnClose(CoreEvent&) {
    Utils::SetCanvasGroup(GroupOf(tipImg), true);
    fadeSequence.Kill();
    fadeSequence = engine::Sequence();
}

} // namespace bb
