/*
 * Carries an event from its raiser to the handlers registered under its type. A typed overload
 * gives its values to Raise, which fills a pooled record and hands it to Deliver; Deliver looks up
 * the list by the type's number and InvokeAll walks it. HandleEvent joins at Deliver with a record
 * the caller has filled. Both routes count themselves in dispatchDepth_, so handlers may raise
 * further events, and guards undo the bookkeeping even when a handler throws.
 */
#include "Core/Share/EventMgr/EventMgr.h"

#include <string>
#include <utility>

// Dispatching: the walk over an id's handlers, and the typed overloads. Each
// overload names the slots it fills; everything else in the record is
// already clear, and only those slots are cleared afterwards. The walk is
// here with them so that a typed dispatch is one call deep.

namespace bb {
namespace {

// Puts a slot back to its value-initialised state, such as 0 or false. For std::string and Boxed
// slots the plain functions below match equally well, and C++ then prefers them to the template.
template <class T>
void ClearSlot(T& slot) {
    slot = T{};
}
void ClearSlot(std::string& slot) {
    slot.clear(); // keeps its buffer for the next text
}
void ClearSlot(Boxed& slot) {
    slot.Reset();
}

} // namespace

// Small ids are read by index, the others through the dictionary. Say dense_ has 10 slots: id 4
// reads slot 4, id 12 gives null at once if it is below kDenseIds, and id -1 is looked up in
// mHandlerDic. Callers must expect null.
EventMgr::HandlerList* EventMgr::FindList(int32_t id) const {
    // The sign is tested first because a negative id cast to std::size_t would become a huge
    // index.
    if (id >= 0 && id < static_cast<int32_t>(dense_.size())) {
        return dense_[static_cast<std::size_t>(id)];
    }
    if (id >= 0 && id < kDenseIds) {
        return nullptr; // every dense id with a list has its slot
    }
    auto it = mHandlerDic.find(id);
    // The lookup is const, but InvokeAll has to change the list's activeDispatches, so the
    // constness is taken off here.
    return it == mHandlerDic.end() ? nullptr : const_cast<HandlerList*>(&it->second);
}

// Calls the handlers in list order, on the caller's stack. A handler may raise the same event
// again: the inner walk runs to its end over the same list before the outer one goes on.
void EventMgr::InvokeAll(HandlerList& list, CoreEvent& e) {
    struct ActiveGuard {
        HandlerList& list;
        explicit ActiveGuard(HandlerList& l) : list(l) { ++list.activeDispatches; }
        ~ActiveGuard() {
            // Compact waits until the last walk over this list has left, since an outer walk still
            // relies on its index and count. With one nested raise the counter goes 1, 2, 1, 0,
            // and only the 0 compacts. As a destructor this also runs when a handler throws.
            if (--list.activeDispatches == 0) {
                Compact(list);
            }
        }
    } guard(list);

    // The walk serves the handlers as they stood at this moment. With start at 7, an entry added
    // at 8 is skipped and one removed at 5 or 7 is skipped, while one removed at 9, during the
    // walk, is still called if its handler is alive. A removed value of 0 means not removed.
    const uint64_t start = epoch_;
    // Entries are only appended while a dispatch is active, and those carry a
    // later epoch; indexing afresh keeps the walk valid if the vector grows.
    const std::size_t count = list.entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& entry = list.entries[i];
        if (entry.added > start || (entry.removed != 0 && entry.removed <= start) || !entry.handler.IsAlive()) {
            continue;
        }
        // A handler that subscribes can make the vector grow and leave entry dangling, so what the
        // call needs is read first and entry is not touched afterwards.
        const EventHandler::Thunk thunk = entry.handler.thunk_;
        thunk(entry.handler.target_, e);
    }
}

// Delivers a record filled by the caller and then gives it back, so the caller must not use it
// after this returns. Null is ignored.
void EventMgr::HandleEvent(CoreEvent* e) {
    if (e == nullptr) {
        return;
    }
    // The record goes back however the dispatch ends: a handler that throws
    // ends the dispatch, and its exception reaches the raiser, but the pool
    // stays as small as the deepest nesting.
    struct DispatchGuard {
        EventMgr& bus;
        CoreEvent* record;
        DispatchGuard(EventMgr& b, CoreEvent* r) : bus(b), record(r) { ++bus.dispatchDepth_; }
        ~DispatchGuard() {
            // The record goes back before the depth drops, because EndDispatch may free retired
            // pools and the record could belong to one.
            bus.ReturnEvent(record);
            bus.EndDispatch();
        }
    } guard(*this, e);
    Deliver(*e);
}

void EventMgr::Deliver(CoreEvent& e) {
    // An id without a list is no error: the event is dropped.
    if (HandlerList* list = FindList(static_cast<int32_t>(e.type))) {
        InvokeAll(*list, e);
    }
}

// After the record went back: pools retired meanwhile go with the outermost
// dispatch.
void EventMgr::EndDispatch() {
    // A nested dispatch only takes the depth from 2 to 1 and frees nothing, since the outer one
    // may still be using a record from a retired pool.
    if (--dispatchDepth_ == 0 && !retiredPools_.empty()) {
        retiredPools_.clear();
    }
}

// Flattened: the pool, the walk over the handlers and the bookkeeping are
// inlined into each overload, which keeps a dispatch to a few handlers
// within a few times the cost of calling them directly. However the
// dispatch ends (a handler may throw), the record leaves as it came: clear,
// and back in its pool unless that pool was replaced or released meanwhile.
template <auto... Slots, class... Values>
[[gnu::flatten]] void EventMgr::Raise(EEventType type, Values&&... values) {
    // Remembered so that the cleanup can tell whether a handler has swapped the pool in the
    // meantime.
    ObjPool<CoreEvent>* pool = mPool.get();
    // Without a pool the event is dropped and no handler runs.
    if (pool == nullptr) {
        return;
    }
    // A nested raise gets a different record, as this one is not idle until the cleanup. Get may
    // allocate and throw, so the depth is raised only after it has succeeded.
    CoreEvent& e = *pool->Get();
    ++dispatchDepth_;
    // Set up before the slots are filled, so that a failed assignment, such as a string running
    // out of memory, is cleaned up like a throwing handler.
    struct Cleanup {
        EventMgr& bus;
        ObjPool<CoreEvent>* pool;
        CoreEvent& e;
        ~Cleanup() {
            (ClearSlot(e.*Slots), ...);
            // ReturnCleared does no Reset, so the type and the slots must be clear before the
            // record is pushed; a value left behind would show up in a later event.
            e.type = EEventType::None;
            // After a swap the record must not enter the new pool, which does not own it. It is
            // then left to its old pool.
            if (bus.mPool.get() == pool) {
                pool->ReturnCleared(&e);
            }
            // Has to come last: it may free the pool that e lives in.
            bus.EndDispatch();
        }
    } cleanup{*this, pool, e};
    // The line below pairs slots and values by position, first with first. A differing count does
    // not compile, but two swapped slots of the same type would compile and cross the values.
    e.type = type;
    ((e.*Slots = std::forward<Values>(values)), ...);
    Deliver(e);
}

void EventMgr::Dispatch(EEventType type) {
    Raise<>(type);
}

// Among the overloads here a bare string literal would pick bool before std::string_view, because
// pointer to bool is a built-in conversion.
void EventMgr::Dispatch(EEventType type, bool bool1) {
    Raise<&CoreEvent::bool1>(type, bool1);
}

// The argument's type picks the slot: an int32_t 5 lands in int1, an int64_t 5 in long1 and a
// uint64_t 5 in ulong1. A handler that reads one of the other two finds it clear.
void EventMgr::Dispatch(EEventType type, int32_t int1) {
    Raise<&CoreEvent::int1>(type, int1);
}

void EventMgr::Dispatch(EEventType type, int32_t int1, int32_t int2) {
    Raise<&CoreEvent::int1, &CoreEvent::int2>(type, int1, int2);
}

void EventMgr::Dispatch(EEventType type, int32_t int1, float float1, bool bool1) {
    Raise<&CoreEvent::int1, &CoreEvent::float1, &CoreEvent::bool1>(type, int1, float1, bool1);
}

// Fills the same slots as the overload taking int1 before object1, so a handler cannot tell which
// was called. The object arrives by value and is moved on towards the record.
void EventMgr::Dispatch(EEventType type, Boxed object1, int32_t int1) {
    Raise<&CoreEvent::object1, &CoreEvent::int1>(type, std::move(object1), int1);
}

void EventMgr::Dispatch(EEventType type, int64_t long1) {
    Raise<&CoreEvent::long1>(type, long1);
}

void EventMgr::Dispatch(EEventType type, int64_t long1, int32_t int1) {
    Raise<&CoreEvent::long1, &CoreEvent::int1>(type, long1, int1);
}

void EventMgr::Dispatch(EEventType type, int64_t long1, int32_t int1, std::string_view string1) {
    Raise<&CoreEvent::long1, &CoreEvent::int1, &CoreEvent::string1>(type, long1, int1, string1);
}

// The text is copied into the record's string, so a handler that wants it after the dispatch has
// to take its own copy.
void EventMgr::Dispatch(EEventType type, int64_t long1, std::string_view string1) {
    Raise<&CoreEvent::long1, &CoreEvent::string1>(type, long1, string1);
}

void EventMgr::Dispatch(EEventType type, int64_t long1, Boxed object1) {
    Raise<&CoreEvent::long1, &CoreEvent::object1>(type, long1, std::move(object1));
}

void EventMgr::Dispatch(EEventType type, Boxed object1) {
    Raise<&CoreEvent::object1>(type, std::move(object1));
}

// Same slots as the overload with int1 ahead of string1; only the caller's argument order differs.
void EventMgr::Dispatch(EEventType type, int64_t long1, std::string_view string1, int32_t int1) {
    Raise<&CoreEvent::long1, &CoreEvent::string1, &CoreEvent::int1>(type, long1, string1, int1);
}

void EventMgr::Dispatch(EEventType type, std::string_view string1) {
    Raise<&CoreEvent::string1>(type, string1);
}

void EventMgr::Dispatch(EEventType type, int64_t long1, float float1, float float2) {
    Raise<&CoreEvent::long1, &CoreEvent::float1, &CoreEvent::float2>(type, long1, float1, float2);
}

void EventMgr::Dispatch(EEventType type, int32_t int1, Boxed object1) {
    Raise<&CoreEvent::int1, &CoreEvent::object1>(type, int1, std::move(object1));
}

// The argument has to be a float: among the overloads here a double such as 1.5 converts equally
// well to several types, and the call is ambiguous.
void EventMgr::Dispatch(EEventType type, float float1) {
    Raise<&CoreEvent::float1>(type, float1);
}

void EventMgr::Dispatch(EEventType type, int32_t int1, bool bool1) {
    Raise<&CoreEvent::int1, &CoreEvent::bool1>(type, int1, bool1);
}

void EventMgr::Dispatch(EEventType type, Boxed object1, bool bool1) {
    Raise<&CoreEvent::object1, &CoreEvent::bool1>(type, std::move(object1), bool1);
}

void EventMgr::Dispatch(EEventType type, std::string_view string1, Boxed object1) {
    Raise<&CoreEvent::string1, &CoreEvent::object1>(type, string1, std::move(object1));
}

void EventMgr::Dispatch(EEventType type, std::string_view string1, std::string_view string2) {
    Raise<&CoreEvent::string1, &CoreEvent::string2>(type, string1, string2);
}

void EventMgr::Dispatch(EEventType type, Boxed object1, int32_t int1, int32_t int2) {
    Raise<&CoreEvent::object1, &CoreEvent::int1, &CoreEvent::int2>(type, std::move(object1), int1, int2);
}

// Ends up in the same slots as int1 followed by bool1.
void EventMgr::Dispatch(EEventType type, bool bool1, int32_t int1) {
    Raise<&CoreEvent::bool1, &CoreEvent::int1>(type, bool1, int1);
}

void EventMgr::Dispatch(EEventType type, int32_t int1, bool bool1, bool bool2) {
    Raise<&CoreEvent::int1, &CoreEvent::bool1, &CoreEvent::bool2>(type, int1, bool1, bool2);
}

void EventMgr::Dispatch(EEventType type, bool bool1, int32_t int1, Boxed object1) {
    Raise<&CoreEvent::bool1, &CoreEvent::int1, &CoreEvent::object1>(type, bool1, int1, std::move(object1));
}

void EventMgr::Dispatch(EEventType type, int64_t long1, bool bool1) {
    Raise<&CoreEvent::long1, &CoreEvent::bool1>(type, long1, bool1);
}

void EventMgr::Dispatch(EEventType type, int64_t long1, int32_t int1, int32_t int2, std::string_view string1) {
    Raise<&CoreEvent::long1, &CoreEvent::int1, &CoreEvent::int2, &CoreEvent::string1>(type, long1, int1, int2, string1);
}

// Both values must be int64_t: with an int32_t second argument the long1 and int1 overload is
// chosen, and long2 stays clear.
void EventMgr::Dispatch(EEventType type, int64_t long1, int64_t long2) {
    Raise<&CoreEvent::long1, &CoreEvent::long2>(type, long1, long2);
}

void EventMgr::Dispatch(EEventType type, int32_t int1, Boxed object1, Boxed object2) {
    Raise<&CoreEvent::int1, &CoreEvent::object1, &CoreEvent::object2>(type, int1, std::move(object1),
                                                                      std::move(object2));
}

void EventMgr::Dispatch(EEventType type, int32_t int1, int32_t int2, Boxed object1) {
    Raise<&CoreEvent::int1, &CoreEvent::int2, &CoreEvent::object1>(type, int1, int2, std::move(object1));
}

void EventMgr::Dispatch(EEventType type, float float1, float float2) {
    Raise<&CoreEvent::float1, &CoreEvent::float2>(type, float1, float2);
}

void EventMgr::Dispatch(EEventType type, Boxed object1, Boxed object2) {
    Raise<&CoreEvent::object1, &CoreEvent::object2>(type, std::move(object1), std::move(object2));
}

// Objects are numbered by their place in the call, so handlers depend on the caller's order.
void EventMgr::Dispatch(EEventType type, Boxed object1, Boxed object2, Boxed object3) {
    Raise<&CoreEvent::object1, &CoreEvent::object2, &CoreEvent::object3>(type, std::move(object1), std::move(object2),
                                                                         std::move(object3));
}

void EventMgr::Dispatch(EEventType type, Boxed object1, Boxed object2, Boxed object3, Boxed object4) {
    Raise<&CoreEvent::object1, &CoreEvent::object2, &CoreEvent::object3, &CoreEvent::object4>(
        type, std::move(object1), std::move(object2), std::move(object3), std::move(object4));
}

void EventMgr::Dispatch(EEventType type, int32_t int1, Boxed object1, Boxed object2, Boxed object3) {
    Raise<&CoreEvent::int1, &CoreEvent::object1, &CoreEvent::object2, &CoreEvent::object3>(
        type, int1, std::move(object1), std::move(object2), std::move(object3));
}

void EventMgr::Dispatch(EEventType type, int32_t int1, int32_t int2, Boxed object1, Boxed object2) {
    Raise<&CoreEvent::int1, &CoreEvent::int2, &CoreEvent::object1, &CoreEvent::object2>(
        type, int1, int2, std::move(object1), std::move(object2));
}

void EventMgr::Dispatch(EEventType type, int32_t int1, int32_t int2, Boxed object1, float float1) {
    Raise<&CoreEvent::int1, &CoreEvent::int2, &CoreEvent::object1, &CoreEvent::float1>(type, int1, int2,
                                                                                       std::move(object1), float1);
}

void EventMgr::Dispatch(EEventType type, int32_t int1, std::string_view string1) {
    Raise<&CoreEvent::int1, &CoreEvent::string1>(type, int1, string1);
}

void EventMgr::Dispatch(EEventType type, int32_t int1, int32_t int2, uint64_t ulong1, Boxed object1) {
    Raise<&CoreEvent::int1, &CoreEvent::int2, &CoreEvent::ulong1, &CoreEvent::object1>(type, int1, int2, ulong1,
                                                                                       std::move(object1));
}

void EventMgr::Dispatch(EEventType type, int32_t int1, int32_t int2, bool bool1) {
    Raise<&CoreEvent::int1, &CoreEvent::int2, &CoreEvent::bool1>(type, int1, int2, bool1);
}

void EventMgr::Dispatch(EEventType type, int32_t int1, int32_t int2, int32_t int3) {
    Raise<&CoreEvent::int1, &CoreEvent::int2, &CoreEvent::int3>(type, int1, int2, int3);
}

void EventMgr::Dispatch(EEventType type, int32_t int1, int32_t int2, int32_t int3, int32_t int4) {
    Raise<&CoreEvent::int1, &CoreEvent::int2, &CoreEvent::int3, &CoreEvent::int4>(type, int1, int2, int3, int4);
}

void EventMgr::Dispatch(EEventType type, int32_t int1, int32_t int2, int32_t int3, int32_t int4, int32_t int5) {
    Raise<&CoreEvent::int1, &CoreEvent::int2, &CoreEvent::int3, &CoreEvent::int4, &CoreEvent::int5>(type, int1, int2,
                                                                                                    int3, int4, int5);
}

void EventMgr::Dispatch(EEventType type, int32_t int1, int32_t int2, float float1, float float2) {
    Raise<&CoreEvent::int1, &CoreEvent::int2, &CoreEvent::float1, &CoreEvent::float2>(type, int1, int2, float1, float2);
}

void EventMgr::Dispatch(EEventType type, uint64_t ulong1) {
    Raise<&CoreEvent::ulong1>(type, ulong1);
}

void EventMgr::Dispatch(EEventType type, uint64_t ulong1, Boxed object1) {
    Raise<&CoreEvent::ulong1, &CoreEvent::object1>(type, ulong1, std::move(object1));
}

void EventMgr::Dispatch(EEventType type, uint64_t ulong1, std::string_view string1) {
    Raise<&CoreEvent::ulong1, &CoreEvent::string1>(type, ulong1, string1);
}

// Signedness matters here: the same number as an int64_t would go to long1 instead.
void EventMgr::Dispatch(EEventType type, uint64_t ulong1, int32_t int1) {
    Raise<&CoreEvent::ulong1, &CoreEvent::int1>(type, ulong1, int1);
}

void EventMgr::Dispatch(EEventType type, std::string_view string1, float float1, float float2) {
    Raise<&CoreEvent::string1, &CoreEvent::float1, &CoreEvent::float2>(type, string1, float1, float2);
}

void EventMgr::Dispatch(EEventType type, uint64_t ulong1, float float1, float float2) {
    Raise<&CoreEvent::ulong1, &CoreEvent::float1, &CoreEvent::float2>(type, ulong1, float1, float2);
}

void EventMgr::Dispatch(EEventType type, Boxed object1, float float1, float float2) {
    Raise<&CoreEvent::object1, &CoreEvent::float1, &CoreEvent::float2>(type, std::move(object1), float1, float2);
}

void EventMgr::Dispatch(EEventType type, int32_t int1, uint64_t ulong1, Boxed object1) {
    Raise<&CoreEvent::int1, &CoreEvent::ulong1, &CoreEvent::object1>(type, int1, ulong1, std::move(object1));
}

void EventMgr::Dispatch(EEventType type, int32_t int1, float float1, float float2, float float3) {
    Raise<&CoreEvent::int1, &CoreEvent::float1, &CoreEvent::float2, &CoreEvent::float3>(type, int1, float1, float2,
                                                                                        float3);
}

void EventMgr::Dispatch(EEventType type, std::string_view string1, float float1) {
    Raise<&CoreEvent::string1, &CoreEvent::float1>(type, string1, float1);
}

// Numbering runs per type: the values 3, 0.5f and 4 become int1 = 3, float1 = 0.5 and int2 = 4.
void EventMgr::Dispatch(EEventType type, int32_t int1, float float1, int32_t int2) {
    Raise<&CoreEvent::int1, &CoreEvent::float1, &CoreEvent::int2>(type, int1, float1, int2);
}

// The last argument's type decides: true goes to bool1, while 1 selects the four-integer overload
// and goes to int4.
void EventMgr::Dispatch(EEventType type, int32_t int1, int32_t int2, int32_t int3, bool bool1) {
    Raise<&CoreEvent::int1, &CoreEvent::int2, &CoreEvent::int3, &CoreEvent::bool1>(type, int1, int2, int3, bool1);
}

void EventMgr::Dispatch(EEventType type, bool bool1, Boxed object1, Boxed object2, Boxed object3) {
    Raise<&CoreEvent::bool1, &CoreEvent::object1, &CoreEvent::object2, &CoreEvent::object3>(
        type, bool1, std::move(object1), std::move(object2), std::move(object3));
}

void EventMgr::Dispatch(EEventType type, int32_t int1, int32_t int2, int32_t int3, Boxed object1) {
    Raise<&CoreEvent::int1, &CoreEvent::int2, &CoreEvent::int3, &CoreEvent::object1>(type, int1, int2, int3,
                                                                                     std::move(object1));
}

void EventMgr::Dispatch(EEventType type, int32_t int1, float float1) {
    Raise<&CoreEvent::int1, &CoreEvent::float1>(type, int1, float1);
}

// Five values over four types: 1, an object, 2, a text and 0.5f fill int1, object1, int2, string1
// and float1, and the same five slots are cleared afterwards.
void EventMgr::Dispatch(EEventType type, int32_t int1, Boxed object1, int32_t int2, std::string_view string1,
                        float float1) {
    Raise<&CoreEvent::int1, &CoreEvent::object1, &CoreEvent::int2, &CoreEvent::string1, &CoreEvent::float1>(
        type, int1, std::move(object1), int2, string1, float1);
}

} // namespace bb
