#pragma once

#include <cstdint>
#include <functional>

namespace bb {

// A cast waiting in a runner's queue: it runs once canExecute allows it
// (always, when there is none).
struct ActionTask {
    int32_t priority = 0;
    std::function<bool()> canExecute;
    std::function<void()> action;
};

} // namespace bb
