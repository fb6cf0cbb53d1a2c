/*
 * Reads scripted input from text and hands it out by frame. Parse takes the text line by line,
 * checks each word and passes the finished event to Add, which keeps the list sorted by frame.
 * EventsAt relies on that order to find a frame's events by binary search.
 */
#include "Engine/App/PointerScript.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

bool ParseNumber(const std::string& word, float& out) {
    const char* begin = word.data();
    const char* end = begin + word.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    // The whole word must be used up, so "12px" is refused instead of read as 12.
    return ec == std::errc() && ptr == end;
}

} // namespace

PointerScript& PointerScript::Add(Event event) {
    // Inserts after the events of the same frame, so those keep the order they were added in: a
    // new event for frame 5 in 3, 5, 5, 8 goes just before the 8.
    auto at = std::upper_bound(events_.begin(), events_.end(), event.frame,
                               [](int64_t frame, const Event& e) { return frame < e.frame; });
    events_.insert(at, event);
    return *this;
}

std::optional<PointerScript> PointerScript::Parse(std::string_view text, std::string* error) {
    PointerScript script;
    std::istringstream in{std::string(text)};
    std::string line;
    int lineNumber = 0;
    // The first bad line ends the parse, and the events read so far are discarded.
    auto fail = [&](const std::string& why) -> std::optional<PointerScript> {
        if (error != nullptr) {
            *error = "line " + std::to_string(lineNumber) + ": " + why;
        }
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++lineNumber;
        if (const auto hash = line.find('#'); hash != std::string::npos) {
            line.resize(hash);
        }
        std::istringstream words(line);
        std::string frameWord;
        std::string kindWord;
        // Blank and comment-only lines are skipped, but they have been counted, so line numbers in
        // errors match the text.
        if (!(words >> frameWord)) {
            continue;
        }
        int64_t frame = 0;
        auto [ptr, ec] = std::from_chars(frameWord.data(), frameWord.data() + frameWord.size(), frame);
        // Checks the sign separately, since "-3" parses as a number.
        if (ec != std::errc() || ptr != frameWord.data() + frameWord.size() || frame < 0) {
            return fail("frame \"" + frameWord + "\" is not a frame number");
        }
        if (!(words >> kindWord)) {
            return fail("missing event");
        }
        Event e;
        e.frame = frame;
        if (kindWord == "down" || kindWord == "move" || kindWord == "up") {
            e.kind = kindWord == "down" ? Kind::Down : kindWord == "up" ? Kind::Up : Kind::Move;
            std::string xs;
            std::string ys;
            if (!(words >> xs >> ys) || !ParseNumber(xs, e.x) || !ParseNumber(ys, e.y)) {
                return fail("\"" + kindWord + "\" needs two numbers");
            }
        } else if (kindWord == "pause") {
            e.kind = Kind::Pause;
        } else if (kindWord == "resume") {
            e.kind = Kind::Resume;
        } else if (kindWord == "quit") {
            e.kind = Kind::Quit;
        } else {
            return fail("unknown event \"" + kindWord + "\"");
        }
        std::string extra;
        // Catches leftovers such as a third number after "down" or coordinates after "quit".
        if (words >> extra) {
            return fail("unexpected \"" + extra + "\"");
        }
        // Lines need not be in frame order, because Add sorts them in.
        script.Add(e);
    }
    return script;
}

std::optional<PointerScript> PointerScript::LoadFile(const std::string& path, std::string* error) {
    // Line ends are not translated; a carriage return before the newline is skipped as white space
    // between words.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error != nullptr) {
            *error = "cannot read " + path;
        }
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), error);
}

std::vector<PointerScript::Event> PointerScript::EventsAt(int64_t frame) const {
    std::vector<Event> found;
    // Only the frame of this probe is compared; its other fields are fillers. A frame without
    // events gives an empty range and so an empty list.
    auto range = std::equal_range(events_.begin(), events_.end(), Event{frame, Kind::Move, 0, 0},
                                  [](const Event& a, const Event& b) { return a.frame < b.frame; });
    found.assign(range.first, range.second);
    return found;
}

} // namespace engine
