#pragma once

#include "Engine/Core/BoundedFile.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine's log and error log. Messages go to standard error by default;
// a sink can be installed to route them elsewhere (a log file, a test capture).
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Replaces the sink and returns the previous one. An empty sink restores
    // the default (standard error).
    static Sink SetSink(Sink sink);

    // The line the default sink writes: "[error] text".
    static std::string Line(LogLevel level, std::string_view message);
    // From now on every line also goes to `file` (appended; past `limit`
    // bytes the older lines move to "<file>.1", see BoundedFile). False when
    // the file cannot be opened; standard error keeps working either way.
    static bool AlsoToFile(const std::string& file, std::uintmax_t limit = BoundedFile::kDefaultLimit);
};

// Collects every log line written while it exists; restores the previous
// sink when destroyed. Used by tests to check the texts the game logs.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    int Count(LogLevel level, std::string_view text) const;
    bool Contains(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    Log::Sink previous_;
};

} // namespace engine
