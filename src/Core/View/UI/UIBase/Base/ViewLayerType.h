#pragma once

#include <cstdint>

namespace bb {

// The layer root a view's copy goes under; later layers draw above earlier ones.
enum class ViewLayerType : int32_t {
    Low = 0,
    Mid = 1,
    High = 2,
    Debug = 3,
};

} // namespace bb
