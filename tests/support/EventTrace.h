#pragma once

#include "Core/Share/Common/Vector3.h"
#include "Core/Share/EventMgr/CoreEvent.h"
#include "Core/Share/EventMgr/EEventType.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bb::test {

// One event as it crossed the bus, with the slots the battle uses.
struct TracedEvent {
    EEventType type = EEventType::None;
    int32_t time = 0; // logic ms when it was raised (not part of the hash)
    int64_t long1 = 0;
    int32_t int1 = 0;
    int32_t int2 = 0;
    float float1 = 0;
    float float2 = 0;
    bool bool1 = false;
    std::string string1;
    std::optional<Vector3> position; // object1 when it is a position
    int64_t unitDataId = 0;          // object1 when it is a unit record
};

// Listens to every event id of the bus, in dispatch order (nested dispatches
// included, each where it was raised), and folds each one with its payload
// into a 64-bit FNV-1a hash. Install it before the battle objects exist so it
// sees every event, and before any other listener so it sees events in the
// order they are raised.
class EventTrace {
public:
    explicit EventTrace(bool keepEvents = true) : keepEvents_(keepEvents) {}
    EventTrace(const EventTrace&) = delete;
    EventTrace& operator=(const EventTrace&) = delete;
    ~EventTrace() { Uninstall(); }

    void Install();
    void Uninstall();

    uint64_t Hash() const { return hash_; }
    // 16 lower-case hex digits.
    std::string HashText() const;
    const std::vector<TracedEvent>& Events() const { return events_; }
    void Clear() { events_.clear(); }

    // The recorded events of one type, or of several types in recorded order.
    std::vector<TracedEvent> Of(EEventType type) const;
    std::vector<EEventType> TypesOf(std::initializer_list<EEventType> types) const;
    int Count(EEventType type) const;

    void OnEvent(CoreEvent& e);

private:
    void Mix(const void* data, std::size_t size);
    template <class T>
    void MixValue(const T& value) {
        Mix(&value, sizeof(value));
    }
    void MixText(const std::string& text);
    void MixObject(const Boxed& object);

    bool keepEvents_;
    bool installed_ = false;
    uint64_t hash_ = 14695981039346656037ull;
    std::vector<TracedEvent> events_;
    std::vector<EEventType> ids_;
};

} // namespace bb::test
