/*
 * Connects the battle screen to the event bus in both directions. Button listeners send input
 * events out, while incoming events switch parts of the template on or off, through OnReciveEvent
 * or, for the charge progress and the red overlay, through handlers of their own. BindComponents
 * has to fill loadComponents first; while it is empty, the handlers leave the screen alone.
 * OpenBattleBtn and CloseBattleBtn swap the action buttons with the joystick, and the attack
 * button's active state doubles as the record of the current mode.
 */
#include "Core/View/UI/BattleView/BattleView.h"

#include "Core/GameFlow/GameFlow/GameBattle/GameBattleMgr.h"
#include "Core/Logic/Battle/KillCoin/KillCoinManager.h"
#include "Core/Logic/BattleScene.h"
#include "Core/Logic/GameDataController/UserDataController.h"
#include "Core/Model/UnitData/UnitData.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/Tools/Utils.h"
#include "Core/View/Battle/Move/MoveComponet.h"
#include "Core/View/UI/BattleView/BattleUISlider.h"
#include "Core/View/UI/BattleView/BattleViewComponents.h"
#include "Core/View/UI/BattleView/MoveButtonManger.h"
#include "Core/View/UI/UIBase/Common/ClickListener.h"
#include "Engine/Core/Node.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"

#include <memory>

namespace bb {
namespace {

// The events passed on to OnReciveEvent while shown, in registration order.
constexpr EEventType kShownEvents[] = {
    EEventType::OpenBattleBtn,  EEventType::CloseBattleBtn,         EEventType::ShowDefBtnTips,
    EEventType::HideDefBtnTips, EEventType::ShowAtkBtnTips,         EEventType::HideAtkBtnTips,
    EEventType::UnitFreeze,     EEventType::UnUnitFreeze,           EEventType::CloseJoystickPrompt,
    EEventType::InitUISlider,   EEventType::OpenPlayerAttackCharge, EEventType::ClosePlayerAttackCharge};

} // namespace

// Each registration here needs its twin in OnUnInstall, with the same handler, type and object.
// Both loops walk kShownEvents, so an event added to that table is covered on both sides but still
// needs its own case in OnReciveEvent.
void BattleView::OnInstall() {
    EventMgr& bus = EventMgr::Instance();
    bus.Register<&ViewBase::Create>(EEventType::OpenBattleView, this);
    bus.Register<&ViewBase::Close>(EEventType::CloseBattleView, this);
    for (EEventType type : kShownEvents) {
        bus.Register<&ViewBase::OnEvent>(type, this);
    }
    // These two are bound to their own methods instead of OnEvent, so OnReciveEvent has no case
    // for them.
    bus.Register<&BattleView::SetPlayerAttackChargeProgress>(EEventType::SetPlayerAttackChargeProgress, this);
    bus.Register<&BattleView::SetBloodyImgAlpha>(EEventType::SetBloodyImgAlpha, this);
}

void BattleView::OnUnInstall() {
    EventMgr& bus = EventMgr::Instance();
    bus.Unregister<&ViewBase::Create>(EEventType::OpenBattleView, this);
    bus.Unregister<&ViewBase::Close>(EEventType::CloseBattleView, this);
    for (EEventType type : kShownEvents) {
        bus.Unregister<&ViewBase::OnEvent>(type, this);
    }
    bus.Unregister<&BattleView::SetPlayerAttackChargeProgress>(EEventType::SetPlayerAttackChargeProgress, this);
    bus.Unregister<&BattleView::SetBloodyImgAlpha>(EEventType::SetBloodyImgAlpha, this);
}

void BattleView::BindComponents() {
    // The cast gives null when viewComponents is empty or of another type. No listener is attached
    // then, and later uses of loadComponents stop at their null checks.
    loadComponents = engine::Ref<BattleViewComponents>(dynamic_cast<BattleViewComponents*>(viewComponents.Get()));
    BattleViewComponents* parts = loadComponents.Get();
    if (parts == nullptr) {
        return;
    }
    // The listeners capture this, so UnbindComponents has to remove them before the view goes
    // away.
    if (ClickListener* atk = ClickListener::Get(parts->atkBtn.Get(), true, true, 0.1f)) {
        atk->AddClickListener([this] { OnClickAtkBtn(); });
    }
    // Defence acts on both press and lift, so it takes a down and an up listener where the other
    // two buttons take a click.
    if (ClickListener* def = ClickListener::Get(parts->defBtn.Get(), true, true, 0.1f)) {
        def->AddPointerDownListener([this] { OnPointerDownDefBtn(); });
        def->AddPointerUpListener([this] { OnPointerUpDefBtn(); });
    }
    if (ClickListener* back = ClickListener::Get(parts->backBtn.Get(), true, true, 0.1f)) {
        back->AddClickListener([this] { OnClickBackBtn(); });
    }
}

void BattleView::UnbindComponents() {
    if (BattleViewComponents* parts = loadComponents.Get()) {
        ClickListener::RemoveListener(parts->atkBtn.Get());
        ClickListener::RemoveListener(parts->defBtn.Get());
        ClickListener::RemoveListener(parts->backBtn.Get());
    }
    // Cleared last, because the buttons above are reached through it; from here on the part
    // methods do nothing.
    loadComponents = nullptr;
}

void BattleView::OnOpen(CoreEvent& coreEvent) {
    BattleViewComponents* parts = loadComponents.Get();
    if (parts != nullptr && parts->LevelTips.Get() != nullptr) {
        // The level arrives in int1, so 7 is shown as "Lv 7".
        parts->LevelTips->SetText("Lv " + std::to_string(coreEvent.int1));
    }
}

void BattleView::OnClose(CoreEvent&) {
    HideDefBtnTips();
    HideAtkBtnTips();
    HidePointTips();
    // This also hides the joystick prompt, removes the move area's listener and clears its pressed
    // flag, so none of that is repeated here.
    OpenBattleBtn();
    BattleViewComponents* parts = loadComponents.Get();
    if (parts != nullptr && parts->battleUISlider.Get() != nullptr) {
        // Releasing drops the bars' own handlers, so bar events no longer reach them until the
        // next InitUISlider binds a unit.
        parts->battleUISlider->Release();
    }
}

void BattleView::OnReciveEvent(CoreEvent& coreEvent) {
    switch (coreEvent.type) {
    case EEventType::UnitFreeze:
        // The event's unit is not looked at: any UnitFreeze that arrives shows the prompt.
        ShowPointTips();
        break;
    case EEventType::UnUnitFreeze:
        HidePointTips();
        break;
    case EEventType::ShowDefBtnTips:
        ShowDefBtnTips();
        break;
    case EEventType::HideDefBtnTips:
        HideDefBtnTips();
        break;
    case EEventType::OpenBattleBtn:
        OpenBattleBtn();
        break;
    case EEventType::CloseBattleBtn:
        CloseBattleBtn();
        break;
    case EEventType::InitUISlider:
        InitBattleSlider(coreEvent);
        break;
    case EEventType::CloseJoystickPrompt:
        HideJoystickPrompt();
        break;
    case EEventType::OpenPlayerAttackCharge:
        OpenPlayerAttackCharge();
        break;
    case EEventType::ClosePlayerAttackCharge:
        ClosePlayerAttackCharge();
        break;
    case EEventType::ShowAtkBtnTips:
        ShowAtkBtnTips();
        break;
    case EEventType::HideAtkBtnTips:
        HideAtkBtnTips();
        break;
    default:
        break;
    }
}

void BattleView::OnClickAtkBtn() {
    EventMgr::Instance().Dispatch(EEventType::InputAttack);
}

void BattleView::OnPointerDownDefBtn() {
    EventMgr::Instance().Dispatch(EEventType::PointerDownDefence);
}

void BattleView::OnPointerUpDefBtn() {
    EventMgr::Instance().Dispatch(EEventType::PointerUPDefence);
}

// The kill coins of an abandoned battle are credited before it is left.
void BattleView::OnClickBackBtn() {
    BattleScene* scene = BattleScene::Instance();
    // A missing scene or coin manager counts as 0 coins. The number is copied out before Exit, so
    // nothing after that call needs the scene.
    const int32_t coins = scene != nullptr && scene->killCoinManager ? scene->killCoinManager->curAddCoin : 0;
    UserDataController::AddCoin(coins);
    GameBattleMgr::Instance().Exit();
    EventMgr::Instance().Dispatch(EEventType::CloseBattleView);
    // The board data is fetched after AddCoin has run, not before the credit.
    EventMgr::Instance().Dispatch(EEventType::OpenMainUI, Boxed(UserDataController::GetBoardData()));
}

void BattleView::SetPlayerAttackChargeProgress(CoreEvent& coreEvent) {
    BattleViewComponents* parts = loadComponents.Get();
    if (parts != nullptr && parts->playerAttackChargeProgress.Get() != nullptr) {
        parts->playerAttackChargeProgress->SetFillAmount(coreEvent.float1);
    }
}

void BattleView::SetBloodyImgAlpha(CoreEvent& coreEvent) {
    BattleViewComponents* parts = loadComponents.Get();
    if (parts != nullptr && parts->bloodyImg.Get() != nullptr) {
        // The colour channels stay at 1, so only the alpha, taken from float1, varies.
        parts->bloodyImg->SetColor({1.0f, 1.0f, 1.0f, coreEvent.float1});
    }
}

// Runs in either mode, unlike CloseBattleBtn: OnClose calls it without checking the mode, so each
// step has to tolerate being repeated.
void BattleView::OpenBattleBtn() {
    BattleViewComponents* parts = loadComponents.Get();
    if (parts == nullptr) {
        return;
    }
    Utils::SetActive(parts->atkBtn.Get(), true);
    Utils::SetActive(parts->defBtn.Get(), true);
    MoveComponent* joystick = parts->joystickVisual.Get();
    Utils::SetActive(joystick != nullptr ? &joystick->GetNode() : nullptr, false);
    Utils::SetActive(parts->dragUI.Get(), false);
    Utils::SetActive(parts->moveBtn.Get(), false);
    if (joystick != nullptr) {
        joystick->Release();
    }
    // Hidden under a finger, the area got its own size back (ClickListener),
    // so the next phase does not take a pressed size for its own.
    ClickListener::RemoveListener(parts->moveBtn.Get());
    // A finger still down on the move area lifts with its listener gone, so
    // the flag is cleared here; else the next joystick phase would start on
    // a touch anywhere.
    if (MoveButtonManger* moveButton = MoveButtonManger::Instance()) {
        moveButton->OnButtonRelease();
    }
    HideJoystickPrompt();
}

void BattleView::CloseBattleBtn() {
    BattleViewComponents* parts = loadComponents.Get();
    // An active attack button means buttons mode. A second call while the joystick is up returns
    // here, so the joystick is not initialised again in mid-use and the move listeners are not
    // added twice.
    if (parts == nullptr || parts->atkBtn.Get() == nullptr || !parts->atkBtn->ActiveSelf()) {
        return;
    }
    Utils::SetActive(parts->atkBtn.Get(), false);
    Utils::SetActive(parts->defBtn.Get(), false);
    MoveComponent* joystick = parts->joystickVisual.Get();
    Utils::SetActive(joystick != nullptr ? &joystick->GetNode() : nullptr, true);
    Utils::SetActive(parts->dragUI.Get(), true);
    Utils::SetActive(parts->moveBtn.Get(), true);
    if (joystick != nullptr) {
        joystick->Init();
    }
    // These listeners belong to the joystick phase alone: OpenBattleBtn removes them, and
    // BindComponents does not attach any to moveBtn.
    if (ClickListener* move = ClickListener::Get(parts->moveBtn.Get(), true, true, 0.1f)) {
        move->AddPointerDownListener([this] { OnButtonPointerDown(); });
        move->AddPointerUpListener([this] { OnButtonPointerUp(); });
    }
    ShowJoystickPrompt();
}

void BattleView::OnButtonPointerDown() {
    // Without a MoveButtonManger instance the press is dropped.
    if (MoveButtonManger* moveButton = MoveButtonManger::Instance()) {
        moveButton->OnButtonClick();
    }
}

void BattleView::OnButtonPointerUp() {
    if (MoveButtonManger* moveButton = MoveButtonManger::Instance()) {
        moveButton->OnButtonRelease();
    }
}

void BattleView::InitBattleSlider(CoreEvent& coreEvent) {
    BattleViewComponents* parts = loadComponents.Get();
    // The unit's own record, shared, as the unit-creation event carries it.
    const auto* unit = coreEvent.object1.Get<std::shared_ptr<const UnitData>>();
    // Two null checks on the unit: one for the pointer that Get returns, one for the shared_ptr it
    // points to. If either is null, the bars keep their former binding.
    if (parts != nullptr && parts->battleUISlider.Get() != nullptr && unit != nullptr && *unit) {
        parts->battleUISlider->Init(**unit);
    }
}

namespace {

// Takes the part as a pointer to member, so the field is read only once parts is known to be
// non-null. Callers can thus pass loadComponents.Get() unchecked.
void ShowPart(BattleViewComponents* parts, engine::Ref<engine::Node> BattleViewComponents::*part, bool value) {
    if (parts != nullptr) {
        Utils::SetActive((parts->*part).Get(), value);
    }
}

} // namespace

void BattleView::ShowDefBtnTips() {
    ShowPart(loadComponents.Get(), &BattleViewComponents::defBtnTips, true);
}
void BattleView::HideDefBtnTips() {
    ShowPart(loadComponents.Get(), &BattleViewComponents::defBtnTips, false);
}
void BattleView::ShowAtkBtnTips() {
    ShowPart(loadComponents.Get(), &BattleViewComponents::atkBtnTips, true);
}
void BattleView::HideAtkBtnTips() {
    ShowPart(loadComponents.Get(), &BattleViewComponents::atkBtnTips, false);
}
void BattleView::ShowPointTips() {
    ShowPart(loadComponents.Get(), &BattleViewComponents::PointTips, true);
}
void BattleView::HidePointTips() {
    ShowPart(loadComponents.Get(), &BattleViewComponents::PointTips, false);
}
// The prompt appears on entering joystick mode and goes with CloseJoystickPrompt or the return to
// buttons mode, whichever comes first.
void BattleView::ShowJoystickPrompt() {
    ShowPart(loadComponents.Get(), &BattleViewComponents::JoystickPrompt, true);
}
void BattleView::HideJoystickPrompt() {
    ShowPart(loadComponents.Get(), &BattleViewComponents::JoystickPrompt, false);
}
void BattleView::OpenPlayerAttackCharge() {
    ShowPart(loadComponents.Get(), &BattleViewComponents::playerAttackCharge, true);
}
void BattleView::ClosePlayerAttackCharge() {
    ShowPart(loadComponents.Get(), &BattleViewComponents::playerAttackCharge, false);
}

} // namespace bb
