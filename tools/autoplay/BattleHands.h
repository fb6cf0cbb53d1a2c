#pragma once

#include "autoplay/Finger.h"
#include "support/BattleBot.h"

#include <cstdint>
#include <glm/glm.hpp>

namespace bb {
class BattleViewComponents;
}

namespace bb::autoplay {

// The battle bot's decisions played with one finger on the battle display's
// widgets: a press and a release on the attack button (the click attacks),
// the defence button held down for as long as the bot defends, the
// joystick's move area pressed and the finger pushed toward the skill boss
// (let go within reach), and taps on open ground while the hero is frozen.
// Switching from one widget to another lifts the finger for a frame first.
class BattleHands {
public:
    // How far the finger pushes the joystick from where it went down.
    static constexpr float kStickPixels = 100.0f;

    explicit BattleHands(test::BattleBot& bot) : bot_(bot) {}

    void Frame(int64_t frame, const BattleViewComponents& display, Finger& finger);
    // Lifts whatever is held (the battle is over).
    void LetGo(Finger& finger);

private:
    enum class Hold { None, Attack, Defence, Stick, Tap };

    test::BattleBot& bot_;
    Hold hold_ = Hold::None;
    glm::vec2 stickAnchor_{0.0f};
};

} // namespace bb::autoplay
