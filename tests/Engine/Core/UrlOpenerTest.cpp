#include "Engine/Core/UrlOpener.h"

#include "Engine/Core/Log.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace engine {
namespace {

// Unsets a variable of the environment for the life of the object.
class Unset {
public:
    explicit Unset(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) {
            saved_ = value;
        }
        unsetenv(name);
    }
    ~Unset() {
        if (saved_) {
            setenv(name_, saved_->c_str(), 1);
        }
    }
    Unset(const Unset&) = delete;
    Unset& operator=(const Unset&) = delete;

private:
    const char* name_;
    std::optional<std::string> saved_;
};

// Without a display nothing can be opened, and the caller is told so.
TEST(UrlOpener, WithoutADisplayNothingIsOpenedAndItSaysSo) {
    const Unset x11("DISPLAY");
    const Unset wayland("WAYLAND_DISPLAY");
    LogCapture log;
    EXPECT_FALSE(UrlOpener::Open("https://blockblade.example/terms"));
    EXPECT_TRUE(log.Contains("no display: not opening https://blockblade.example/terms"));
    EXPECT_FALSE(UrlOpener::Open("http://blockblade.example/terms")) << "refused";
}

} // namespace
} // namespace engine
