#pragma once

#include <algorithm>
#include <vector>

namespace engine {

// The components of one kind that are active and enabled, in the order they
// became so: the order the frame's passes visit them in, which keeps every
// run the same. A component adds itself in OnEnable and removes itself in
// OnDisable.
template <class T>
class LiveList {
public:
    static void Add(T* item) {
        auto& items = Items();
        if (std::find(items.begin(), items.end(), item) == items.end()) {
            items.push_back(item);
        }
    }
    static void Remove(T* item) {
        auto& items = Items();
        items.erase(std::remove(items.begin(), items.end(), item), items.end());
    }
    static const std::vector<T*>& All() { return Items(); }
    // A copy, for passes whose callbacks may enable or disable components.
    static std::vector<T*> Snapshot() { return Items(); }

private:
    static std::vector<T*>& Items() {
        static auto* items = new std::vector<T*>();
        return *items;
    }
};

} // namespace engine
