#pragma once

#include <cstddef>

namespace engine {

class Component;
class Node;
class Object;

// Destroying scene objects. Destroy marks the object (and a node's whole
// subtree) at once: handles to it read null and none of its frame callbacks
// runs again. The objects are freed at the end of the frame, after OnDisable
// and OnDestroy, so destroying an object inside its own callback is safe.
class Destruction {
public:
    static void Destroy(Node* node);
    static void Destroy(Component* component);
    // Frees at once. Not for use inside a callback of the object itself.
    static void DestroyImmediate(Node* node);
    static void DestroyImmediate(Component* component);

    // The end-of-frame step: frees everything marked so far, including what
    // the OnDestroy callbacks destroy in turn.
    static void Flush();
    static std::size_t PendingCount();

private:
    friend class Object;

    static void Enqueue(Object& object);
    static void Forget(Object& object);
    static void Free(Object& object);
    static void FreeNode(Node& node);
    static void FreeComponent(Component& component);
};

// Shorthands.
inline void Destroy(Node* node) {
    Destruction::Destroy(node);
}
inline void Destroy(Component* component) {
    Destruction::Destroy(component);
}
inline void DestroyImmediate(Node* node) {
    Destruction::DestroyImmediate(node);
}

} // namespace engine
