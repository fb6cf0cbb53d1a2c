#pragma once

#include <string_view>

namespace bb {

// A thin front for the engine's log.
class Logger {
public:
    static void Log(std::string_view str);
    static void Warning(std::string_view str);
    static void LogError(std::string_view str);
};

} // namespace bb
