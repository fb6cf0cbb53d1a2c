#pragma once

#include "Core/Share/EventMgr/Boxed.h"
#include "Core/Share/EventMgr/EEventType.h"
#include "Core/Share/TemplatePool/IPoolObj.h"

#include <cstdint>
#include <string>

namespace bb {

// The record an event carries: its id and typed payload slots. Records are
// pooled: one is valid only while the handlers of its dispatch run, and it is
// cleared when the dispatch returns, so handlers copy what they keep.
//
// Slot conventions: long1 is a unit or block id, object1 a boxed position or
// record, int1 counters, milliseconds and small ids.
class CoreEvent final : public IPoolObj {
public:
    EEventType type = EEventType::None;
    int32_t identity1 = 0;
    int32_t identity2 = 0;
    int32_t int1 = 0;
    int32_t int2 = 0;
    int32_t int3 = 0;
    int32_t int4 = 0;
    int32_t int5 = 0;
    int32_t int6 = 0;
    int32_t int7 = 0;
    int32_t int8 = 0;
    float float1 = 0;
    float float2 = 0;
    float float3 = 0;
    float float4 = 0;
    float float5 = 0;
    float float6 = 0;
    int64_t long1 = 0;
    int64_t long2 = 0;
    uint64_t ulong1 = 0;
    uint64_t ulong2 = 0;
    bool bool1 = false;
    bool bool2 = false;
    bool bool3 = false;
    Boxed object1;
    Boxed object2;
    Boxed object3;
    Boxed object4;
    std::string string1;
    std::string string2;
    std::string string3;
    std::string string4;

    // Every slot, type included, back to zero, false or empty.
    void Reset() override;

    // A record from the bus pool with every slot copied from this one, or
    // null when the bus has no pool.
    CoreEvent* CloneEvent() const;

    // Copies every slot of another record.
    void CopySlotsFrom(const CoreEvent& other);
};

template <>
struct PoolTypeName<CoreEvent> {
    static std::string Get() { return "bb::CoreEvent"; }
};

} // namespace bb
