/*
 * Forwards device requests to a replaceable set of callbacks, each of which may be empty. Install
 * swaps the whole set, so a callback left out of the new one is gone; queries then answer with
 * nullopt, and actions log a line and return false.
 */
#include "Engine/Core/Device.h"

#include "Engine/Core/Log.h"

#include <utility>

namespace engine {
namespace {

Device::Services& Installed() {
    static auto* services = new Device::Services();
    return *services;
}

} // namespace

void Device::Install(Services services) {
    Installed() = std::move(services);
}

std::optional<glm::ivec2> Device::Resolution() {
    const Services& s = Installed();
    return s.resolution ? std::optional<glm::ivec2>(s.resolution()) : std::nullopt;
}

bool Device::SetResolution(glm::ivec2 size, bool fullScreen) {
    const Services& s = Installed();
    if (!s.setResolution) {
        Log::Info("no window: the resolution stays");
        return false;
    }
    // The callback's own result is passed on; this layer logs just the case where no callback is
    // installed.
    return s.setResolution(size, fullScreen);
}

std::optional<int32_t> Device::GraphicsMemoryMB() {
    const Services& s = Installed();
    return s.graphicsMemoryMB ? s.graphicsMemoryMB() : std::nullopt;
}

bool Device::SetClipboardText(const std::string& text) {
    const Services& s = Installed();
    if (!s.setClipboardText) {
        Log::Info("no clipboard: the text is not copied");
        return false;
    }
    return s.setClipboardText(text);
}

} // namespace engine
