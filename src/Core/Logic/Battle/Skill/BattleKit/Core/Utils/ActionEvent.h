#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace bb {

// A list of parameterless subscribers, run in the order they subscribed.
// A subscriber added while the event runs first runs at its next Invoke.
class ActionEvent {
public:
    using Handle = uint32_t;

    Handle Subscribe(std::function<void()> action) {
        const Handle handle = ++lastHandle;
        entries.push_back({handle, std::move(action)});
        return handle;
    }

    void Unsubscribe(Handle handle) {
        for (Entry& entry : entries) {
            if (entry.handle == handle) {
                entry.action = nullptr;
                entry.handle = 0;
            }
        }
        if (invoking == 0) {
            Compact();
        }
    }

    bool HasSubscribers() const {
        for (const Entry& entry : entries) {
            if (entry.action) {
                return true;
            }
        }
        return false;
    }

    void Invoke() {
        ++invoking;
        const std::size_t count = entries.size();
        for (std::size_t i = 0; i < count && i < entries.size(); ++i) {
            if (entries[i].action) {
                // A copy: a subscription made inside the call may move the stored one.
                const std::function<void()> action = entries[i].action;
                action();
            }
        }
        --invoking;
        if (invoking == 0) {
            Compact();
        }
    }

    void Clear() {
        if (invoking == 0) {
            entries.clear();
            return;
        }
        for (Entry& entry : entries) {
            entry.action = nullptr;
            entry.handle = 0;
        }
    }

private:
    struct Entry {
        Handle handle;
        std::function<void()> action;
    };

    void Compact() {
        std::erase_if(entries, [](const Entry& entry) { return !entry.action; });
    }

    std::vector<Entry> entries;
    Handle lastHandle = 0;
    int32_t invoking = 0;
};

} // namespace bb
