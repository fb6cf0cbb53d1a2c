#pragma once

#include "Engine/Anim/Ease.h"

#include <functional>
#include <glm/glm.hpp>
#include <memory>

namespace engine {

class CanvasGroup;
class Node;
class Object;
class TweenCore;

// A handle to a tween on the frame clock. Tweens start playing at once
// (their first step is in the next animation phase) and take their start
// value then; Pause before that to start them later with Play. The default
// ease is OutQuad, as in the common tween libraries; pass Ease::Linear
// where a constant speed is wanted.
//
// A tween dies with its target (the node or canvas group it moves), and
// value tweens die with the object given to SetLink. Once finished or
// killed, a tween is inactive for good; its handle stays safe to use and
// every call on it does nothing. Kill is safe anywhere, also inside the
// tween's own callbacks and while other tweens are being advanced.
//
//     Tween::LocalScale(node, glm::vec3(0.85f), 0.1f).SetEase(Ease::Linear);
//     Tween::Int(0, 100, 2.0f, [label](int v) { ... }).SetEase(Ease::Linear).SetLink(&node);
class Tween {
public:
    Tween() = default;

    // World position, local position, local y, local scale.
    static Tween Move(Node& node, glm::vec3 to, float duration);
    static Tween LocalMove(Node& node, glm::vec3 to, float duration);
    static Tween LocalMoveY(Node& node, float to, float duration);
    static Tween LocalScale(Node& node, glm::vec3 to, float duration);
    static Tween LocalScale(Node& node, float uniform, float duration);
    // A canvas group's alpha.
    static Tween Fade(CanvasGroup& group, float to, float duration);
    // A value from `from` to `to`, handed to `onStep` at every step (an
    // integer tween hands over the nearest integer; it ends on `to`).
    static Tween Float(float from, float to, float duration, std::function<void(float)> onStep);
    static Tween Int(int from, int to, float duration, std::function<void(int)> onStep);

    Tween& SetEase(Ease ease);
    // Runs `loops` times, restarting from the start value each time; -1:
    // without end.
    Tween& SetLoops(int loops);
    Tween& OnComplete(std::function<void()> callback);
    // After every step.
    Tween& OnUpdate(std::function<void()> callback);
    // Ends the tween (without completing it) once `object` is destroyed.
    Tween& SetLink(Object* object);

    Tween& Play();
    Tween& Pause();
    // Back to the start values, and from the beginning.
    void Restart();
    // Stops for good; with `complete`, first jumps to the end (callbacks
    // included; not for endless loops).
    void Kill(bool complete = false);

    // Neither finished nor killed.
    bool IsActive() const;
    bool IsPlaying() const;
    float Duration() const;
    float Elapsed() const;

protected:
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}
    // Hands a new tween to the tween manager.
    static Tween Start(std::shared_ptr<TweenCore> core, float duration);
    // Settings only apply to a tween that has not been handed to a sequence.
    TweenCore* Own() const;

    std::shared_ptr<TweenCore> core_;

    friend class Sequence;
};

} // namespace engine
