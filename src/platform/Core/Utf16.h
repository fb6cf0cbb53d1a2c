#pragma once

#include <string>
#include <string_view>

namespace bb {

// UTF-8 and UTF-16 texts, for the native layer's strings. Java's own
// "modified UTF-8" differs from UTF-8 for characters outside the BMP and for
// NUL, so texts cross the bridge as UTF-16.
//
// Both directions replace what cannot be converted (a malformed UTF-8
// sequence, a lone surrogate) by U+FFFD and go on.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

} // namespace bb
