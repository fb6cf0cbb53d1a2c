/*
 * Builds the concrete tweens behind the Tween handle and turns the handle's calls into changes on
 * the shared core. A factory makes a core aimed at a node, a canvas group or a step function, and
 * Start gives it its duration and hands it to the tween manager. From there GoTo drives it:
 * Startup once, to read the start value, then Apply with an eased fraction at each step. Targets
 * are looked up anew at each step, so one that has been destroyed ends its tween.
 */
#include "Engine/Anim/Tween.h"

#include "Engine/Anim/TweenCore.h"
#include "Engine/Anim/TweenManager.h"
#include "Engine/Core/Node.h"
#include "Engine/Ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// The node properties a tween can move.
enum class NodeProperty { Position, LocalPosition, LocalY, LocalScale };

class NodeTween final : public TweenCore {
public:
    NodeTween(Node& node, NodeProperty property, glm::vec3 to) : node_(&node), property_(property), to_(to) {}
    bool Alive() const override { return node_.Get() != nullptr && TweenCore::Alive(); }

protected:
    bool Startup() override {
        Node* node = node_.Get();
        if (node == nullptr) {
            return false;
        }
        // Read at the first run, not in the constructor, so a tween that was paused first starts
        // from where the node is by then.
        from_ = Read(*node);
        return true;
    }
    bool Apply(float eased) override {
        Node* node = node_.Get();
        if (node == nullptr) {
            return false;
        }
        // Nothing clamps the fraction here: from 2 to 10, 0.25 gives 4 and 1.1 would give 10.8.
        const glm::vec3 v = from_ + (to_ - from_) * eased;
        switch (property_) {
        case NodeProperty::Position:
            node->SetPosition(v);
            break;
        case NodeProperty::LocalPosition:
            node->SetLocalPosition(v);
            break;
        case NodeProperty::LocalY: {
            // Only y is replaced. x and z are read afresh at each step, so changes made to them
            // while the tween runs are kept.
            glm::vec3 local = node->LocalPosition();
            local.y = v.y;
            node->SetLocalPosition(local);
            break;
        }
        case NodeProperty::LocalScale:
            node->SetLocalScale(v);
            break;
        }
        return true;
    }

private:
    // LocalY stores the whole local position, but Apply later uses only its y.
    glm::vec3 Read(const Node& node) const {
        switch (property_) {
        case NodeProperty::Position:
            return node.Position();
        case NodeProperty::LocalPosition:
        case NodeProperty::LocalY:
            return node.LocalPosition();
        case NodeProperty::LocalScale:
            return node.LocalScale();
        }
        return glm::vec3(0.0f);
    }

    Ref<Node> node_;
    NodeProperty property_;
    glm::vec3 from_{0.0f};
    glm::vec3 to_;
};

class FadeTween final : public TweenCore {
public:
    FadeTween(CanvasGroup& group, float to) : group_(&group), to_(to) {}
    bool Alive() const override { return group_.Get() != nullptr && TweenCore::Alive(); }

protected:
    bool Startup() override {
        CanvasGroup* group = group_.Get();
        if (group == nullptr) {
            return false;
        }
        from_ = group->Alpha();
        return true;
    }
    bool Apply(float eased) override {
        CanvasGroup* group = group_.Get();
        if (group == nullptr) {
            return false;
        }
        group->SetAlpha(from_ + (to_ - from_) * eased);
        return true;
    }

private:
    Ref<CanvasGroup> group_;
    float from_ = 0.0f;
    float to_;
};

// Has no target, so its start is fixed at construction, the base Startup is enough, and only a
// link can tie its life to an object. The arithmetic is in double because a float cannot hold
// every int exactly.
class ValueTween final : public TweenCore {
public:
    using Step = std::function<void(double)>;
    ValueTween(double from, double to, Step step) : from_(from), to_(to), step_(std::move(step)) {}
    void Release() override {
        TweenCore::Release();
        // The step function may hold a handle to this very tween; dropping it breaks that cycle.
        step_ = nullptr;
    }

protected:
    bool Apply(float eased) override {
        const double value = from_ + (to_ - from_) * static_cast<double>(eased);
        // Fire marks the tween killed when the step throws, and the step may also kill it through
        // a handle. Returning false then makes GoTo stop before OnUpdate and OnComplete.
        Fire([&] { step_(value); });
        return !killed;
    }

private:
    double from_;
    double to_;
    Step step_;
};

} // namespace

Tween Tween::Start(std::shared_ptr<TweenCore> core, float duration) {
    // A negative duration becomes 0, which makes the first step jump straight to the end.
    core->duration = std::max(0.0, static_cast<double>(duration));
    TweenManager::Add(core);
    return Tween(std::move(core));
}

Tween Tween::Move(Node& node, glm::vec3 to, float duration) {
    return Start(std::make_shared<NodeTween>(node, NodeProperty::Position, to), duration);
}

Tween Tween::LocalMove(Node& node, glm::vec3 to, float duration) {
    return Start(std::make_shared<NodeTween>(node, NodeProperty::LocalPosition, to), duration);
}

Tween Tween::LocalMoveY(Node& node, float to, float duration) {
    // The zeros for x and z are placeholders that Apply does not write.
    return Start(std::make_shared<NodeTween>(node, NodeProperty::LocalY, glm::vec3(0.0f, to, 0.0f)), duration);
}

Tween Tween::LocalScale(Node& node, glm::vec3 to, float duration) {
    return Start(std::make_shared<NodeTween>(node, NodeProperty::LocalScale, to), duration);
}

Tween Tween::LocalScale(Node& node, float uniform, float duration) {
    return LocalScale(node, glm::vec3(uniform), duration);
}

Tween Tween::Fade(CanvasGroup& group, float to, float duration) {
    return Start(std::make_shared<FadeTween>(group, to), duration);
}

Tween Tween::Float(float from, float to, float duration, std::function<void(float)> onStep) {
    // The wrapper accepts an empty function, so such a tween still runs its time and completes.
    auto step = [onStep = std::move(onStep)](double v) {
        if (onStep) {
            onStep(static_cast<float>(v));
        }
    };
    return Start(std::make_shared<ValueTween>(from, to, std::move(step)), duration);
}

Tween Tween::Int(int from, int to, float duration, std::function<void(int)> onStep) {
    auto step = [onStep = std::move(onStep)](double v) {
        if (onStep) {
            // Rounds to the nearest integer, halves away from zero: 2.6 hands over 3, where a
            // plain cast would give 2.
            onStep(static_cast<int>(std::lround(v)));
        }
    };
    return Start(std::make_shared<ValueTween>(from, to, std::move(step)), duration);
}

// Null for an empty handle and for a tween inside a sequence, so SetLoops, Play, Pause, Restart
// and Kill do nothing on those. The other setters go to the core directly and reach a nested tween
// too.
TweenCore* Tween::Own() const {
    return core_ && !core_->nested ? core_.get() : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (core_) {
        core_->ease = ease;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops) {
    // The loop count is fixed once the tween has run. Any negative count is stored as -1, the
    // endless mark; 0 makes the total duration 0, so the first step ends the tween on its end
    // value.
    if (TweenCore* t = Own(); t != nullptr && !t->started) {
        t->loops = loops < 0 ? -1 : loops;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (core_) {
        core_->onComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (core_) {
        core_->onUpdate = std::move(callback);
    }
    return *this;
}

Tween& Tween::SetLink(Object* object) {
    if (core_) {
        core_->link = object;
        // Tells a link whose object is gone from no link at all, which Alive could not do from the
        // reference alone. Passing null therefore kills the tween instead of clearing the link.
        core_->linked = true;
        if (object == nullptr || object->IsDestroyed()) {
            core_->killed = true;
        }
    }
    return *this;
}

Tween& Tween::Play() {
    if (TweenCore* t = Own()) {
        t->playing = true;
    }
    return *this;
}

Tween& Tween::Pause() {
    if (TweenCore* t = Own()) {
        t->playing = false;
    }
    return *this;
}

// A finished tween counts as killed and cannot be revived here. The start values are not taken
// again: Rewind writes the ones from the first run, or nothing if the tween has not run yet.
void Tween::Restart() {
    TweenCore* t = Own();
    if (t == nullptr || t->killed) {
        return;
    }
    t->Rewind();
    t->elapsed = 0.0;
    t->playing = true;
}

void Tween::Kill(bool complete) {
    if (TweenCore* t = Own()) {
        t->Kill(complete);
    }
}

bool Tween::IsActive() const {
    // A nested tween that finishes is complete without being killed, so both flags are needed.
    // Inside its own OnComplete a tween is already inactive.
    return core_ && !core_->killed && !core_->complete;
}
bool Tween::IsPlaying() const {
    return IsActive() && core_->playing;
}
float Tween::Duration() const {
    // Covers all loops: 2 seconds with 3 loops gives 6, and endless loops give infinity.
    return core_ ? static_cast<float>(core_->TotalDuration()) : 0.0f;
}
float Tween::Elapsed() const {
    return core_ ? static_cast<float>(core_->elapsed) : 0.0f;
}

} // namespace engine
