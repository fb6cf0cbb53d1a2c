/*
 * Writes one log line per native call, class dot method, while debug logging is on.
 */
#include "platform/Core/NativeBackend.h"

#include "Core/Share/Log/Logger.h"

namespace bb {

void NativeBackend::LogCall(const Class& cls, std::string_view method) const {
    if (debugLogging_) {
        Logger::Log("native call " + cls.Name() + "." + std::string(method));
    }
}

} // namespace bb
