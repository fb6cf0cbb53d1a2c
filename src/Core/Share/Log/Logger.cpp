/*
 * Passes each message unchanged to the engine's log, one function per severity.
 */
#include "Core/Share/Log/Logger.h"

#include "Engine/Core/Log.h"

namespace bb {

void Logger::Log(std::string_view str) {
    engine::Log::Info(str);
}
void Logger::Warning(std::string_view str) {
    engine::Log::Warning(str);
}
void Logger::LogError(std::string_view str) {
    engine::Log::Error(str);
}

} // namespace bb
