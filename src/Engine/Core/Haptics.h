#pragma once

namespace engine {

// Short vibration pulses. A desktop has no vibration motor, so a pulse does
// nothing there but is counted, which lets tests see that one was asked for.
class Haptics {
public:
    static void Initialize();
    static bool IsInitialized();
    // One short pulse; before Initialize: nothing, and not counted.
    static void Pulse();
    static int PulseCount();
    static void ResetForTest();
};

} // namespace engine
