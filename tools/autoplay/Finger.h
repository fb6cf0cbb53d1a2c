#pragma once

#include <deque>
#include <glm/glm.hpp>

namespace bb::autoplay {

// The player's one finger on the screen (the primary pointer). Gestures
// (Tap, Drag, Wait) play one step a frame from the next Play on; Press,
// MoveTo and Lift act in the current frame. Everything goes through
// engine::Input, as a front end feeds a touch.
class Finger {
public:
    // Down in one frame, up at the same point in the next.
    void Tap(glm::vec2 at);
    // Down at `from`, `steps` moves to `to` (one a frame), up there.
    void Drag(glm::vec2 from, glm::vec2 to, int steps);
    // Frames in which the finger stays as it is.
    void Wait(int frames);
    // A gesture is still under way.
    bool Busy() const { return !steps_.empty(); }

    // Plays this frame's step of the gesture; false when there is none.
    bool Play();

    void Press(glm::vec2 at);
    void MoveTo(glm::vec2 at);
    void Lift();
    bool Held() const { return held_; }
    glm::vec2 Position() const { return at_; }

private:
    struct Step {
        glm::vec2 at{0.0f};
        bool held = false;
        bool stay = false; // leave the pointer as it is
    };
    void Set(glm::vec2 at, bool held);

    std::deque<Step> steps_;
    glm::vec2 at_{0.0f};
    bool held_ = false;
};

} // namespace bb::autoplay
