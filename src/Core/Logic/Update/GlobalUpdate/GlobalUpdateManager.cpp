/*
 * Keeps delayed callbacks in lists by id and fires those whose logic time has come. List 0 is made
 * by the constructor and again by ClearAllEvent, because RegisterDelayed puts its entries there.
 * GlobalUpdate walks the map slot by slot and leaves each list to FireDue. Callbacks may register
 * or clear entries, so no list pointer is trusted across an Invoke.
 */
#include "Core/Logic/Update/GlobalUpdate/GlobalUpdateManager.h"

#include "Core/Logic/Time/LogicTimeMgr.h"
#include "Core/Share/Log/Logger.h"

#include <exception>
#include <stdexcept>
#include <string>

namespace bb {

GlobalUpdateManager::GlobalUpdateManager() {
    eventDic.Add(0, {});
}

void GlobalUpdateManager::RegisterGameEvent(Entry action, int32_t id) {
    std::vector<Entry>* list = eventDic.Find(id);
    if (list == nullptr) {
        throw std::out_of_range("no delayed-callback list " + std::to_string(id));
    }
    list->push_back(std::move(action));
}

void GlobalUpdateManager::RegisterDelayed(std::function<void()> action, float delaySeconds) {
    // The fire time is fixed at registration: 0.75 s asked for at logic time 2.0 s is due at 2.75
    // s.
    RegisterGameEvent(
        {std::make_unique<GameEvent<>>(std::move(action)), LogicTimeHelper::GetTimeNowSeconds() + delaySeconds}, 0);
}

void GlobalUpdateManager::GlobalUpdate() {
    // Lists are looked up afresh at each step: a callback may add or clear
    // lists while the walk is under way.
    for (std::size_t slot = 0; slot < eventDic.SlotCount(); ++slot) {
        if (const auto* entry = eventDic.AtSlot(slot)) {
            // The id is passed by value, so it outlives the map entry if a callback removes the
            // list.
            FireDue(entry->first);
        }
    }
}

void GlobalUpdateManager::FireDue(int32_t id) {
    std::vector<Entry>* list = eventDic.Find(id);
    if (list == nullptr) {
        return;
    }
    // Going backwards, an erase shifts only entries already visited. An entry that a callback
    // appends lands behind the walk and waits for the next GlobalUpdate, unless the list was
    // cleared meanwhile. The test runs before the decrement, so index 0 is still visited and the
    // unsigned value does not wrap inside the body.
    for (std::size_t index = list->size(); index-- > 0;) {
        list = eventDic.Find(id);
        if (list == nullptr) {
            return;
        }
        // A callback may have shortened the list; step down until the index fits again.
        if (index >= list->size()) {
            continue;
        }
        // An entry due exactly now fires.
        if ((*list)[index].second > LogicTimeHelper::GetTimeNowSeconds()) {
            continue;
        }
        // Taken out before the erase, so the record stays alive while it runs even if its callback
        // clears the list.
        std::unique_ptr<EventBase> record = std::move((*list)[index].first);
        list->erase(list->begin() + static_cast<std::ptrdiff_t>(index));
        if (record == nullptr) {
            continue;
        }
        try {
            record->Invoke();
        } catch (const std::exception& e) {
            Logger::LogError(std::string("delayed callback failed: ") + e.what());
        } catch (...) {
            Logger::LogError("delayed callback failed with an unknown exception");
        }
    }
}

int32_t GlobalUpdateManager::GetEventId() {
    // Counting up first makes 1 the first id from a fresh Count, which leaves list 0 to
    // RegisterDelayed.
    ++Count;
    if (!eventDic.Contains(Count)) {
        eventDic.Add(Count, {});
    }
    return Count;
}

void GlobalUpdateManager::ClearEvent(int32_t id) {
    // Removes the list as well as its entries, so registering under this id throws until the list
    // is added again.
    eventDic.Remove(id);
}

void GlobalUpdateManager::ClearAllEvent() {
    eventDic.Clear();
    eventDic.Add(0, {});
}

std::size_t GlobalUpdateManager::PendingCount(int32_t id) const {
    const std::vector<Entry>* list = eventDic.Find(id);
    return list == nullptr ? 0 : list->size();
}

} // namespace bb
