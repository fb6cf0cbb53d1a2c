#pragma once

#include "Core/Logic/Update/GlobalUpdate/EventBase.h"
#include "Core/Share/Tools/Singleton.h"
#include "Core/Share/Tools/SlotOrderMap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace bb {

// Delayed callbacks on the logic clock. Each entry is a record and a fire
// time in logic seconds; GlobalUpdate, once per rendered frame, fires every
// entry whose time has come, walking each list from its last entry to its
// first. Entries survive battles and views: one stays until it fires.
class GlobalUpdateManager : public Singleton<GlobalUpdateManager> {
public:
    using Entry = std::pair<std::unique_ptr<EventBase>, float>;

    GlobalUpdateManager();

    // Appends to list id; an id with no list throws std::out_of_range and
    // adds nothing. Callers pass list 0 and logic now plus a delay.
    void RegisterGameEvent(Entry action, int32_t id);
    // The usual form: run action after delaySeconds of logic time (list 0).
    void RegisterDelayed(std::function<void()> action, float delaySeconds);

    // Fires what is due. An entry leaves its list before it runs, so one that
    // throws is logged and dropped without holding up the others.
    void GlobalUpdate();

    int32_t GetEventId();
    void ClearEvent(int32_t id);
    void ClearAllEvent();

    // Entries waiting in list id (0 for a missing list).
    std::size_t PendingCount(int32_t id = 0) const;

    int32_t Count = 0;

private:
    void FireDue(int32_t id);

    SlotOrderMap<int32_t, std::vector<Entry>> eventDic;
};

} // namespace bb
