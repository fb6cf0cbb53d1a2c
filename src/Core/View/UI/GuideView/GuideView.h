#pragma once

#include "Core/View/UI/GuideView/GuideViewComponents.h"
#include "Core/View/UI/UIBase/Base/ViewBase.h"
#include "Engine/Anim/Tween.h"
#include "Engine/Core/Ref.h"

namespace bb {

// The tutorial overlay: a darkened screen with a shrinking hole over the
// target whose click passes through to the screen's own action (UIClick), or
// a finger sliding over the board (UISlide).
class GuideView : public ViewBase {
public:
    static constexpr float kFingerSeconds = 1.2f;

    void OnInstall() override;
    void OnUnInstall() override;
    void BindComponents() override;
    void UnbindComponents() override;
    void OnOpen(CoreEvent& coreEvent) override;
    void OnClose(CoreEvent& coreEvent) override;
    void OnRelease() override {}
    void OnReciveEvent(CoreEvent&) override {}

    void DoFingerSlide();
    void OnClickCloseBtn();

    GuideViewComponents* LoadComponents() const { return loadComponents.Get(); }
    const engine::Tween& FingerTween() const { return fingerTween; }

private:
    engine::Ref<GuideViewComponents> loadComponents;
    // Endless: killed when the view closes.
    engine::Tween fingerTween;
};

} // namespace bb
