#pragma once

#include "Core/View/UI/LoadingView/LoadingViewComponents.h"
#include "Core/View/UI/UIBase/Base/ViewBase.h"
#include "Engine/Anim/Sequence.h"
#include "Engine/Core/Ref.h"

#include <cstdint>

namespace bb {

// A loading screen: a progress bar and its percentage, moved to each target
// of ChangeProValue (int1 percent, float1 seconds, bool1 last step). The
// same id is the battle display's ShowDefBtnTips; while this view is closed
// such events are dropped.
class LoadingView : public ViewBase {
public:
    void OnInstall() override;
    void OnUnInstall() override;
    void BindComponents() override;
    void UnbindComponents() override;
    void OnOpen(CoreEvent& coreEvent) override;
    void OnClose(CoreEvent& coreEvent) override;
    void OnRelease() override {}
    void OnReciveEvent(CoreEvent& coreEvent) override;

    void Loading(int32_t target, float duration);

    LoadingViewComponents* LoadComponents() const { return loadComponents.Get(); }
    const engine::Sequence& LoadingSequence() const { return loadingSequence; }
    bool IsLastLoad() const { return isLastLoad; }

private:
    engine::Ref<LoadingViewComponents> loadComponents;
    engine::Sequence loadingSequence;
    bool hasSequence = false;
    bool isLastLoad = false;
};

} // namespace bb
