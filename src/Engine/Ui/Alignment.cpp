/*
 * Turns alignment names from templates into enumerators through one name table, and enumerators
 * into fractions of a rectangle. An unknown name gives nullopt from AlignmentFromName but fails
 * the field in ReadAlignment.
 */
#include "Engine/Ui/Alignment.h"

#include "Engine/Ui/FieldChoice.h"

namespace engine {
namespace {

constexpr std::pair<std::string_view, Alignment> kNames[] = {
    {"UpperLeft", Alignment::UpperLeft},       {"UpperCenter", Alignment::UpperCenter},
    {"UpperRight", Alignment::UpperRight},     {"MiddleLeft", Alignment::MiddleLeft},
    {"MiddleCenter", Alignment::MiddleCenter}, {"MiddleRight", Alignment::MiddleRight},
    {"LowerLeft", Alignment::LowerLeft},       {"LowerCenter", Alignment::LowerCenter},
    {"LowerRight", Alignment::LowerRight},
};

} // namespace

std::optional<Alignment> AlignmentFromName(std::string_view name) {
    for (const auto& [text, value] : kNames) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

Alignment ReadAlignment(const TemplateFields& fields, std::string_view key, Alignment fallback) {
    return ReadChoice(fields, key, kNames, fallback);
}

glm::vec2 AlignmentFraction(Alignment alignment) {
    // Relies on the enumerators running row by row, three to a row: MiddleRight is 5, so 5 % 3 = 2
    // gives x 1.0 and 5 / 3 = 1 gives y 0.5.
    const int index = static_cast<int>(alignment);
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

} // namespace engine
