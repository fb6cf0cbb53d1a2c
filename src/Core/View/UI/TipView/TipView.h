#pragma once

#include "Core/View/UI/TipView/TipViewComponents.h"
#include "Core/View/UI/UIBase/Base/ViewBase.h"
#include "Engine/Anim/Sequence.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Image;
}

namespace bb {

// A floating tip: the text of its open event moves from the start mark to the
// end mark in 1 s while it fades out over 3 s, then the tip closes itself.
class TipView : public ViewBase {
public:
    static constexpr float kMoveSeconds = 1.0f;
    static constexpr float kFadeSeconds = 3.0f;

    void OnInstall() override;
    void OnUnInstall() override;
    void BindComponents() override;
    void UnbindComponents() override;
    void OnOpen(CoreEvent& coreEvent) override;
    void OnClose(CoreEvent& coreEvent) override;
    void OnRelease() override {}
    void OnReciveEvent(CoreEvent&) override {}

    void AnimChange();

    TipViewComponents* TipViewComponentsOf() const { return tipViewComponents.Get(); }
    const engine::Sequence& FadeSequence() const { return fadeSequence; }

private:
    engine::Ref<TipViewComponents> tipViewComponents;
    engine::Ref<engine::Image> tipImg;
    engine::Sequence fadeSequence;
    engine::Tween moveTween;
    int closeListener = 0;
};

} // namespace bb
