#pragma once

#include <cstdint>

namespace bb {

enum class GuideStyle : int32_t {
    UIClick = 1, // highlight a target and pass clicks on it through
    UISlide = 2, // a sliding finger, no click target
};

} // namespace bb
