#pragma once

#include <cstdint>

namespace bb {

// The player's behaviour in the current battle, for the analytics reports;
// never saved. Each counter is raised by adding one.
struct BehavioralData {
    // Hero swings that the hero's view played.
    int32_t AtkCount = 0;
    // Defence presses (DefCountDown events).
    int32_t DefCount = 0;
    // Blocked attacks that the hero's view showed.
    int32_t DefSucCount = 0;
};

} // namespace bb
