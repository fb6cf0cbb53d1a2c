/*
 * Shows one sword's data in a pop-up that is opened and closed through bus events. Binding takes
 * the typed parts holder from the copy and attaches the tap listeners; each opening then looks up
 * the sword row by the event's int1 and fills the parts again. Taps do not hide anything
 * themselves but dispatch the close event, which comes back through ViewBase::Close.
 */
#include "Core/View/UI/SwordView/SwordView.h"

#include "Core/Model/ConfigScripts/SwordGrowth.h"
#include "Core/Model/TableMgr/TableMgr.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/Tools/Utils.h"
#include "Core/View/UI/SwordView/SwordViewComponents.h"
#include "Core/View/UI/UIBase/Common/ClickListener.h"
#include "Engine/Core/Node.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"

namespace bb {
namespace {

// A label that did not resolve is skipped, so the other parts still get their text.
void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (engine::Label* l = label.Get()) {
        l->SetText(text);
    }
}

} // namespace

void SwordView::OnInstall() {
    EventMgr::Instance().Register<&ViewBase::Create>(EEventType::OpenSwordView, this);
    EventMgr::Instance().Register<&ViewBase::Close>(EEventType::CloseSwordView, this);
}

void SwordView::OnUnInstall() {
    EventMgr::Instance().Unregister<&ViewBase::Create>(EEventType::OpenSwordView, this);
    EventMgr::Instance().Unregister<&ViewBase::Close>(EEventType::CloseSwordView, this);
}

void SwordView::BindComponents() {
    // The cast gives null when the copy's holder is of another type; binding, unbinding and OnOpen
    // then do nothing.
    loadComponents = engine::Ref<SwordViewComponents>(dynamic_cast<SwordViewComponents*>(viewComponents.Get()));
    SwordViewComponents* parts = loadComponents.Get();
    if (parts == nullptr) {
        return;
    }
    if (ClickListener* bg = ClickListener::Get(parts->bg.Get(), false, true, 0.1f)) {
        bg->AddClickListener([this] { OnClickCloseBtn(); });
    }
    if (ClickListener* close = ClickListener::Get(parts->closeBtn.Get(), true, true, 0.1f)) {
        close->AddClickListener([this] { OnClickCloseBtn(); });
    }
}

void SwordView::UnbindComponents() {
    if (SwordViewComponents* parts = loadComponents.Get()) {
        // The listeners capture this view, while the copy goes back to a pool and can be handed
        // out again, so they have to come off first.
        ClickListener::RemoveListener(parts->bg.Get());
        ClickListener::RemoveListener(parts->closeBtn.Get());
    }
    loadComponents = nullptr;
}

// A board without a sword row shows empty texts and no skill line.
void SwordView::OnOpen(CoreEvent& coreEvent) {
    SwordViewComponents* parts = loadComponents.Get();
    if (parts == nullptr) {
        return;
    }
    const SwordGrowth* row = TableMgr::Instance().GetSwordGrowth(coreEvent.int1);
    SetText(parts->swordNameText, row != nullptr ? row->SwordName : std::string());
    // A BaseAttack of 12 shows as "Atk +12".
    SetText(parts->content, row != nullptr ? "Atk +" + std::to_string(row->BaseAttack) : std::string());
    if (engine::Image* image = parts->swordImage.Get()) {
        image->SetSprite(row != nullptr ? row->SwordIconRes : std::string());
    }
    if (row == nullptr) {
        SetText(parts->skillContent, std::string());
    }
    // A row with SkillId 0 takes this exit too: its name, attack and picture are already set, and
    // only the skill group is switched off.
    if (row == nullptr || row->SkillId <= 0) {
        Utils::SetCanvasGroup(parts->skillGroup.Get(), false);
        return;
    }
    // A copy shown again may still have its group switched off by a sword without a skill, so it
    // is switched on explicitly.
    Utils::SetCanvasGroup(parts->skillGroup.Get(), true);
    if (engine::Image* icon = parts->skillIcon.Get()) {
        icon->SetSprite(row->SkillIconRes);
    }
    SetText(parts->skillContent, "Deals " + std::to_string(row->SkillAttack) + " points of AOE damage");
}

void SwordView::OnClickCloseBtn() {
    EventMgr::Instance().Dispatch(EEventType::CloseSwordView);
}

} // namespace bb
