#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Opens a web page in the system browser. Only an https address with a
// valid host name and a plain path is accepted; it is handed to xdg-open as
// one argument (no shell ever sees it). Without a display (no DISPLAY or
// WAYLAND_DISPLAY: headless runs, tests, CI) the page is only logged, and
// Open says that nothing was opened.
class UrlOpener {
public:
    using Launcher = std::function<bool(const std::string& url)>;

    // False (logged) when nothing was opened: the address is refused, there
    // is no display, or the browser cannot be started.
    static bool Open(std::string_view url);

    // Letters, digits and hyphens in dot-separated labels of 1 to 63
    // characters, no label starting or ending with a hyphen, at most 253 in all.
    static bool IsValidHostName(std::string_view host);
    // "https://" + a valid host name + optionally "/" and a path of letters,
    // digits and "-._~/".
    static bool IsSafeHttpsUrl(std::string_view url);

    // Tests: what is called with an accepted address instead of the system
    // browser; an empty launcher restores the default.
    static void SetLauncher(Launcher launcher);
};

} // namespace engine
