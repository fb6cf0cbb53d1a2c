#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Scripted input for the headless front end: what happens in which frame.
//
// Text form, one event a line ('#' starts a comment):
//     <frame> down <x> <y>     primary button pressed at (x, y)
//     <frame> move <x> <y>     pointer moved (button state unchanged)
//     <frame> up <x> <y>       button released at (x, y)
//     <frame> pause | resume | quit
// Frames count from 0; events of one frame apply in the order given.
class PointerScript {
public:
    enum class Kind { Down, Move, Up, Pause, Resume, Quit };
    struct Event {
        int64_t frame = 0;
        Kind kind = Kind::Move;
        float x = 0.0f;
        float y = 0.0f;
    };

    PointerScript& Add(Event event);
    PointerScript& Down(int64_t frame, float x, float y) { return Add({frame, Kind::Down, x, y}); }
    PointerScript& Move(int64_t frame, float x, float y) { return Add({frame, Kind::Move, x, y}); }
    PointerScript& Up(int64_t frame, float x, float y) { return Add({frame, Kind::Up, x, y}); }
    // A press and release at (x, y) in two consecutive frames.
    PointerScript& Click(int64_t frame, float x, float y) { return Down(frame, x, y).Up(frame + 1, x, y); }

    // Parses the text form; on a bad line returns nothing and sets `error`
    // to the line number and the reason.
    static std::optional<PointerScript> Parse(std::string_view text, std::string* error = nullptr);
    static std::optional<PointerScript> LoadFile(const std::string& path, std::string* error = nullptr);

    // The events of one frame, in order.
    std::vector<Event> EventsAt(int64_t frame) const;
    bool Empty() const { return events_.empty(); }

private:
    std::vector<Event> events_; // sorted by frame, stable
};

} // namespace engine
