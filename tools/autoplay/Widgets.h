#pragma once

#include <glm/glm.hpp>
#include <optional>

namespace engine {
class Node;
}

namespace bb::autoplay {

// Where the player puts a finger: screen pixels (origin bottom-left) of the
// interface's widgets, read from their rect transforms through the
// interface canvas, as a person sees them on the screen.
class Widgets {
public:
    // The centre of a widget's rectangle (its pivot without one); nothing
    // when the widget is missing or not shown.
    static std::optional<glm::vec2> Centre(const engine::Node* widget);
    // A world point of the interface canvas's plane on the screen.
    static glm::vec2 ScreenOf(glm::vec3 world);
    // True when a press at `screen` lands on the widget (the topmost pointer
    // target there is the widget or one of its parts): nothing covers it.
    static bool Reaches(glm::vec2 screen, const engine::Node& widget);
    // Centre(widget) when a press there reaches it.
    static std::optional<glm::vec2> TapPoint(const engine::Node* widget);
    // A point of the arena where a press reaches no widget that takes it
    // (for the taps that free a frozen hero).
    static std::optional<glm::vec2> OpenGround();
};

} // namespace bb::autoplay
