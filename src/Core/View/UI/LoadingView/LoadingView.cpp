/*
 * Drives a progress bar and its percentage label from events. OnOpen puts both at zero; each
 * ChangeProValue event then replaces the running sequence with one that counts from the bar's
 * present value to the new target. The sequence and its two flags are shared between Loading, its
 * end callback and OnClose, so they have to change together.
 */
#include "Core/View/UI/LoadingView/LoadingView.h"

#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/Tools/Truncate.h"
#include "Core/View/UI/Common/BGScaler.h"
#include "Core/View/UI/LoadingView/LoadingViewComponents.h"
#include "Engine/Core/Node.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/Slider.h"

namespace bb {

void LoadingView::OnInstall() {
    EventMgr::Instance().Register<&ViewBase::Create>(EEventType::OpenLoadingView, this);
    EventMgr::Instance().Register<&ViewBase::Close>(EEventType::CloseLoadingView, this);
    // Progress events go through OnEvent and end in OnReciveEvent, unlike the open and close
    // events, which call Create and Close directly.
    EventMgr::Instance().Register<&ViewBase::OnEvent>(EEventType::ChangeProValue, this);
}

void LoadingView::OnUnInstall() {
    EventMgr::Instance().Unregister<&ViewBase::Create>(EEventType::OpenLoadingView, this);
    EventMgr::Instance().Unregister<&ViewBase::Close>(EEventType::CloseLoadingView, this);
    EventMgr::Instance().Unregister<&ViewBase::OnEvent>(EEventType::ChangeProValue, this);
}

void LoadingView::BindComponents() {
    loadComponents = engine::Ref<LoadingViewComponents>(dynamic_cast<LoadingViewComponents*>(viewComponents.Get()));
}

void LoadingView::UnbindComponents() {
    // The sequence's end callback uses this view, so it is stopped before the parts are dropped.
    loadingSequence.Kill();
    loadComponents = nullptr;
}

void LoadingView::OnOpen(CoreEvent&) {
    LoadingViewComponents* parts = loadComponents.Get();
    if (parts == nullptr) {
        return;
    }
    if (engine::Slider* slider = parts->progresSlider.Get()) {
        // Loading starts counting from the slider's value, so this reset also makes the first step
        // begin at 0.
        slider->SetValue(0.0f);
    }
    if (engine::Label* text = parts->progresText.Get()) {
        text->SetText("0%");
    }
    if (BGScaler* scaler = parts->bgScaler.Get()) {
        scaler->Init();
    }
}

void LoadingView::OnReciveEvent(CoreEvent& coreEvent) {
    if (coreEvent.type == EEventType::ChangeProValue) {
        // Set before Loading, since the end callback of the new sequence reads it.
        isLastLoad = coreEvent.bool1;
        Loading(coreEvent.int1, coreEvent.float1);
    }
}

void LoadingView::Loading(int32_t target, float duration) {
    LoadingViewComponents* parts = loadComponents.Get();
    engine::Slider* slider = parts != nullptr ? parts->progresSlider.Get() : nullptr;
    if (slider == nullptr) {
        return;
    }
    // A new target takes over from a step still running, which would otherwise keep writing to the
    // same bar.
    loadingSequence.Kill();
    // The slider runs from 0 to 1 and the tween counts whole percents: a bar at 0.5 starts from
    // 50, so a target of 80 moves it by 30 without a jump.
    const int32_t cur = TruncToInt(slider->Value() * 100.0f);
    // The tween callback holds references and checks them on each step, so a bar or label that has
    // gone is skipped.
    const engine::Ref<engine::Slider> bar(slider);
    const engine::Ref<engine::Label> text = parts->progresText;
    loadingSequence = engine::Sequence::Create();
    // Stays set when an ordinary step ends; the end callback clears it after the last step.
    hasSequence = true;
    loadingSequence
        .Append(engine::Tween::Int(cur, target, duration,
                                   [bar, text](int value) {
                                       if (engine::Slider* s = bar.Get()) {
                                           s->SetValue(static_cast<float>(value) / 100.0f);
                                       }
                                       if (engine::Label* l = text.Get()) {
                                           l->SetText(std::to_string(value) + "%");
                                       }
                                   })
                    .SetEase(engine::Ease::Linear)
                    .SetLink(&slider->GetNode()))
        .AppendCallback([this] {
            // The flag is read when the step finishes, not when it is created. A later event
            // replaces both the flag and the sequence.
            if (isLastLoad) {
                loadingSequence.Kill();
                loadingSequence = engine::Sequence();
                hasSequence = false;
            }
        });
}

void LoadingView::OnClose(CoreEvent&) {
    // The image is hidden here just when hasSequence is set, so a close after a finished last step
    // leaves it alone.
    if (hasSequence) {
        loadingSequence.Kill();
        LoadingViewComponents* parts = loadComponents.Get();
        if (parts != nullptr && parts->mainImg.Get() != nullptr) {
            parts->mainImg->GetNode().SetActive(false);
        }
    }
    // The next opening must not take over the last-step mark of this one.
    isLastLoad = false;
}

} // namespace bb
