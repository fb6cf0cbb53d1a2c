#pragma once

#include "Core/Logic/Time/GameLogicTickType.h"
#include "Core/Share/Tools/Singleton.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace bb {

// The logic step driver: one callback slot per GameLogicTickType, run in slot
// order once per fixed step (the logic clock first, then the battle's input).
// Slots exist only between Init and Release.
class LogicTickMgr : public Singleton<LogicTickMgr> {
public:
    using TickAction = std::function<void()>;

    void Init();
    void Release();

    // Replaces what the slot held. Only between Init and Release.
    void RegisterTick(GameLogicTickType logicTickType, TickAction tickAction);
    void UnRegisterTick(GameLogicTickType logicTickType);
    void Tick();
    // Between Init and Release.
    bool HasSlots() const { return tickActions.has_value(); }

    // The step length logic code uses: 0.033 s and 33 ms (0 before Init).
    float FrameInterval() const { return frameInterval; }
    int32_t FrameIntervalMills() const { return frameIntervalMills; }

    float frameInterval = 0;
    int32_t frameIntervalMills = 0;

private:
    std::optional<std::array<TickAction, static_cast<std::size_t>(GameLogicTickType::Max)>> tickActions;
};

} // namespace bb
