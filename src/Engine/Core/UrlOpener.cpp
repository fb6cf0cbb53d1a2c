/*
 * Opens a web address in the browser if it fits a narrow form of https URL. Open checks the
 * address, then passes it to the installed launcher or, if there is none, starts xdg-open as a
 * child process. Child ids are kept in a static list, and each later launch attempt first collects
 * those that have finished. With xdg-open, true means that the process was started, not that a
 * page appeared.
 */
#include "Engine/Core/UrlOpener.h"

#include "Engine/Core/Log.h"

#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace engine {
namespace {

bool IsAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

std::vector<pid_t>& Started() {
    static auto* started = new std::vector<pid_t>();
    return *started;
}

// Collects the xdg-open processes that have finished, so none stays a zombie.
void ReapFinished() {
    std::vector<pid_t>& started = Started();
    std::erase_if(started, [](pid_t pid) {
        int status = 0;
        // With WNOHANG, waitpid returns 0 while the child still runs, so that entry stays. A
        // finished child or an error removes it.
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

// xdg-open with the address as its one argument, started without a shell
// and not waited for (it may keep the browser's lifetime).
bool SpawnBrowser(const std::string& url) {
    ReapFinished();
    if (!HasDisplay()) {
        Log::Info("no display: not opening " + url);
        return false;
    }
    std::string program = "xdg-open";
    std::string argument = url;
    // argv needs writable strings and a closing null pointer, hence the local copies, which live
    // until the spawn call returns.
    std::vector<char*> argv = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int result = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (result != 0) {
        Log::Error("cannot start xdg-open for " + url);
        return false;
    }
    Started().push_back(pid);
    return true;
}

UrlOpener::Launcher& CurrentLauncher() {
    static auto* launcher = new UrlOpener::Launcher();
    return *launcher;
}

} // namespace

bool UrlOpener::IsValidHostName(std::string_view host) {
    // 253 characters is the longest DNS name in written form, and 63 below is the limit for one
    // label.
    if (host.empty() || host.size() > 253) {
        return false;
    }
    std::size_t start = 0;
    // The equal case matters for a trailing dot: in "abc." start becomes 4, the size, and one more
    // pass finds an empty label and rejects the name.
    while (start <= host.size()) {
        const std::size_t dot = host.find('.', start);
        const std::string_view label = host.substr(start, dot == std::string_view::npos ? host.npos : dot - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') {
            return false;
        }
        for (char c : label) {
            if (!IsAlnum(c) && c != '-') {
                return false;
            }
        }
        if (dot == std::string_view::npos) {
            return true;
        }
        start = dot + 1;
    }
    return false;
}

bool UrlOpener::IsSafeHttpsUrl(std::string_view url) {
    constexpr std::string_view kScheme = "https://";
    if (url.substr(0, kScheme.size()) != kScheme) {
        return false;
    }
    const std::string_view rest = url.substr(kScheme.size());
    const std::size_t slash = rest.find('/');
    // Everything up to the first slash must be a host name, so a port, user name or query placed
    // there fails on its ':', '@' or '?'.
    if (!IsValidHostName(rest.substr(0, slash))) {
        return false;
    }
    if (slash == std::string_view::npos) {
        return true;
    }
    for (char c : rest.substr(slash)) {
        // Queries, fragments and percent escapes are refused, as '?', '#' and '%' are not in this
        // set.
        if (!IsAlnum(c) && c != '-' && c != '.' && c != '_' && c != '~' && c != '/') {
            return false;
        }
    }
    return true;
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsSafeHttpsUrl(url)) {
        Log::Error("refused to open the address \"" + std::string(url) + "\": not a plain https address");
        return false;
    }
    const Launcher& launcher = CurrentLauncher();
    return launcher ? launcher(std::string(url)) : SpawnBrowser(std::string(url));
}

void UrlOpener::SetLauncher(Launcher launcher) {
    CurrentLauncher() = std::move(launcher);
}

} // namespace engine
