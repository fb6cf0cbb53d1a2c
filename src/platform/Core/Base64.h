#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bb {

// Standard Base64 (RFC 4648, '+' and '/', '=' padding).
class Base64 {
public:
    static std::string Encode(const std::vector<uint8_t>& bytes);
    static std::string Encode(std::string_view bytes);
    // Nothing for a text that is not Base64 (wrong length, foreign
    // characters, misplaced padding). Blanks are not accepted.
    static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
};

} // namespace bb
