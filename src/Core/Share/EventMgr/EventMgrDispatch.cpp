#include "Core/Share/EventMgr/EventMgr.h"

#include <utility>

// The typed dispatch overloads. Each names the slots it fills; everything
// else in the record is already clear.

namespace bb {

void EventMgr::Dispatch(EEventType type) {
    Raise(type, [](CoreEvent&) {});
}

void EventMgr::Dispatch(EEventType type, bool bool1) {
    Raise(type, [&](CoreEvent& e) { e.bool1 = bool1; });
}

void EventMgr::Dispatch(EEventType type, int32_t int1) {
    Raise(type, [&](CoreEvent& e) { e.int1 = int1; });
}

void EventMgr::Dispatch(EEventType type, int32_t int1, int32_t int2) {
    Raise(type, [&](CoreEvent& e) {
        e.int1 = int1;
        e.int2 = int2;
    });
}

void EventMgr::Dispatch(EEventType type, int32_t int1, float float1, bool bool1) {
    Raise(type, [&](CoreEvent& e) {
        e.int1 = int1;
        e.float1 = float1;
        e.bool1 = bool1;
    });
}

void EventMgr::Dispatch(EEventType type, Boxed object1, int32_t int1) {
    Raise(type, [&](CoreEvent& e) {
        e.object1 = std::move(object1);
        e.int1 = int1;
    });
}

void EventMgr::Dispatch(EEventType type, int64_t long1) {
    Raise(type, [&](CoreEvent& e) { e.long1 = long1; });
}

void EventMgr::Dispatch(EEventType type, int64_t long1, int32_t int1) {
    Raise(type, [&](CoreEvent& e) {
        e.long1 = long1;
        e.int1 = int1;
    });
}

void EventMgr::Dispatch(EEventType type, int64_t long1, int32_t int1, std::string_view string1) {
    Raise(type, [&](CoreEvent& e) {
        e.long1 = long1;
        e.int1 = int1;
        e.string1 = string1;
    });
}

void EventMgr::Dispatch(EEventType type, int64_t long1, std::string_view string1) {
    Raise(type, [&](CoreEvent& e) {
        e.long1 = long1;
        e.string1 = string1;
    });
}

void EventMgr::Dispatch(EEventType type, int64_t long1, Boxed object1) {
    Raise(type, [&](CoreEvent& e) {
        e.long1 = long1;
        e.object1 = std::move(object1);
    });
}

void EventMgr::Dispatch(EEventType type, Boxed object1) {
    Raise(type, [&](CoreEvent& e) { e.object1 = std::move(object1); });
}

void EventMgr::Dispatch(EEventType type, int64_t long1, std::string_view string1, int32_t int1) {
    Raise(type, [&](CoreEvent& e) {
        e.long1 = long1;
        e.string1 = string1;
        e.int1 = int1;
    });
}

void EventMgr::Dispatch(EEventType type, std::string_view string1) {
    Raise(type, [&](CoreEvent& e) { e.string1 = string1; });
}

void EventMgr::Dispatch(EEventType type, int64_t long1, float float1, float float2) {
    Raise(type, [&](CoreEvent& e) {
        e.long1 = long1;
        e.float1 = float1;
        e.float2 = float2;
    });
}

void EventMgr::Dispatch(EEventType type, int32_t int1, Boxed object1) {
    Raise(type, [&](CoreEvent& e) {
        e.int1 = int1;
        e.object1 = std::move(object1);
    });
}

void EventMgr::Dispatch(EEventType type, float float1) {
    Raise(type, [&](CoreEvent& e) { e.float1 = float1; });
}

void EventMgr::Dispatch(EEventType type, int32_t int1, bool bool1) {
    Raise(type, [&](CoreEvent& e) {
        e.int1 = int1;
        e.bool1 = bool1;
    });
}

void EventMgr::Dispatch(EEventType type, Boxed object1, bool bool1) {
    Raise(type, [&](CoreEvent& e) {
        e.object1 = std::move(object1);
        e.bool1 = bool1;
    });
}

void EventMgr::Dispatch(EEventType type, std::string_view string1, Boxed object1) {
    Raise(type, [&](CoreEvent& e) {
        e.string1 = string1;
        e.object1 = std::move(object1);
    });
}

void EventMgr::Dispatch(EEventType type, std::string_view string1, std::string_view string2) {
    Raise(type, [&](CoreEvent& e) {
        e.string1 = string1;
        e.string2 = string2;
    });
}

void EventMgr::Dispatch(EEventType type, Boxed object1, int32_t int1, int32_t int2) {
    Raise(type, [&](CoreEvent& e) {
        e.object1 = std::move(object1);
        e.int1 = int1;
        e.int2 = int2;
    });
}

void EventMgr::Dispatch(EEventType type, bool bool1, int32_t int1) {
    Raise(type, [&](CoreEvent& e) {
        e.bool1 = bool1;
        e.int1 = int1;
    });
}

void EventMgr::Dispatch(EEventType type, int32_t int1, bool bool1, bool bool2) {
    Raise(type, [&](CoreEvent& e) {
        e.int1 = int1;
        e.bool1 = bool1;
        e.bool2 = bool2;
    });
}

void EventMgr::Dispatch(EEventType type, bool bool1, int32_t int1, Boxed object1) {
    Raise(type, [&](CoreEvent& e) {
        e.bool1 = bool1;
        e.int1 = int1;
        e.object1 = std::move(object1);
    });
}

void EventMgr::Dispatch(EEventType type, int64_t long1, bool bool1) {
    Raise(type, [&](CoreEvent& e) {
        e.long1 = long1;
        e.bool1 = bool1;
    });
}

void EventMgr::Dispatch(EEventType type, int64_t long1, int32_t int1, int32_t int2, std::string_view string1) {
    Raise(type, [&](CoreEvent& e) {
        e.long1 = long1;
        e.int1 = int1;
        e.int2 = int2;
        e.string1 = string1;
    });
}

void EventMgr::Dispatch(EEventType type, int64_t long1, int64_t long2) {
    Raise(type, [&](CoreEvent& e) {
        e.long1 = long1;
        e.long2 = long2;
    });
}

void EventMgr::Dispatch(EEventType type, int32_t int1, Boxed object1, Boxed object2) {
    Raise(type, [&](CoreEvent& e) {
        e.int1 = int1;
        e.object1 = std::move(object1);
        e.object2 = std::move(object2);
    });
}

void EventMgr::Dispatch(EEventType type, int32_t int1, int32_t int2, Boxed object1) {
    Raise(type, [&](CoreEvent& e) {
        e.int1 = int1;
        e.int2 = int2;
        e.object1 = std::move(object1);
    });
}

void EventMgr::Dispatch(EEventType type, float float1, float float2) {
    Raise(type, [&](CoreEvent& e) {
        e.float1 = float1;
        e.float2 = float2;
    });
}

void EventMgr::Dispatch(EEventType type, Boxed object1, Boxed object2) {
    Raise(type, [&](CoreEvent& e) {
        e.object1 = std::move(object1);
        e.object2 = std::move(object2);
    });
}

void EventMgr::Dispatch(EEventType type, Boxed object1, Boxed object2, Boxed object3) {
    Raise(type, [&](CoreEvent& e) {
        e.object1 = std::move(object1);
        e.object2 = std::move(object2);
        e.object3 = std::move(object3);
    });
}

void EventMgr::Dispatch(EEventType type, Boxed object1, Boxed object2, Boxed object3, Boxed object4) {
    Raise(type, [&](CoreEvent& e) {
        e.object1 = std::move(object1);
        e.object2 = std::move(object2);
        e.object3 = std::move(object3);
        e.object4 = std::move(object4);
    });
}

void EventMgr::Dispatch(EEventType type, int32_t int1, Boxed object1, Boxed object2, Boxed object3) {
    Raise(type, [&](CoreEvent& e) {
        e.int1 = int1;
        e.object1 = std::move(object1);
        e.object2 = std::move(object2);
        e.object3 = std::move(object3);
    });
}

void EventMgr::Dispatch(EEventType type, int32_t int1, int32_t int2, Boxed object1, Boxed object2) {
    Raise(type, [&](CoreEvent& e) {
        e.int1 = int1;
        e.int2 = int2;
        e.object1 = std::move(object1);
        e.object2 = std::move(object2);
    });
}

void EventMgr::Dispatch(EEventType type, int32_t int1, int32_t int2, Boxed object1, float float1) {
    Raise(type, [&](CoreEvent& e) {
        e.int1 = int1;
        e.int2 = int2;
        e.object1 = std::move(object1);
        e.float1 = float1;
    });
}

void EventMgr::Dispatch(EEventType type, int32_t int1, std::string_view string1) {
    Raise(type, [&](CoreEvent& e) {
        e.int1 = int1;
        e.string1 = string1;
    });
}

void EventMgr::Dispatch(EEventType type, int32_t int1, int32_t int2, uint64_t ulong1, Boxed object1) {
    Raise(type, [&](CoreEvent& e) {
        e.int1 = int1;
        e.int2 = int2;
        e.ulong1 = ulong1;
        e.object1 = std::move(object1);
    });
}

void EventMgr::Dispatch(EEventType type, int32_t int1, int32_t int2, bool bool1) {
    Raise(type, [&](CoreEvent& e) {
        e.int1 = int1;
        e.int2 = int2;
        e.bool1 = bool1;
    });
}

void EventMgr::Dispatch(EEventType type, int32_t int1, int32_t int2, int32_t int3) {
    Raise(type, [&](CoreEvent& e) {
        e.int1 = int1;
        e.int2 = int2;
        e.int3 = int3;
    });
}

void EventMgr::Dispatch(EEventType type, int32_t int1, int32_t int2, int32_t int3, int32_t int4) {
    Raise(type, [&](CoreEvent& e) {
        e.int1 = int1;
        e.int2 = int2;
        e.int3 = int3;
        e.int4 = int4;
    });
}

void EventMgr::Dispatch(EEventType type, int32_t int1, int32_t int2, int32_t int3, int32_t int4, int32_t int5) {
    Raise(type, [&](CoreEvent& e) {
        e.int1 = int1;
        e.int2 = int2;
        e.int3 = int3;
        e.int4 = int4;
        e.int5 = int5;
    });
}

void EventMgr::Dispatch(EEventType type, int32_t int1, int32_t int2, float float1, float float2) {
    Raise(type, [&](CoreEvent& e) {
        e.int1 = int1;
        e.int2 = int2;
        e.float1 = float1;
        e.float2 = float2;
    });
}

void EventMgr::Dispatch(EEventType type, uint64_t ulong1) {
    Raise(type, [&](CoreEvent& e) { e.ulong1 = ulong1; });
}

void EventMgr::Dispatch(EEventType type, uint64_t ulong1, Boxed object1) {
    Raise(type, [&](CoreEvent& e) {
        e.ulong1 = ulong1;
        e.object1 = std::move(object1);
    });
}

void EventMgr::Dispatch(EEventType type, uint64_t ulong1, std::string_view string1) {
    Raise(type, [&](CoreEvent& e) {
        e.ulong1 = ulong1;
        e.string1 = string1;
    });
}

void EventMgr::Dispatch(EEventType type, uint64_t ulong1, int32_t int1) {
    Raise(type, [&](CoreEvent& e) {
        e.ulong1 = ulong1;
        e.int1 = int1;
    });
}

void EventMgr::Dispatch(EEventType type, std::string_view string1, float float1, float float2) {
    Raise(type, [&](CoreEvent& e) {
        e.string1 = string1;
        e.float1 = float1;
        e.float2 = float2;
    });
}

void EventMgr::Dispatch(EEventType type, uint64_t ulong1, float float1, float float2) {
    Raise(type, [&](CoreEvent& e) {
        e.ulong1 = ulong1;
        e.float1 = float1;
        e.float2 = float2;
    });
}

void EventMgr::Dispatch(EEventType type, Boxed object1, float float1, float float2) {
    Raise(type, [&](CoreEvent& e) {
        e.object1 = std::move(object1);
        e.float1 = float1;
        e.float2 = float2;
    });
}

void EventMgr::Dispatch(EEventType type, int32_t int1, uint64_t ulong1, Boxed object1) {
    Raise(type, [&](CoreEvent& e) {
        e.int1 = int1;
        e.ulong1 = ulong1;
        e.object1 = std::move(object1);
    });
}

void EventMgr::Dispatch(EEventType type, int32_t int1, float float1, float float2, float float3) {
    Raise(type, [&](CoreEvent& e) {
        e.int1 = int1;
        e.float1 = float1;
        e.float2 = float2;
        e.float3 = float3;
    });
}

void EventMgr::Dispatch(EEventType type, std::string_view string1, float float1) {
    Raise(type, [&](CoreEvent& e) {
        e.string1 = string1;
        e.float1 = float1;
    });
}

void EventMgr::Dispatch(EEventType type, int32_t int1, float float1, int32_t int2) {
    Raise(type, [&](CoreEvent& e) {
        e.int1 = int1;
        e.float1 = float1;
        e.int2 = int2;
    });
}

void EventMgr::Dispatch(EEventType type, int32_t int1, int32_t int2, int32_t int3, bool bool1) {
    Raise(type, [&](CoreEvent& e) {
        e.int1 = int1;
        e.int2 = int2;
        e.int3 = int3;
        e.bool1 = bool1;
    });
}

void EventMgr::Dispatch(EEventType type, bool bool1, Boxed object1, Boxed object2, Boxed object3) {
    Raise(type, [&](CoreEvent& e) {
        e.bool1 = bool1;
        e.object1 = std::move(object1);
        e.object2 = std::move(object2);
        e.object3 = std::move(object3);
    });
}

void EventMgr::Dispatch(EEventType type, int32_t int1, int32_t int2, int32_t int3, Boxed object1) {
    Raise(type, [&](CoreEvent& e) {
        e.int1 = int1;
        e.int2 = int2;
        e.int3 = int3;
        e.object1 = std::move(object1);
    });
}

void EventMgr::Dispatch(EEventType type, int32_t int1, float float1) {
    Raise(type, [&](CoreEvent& e) {
        e.int1 = int1;
        e.float1 = float1;
    });
}

void EventMgr::Dispatch(EEventType type, int32_t int1, Boxed object1, int32_t int2, std::string_view string1,
                        float float1) {
    Raise(type, [&](CoreEvent& e) {
        e.int1 = int1;
        e.object1 = std::move(object1);
        e.int2 = int2;
        e.string1 = string1;
        e.float1 = float1;
    });
}

} // namespace bb
