/*
 * Produces two kinds of ids from one process-wide IdState: a plain running number, and a 64-bit
 * number joined from unit id, local time and counter. The time comes from LocalMillisecondsNow,
 * which prefers a clock set through SetLocalClock to the system's.
 */
#include "Core/Share/Tools/IDUtils.h"

#include "Core/Share/Tools/NumberText.h"

#include <chrono>
#include <ctime>
#include <string>

namespace bb {
namespace {

struct IdState {
    int32_t uId = 0;
    int64_t lastTimestamp = -1;
    int32_t counter = 0;
    IDUtils::LocalClock clock;
};

IdState& State() {
    static IdState state;
    return state;
}

int64_t SystemLocalMilliseconds() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const int64_t utcMs = duration_cast<milliseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff counts seconds east of UTC: at UTC+2 it is 7200, which adds 7,200,000 ms.
    return utcMs + static_cast<int64_t>(local.tm_gmtoff) * 1000;
}

// Keeps the formatted id inside the 64-bit range: a counter of seven digits
// behind a thirteen-digit time would overflow, so the id moves on to the next
// millisecond first.
constexpr int32_t kMaxCounter = 999999;

} // namespace

int32_t IDUtils::GenerateUId() {
    return ++State().uId;
}

int64_t IDUtils::GenerateUniqueId(int32_t unitId) {
    IdState& s = State();
    const int64_t now = LocalMillisecondsNow();
    if (now > s.lastTimestamp) {
        s.lastTimestamp = now;
        s.counter = 0;
    } else if (s.counter < kMaxCounter) {
        ++s.counter;
    } else {
        // The counter is used up, so the stored time moves ahead of the clock; later calls keep
        // counting on it until the clock passes it.
        ++s.lastTimestamp;
        s.counter = 0;
    }
    // Unit 7 at time 5000 with counter 3 joins "7", "5000" and "3", read as 750003.
    const std::string text = std::to_string(unitId) + std::to_string(s.lastTimestamp) + std::to_string(s.counter);
    return ParseInt64(text);
}

void IDUtils::SetLocalClock(LocalClock clock) {
    State().clock = std::move(clock);
}

int64_t IDUtils::LocalMillisecondsNow() {
    const IdState& s = State();
    return s.clock ? s.clock() : SystemLocalMilliseconds();
}

void IDUtils::ResetForTest() {
    State() = IdState{};
}

} // namespace bb
