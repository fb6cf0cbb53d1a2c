/*
 * Turns the bot's decision into at most one finger action a frame. What the finger is down for is
 * kept in hold_ between frames, and the wishes are served in a fixed order: ground taps, defence,
 * steering, attack, and otherwise release.
 */
#include "autoplay/BattleHands.h"

#include "Core/View/UI/BattleView/BattleViewComponents.h"
#include "Engine/Core/Node.h"
#include "autoplay/Widgets.h"

namespace bb::autoplay {

void BattleHands::LetGo(Finger& finger) {
    if (hold_ != Hold::None || finger.Held()) {
        finger.Lift();
    }
    hold_ = Hold::None;
}

void BattleHands::Frame(int64_t frame, const BattleViewComponents& display, Finger& finger) {
    const test::BattleBot::Hands hands = bot_.Decide();
    // Press on the widget this frame, or lift first when the finger is on
    // another one.
    auto pressOn = [&](const engine::Node* widget, Hold hold) {
        if (hold_ != Hold::None) {
            LetGo(finger);
            return;
        }
        // Without a tap point nothing is pressed and hold_ stays None, so a later frame can try
        // again.
        if (const std::optional<glm::vec2> at = Widgets::TapPoint(widget)) {
            finger.Press(*at);
            hold_ = hold;
            stickAnchor_ = *at;
        }
    };
    // A tap already down stays in this branch even when none is due any more, so that it gets its
    // release.
    if (bot_.TapDue(frame) || hold_ == Hold::Tap) {
        if (hold_ != Hold::None) {
            LetGo(finger);
        } else if (const std::optional<glm::vec2> ground = Widgets::OpenGround()) {
            finger.Press(*ground);
            hold_ = Hold::Tap;
        }
        return;
    }
    if (hands.defend) {
        if (hold_ != Hold::Defence) {
            pressOn(display.defBtn.Get(), Hold::Defence);
        }
        return;
    }
    if (hands.steering && hands.stick != Vector2::zero()) {
        if (hold_ == Hold::Stick) {
            // Measured from the anchor, not the current position, so the push does not add up: a
            // unit direction (0.6, 0.8) is always (60, 80) pixels away.
            const Vector2 push = test::BattleBot::StickToward(hands.stick).normalized() * kStickPixels;
            finger.MoveTo(stickAnchor_ + glm::vec2(push.x, push.y));
        } else {
            pressOn(display.moveBtn.Get(), Hold::Stick);
        }
        return;
    }
    if (hands.attack && hold_ != Hold::Attack) {
        pressOn(display.atkBtn.Get(), Hold::Attack);
        return;
    }
    // The attack button's release is its click; anything else held is let go.
    LetGo(finger);
}

} // namespace bb::autoplay
