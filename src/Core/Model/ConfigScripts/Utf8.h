#pragma once

#include <cstddef>
#include <cstdint>

namespace bb {

// One step through UTF-8 text: the sequence that starts at the first byte.
struct Utf8Sequence {
    // Bytes it takes: a whole character, or for an ill-formed sequence its
    // maximal ill-formed subpart (at least one byte).
    std::size_t length;
    bool wellFormed;
};

// The sequence at the start of `bytes` (size above 0). Well formed are the
// sequences of the Unicode standard's table 3-7: no overlong forms, no
// surrogates, nothing above U+10FFFF.
Utf8Sequence NextUtf8Sequence(const uint8_t* bytes, std::size_t size);

} // namespace bb
