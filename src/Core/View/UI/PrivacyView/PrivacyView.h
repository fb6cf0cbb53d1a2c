#pragma once

#include "Core/View/UI/PrivacyView/PrivacyViewComponents.h"
#include "Core/View/UI/UIBase/Base/ViewBase.h"
#include "Engine/Core/Ref.h"

#include <string>
#include <string_view>

namespace bb {

// The consent screen of a first start: OK records the consent (the start-up
// chain waits for it); the two links open the terms and the privacy page on
// the game's web host in the system browser.
class PrivacyView : public ViewBase {
public:
    // The web host of the two pages: a build setting, used only when it is a
    // valid host name (else the links are refused).
    static std::string_view WebHost();

    PrivacyView();

    void OnInstall() override;
    void OnUnInstall() override;
    void BindComponents() override;
    void UnbindComponents() override;
    void OnRelease() override {}
    void OnReciveEvent(CoreEvent&) override {}

    void OnCliciOkBtn();
    void OnClickServiceLink();
    void OnClickPrivacyLink();

    // "https://<host>/<page>", or empty when the host is not a valid host name.
    static std::string PageUrl(std::string_view host, std::string_view page);

    PrivacyViewComponents* LoadComponents() const { return loadComponents.Get(); }

    std::string Url_Privacy;
    std::string Url_Service;

private:
    engine::Ref<PrivacyViewComponents> loadComponents;
};

} // namespace bb
