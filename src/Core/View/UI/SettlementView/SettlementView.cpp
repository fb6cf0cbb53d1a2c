/*
 * Presents the result of a battle, pays out its coins and leads on to the next battle or back to
 * the main screen. OnOpen picks the win or lose side from the event, credits the kill coins at
 * once and asks for a guide on the return button. Each button handler first passes TakeAction,
 * whose acted flag OnOpen resets, so one showing leads to one action. The later AddCoin calls pass
 * 0 because the amount has been credited by then.
 */
#include "Core/View/UI/SettlementView/SettlementView.h"

#include "Core/GameFlow/GameFlow/GameBattle/GameBattleMgr.h"
#include "Core/Logic/Battle/KillCoin/KillCoinManager.h"
#include "Core/Logic/BattleScene.h"
#include "Core/Logic/GameDataController/UserDataController.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/Log/Logger.h"
#include "Core/Share/Tools/Utils.h"
#include "Core/View/Audio/AudioMgr.h"
#include "Core/View/Guide/GuideViewData.h"
#include "Core/View/UI/SettlementView/SettlementViewComponents.h"
#include "Core/View/UI/UIBase/Common/ClickListener.h"
#include "Core/View/UI/UIBase/Common/CoinItem.h"
#include "Engine/Anim/Animator.h"
#include "Engine/Core/Node.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/RectTransform.h"

namespace bb {

namespace {

constexpr const char* kWinSound = "game_win";
constexpr const char* kLoseSound = "game_lose";

} // namespace

// The name is hashed on the first call and the result is kept for later ones.
int SettlementView::IsLoop() {
    static const int hash = engine::Animator::StringToHash("IsLoop");
    return hash;
}

void SettlementView::OnInstall() {
    EventMgr::Instance().Register<&ViewBase::Create>(EEventType::OpenSettlementView, this);
    EventMgr::Instance().Register<&ViewBase::Close>(EEventType::CloseSettlementView, this);
}

void SettlementView::OnUnInstall() {
    EventMgr::Instance().Unregister<&ViewBase::Create>(EEventType::OpenSettlementView, this);
    EventMgr::Instance().Unregister<&ViewBase::Close>(EEventType::CloseSettlementView, this);
}

void SettlementView::BindComponents() {
    loadComponents =
        engine::Ref<SettlementViewComponents>(dynamic_cast<SettlementViewComponents*>(viewComponents.Get()));
    SettlementViewComponents* parts = loadComponents.Get();
    if (parts == nullptr) {
        return;
    }
    if (ClickListener* retry = ClickListener::Get(parts->RetryBtn.Get(), true, true, 0.1f)) {
        retry->AddClickListener([this] { OnClickRetry(); });
    }
    if (ClickListener* back = ClickListener::Get(parts->ReturnBtn.Get(), true, true, 0.1f)) {
        back->AddClickListener([this] { OnClickBack(); });
    }
    if (ClickListener* next = ClickListener::Get(parts->NextBtn.Get(), true, true, 0.1f)) {
        next->AddClickListener([this] { OnClickNext(); });
    }
    // Init here is paired with Release in UnbindComponents; keep the two together.
    if (CoinItem* coins = parts->coinItem.Get()) {
        coins->Init();
    }
}

void SettlementView::UnbindComponents() {
    if (SettlementViewComponents* parts = loadComponents.Get()) {
        if (CoinItem* coins = parts->coinItem.Get()) {
            coins->Release();
        }
        ClickListener::RemoveListener(parts->RetryBtn.Get());
        ClickListener::RemoveListener(parts->ReturnBtn.Get());
        ClickListener::RemoveListener(parts->NextBtn.Get());
    }
    loadComponents = nullptr;
}

void SettlementView::OnOpen(CoreEvent& coreEvent) {
    // Reset before the early return below, so each opening starts with its one action unused.
    acted = false;
    SettlementViewComponents* parts = loadComponents.Get();
    if (parts == nullptr) {
        // The battle's coins are the player's whatever the template holds.
        getCoin = KillCoins();
        UserDataController::AddCoinOnly(getCoin);
        Logger::LogError("settlement: the view's template has no SettlementViewComponents; " + std::to_string(getCoin) +
                         " kill coins are credited without the screen");
        return;
    }
    // The sender of the open event puts the outcome in bool1: true for a win.
    const bool won = coreEvent.bool1;
    if (won) {
        // Just the matching panel is switched on; the other is not hidden here, which relies on
        // OnClose having switched both off after the previous showing.
        Utils::SetActive(parts->winPanel.Get(), true);
        if (engine::Animator* animator = parts->winAnimator.Get()) {
            animator->SetTrigger(IsLoop());
        }
        AudioMgr::Instance().PlaySound(kWinSound, false, 1.0f, 1.0f);
    } else {
        Utils::SetActive(parts->losePanel.Get(), true);
        if (engine::Animator* animator = parts->loseAnimator.Get()) {
            animator->SetTrigger(IsLoop());
        }
        AudioMgr::Instance().PlaySound(kLoseSound, false, 1.0f, 1.0f);
    }
    RefreshBtnShow(won);
    getCoin = KillCoins();
    if (engine::Label* label = parts->getCoinText.Get()) {
        label->SetText("+ " + std::to_string(getCoin));
    }
    // Credited on opening and not on a click, so the coins count whichever button follows. With 12
    // kill coins the label reads "+ 12", 12 is added here, and the button's AddCoin adds 0.
    UserDataController::AddCoinOnly(getCoin);

    GuideViewData guide;
    guide.guideId = 1;
    if (engine::Node* back = parts->ReturnBtn.Get()) {
        guide.targetRect = back->GetComponent<engine::RectTransform>();
    }
    // The guide's click runs the same handler as the return button, so if one tap reaches both,
    // TakeAction lets just the first through.
    guide.onclick = [this] { OnClickBack(); };
    guide.guideStyle = GuideStyle::UIClick;
    EventMgr::Instance().Dispatch(EEventType::TriggerGuide, Boxed(guide));
}

// Gives 0 when there is no battle scene or it has no kill coin manager, so OnOpen needs no check
// of its own.
int32_t SettlementView::KillCoins() {
    const BattleScene* scene = BattleScene::Instance();
    return scene != nullptr && scene->killCoinManager ? scene->killCoinManager->curAddCoin : 0;
}

// Next and retry exclude each other: a win offers next, a loss retry. The return button is left as
// it is in both cases.
void SettlementView::RefreshBtnShow(bool won) {
    if (SettlementViewComponents* parts = loadComponents.Get()) {
        Utils::SetActive(parts->NextBtn.Get(), won);
        Utils::SetActive(parts->RetryBtn.Get(), !won);
    }
}

// Claims the single action of this showing. The first call while the view is on show returns true
// and sets acted; a second tap, or a tap on another button, gets false. A call while the view is
// not on show is refused without using up the action.
bool SettlementView::TakeAction() {
    if (acted || !isOnShow) {
        return false;
    }
    acted = true;
    return true;
}

void SettlementView::OnClickNext() {
    if (TakeAction()) {
        RestartBattle();
    }
}

void SettlementView::OnClickRetry() {
    if (TakeAction()) {
        RestartBattle();
    }
}

// The coins fly first; the next battle (the saved level: after a win the
// next one) starts when they have landed.
void SettlementView::RestartBattle() {
    // The callback captures nothing from the view, so it does not depend on this object when it
    // runs later. The screen is told to close after the restart, and so stays up until then.
    UserDataController::AddCoin(0, [] {
        GameBattleMgr::Instance().Restart();
        EventMgr::Instance().Dispatch(EEventType::CloseSettlementView);
    });
}

// Unlike a restart, this does not wait for the coins: the battle is left first, then this screen
// closes and the main screen is opened with the stored board data. AddCoin comes last, once the
// main screen has been asked to open.
void SettlementView::OnClickBack() {
    if (!TakeAction()) {
        return;
    }
    GameBattleMgr::Instance().Exit();
    EventMgr::Instance().Dispatch(EEventType::CloseSettlementView);
    EventMgr::Instance().Dispatch(EEventType::OpenMainUI, Boxed(UserDataController::GetBoardData()));
    UserDataController::AddCoin(0);
}

// The outcome is not kept in a member, so both panels are hidden and both sounds stopped whichever
// was used. The next OnOpen needs the panels in this state.
void SettlementView::OnClose(CoreEvent&) {
    if (SettlementViewComponents* parts = loadComponents.Get()) {
        Utils::SetActive(parts->winPanel.Get(), false);
        Utils::SetActive(parts->losePanel.Get(), false);
    }
    AudioMgr::Instance().StopSound(kLoseSound);
    AudioMgr::Instance().StopSound(kWinSound);
}

} // namespace bb
