/*
 * Registers one handler for each distinct event type, and that handler folds every event it
 * receives into a running hash. When events are kept, it also stores a short copy, which the query
 * methods filter in recorded order. The hash depends on the order of events and on the order in
 * which their fields are mixed, so changing either changes the results for the same battle.
 */
#include "support/EventTrace.h"

#include "Core/Logic/Time/LogicTimeMgr.h"
#include "Core/Model/UnitData/UnitData.h"
#include "Core/Share/EventMgr/EventMgr.h"

#include <algorithm>
#include <memory>

namespace bb::test {

void EventTrace::Install() {
    if (installed_) {
        return;
    }
    int count = 0;
    const EEventTypeEntry* entries = EEventTypeEntries(count);
    ids_.clear();
    for (int i = 0; i < count; ++i) {
        const EEventType type = entries[i].type;
        // Two table entries may carry the same type. Registering it twice would mix and record
        // each such event twice.
        if (type != EEventType::None && std::find(ids_.begin(), ids_.end(), type) == ids_.end()) {
            ids_.push_back(type);
        }
    }
    for (EEventType type : ids_) {
        EventMgr::Instance().Register<&EventTrace::OnEvent>(type, this);
    }
    installed_ = true;
}

// Goes through the ids saved by Install, so exactly those registrations are removed. The hash and
// the kept events stay readable afterwards.
void EventTrace::Uninstall() {
    if (!installed_) {
        return;
    }
    for (EEventType type : ids_) {
        EventMgr::Instance().Unregister<&EventTrace::OnEvent>(type, this);
    }
    installed_ = false;
}

std::string EventTrace::HashText() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 0; i < 16; ++i) {
        // Takes four bits at a time from the low end and fills the text from the right: a hash of
        // 0x1f puts 'f' at index 15 and '1' at index 14, and the rest stay '0'.
        text[15 - i] = kDigits[(hash_ >> (4 * i)) & 0xF];
    }
    return text;
}

std::vector<TracedEvent> EventTrace::Of(EEventType type) const {
    std::vector<TracedEvent> result;
    for (const TracedEvent& e : events_) {
        if (e.type == type) {
            result.push_back(e);
        }
    }
    return result;
}

std::vector<EEventType> EventTrace::TypesOf(std::initializer_list<EEventType> types) const {
    std::vector<EEventType> result;
    for (const TracedEvent& e : events_) {
        if (std::find(types.begin(), types.end(), e.type) != types.end()) {
            result.push_back(e.type);
        }
    }
    return result;
}

int EventTrace::Count(EEventType type) const {
    return static_cast<int>(
        std::count_if(events_.begin(), events_.end(), [type](const TracedEvent& e) { return e.type == type; }));
}

void EventTrace::Mix(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        // FNV-1a needs the xor before the multiplication. Values go in as raw memory bytes, so a
        // field's width and byte order are part of the hash.
        hash_ ^= bytes[i];
        hash_ *= 1099511628211ull;
    }
}

void EventTrace::MixText(const std::string& text) {
    // The length goes first so that neighbouring texts cannot run together: "ab" then "c" hashes
    // different bytes from "a" then "bc".
    MixValue(text.size());
    Mix(text.data(), text.size());
}

// A leading tag keeps the kinds of payload apart. For an object of another type only its presence
// counts, so a change inside it leaves the hash as it was.
void EventTrace::MixObject(const Boxed& object) {
    if (const Vector3* pos = object.Get<Vector3>()) {
        MixValue('v');
        MixValue(pos->x);
        MixValue(pos->y);
        MixValue(pos->z);
    } else if (const auto* data = object.Get<std::shared_ptr<const UnitData>>()) {
        const UnitData& d = **data;
        MixValue('u');
        // Fields are mixed one by one because the record holds strings, whose raw bytes include
        // addresses that differ between runs.
        MixValue(d.Id);
        MixValue(d.UnitType);
        MixValue(d.ConfigId);
        MixValue(d.Lv);
        MixValue(d.Hp);
        MixValue(d.Atk);
        MixValue(d.Pos.x);
        MixValue(d.Pos.y);
        MixValue(d.Pos.z);
    } else {
        MixValue(object.HasValue() ? 'o' : '-');
    }
}

void EventTrace::OnEvent(CoreEvent& e) {
    MixValue(e.type);
    for (int32_t v : {e.int1, e.int2, e.int3, e.int4, e.int5, e.int6, e.int7, e.int8}) {
        MixValue(v);
    }
    for (float v : {e.float1, e.float2, e.float3, e.float4, e.float5, e.float6}) {
        MixValue(v);
    }
    MixValue(e.long1);
    MixValue(e.long2);
    MixValue(e.ulong1);
    MixValue(e.ulong2);
    MixValue(e.bool1);
    MixValue(e.bool2);
    MixValue(e.bool3);
    MixText(e.string1);
    MixText(e.string2);
    MixObject(e.object1);
    MixObject(e.object2);
    // The hash is already complete here, so a trace that keeps no events still gives the same
    // hash.
    if (!keepEvents_) {
        return;
    }
    TracedEvent& t = events_.emplace_back();
    t.type = e.type;
    t.time = LogicTimeHelper::GetTimeNowMillis();
    t.long1 = e.long1;
    t.int1 = e.int1;
    t.int2 = e.int2;
    t.float1 = e.float1;
    t.float2 = e.float2;
    t.bool1 = e.bool1;
    t.string1 = e.string1;
    if (const Vector3* pos = e.object1.Get<Vector3>()) {
        t.position = *pos;
    }
    if (const auto* data = e.object1.Get<std::shared_ptr<const UnitData>>()) {
        // Only the id is copied, not the shared record, so later changes to the unit do not alter
        // the kept event.
        t.unitDataId = (*data)->Id;
    }
}

} // namespace bb::test
