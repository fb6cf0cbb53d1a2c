/*
 * Formats messages and hands them to a single process-wide sink, or to standard error when that
 * sink is empty. AlsoToFile and LogCapture both work by installing a sink through SetSink, so
 * whichever is installed last receives the messages.
 */
#include "Engine/Core/Log.h"

#include <cstdio>
#include <memory>

namespace engine {
namespace {

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

const char* LevelTag(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

} // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    if (const Sink& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    const std::string line = Line(level, message);
    std::fprintf(stderr, "%s\n", line.c_str());
}

std::string Log::Line(LogLevel level, std::string_view message) {
    // Built by appending: gcc 12 warns falsely (-Wrestrict) on a literal
    // concatenated with strings under optimisation.
    const std::string_view tag = LevelTag(level);
    std::string line;
    // The 3 extra characters are the two brackets and the space: "[info] x" takes 4 + 1 + 3 = 8.
    line.reserve(tag.size() + message.size() + 3);
    line.append("[").append(tag).append("] ").append(message);
    return line;
}

bool Log::AlsoToFile(const std::string& file, std::uintmax_t limit) {
    auto out = std::make_shared<BoundedFile>(file, limit);
    std::string error;
    // Opened now, so a file that cannot be written is said at once.
    if (!out->Append("", error)) {
        // No sink has been replaced yet, so this message goes out the way messages did before the
        // call.
        Error("log file cannot be opened: " + error);
        return false;
    }
    // Shared by the sink's copies; closed when the last one goes.
    SetSink([out](LogLevel level, std::string_view message) {
        const std::string line = Line(level, message);
        // An installed sink replaces the default output in Write, so this one must print to
        // standard error itself.
        std::fprintf(stderr, "%s\n", line.c_str());
        std::string ignored; // standard error has the line either way
        out->Append(line + "\n", ignored);
    });
    return true;
}

Log::Sink Log::SetSink(Sink sink) {
    // The old sink is moved out before the new one takes its place, so the caller can put it back
    // later.
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so the capture must stay where it is while installed.
    // Nested captures must end in reverse order of creation, or an outer one would be restored
    // after it is gone.
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
}

int LogCapture::Count(LogLevel level, std::string_view text) const {
    int n = 0;
    for (const Line& line : lines_) {
        // Needs the whole text and the level to match, whereas Contains accepts a fragment at any
        // level.
        if (line.level == level && line.text == text) {
            ++n;
        }
    }
    return n;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const Line& line : lines_) {
        if (line.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace engine
