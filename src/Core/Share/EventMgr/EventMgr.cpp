/*
 * Keeps the handler lists and the record pool of the event bus consistent while dispatches may be
 * running. Each registration and removal is stamped from one growing counter, epoch_, so a
 * dispatch can tell what was registered when it began. Entries are erased only from lists that no
 * dispatch is walking; otherwise they are just marked, and a later Compact drops them. Pools
 * follow the same idea: one replaced or released during a dispatch is parked in retiredPools_
 * instead of being freed.
 */
#include "Core/Share/EventMgr/EventMgr.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace bb {

EventMgr::EventMgr() = default;

bool EventMgr::Init() {
    // The running dispatch may still hold a record of the old pool. With no dispatch running, the
    // assignment below frees that pool directly. Handlers stay registered either way.
    if (mPool != nullptr && dispatchDepth_ > 0) {
        retiredPools_.push_back(std::move(mPool));
    }
    mPool = std::make_unique<ObjPool<CoreEvent>>();
    return true;
}

void EventMgr::Release() {
    for (auto it = mHandlerDic.begin(); it != mHandlerDic.end();) {
        HandlerList& list = it->second;
        if (list.activeDispatches == 0) {
            // dense_ holds raw pointers into the map, so the slot must be cleared before the list
            // is erased, or it would dangle.
            if (it->first >= 0 && it->first < static_cast<int32_t>(dense_.size())) {
                dense_[static_cast<std::size_t>(it->first)] = nullptr;
            }
            it = mHandlerDic.erase(it);
            continue;
        }
        // A dispatch is walking this list: mark everything removed instead,
        // so the walk stays valid and still calls what it began with.
        const uint64_t now = ++epoch_;
        for (Entry& entry : list.entries) {
            // An entry removed earlier keeps its own epoch, which tells when it really left.
            if (entry.removed == 0) {
                entry.removed = now;
            }
        }
        list.hasRemoved = true;
        ++it;
    }
    if (mPool != nullptr) {
        mPool->Clear();
        if (dispatchDepth_ > 0) {
            retiredPools_.push_back(std::move(mPool));
        }
        // Frees the pool outside a dispatch; inside one, the pointer has already been moved away
        // and this does nothing.
        mPool.reset();
    }
}

// The stored pointer survives later insertions because an unordered_map does not move its elements
// when it rehashes. A first registration for id 40010 can grow dense_ to 40011 slots; ids outside
// 0 to 65535 live in the map alone.
EventMgr::HandlerList& EventMgr::ListFor(int32_t id) {
    HandlerList& list = mHandlerDic[id];
    if (id >= 0 && id < kDenseIds) {
        if (id >= static_cast<int32_t>(dense_.size())) {
            dense_.resize(static_cast<std::size_t>(id) + 1, nullptr);
        }
        dense_[static_cast<std::size_t>(id)] = &list;
    }
    return list;
}

void EventMgr::Register(EEventType type, const EventHandler& callback) {
    if (callback.Unowned()) {
        throw std::logic_error("event bus: a handler for event " + std::to_string(static_cast<int32_t>(type)) +
                               " is registered by a shared object that no shared_ptr owns yet, so the bus could "
                               "not tell when it is gone; register once it is owned");
    }
    HandlerList& list = ListFor(static_cast<int32_t>(type));
    if (list.activeDispatches == 0) {
        // Registrations whose target is gone can never run again.
        std::erase_if(list.entries, [](const Entry& entry) { return !entry.handler.IsAlive(); });
    }
    // Duplicates are kept, so a handler registered twice needs two Unregister calls. The push may
    // reallocate entries, so a walk must not hold a reference or iterator across a handler call.
    list.entries.push_back(Entry{callback, ++epoch_, 0});
}

void EventMgr::Unregister(EEventType type, const EventHandler& callback) {
    HandlerList* found = FindList(static_cast<int32_t>(type));
    if (found == nullptr) {
        return;
    }
    HandlerList& list = *found;
    // Searches from the back: with A, B, A registered, unregistering A leaves A, B.
    for (auto entry = list.entries.rbegin(); entry != list.entries.rend(); ++entry) {
        if (entry->removed == 0 && entry->handler == callback) {
            entry->removed = ++epoch_;
            list.hasRemoved = true;
            break;
        }
    }
    if (list.activeDispatches == 0) {
        Compact(list);
    }
}

int EventMgr::HandlerCount(EEventType type) const {
    const HandlerList* list = FindList(static_cast<int32_t>(type));
    return list != nullptr ? LiveCount(*list) : 0;
}

int EventMgr::HandlerCount() const {
    int count = 0;
    for (const auto& [id, list] : mHandlerDic) {
        count += LiveCount(list);
    }
    return count;
}

int EventMgr::LiveCount(const HandlerList& list) {
    return static_cast<int>(std::count_if(list.entries.begin(), list.entries.end(),
                                          [](const Entry& e) { return e.removed == 0 && e.handler.IsAlive(); }));
}

// Call only while no dispatch walks the list, since erasing shifts the entries. The survivors keep
// their registration order.
void EventMgr::Compact(HandlerList& list) {
    if (list.hasRemoved) {
        std::erase_if(list.entries, [](const Entry& entry) { return entry.removed != 0; });
        list.hasRemoved = false;
    }
}

CoreEvent* EventMgr::GetEvent() {
    return mPool != nullptr ? mPool->Get() : nullptr;
}

void EventMgr::ReturnEvent(CoreEvent* e) {
    // Only records of the current pool go back: a record of a replaced pool,
    // or one the caller owns, must not be handed out again.
    if (e != nullptr && mPool != nullptr && mPool->Owns(e)) {
        mPool->Return(e);
    }
}

void EventMgr::Dispatch(CoreEvent* e) {
    if (e != nullptr) {
        HandleEvent(e);
    }
}

void EventMgr::OnDispatch(CoreEvent* e) {
    HandleEvent(e);
}

} // namespace bb
