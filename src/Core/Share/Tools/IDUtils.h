#pragma once

#include <cstdint>
#include <functional>

namespace bb {

// The game's two id generators.
class IDUtils {
public:
    // Milliseconds of local wall-clock time since 1970-01-01 00:00 (local
    // time read as if it were UTC).
    using LocalClock = std::function<int64_t()>;

    // 1, 2, 3, ... per process: kill-coin and meteor ids.
    static int32_t GenerateUId();

    // Unit and block ids: the decimal digits of unitId, the local time in
    // milliseconds and a counter that restarts at 0 in each new millisecond,
    // written one after the other and read as one number. Ids never repeat
    // within a process: when the clock stands still or steps back, the last
    // millisecond is kept and the counter goes on.
    static int64_t GenerateUniqueId(int32_t unitId);

    static void SetLocalClock(LocalClock clock);
    static int64_t LocalMillisecondsNow();

    // Tests only: counters back to their start values and the system clock.
    static void ResetForTest();
};

} // namespace bb
