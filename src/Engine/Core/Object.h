#pragma once

#include <cstdint>

namespace engine {

// Base of everything that lives in a scene tree (nodes and components).
//
// Each object owns a slot in a process-wide table; a handle (Ref<T>) names the
// slot and the generation it saw. Destroying an object bumps the generation at
// once, so every handle to it reads null from that moment, while the object
// itself stays allocated until the end of the frame. That is what makes
// destroying an object inside its own callback safe.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // True from the moment Destroy was called on it (or on a node above it).
    bool IsDestroyed() const { return destroyed_; }

    uint32_t Slot() const { return slot_; }
    uint32_t Generation() const { return generation_; }

    // The live object in a slot of a given generation, or null.
    static Object* Resolve(uint32_t slot, uint32_t generation);
    // How many objects are allocated (destroyed ones included until freed).
    static std::size_t AllocatedCount();

protected:
    Object();

    // Handles read null from now on; the caller queues the object for freeing.
    void MarkDestroyed();

private:
    friend class Destruction;

    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    bool destroyed_ = false;
    bool queued_ = false; // waiting in the end-of-frame destruction queue
};

} // namespace engine
