/*
 * Shows the consent screen and reacts to its three buttons. Open and close events drive the
 * inherited Create and Close from install until uninstall, while the click listeners exist just
 * between BindComponents and UnbindComponents. Both page addresses are built once, in the
 * constructor, and the link handlers pass them on unchanged.
 */
#include "Core/View/UI/PrivacyView/PrivacyView.h"

#include "Core/Logic/GameDataController/SetupDataController.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/View/UI/PrivacyView/PrivacyViewComponents.h"
#include "Core/View/UI/UIBase/Common/ClickListener.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/UrlOpener.h"

#ifndef BB_WEB_HOST
// A definition from the build takes precedence over this default.
#define BB_WEB_HOST "www.blockblade.example"
#endif

namespace bb {

std::string_view PrivacyView::WebHost() {
    return BB_WEB_HOST;
}

// The host is checked before anything is joined, so a malformed one yields an empty string and not
// a broken address. The page name is appended unchecked; the constructor passes fixed names.
std::string PrivacyView::PageUrl(std::string_view host, std::string_view page) {
    if (!engine::UrlOpener::IsValidHostName(host)) {
        return std::string();
    }
    return "https://" + std::string(host) + "/" + std::string(page);
}

PrivacyView::PrivacyView()
    : Url_Privacy(PageUrl(WebHost(), "privacy.html")), Url_Service(PageUrl(WebHost(), "service.html")) {}

void PrivacyView::OnInstall() {
    EventMgr::Instance().Register<&ViewBase::Create>(EEventType::OpenPrevacyView, this);
    EventMgr::Instance().Register<&ViewBase::Close>(EEventType::ClosePrevacyView, this);
}

// Must mirror OnInstall pair by pair, since both registrations carry this object's pointer.
void PrivacyView::OnUnInstall() {
    EventMgr::Instance().Unregister<&ViewBase::Create>(EEventType::OpenPrevacyView, this);
    EventMgr::Instance().Unregister<&ViewBase::Close>(EEventType::ClosePrevacyView, this);
}

void PrivacyView::BindComponents() {
    // The cast gives null when the template carries another components type; the view then binds
    // no buttons.
    loadComponents = engine::Ref<PrivacyViewComponents>(dynamic_cast<PrivacyViewComponents*>(viewComponents.Get()));
    PrivacyViewComponents* parts = loadComponents.Get();
    if (parts == nullptr) {
        return;
    }
    if (ClickListener* ok = ClickListener::Get(parts->okBtn.Get(), true, true, 0.1f)) {
        ok->AddClickListener([this] { OnCliciOkBtn(); });
    }
    if (ClickListener* service = ClickListener::Get(parts->serviceLink.Get(), false, true, 0.1f)) {
        service->AddClickListener([this] { OnClickServiceLink(); });
    }
    if (ClickListener* privacy = ClickListener::Get(parts->prevacyLink.Get(), false, true, 0.1f)) {
        privacy->AddClickListener([this] { OnClickPrivacyLink(); });
    }
}

void PrivacyView::UnbindComponents() {
    // Listeners are removed while the parts can still be reached, before the reference is cleared.
    if (PrivacyViewComponents* parts = loadComponents.Get()) {
        ClickListener::RemoveListener(parts->okBtn.Get());
        ClickListener::RemoveListener(parts->serviceLink.Get());
        ClickListener::RemoveListener(parts->prevacyLink.Get());
    }
    loadComponents = nullptr;
}

void PrivacyView::OnCliciOkBtn() {
    // The consent is stored before the close event goes out, so handlers of that event already
    // find it set.
    SetupDataController::SetAcceptPrivacy(1);
    EventMgr::Instance().Dispatch(EEventType::ClosePrevacyView);
}

void PrivacyView::OnClickServiceLink() {
    engine::UrlOpener::Open(Url_Service);
}

void PrivacyView::OnClickPrivacyLink() {
    engine::UrlOpener::Open(Url_Privacy);
}

} // namespace bb
