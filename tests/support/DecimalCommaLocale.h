#pragma once

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <string>

namespace bb::test {

// Switches the process (C and C++ global locales) to German, which writes
// 1,5 for one and a half, for as long as it lives. The locale is compiled
// into a temporary folder when the system has none installed. Active() is
// false when no such locale can be made.
class DecimalCommaLocale {
public:
    DecimalCommaLocale() {
        previousC_ = std::setlocale(LC_ALL, nullptr);
        previousCpp_ = std::locale();
        if (!Enter()) {
            const auto dir = std::filesystem::temp_directory_path() / "blockblade-test-locales";
            std::filesystem::create_directories(dir);
            const std::string command =
                "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
            if (std::system(command.c_str()) == 0 || std::filesystem::exists(dir / "de_DE.UTF-8")) {
                setenv("LOCPATH", dir.c_str(), 1);
                Enter();
            }
        }
    }
    ~DecimalCommaLocale() {
        std::setlocale(LC_ALL, previousC_.c_str());
        std::locale::global(previousCpp_);
    }
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    bool Active() const { return active_; }

private:
    bool Enter() {
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
            return false;
        }
        try {
            std::locale::global(std::locale("de_DE.UTF-8"));
        } catch (const std::runtime_error&) {
            return false;
        }
        active_ = *std::localeconv()->decimal_point == ',';
        return active_;
    }

    std::string previousC_;
    std::locale previousCpp_;
    bool active_ = false;
};

} // namespace bb::test
