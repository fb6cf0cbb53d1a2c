#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string_view>

namespace engine {

class TemplateFields;

// Where content sits in a rectangle: text in a label, children in a layout
// group. Template names are the enumerator names ("MiddleCenter").
enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

std::optional<Alignment> AlignmentFromName(std::string_view name);
// A template field naming an alignment; absent: the fallback.
Alignment ReadAlignment(const TemplateFields& fields, std::string_view key, Alignment fallback);
// x: 0 left, 0.5 centre, 1 right; y measured down from the top: 0 upper,
// 0.5 middle, 1 lower.
glm::vec2 AlignmentFraction(Alignment alignment);

} // namespace engine
