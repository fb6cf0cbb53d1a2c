#pragma once

#include <functional>
#include <limits>

namespace bb {

// Caches the result of a check for a span of logic time: the check runs at
// the first call and again only once `expired` logic seconds have passed
// since it last ran.
class CacheHandle {
public:
    CacheHandle(float expired_, std::function<bool()> func_) : expired(expired_), func(std::move(func_)) {}

    bool Handle();

    float expired;
    std::function<bool()> func;
    bool result = false;
    float timer = std::numeric_limits<float>::lowest();
};

} // namespace bb
