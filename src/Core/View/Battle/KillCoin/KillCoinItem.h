#pragma once

#include "Engine/Anim/Tween.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Ref.h"

#include <functional>
#include <glm/glm.hpp>

namespace engine {
class WorldLabel;
class WorldSprite;
} // namespace engine

namespace bb {

// The coin pop-up over a killed enemy: "+ n" rises 2 units in 1 s while coin
// and text fade out over 1.5 s; the end of the rise runs onAnimEnd, so the
// fade is never seen to its end.
//
// Template fields (paths within the pop-up): "coinNumText" (a world label),
// "coinIcon" (a world sprite), "movePoint" (the rising node).
class KillCoinItem : public engine::Component {
public:
    static constexpr float kRiseHeight = 2.0f;
    static constexpr float kRiseSeconds = 1.0f;
    static constexpr float kFadeSeconds = 1.5f;

    void Init(glm::vec3 pos, std::function<void()> onFinished, int num);
    void StartAnim();
    // Stops both tweens where they are, without completing them.
    void StopAnim();
    void Release() { StopAnim(); }

    void Read(const engine::TemplateFields& fields) override;

    engine::WorldLabel* CoinNumText() const;
    engine::WorldSprite* CoinIcon() const;
    engine::Node* MovePoint() const;

    engine::Ref<engine::WorldLabel> coinNumText;
    engine::Ref<engine::WorldSprite> coinIcon;
    engine::Ref<engine::Node> movePoint;
    engine::Tween moveTweener;
    engine::Tween hideTweener;
    std::function<void()> onAnimEnd;

private:
    void SetAlpha(float alpha);
};

} // namespace bb
