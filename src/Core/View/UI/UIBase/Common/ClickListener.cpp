/*
 * Turns the engine's pointer events into runs of the subscribed callbacks and scales the node
 * around a press. The four events share Run, after which a handler must check IsDestroyed before
 * it touches its own state or node, since a callback may have removed the listener. Set-up goes
 * through Get, which also fixes the scale that a press starts from and returns to.
 */
#include "Core/View/UI/UIBase/Common/ClickListener.h"

#include "Engine/Core/Destruction.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Time.h"

#include <algorithm>

namespace bb {

ClickListener* ClickListener::Get(engine::Node* obj, bool useAnim, bool useDealt, float time) {
    if (obj == nullptr) {
        return nullptr;
    }
    ClickListener* listener = obj->GetComponent<ClickListener>();
    if (listener == nullptr) {
        listener = &obj->AddComponent<ClickListener>();
    }
    listener->Init(useAnim, useDealt, time);
    return listener;
}

void ClickListener::RemoveListener(engine::Node* obj) {
    if (obj == nullptr) {
        return;
    }
    // Marked at once (no further notification reaches it), freed at the end
    // of the frame: the listener may be in the middle of its own callback.
    if (ClickListener* listener = obj->GetComponent<ClickListener>()) {
        listener->KillAnim();
        engine::Destroy(listener);
    }
}

// Every Get ends here, so a repeated one also forgets the last click and takes the node's present
// scale as the start scale. Call it while the node is at rest.
void ClickListener::Init(bool useAnim_, bool useDealt_, float time) {
    useAnim = useAnim_;
    useDealt = useDealt_;
    lastClickTime = 0.0f;
    dealtTime = time;
    startScale = GetNode().LocalScale();
}

// One counter serves all four lists, so an id matches only in the list it was issued for; removing
// it from another changes nothing.
int ClickListener::Add(CallbackList& list, Callback callback) {
    const int id = nextId_++;
    list.emplace_back(id, std::move(callback));
    return id;
}

void ClickListener::Remove(CallbackList& list, int id) {
    list.erase(std::remove_if(list.begin(), list.end(), [id](const auto& entry) { return entry.first == id; }),
               list.end());
}

void ClickListener::Run(const CallbackList& list) {
    // The copy keeps the loop valid when a callback subscribes or unsubscribes. A callback removed
    // midway still runs this time, and one added midway waits for the next event.
    const CallbackList callbacks = list;
    for (const auto& [id, callback] : callbacks) {
        if (IsDestroyed()) {
            return;
        }
        if (callback) {
            callback();
        }
    }
}

void ClickListener::OnPointerClick(const engine::PointerEvent&) {
    if (!useDealt) {
        Run(OnClickEvent);
        return;
    }
    // The gap is read and stored on the one real clock: the frame clock
    // leaves out pauses and long frames, so the two drift apart in a window.
    const double now = engine::Time::RealTimeSinceStart();
    // With a gap of 0.5 and a click accepted at 10.0, a click at 10.4 is dropped and one at 10.6
    // runs. A dropped click does not move lastClickTime, so fast tapping does not prolong the
    // wait.
    if (now > static_cast<double>(lastClickTime) + dealtTime) {
        Run(OnClickEvent);
        if (!IsDestroyed()) {
            lastClickTime = static_cast<float>(now);
        }
    }
}

void ClickListener::OnPointerDown(const engine::PointerEvent&) {
    Run(OnPointerDownEvent);
    if (useAnim && !IsDestroyed()) {
        btnTweener.Kill();
        // The target is computed from startScale, not from the current scale, so quick repeated
        // presses do not shrink the node further each time.
        btnTweener = engine::Tween::LocalScale(GetNode(), startScale * reductionFactor, kAnimSeconds)
                         .SetEase(engine::Ease::Linear);
    }
}

void ClickListener::OnPointerUp(const engine::PointerEvent&) {
    Run(OnPointerUpEvent);
    if (useAnim && !IsDestroyed()) {
        btnTweener.Kill();
        engine::Tween::LocalScale(GetNode(), startScale, kAnimSeconds).SetEase(engine::Ease::Linear);
    }
}

void ClickListener::OnDrag(const engine::PointerEvent&) {
    Run(OnDragEvent);
}

void ClickListener::KillAnim() {
    btnTweener.Kill();
}

void ClickListener::ResetScale() {
    GetNode().SetLocalScale(startScale);
}

void ClickListener::OnDisable() {
    if (useAnim) {
        btnTweener.Kill();
        ResetScale();
    }
}

void ClickListener::OnDestroy() {
    btnTweener.Kill();
}

} // namespace bb
