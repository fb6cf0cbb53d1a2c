#pragma once

#include "Core/Share/EventMgr/CoreEvent.h"
#include "Core/Share/Tools/Lifetime.h"
#include "Engine/Anim/Tween.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Ref.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Label.h"

#include <memory>
#include <vector>

namespace bb {

// The coin counter. A coin gain makes its coins fly from the start point to
// the end point (0.75 s) and shows the new total when they land; a payment
// shows the new total at once. Bound by its view: Init registers the two
// coin events, Release unregisters them.
//
// Template fields: "coinText" (a label), "coinGroup" (the flying coins'
// canvas group), "coinTransforms" (the coins, at least one),
// "coninStartPoint", "coinEndPoint" (marker nodes).
class CoinItem : public engine::Component {
public:
    static constexpr float kFlySeconds = 0.75f;
    static constexpr float kScatter = 2.0f;

    void Init();
    void Release();
    // OnCoinAdd: the coin fly.
    void GetCoin(CoreEvent& coreEvent);
    // OnCoinDecrease.
    void DecreaseCoin(CoreEvent& coreEvent);

    engine::Label* CoinText() const { return coinText.Get(); }
    engine::CanvasGroup* CoinGroup() const { return coinGroup.Get(); }
    const std::vector<engine::Tween>& CoinFltTweeners() const { return coinFltTweeners; }

    void OnDestroy() override;
    void Read(const engine::TemplateFields& fields) override;

    std::weak_ptr<const void> Lifetime() const { return life_.Watch(); }

private:
    void ShowCoins();

    engine::Ref<engine::Label> coinText;
    engine::Ref<engine::CanvasGroup> coinGroup;
    std::vector<engine::Ref<engine::Node>> coinTransforms;
    engine::Ref<engine::Node> coninStartPoint;
    engine::Ref<engine::Node> coinEndPoint;
    std::vector<engine::Tween> coinFltTweeners;
    ::bb::Lifetime life_;
};

} // namespace bb
