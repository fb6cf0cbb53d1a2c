/*
 * Shows the return guide once the coins suffice, and on a click closes it, leaves the battle and
 * switches screens.
 */
#include "Core/View/Guide/GuideGoMain.h"

#include "Core/GameFlow/GameFlow/GameBattle/GameBattleMgr.h"
#include "Core/Logic/GameDataController/UserDataController.h"
#include "Core/Share/EventMgr/EventMgr.h"

namespace bb {

void GuideGoMain::StartGuide(const GuideViewData& data) {
    BaseGuideBehavior::StartGuide(data);
    if (IsFinished(GuideType::GuideGoMain) || UserDataController::GetPlayerCoin() < kNeededCoins) {
        return;
    }
    // Recorded when shown, not when clicked, so a guide left unclicked still counts as finished.
    MarkFinished(GuideType::GuideGoMain);
    guideViewData.onclick = [weak = weak_from_this()] {
        if (auto self = weak.lock()) {
            // The cast holds because the weak pointer was taken from this very object;
            // weak_from_this only yields the base type.
            static_cast<GuideGoMain&>(*self).OnClick();
        }
    };
    OpenGuideView();
}

void GuideGoMain::EndGuide() {
    CloseGuideView();
}

void GuideGoMain::OnClick() {
    EndGuide();
    GameBattleMgr::Instance().Exit();
    EventMgr& bus = EventMgr::Instance();
    bus.Dispatch(EEventType::CloseSettlementView);
    bus.Dispatch(EEventType::OpenMainUI, Boxed(UserDataController::GetBoardData()));
    UserDataController::AddCoin(0);
}

} // namespace bb
