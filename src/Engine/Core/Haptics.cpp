/*
 * Keeps an initialized flag and a pulse counter in one shared state; pulses count after Initialize
 * has set the flag, and ResetForTest clears both.
 */
#include "Engine/Core/Haptics.h"

namespace engine {
namespace {

struct State {
    bool initialized = false;
    int pulses = 0;
};

State& Current() {
    static State state;
    return state;
}

} // namespace

void Haptics::Initialize() {
    Current().initialized = true;
}

bool Haptics::IsInitialized() {
    return Current().initialized;
}

void Haptics::Pulse() {
    if (Current().initialized) {
        ++Current().pulses;
    }
}

int Haptics::PulseCount() {
    return Current().pulses;
}

void Haptics::ResetForTest() {
    Current() = State{};
}

} // namespace engine
