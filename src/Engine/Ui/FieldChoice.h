#pragma once

#include "Engine/Assets/TemplateFields.h"

#include <string>
#include <string_view>
#include <utility>

namespace engine {

// Reads a template field that names one of a few choices (an enumerator);
// absent: the fallback; another text fails with the choices listed.
template <class E, std::size_t N>
E ReadChoice(const TemplateFields& fields, std::string_view key, const std::pair<std::string_view, E> (&choices)[N],
             E fallback) {
    if (!fields.Has(key)) {
        return fallback;
    }
    const std::string text = fields.String(key);
    std::string names;
    for (const auto& [name, value] : choices) {
        if (name == text) {
            return value;
        }
        names += names.empty() ? "" : ", ";
        names += name;
    }
    fields.Fail(key, "expected one of " + names);
}

} // namespace engine
