/*
 * Carries out destruction in two stages: Destroy marks an object and queues its pointer, and Flush
 * later works through the queue, running Teardown before the memory goes. DestroyImmediate takes
 * the same freeing path without the queue. The queue owns nothing; nodes belong to their parent or
 * scene and components to their node, so freeing means taking the object out of that owner's list.
 */
#include "Engine/Core/Destruction.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/SceneManager.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

std::vector<Object*>& Queue() {
    static std::vector<Object*>* queue = new std::vector<Object*>();
    return *queue;
}

} // namespace

void Destruction::Enqueue(Object& object) {
    if (!object.queued_) {
        // The flag keeps an object from entering the queue twice, so Flush cannot free it a second
        // time.
        object.queued_ = true;
        Queue().push_back(&object);
    }
}

// Called when a queued object is freed some other way (with its parent, or
// at once), so the queue never holds a freed object.
void Destruction::Forget(Object& object) {
    std::vector<Object*>& queue = Queue();
    // Slots are nulled rather than erased, because Flush may be partway through the queue and its
    // index must stay valid.
    std::replace(queue.begin(), queue.end(), &object, static_cast<Object*>(nullptr));
    object.queued_ = false;
}

void Destruction::Destroy(Node* node) {
    if (node == nullptr || node->IsDestroyed()) {
        return;
    }
    node->MarkSubtreeDestroyed();
    // One entry covers the subtree, as descendants are freed with their owner.
    Enqueue(*node);
}

void Destruction::Destroy(Component* component) {
    if (component == nullptr || component->IsDestroyed()) {
        return;
    }
    component->MarkDestroyed();
    Enqueue(*component);
}

void Destruction::DestroyImmediate(Node* node) {
    if (node == nullptr) {
        return;
    }
    node->MarkSubtreeDestroyed();
    FreeNode(*node);
}

void Destruction::DestroyImmediate(Component* component) {
    if (component == nullptr) {
        return;
    }
    component->MarkDestroyed();
    FreeComponent(*component);
}

void Destruction::Flush() {
    std::vector<Object*>& queue = Queue();
    // Indexing: teardown callbacks may destroy more objects, which append.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        Object* object = queue[i];
        if (object != nullptr) {
            // Slot and flag are cleared before freeing, so the queue holds no pointer to an object
            // that is being torn down.
            queue[i] = nullptr;
            object->queued_ = false;
            Free(*object);
        }
    }
    queue.clear();
    SceneManager::CollectUnloadedScenes();
}

std::size_t Destruction::PendingCount() {
    const std::vector<Object*>& queue = Queue();
    return static_cast<std::size_t>(std::count_if(queue.begin(), queue.end(), [](Object* o) { return o != nullptr; }));
}

void Destruction::Free(Object& object) {
    if (auto* node = dynamic_cast<Node*>(&object)) {
        FreeNode(*node);
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        FreeComponent(*component);
    }
}

void Destruction::FreeNode(Node& node) {
    std::vector<Component*> dying;
    node.ForEachInSubtree([&](Node& n) {
        for (const auto& c : n.components_) {
            dying.push_back(c.get());
        }
    });
    // Components are gathered before the first Teardown, so callbacks do not run in the middle of
    // the subtree walk.
    for (Component* c : dying) {
        c->Teardown();
    }
    std::unique_ptr<Node> owned = node.TakeFromOwner();
    // A detached node is owned by whoever built it; only its callbacks ran.
    owned.reset();
}

void Destruction::FreeComponent(Component& component) {
    component.Teardown();
    if (component.node_ == nullptr) {
        return;
    }
    auto& list = component.node_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != list.end()) {
        list.erase(it);
    }
}

} // namespace engine
