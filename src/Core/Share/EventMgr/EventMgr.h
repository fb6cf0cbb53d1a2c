#pragma once

#include "Core/Share/EventMgr/Boxed.h"
#include "Core/Share/EventMgr/CoreEvent.h"
#include "Core/Share/EventMgr/EEventType.h"
#include "Core/Share/EventMgr/EventHandler.h"
#include "Core/Share/TemplatePool/ObjPool.h"
#include "Core/Share/Tools/Singleton.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bb {

// The event bus: the one channel from the engine-free logic to the
// presentation, the views and analytics, and from the views back to the
// battle. A dispatch takes a pooled record, writes the id and exactly the
// slots its parameters name, calls every handler of the id at once in
// registration order, then clears those slots and gives the record back.
// Handlers read the record and never write it, so it is clear again.
//
// Re-entrancy: a dispatch works on the handler list as it stood when it
// began. A handler registered meanwhile first runs in the next dispatch of
// that id (a nested one included); a handler unregistered meanwhile still
// runs in this dispatch if it comes later in the list. A handler whose
// target has been destroyed never runs.
//
// Dispatches before Init and after Release are dropped.
class EventMgr : public Singleton<EventMgr> {
public:
    using EventHandler = bb::EventHandler;

    EventMgr();

    bool Init();
    void Release();

    // Throws std::logic_error for a target that lives by shared owners but
    // has none yet (see EventHandler).
    void Register(EEventType type, const EventHandler& callback);
    // Removes the last registration equal to callback; nothing when none.
    void Unregister(EEventType type, const EventHandler& callback);

    // Shorthands for Register(type, EventHandler::Bind<Method>(target)).
    template <auto Method, class T>
    void Register(EEventType type, T* target) {
        Register(type, EventHandler::Bind<Method>(target));
    }
    template <auto Method, class T>
    void Unregister(EEventType type, T* target) {
        Unregister(type, EventHandler::Bind<Method>(target));
    }

    // The typed dispatches; each fills the slots its parameters name.
    void Dispatch(EEventType type);
    void Dispatch(EEventType type, bool bool1);
    void Dispatch(EEventType type, int32_t int1);
    void Dispatch(EEventType type, int32_t int1, int32_t int2);
    void Dispatch(EEventType type, int32_t int1, float float1, bool bool1);
    void Dispatch(EEventType type, Boxed object1, int32_t int1);
    void Dispatch(EEventType type, int64_t long1);
    void Dispatch(EEventType type, int64_t long1, int32_t int1);
    void Dispatch(EEventType type, int64_t long1, int32_t int1, std::string_view string1);
    void Dispatch(EEventType type, int64_t long1, std::string_view string1);
    void Dispatch(EEventType type, int64_t long1, Boxed object1);
    void Dispatch(EEventType type, Boxed object1);
    void Dispatch(EEventType type, int64_t long1, std::string_view string1, int32_t int1);
    void Dispatch(EEventType type, std::string_view string1);
    void Dispatch(EEventType type, int64_t long1, float float1, float float2);
    void Dispatch(EEventType type, int32_t int1, Boxed object1);
    void Dispatch(EEventType type, float float1);
    void Dispatch(EEventType type, int32_t int1, bool bool1);
    void Dispatch(EEventType type, Boxed object1, bool bool1);
    void Dispatch(EEventType type, std::string_view string1, Boxed object1);
    void Dispatch(EEventType type, std::string_view string1, std::string_view string2);
    void Dispatch(EEventType type, Boxed object1, int32_t int1, int32_t int2);
    void Dispatch(EEventType type, bool bool1, int32_t int1);
    void Dispatch(EEventType type, int32_t int1, bool bool1, bool bool2);
    void Dispatch(EEventType type, bool bool1, int32_t int1, Boxed object1);
    void Dispatch(EEventType type, int64_t long1, bool bool1);
    void Dispatch(EEventType type, int64_t long1, int32_t int1, int32_t int2, std::string_view string1);
    void Dispatch(EEventType type, int64_t long1, int64_t long2);
    void Dispatch(EEventType type, int32_t int1, Boxed object1, Boxed object2);
    void Dispatch(EEventType type, int32_t int1, int32_t int2, Boxed object1);
    void Dispatch(EEventType type, float float1, float float2);
    void Dispatch(EEventType type, Boxed object1, Boxed object2);
    void Dispatch(EEventType type, Boxed object1, Boxed object2, Boxed object3);
    void Dispatch(EEventType type, Boxed object1, Boxed object2, Boxed object3, Boxed object4);
    void Dispatch(EEventType type, int32_t int1, Boxed object1, Boxed object2, Boxed object3);
    void Dispatch(EEventType type, int32_t int1, int32_t int2, Boxed object1, Boxed object2);
    void Dispatch(EEventType type, int32_t int1, int32_t int2, Boxed object1, float float1);
    void Dispatch(EEventType type, int32_t int1, std::string_view string1);
    void Dispatch(EEventType type, int32_t int1, int32_t int2, uint64_t ulong1, Boxed object1);
    void Dispatch(EEventType type, int32_t int1, int32_t int2, bool bool1);
    void Dispatch(EEventType type, int32_t int1, int32_t int2, int32_t int3);
    void Dispatch(EEventType type, int32_t int1, int32_t int2, int32_t int3, int32_t int4);
    void Dispatch(EEventType type, int32_t int1, int32_t int2, int32_t int3, int32_t int4, int32_t int5);
    void Dispatch(EEventType type, int32_t int1, int32_t int2, float float1, float float2);
    void Dispatch(EEventType type, uint64_t ulong1);
    void Dispatch(EEventType type, uint64_t ulong1, Boxed object1);
    void Dispatch(EEventType type, uint64_t ulong1, std::string_view string1);
    void Dispatch(EEventType type, uint64_t ulong1, int32_t int1);
    void Dispatch(EEventType type, std::string_view string1, float float1, float float2);
    void Dispatch(EEventType type, uint64_t ulong1, float float1, float float2);
    void Dispatch(EEventType type, Boxed object1, float float1, float float2);
    void Dispatch(EEventType type, int32_t int1, uint64_t ulong1, Boxed object1);
    void Dispatch(EEventType type, int32_t int1, float float1, float float2, float float3);
    void Dispatch(EEventType type, std::string_view string1, float float1);
    void Dispatch(EEventType type, int32_t int1, float float1, int32_t int2);
    void Dispatch(EEventType type, int32_t int1, int32_t int2, int32_t int3, bool bool1);
    void Dispatch(EEventType type, bool bool1, Boxed object1, Boxed object2, Boxed object3);
    void Dispatch(EEventType type, int32_t int1, int32_t int2, int32_t int3, Boxed object1);
    void Dispatch(EEventType type, int32_t int1, float float1);
    void Dispatch(EEventType type, int32_t int1, Boxed object1, int32_t int2, std::string_view string1, float float1);
    // A pointer would silently pick the bool overload.
    void Dispatch(EEventType type, const char* string1) = delete;

    // A caller-built record (from GetEvent or CloneEvent); ignored when null.
    void Dispatch(CoreEvent* e);
    void OnDispatch(CoreEvent* e);
    void HandleEvent(CoreEvent* e);
    // A record from the pool, or null when there is no pool.
    CoreEvent* GetEvent();
    void ReturnEvent(CoreEvent* e);

    // The record pool, null before Init and after Release.
    ObjPool<CoreEvent>* Pool() { return mPool.get(); }
    // Live registrations of an id (those a dispatch begun now would call).
    int HandlerCount(EEventType type) const;
    // The same over every id.
    int HandlerCount() const;

private:
    struct Entry {
        EventHandler handler;
        uint64_t added = 0;   // epoch of the registration
        uint64_t removed = 0; // epoch of the removal; 0 while registered
    };
    struct HandlerList {
        std::vector<Entry> entries;
        int activeDispatches = 0;
        bool hasRemoved = false;
    };

    // A typed dispatch: writes `values` into the record's `Slots` (members
    // of CoreEvent), runs the handlers, then clears those slots alone.
    template <auto... Slots, class... Values>
    void Raise(EEventType type, Values&&... values);
    // Calls the handlers of the record's id (within a counted dispatch).
    void Deliver(CoreEvent& e);
    // Ends a counted dispatch, once its record is back.
    void EndDispatch();
    void InvokeAll(HandlerList& list, CoreEvent& e);
    static void Compact(HandlerList& list);
    static int LiveCount(const HandlerList& list);
    HandlerList* FindList(int32_t id) const;
    HandlerList& ListFor(int32_t id);

    std::unordered_map<int32_t, HandlerList> mHandlerDic;
    // The lists of mHandlerDic indexed by id, for the ids the game uses
    // (all below 65536): a dispatch looks its list up without hashing.
    static constexpr int32_t kDenseIds = 65536;
    std::vector<HandlerList*> dense_;
    std::unique_ptr<ObjPool<CoreEvent>> mPool;
    // Pools replaced or released while a dispatch was running; their records
    // may still be in use, so they are freed when the outermost dispatch ends.
    std::vector<std::unique_ptr<ObjPool<CoreEvent>>> retiredPools_;
    int dispatchDepth_ = 0;
    uint64_t epoch_ = 0;
};

} // namespace bb
