/*
 * Animates one pooled coin pop-up with two independent tweens, a fade of icon and text and a rise
 * of movePoint. Init first undoes what the previous use left behind, then starts both; the end of
 * the rise calls the handler given to Init. StopAnim has to come before the copy is given back.
 */
#include "Core/View/Battle/KillCoin/KillCoinItem.h"

#include "Engine/Assets/TemplateFields.h"
#include "Engine/Core/Node.h"
#include "Engine/World/WorldLabel.h"
#include "Engine/World/WorldSprite.h"

namespace bb {

void KillCoinItem::Init(glm::vec3 pos, std::function<void()> onFinished, int num) {
    if (engine::WorldLabel* text = coinNumText.Get()) {
        text->SetText("+ " + std::to_string(num));
    }
    onAnimEnd = std::move(onFinished);
    // Must come before StartAnim, which takes the icon's alpha as the start of the fade. A
    // recycled pop-up was left at about 0.33 after a full rise (1 - 1 / 1.5) and would begin that
    // faint.
    SetAlpha(1.0f);
    if (engine::Node* point = movePoint.Get()) {
        // The last rise left this node at its top height; without the reset the next one would
        // have no way to go.
        point->SetLocalPosition(glm::vec3(0.0f));
    }
    GetNode().SetPosition(pos);
    GetNode().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    StartAnim();
}

void KillCoinItem::SetAlpha(float alpha) {
    if (engine::WorldSprite* icon = coinIcon.Get()) {
        // Only alpha is replaced, so the tint from the template is kept.
        glm::vec4 color = icon->Color();
        color.a = alpha;
        icon->SetColor(color);
    }
    if (engine::WorldLabel* text = coinNumText.Get()) {
        glm::vec4 color = text->Color();
        color.a = alpha;
        text->SetColor(color);
    }
}

void KillCoinItem::StartAnim() {
    const engine::WorldSprite* icon = coinIcon.Get();
    // Text and icon share one tween, which starts from the icon's alpha, or from opaque when there
    // is no icon.
    const float from = icon != nullptr ? icon->Color().a : 1.0f;
    // The callbacks run in later frames, so they hold a Ref and check it at each call instead of
    // relying on a plain pointer.
    engine::Ref<KillCoinItem> self(this);
    hideTweener = engine::Tween::Float(from, 0.0f, kFadeSeconds,
                                       [self](float alpha) {
                                           if (KillCoinItem* item = self.Get()) {
                                               item->SetAlpha(alpha);
                                           }
                                       })
                      .SetEase(engine::Ease::Linear)
                      .SetLink(&GetNode());
    if (engine::Node* point = movePoint.Get()) {
        // The target is a local height: the node goes from 0 to 2 above the pop-up's root, which
        // itself stays at the position given to Init. The handler hangs on this tween alone, not
        // on the fade.
        moveTweener = engine::Tween::LocalMoveY(*point, kRiseHeight, kRiseSeconds)
                          .SetEase(engine::Ease::Linear)
                          .OnComplete([self] {
                              KillCoinItem* item = self.Get();
                              if (item != nullptr && item->onAnimEnd) {
                                  // A copy: the handler may hand the pop-up
                                  // to its next user, which sets a new one.
                                  std::function<void()> done = item->onAnimEnd;
                                  done();
                              }
                          });
    }
}

void KillCoinItem::StopAnim() {
    // Killing the rise also keeps its completion from calling onAnimEnd for a pop-up that is
    // already being given back.
    hideTweener.Kill();
    moveTweener.Kill();
}

void KillCoinItem::Read(const engine::TemplateFields& fields) {
    coinNumText = fields.ComponentRef<engine::WorldLabel>("coinNumText");
    coinIcon = fields.ComponentRef<engine::WorldSprite>("coinIcon");
    movePoint = fields.NodeRef("movePoint");
}

engine::WorldLabel* KillCoinItem::CoinNumText() const {
    return coinNumText.Get();
}

engine::WorldSprite* KillCoinItem::CoinIcon() const {
    return coinIcon.Get();
}

engine::Node* KillCoinItem::MovePoint() const {
    return movePoint.Get();
}

} // namespace bb
