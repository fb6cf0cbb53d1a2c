#pragma once

#include <cstdint>

namespace bb {

// A meteor rises, waits above its landing point (its aim shown), then falls.
enum class MeteorState : int32_t { Up = 1, Down = 2, Wait = 3 };

} // namespace bb
