/*
 * Keeps a coin label in step with the player's stored total and animates gains. Init subscribes to
 * the two coin events and shows the total at once; Release has to be called to end those
 * subscriptions. On a gain the coins are placed around the start point, given paused tweens and
 * then released together, and the first one's landing hides them and refreshes the label.
 */
#include "Core/View/UI/UIBase/Common/CoinItem.h"

#include "Core/Logic/GameDataController/UserDataController.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/Tools/Utils.h"
#include "Engine/Assets/TemplateFields.h"
#include "Engine/Core/Node.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Label.h"

namespace bb {

void CoinItem::Init() {
    EventMgr::Instance().Register<&CoinItem::GetCoin>(EEventType::OnCoinAdd, this);
    EventMgr::Instance().Register<&CoinItem::DecreaseCoin>(EEventType::OnCoinDecrease, this);
    ShowCoins();
}

void CoinItem::Release() {
    EventMgr::Instance().Unregister<&CoinItem::GetCoin>(EEventType::OnCoinAdd, this);
    EventMgr::Instance().Unregister<&CoinItem::DecreaseCoin>(EEventType::OnCoinDecrease, this);
}

// Reads the stored total instead of adding up event amounts, so repeated calls cannot make the
// label drift.
void CoinItem::ShowCoins() {
    if (engine::Label* label = coinText.Get()) {
        label->SetText(std::to_string(UserDataController::GetPlayerCoin()));
    }
}

void CoinItem::GetCoin(CoreEvent&) {
    Utils::SetCanvasGroup(coinGroup.Get(), true);
    engine::Node* start = coninStartPoint.Get();
    engine::Node* end = coinEndPoint.Get();
    if (start == nullptr || end == nullptr) {
        return;
    }
    const glm::vec3 from = start->Position();
    const glm::vec3 to = end->Position();
    for (std::size_t i = 0; i < coinTransforms.size(); ++i) {
        engine::Node* coin = coinTransforms[i].Get();
        if (coin == nullptr) {
            continue;
        }
        // Separate x and y offsets, bounded by kScatter, spread the coins around the start marker;
        // z stays the marker's own.
        const auto r1 = static_cast<float>(Utils::RandomDouble(-kScatter, kScatter));
        const auto r2 = static_cast<float>(Utils::RandomDouble(-kScatter, kScatter));
        coin->SetPosition(from + glm::vec3(r1, r2, 0.0f));
        // A coin still flying from an earlier gain starts over from here.
        engine::Tween tween = engine::Tween::Move(*coin, to, kFlySeconds).Pause();
        // One landing callback is enough because all flights last kFlySeconds and start together
        // below. It holds a Ref instead of a plain pointer, since the counter may be gone by the
        // time it fires.
        if (i == 0) {
            tween.OnComplete([self = engine::Ref<CoinItem>(this)] {
                if (CoinItem* item = self.Get()) {
                    Utils::SetCanvasGroup(item->coinGroup.Get(), false);
                    item->ShowCoins();
                }
            });
        }
        if (i < coinFltTweeners.size()) {
            // The tween of the previous gain is killed before its slot is reused, so two flights
            // do not pull at the same coin.
            coinFltTweeners[i].Kill();
            coinFltTweeners[i] = tween;
        } else {
            coinFltTweeners.push_back(tween);
        }
    }
    // Started in a second pass, once the coins are in place, so that they set off together.
    for (engine::Tween& tween : coinFltTweeners) {
        tween.Play();
    }
}

void CoinItem::DecreaseCoin(CoreEvent&) {
    ShowCoins();
}

// Stops the flights only; the event subscriptions are left to Release.
void CoinItem::OnDestroy() {
    for (engine::Tween& tween : coinFltTweeners) {
        tween.Kill();
    }
}

void CoinItem::Read(const engine::TemplateFields& fields) {
    coinText = fields.ComponentRef<engine::Label>("coinText");
    coinGroup = fields.ComponentRef<engine::CanvasGroup>("coinGroup");
    // Emptied first, so reading the fields again replaces the coins instead of appending to them.
    coinTransforms.clear();
    for (engine::Node* coin : fields.NodeRefs("coinTransforms")) {
        coinTransforms.emplace_back(coin);
    }
    coninStartPoint = fields.NodeRef("coninStartPoint");
    coinEndPoint = fields.NodeRef("coinEndPoint");
}

} // namespace bb
