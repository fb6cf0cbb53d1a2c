#pragma once

#include "Core/View/UI/SwordView/SwordViewComponents.h"
#include "Core/View/UI/UIBase/Base/ViewBase.h"
#include "Engine/Core/Ref.h"

namespace bb {

// The new-sword pop-up of a completed board: the sword's name, attack and
// picture, and its skill line when the sword has a skill. A tap on the
// background or the close button closes it.
class SwordView : public ViewBase {
public:
    void OnInstall() override;
    void OnUnInstall() override;
    void BindComponents() override;
    void UnbindComponents() override;
    void OnOpen(CoreEvent& coreEvent) override;
    void OnRelease() override {}
    void OnReciveEvent(CoreEvent&) override {}

    void OnClickCloseBtn();

    SwordViewComponents* LoadComponents() const { return loadComponents.Get(); }

private:
    engine::Ref<SwordViewComponents> loadComponents;
};

} // namespace bb
