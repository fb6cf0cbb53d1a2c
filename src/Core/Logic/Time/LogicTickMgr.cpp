/*
 * Holds one callback per slot and runs them in index order. An empty optional marks the time
 * outside Init and Release: RegisterTick then throws, while UnRegisterTick and Tick do nothing.
 */
#include "Core/Logic/Time/LogicTickMgr.h"

#include <stdexcept>

namespace bb {

void LogicTickMgr::Init() {
    // Builds a fresh array, so a second Init drops the callbacks registered before it.
    tickActions.emplace();
    frameInterval = 0.033f;
    frameIntervalMills = 33;
}

void LogicTickMgr::Release() {
    tickActions.reset();
}

void LogicTickMgr::RegisterTick(GameLogicTickType logicTickType, TickAction tickAction) {
    if (!tickActions) {
        throw std::logic_error("LogicTickMgr::RegisterTick before Init");
    }
    // at() throws std::out_of_range for Max, which is a count and not a slot.
    tickActions->at(static_cast<std::size_t>(logicTickType)) = std::move(tickAction);
}

void LogicTickMgr::UnRegisterTick(GameLogicTickType logicTickType) {
    if (tickActions) {
        tickActions->at(static_cast<std::size_t>(logicTickType)) = nullptr;
    }
}

void LogicTickMgr::Tick() {
    if (!tickActions) {
        return;
    }
    for (std::size_t slot = 0; slot < tickActions->size(); ++slot) {
        // Copied: the action may empty or replace its own slot.
        if (TickAction action = (*tickActions)[slot]) {
            action();
        }
        // Without this test the loop condition would read the array that the action just
        // destroyed.
        if (!tickActions) {
            return; // released by the action
        }
    }
}

} // namespace bb
