/*
 * Clears and copies the payload of event records so that they can be reused and duplicated.
 * CloneEvent draws a record from the bus and fills it through CopySlotsFrom. Reset and
 * CopySlotsFrom list the slots by hand, so a new slot must be added to both, or it would survive a
 * reset or be lost in a clone.
 */
#include "Core/Share/EventMgr/CoreEvent.h"

#include "Core/Share/EventMgr/EventMgr.h"

namespace bb {
namespace {

void ClearText(std::string& s) {
    if (!s.empty()) {
        s.clear();
    }
}

} // namespace

void CoreEvent::Reset() {
    type = EEventType::None;
    identity1 = identity2 = 0;
    int1 = int2 = int3 = int4 = int5 = int6 = int7 = int8 = 0;
    float1 = float2 = float3 = float4 = float5 = float6 = 0;
    long1 = long2 = 0;
    ulong1 = ulong2 = 0;
    bool1 = bool2 = bool3 = false;
    // Destroys the boxed value at once, so a shared_ptr held here gives up its share now and not
    // at the next reuse.
    object1.Reset();
    object2.Reset();
    object3.Reset();
    object4.Reset();
    ClearText(string1);
    ClearText(string2);
    ClearText(string3);
    ClearText(string4);
}

// Touches only the slots, not the IPoolObj base. Boxed values are copied by their own copy
// constructors, so a boxed shared_ptr ends up sharing its object.
void CoreEvent::CopySlotsFrom(const CoreEvent& other) {
    type = other.type;
    identity1 = other.identity1;
    identity2 = other.identity2;
    int1 = other.int1;
    int2 = other.int2;
    int3 = other.int3;
    int4 = other.int4;
    int5 = other.int5;
    int6 = other.int6;
    int7 = other.int7;
    int8 = other.int8;
    float1 = other.float1;
    float2 = other.float2;
    float3 = other.float3;
    float4 = other.float4;
    float5 = other.float5;
    float6 = other.float6;
    long1 = other.long1;
    long2 = other.long2;
    ulong1 = other.ulong1;
    ulong2 = other.ulong2;
    bool1 = other.bool1;
    bool2 = other.bool2;
    bool3 = other.bool3;
    object1 = other.object1;
    object2 = other.object2;
    object3 = other.object3;
    object4 = other.object4;
    string1 = other.string1;
    string2 = other.string2;
    string3 = other.string3;
    string4 = other.string4;
}

CoreEvent* CoreEvent::CloneEvent() const {
    CoreEvent* copy = EventMgr::Instance().GetEvent();
    if (copy != nullptr) {
        copy->CopySlotsFrom(*this);
    }
    return copy;
}

} // namespace bb
