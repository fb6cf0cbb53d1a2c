#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>

namespace engine {

// What the device offers besides the frame loop, as the front end that owns
// the window provides it: the screen resolution (the window's size, in the
// window's points) and a change of it, the graphics memory the GL driver
// reports, and the clipboard. Without such a front end (headless runs,
// tests) none of them is there, and each call says so.
class Device {
public:
    struct Services {
        std::function<glm::ivec2()> resolution{};
        std::function<bool(glm::ivec2 size, bool fullScreen)> setResolution{};
        std::function<std::optional<int32_t>()> graphicsMemoryMB{};
        std::function<bool(const std::string& text)> setClipboardText{};
    };

    // The front end's services; Install({}) takes them away again.
    static void Install(Services services);

    // None without a window.
    static std::optional<glm::ivec2> Resolution();
    // False (logged) when nothing was changed.
    static bool SetResolution(glm::ivec2 size, bool fullScreen);
    // None when the driver does not tell (or there is no GL context).
    static std::optional<int32_t> GraphicsMemoryMB();
    // False (logged) when there is no clipboard to put the text on.
    static bool SetClipboardText(const std::string& text);
};

} // namespace engine
