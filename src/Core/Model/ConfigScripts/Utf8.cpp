/*
 * Measures one UTF-8 sequence from its lead byte and the bytes after it, without decoding the
 * character.
 */
#include "Core/Model/ConfigScripts/Utf8.h"

namespace bb {

Utf8Sequence NextUtf8Sequence(const uint8_t* bytes, std::size_t size) {
    const uint8_t lead = bytes[0];
    if (lead < 0x80) {
        return {1, true};
    }
    std::size_t length = 0;
    // Only the second byte can have a narrower range: after E0 it must be at least A0, so E0 80
    // gives length 1, ill formed.
    uint8_t secondLow = 0x80;
    uint8_t secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        secondLow = lead == 0xE0 ? 0xA0 : 0x80;
        secondHigh = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        secondLow = lead == 0xF0 ? 0x90 : 0x80;
        secondHigh = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {1, false};
    }
    std::size_t taken = 1;
    // The end of the input stops the count too: E2 82 with size 2 gives length 2, ill formed.
    while (taken < length && taken < size) {
        const uint8_t next = bytes[taken];
        const uint8_t low = taken == 1 ? secondLow : uint8_t{0x80};
        const uint8_t high = taken == 1 ? secondHigh : uint8_t{0xBF};
        if (next < low || next > high) {
            break;
        }
        ++taken;
    }
    return {taken, taken == length};
}

} // namespace bb
