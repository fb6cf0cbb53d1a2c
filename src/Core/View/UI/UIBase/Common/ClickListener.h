#pragma once

#include "Engine/Anim/Tween.h"
#include "Engine/Core/Component.h"
#include "Engine/Ui/PointerHandlers.h"

#include <functional>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

namespace engine {
class Node;
}

namespace bb {

// The pointer input of the views' buttons, links and cards: click, down, up
// and drag callback lists (run in subscription order), a minimum gap between
// accepted clicks, and a press animation (down: 0.85 of the start scale in
// 0.1 s; up: back in 0.1 s).
//
// A callback may destroy this listener (RemoveListener), also during its own
// click: the rest of that notification is then skipped. A button hidden or
// removed while pressed hears no release; it gets its start scale back then.
class ClickListener : public engine::Component,
                      public engine::PointerClickHandler,
                      public engine::PointerDownHandler,
                      public engine::PointerUpHandler,
                      public engine::DragHandler {
public:
    using Callback = std::function<void()>;

    static constexpr float kReductionFactor = 0.85f;
    static constexpr float kAnimSeconds = 0.1f;

    // The listener on obj (added when there is none), set up with these
    // settings; a second Get keeps the callbacks already subscribed.
    static ClickListener* Get(engine::Node* obj, bool useAnim, bool useDealt, float time);
    // Destroys the listener on obj, if any, with every subscription.
    static void RemoveListener(engine::Node* obj);

    void Init(bool useAnim, bool useDealt, float time);

    // Each Add answers an id that its Remove takes.
    int AddClickListener(Callback callback) { return Add(OnClickEvent, std::move(callback)); }
    void RemoveClickListener(int id) { Remove(OnClickEvent, id); }
    int AddPointerDownListener(Callback callback) { return Add(OnPointerDownEvent, std::move(callback)); }
    void RemovePointerDownListener(int id) { Remove(OnPointerDownEvent, id); }
    int AddPointerUpListener(Callback callback) { return Add(OnPointerUpEvent, std::move(callback)); }
    void RemovePointerUpListener(int id) { Remove(OnPointerUpEvent, id); }
    int AddDragListener(Callback callback) { return Add(OnDragEvent, std::move(callback)); }
    void RemoveDragListener(int id) { Remove(OnDragEvent, id); }

    // Stops the running press animation.
    void KillAnim();
    // Puts the start scale back.
    void ResetScale();

    void OnPointerClick(const engine::PointerEvent& event) override;
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnDisable() override;
    void OnDestroy() override;

    float LastClickTime() const { return lastClickTime; }
    glm::vec3 StartScale() const { return startScale; }

private:
    using CallbackList = std::vector<std::pair<int, Callback>>;

    int Add(CallbackList& list, Callback callback);
    static void Remove(CallbackList& list, int id);
    // Runs a copy of the list; stops once this listener is destroyed.
    void Run(const CallbackList& list);

    CallbackList OnClickEvent;
    CallbackList OnPointerDownEvent;
    CallbackList OnPointerUpEvent;
    CallbackList OnDragEvent;
    float lastClickTime = 0.0f;
    float dealtTime = 0.1f;
    bool useDealt = false;
    bool useAnim = false;
    glm::vec3 startScale{1.0f};
    float reductionFactor = kReductionFactor;
    engine::Tween btnTweener;
    int nextId_ = 1;
};

} // namespace bb
