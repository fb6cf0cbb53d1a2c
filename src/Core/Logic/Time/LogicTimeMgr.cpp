/*
 * Keeps logic time by adding a fixed step at each driver tick. LogicTickMgr::Init must run before
 * Init here, because RegisterTick throws without slots.
 */
#include "Core/Logic/Time/LogicTimeMgr.h"

#include "Core/Logic/Time/LogicTickMgr.h"

namespace bb {

void LogicTimeMgr::Init(int32_t currentTime, int32_t frameMillInterval_) {
    currentMillTime = currentTime;
    frameMillInterval = frameMillInterval_;
    LogicTickMgr::Instance().RegisterTick(GameLogicTickType::TimeTick, [this] { Tick(); });
}

void LogicTimeMgr::Tick() {
    // From 0 with a step of 33, three ticks give 99.
    currentMillTime += frameMillInterval;
}

void LogicTimeMgr::Release() {
    // Does nothing when the driver is already released, so the two may be released in either
    // order.
    LogicTickMgr::Instance().UnRegisterTick(GameLogicTickType::TimeTick);
    currentMillTime = 0;
}

int32_t LogicTimeHelper::GetTimeNowMillis() {
    return LogicTimeMgr::Instance().currentMillTime;
}

float LogicTimeHelper::GetTimeNowSeconds() {
    return LogicTimeMgr::Instance().CurrentSecondTime();
}

} // namespace bb
