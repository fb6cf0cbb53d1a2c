#pragma once

#include "Engine/Core/Log.h"

#include <exception>
#include <string>
#include <string_view>

namespace engine {

// Runs one engine callback behind the failure boundary: an exception is
// written to the error log with where it happened, and the caller goes on.
// Returns false when the callback threw.
template <class F>
bool Guarded(std::string_view where, F&& callback) {
    try {
        callback();
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string(where) + ": " + e.what());
    } catch (...) {
        Log::Error(std::string(where) + ": unknown exception");
    }
    return false;
}

} // namespace engine
