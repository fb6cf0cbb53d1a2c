/*
 * Appends encoded values to one growing byte buffer; the high bits of an integer's first byte tell
 * how many bytes follow it.
 */
#include "Core/Model/ConfigScripts/TableWriter.h"

#include <bit>
#include <limits>
#include <stdexcept>

namespace bb {

void TableWriter::WriteInt(int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    if (value >= 0 && v < (1u << 7)) {
        bytes_.push_back(static_cast<uint8_t>(v));
    } else if (value >= 0 && v < (1u << 14)) {
        // The shift binds tighter than the or, so 300 gives 0x80 | 1 and then 0x2C: the bytes 81
        // 2C.
        bytes_.push_back(static_cast<uint8_t>(0x80 | v >> 8));
        bytes_.push_back(static_cast<uint8_t>(v));
    } else if (value >= 0 && v < (1u << 21)) {
        bytes_.push_back(static_cast<uint8_t>(0xC0 | v >> 16));
        bytes_.push_back(static_cast<uint8_t>(v >> 8));
        bytes_.push_back(static_cast<uint8_t>(v));
    } else if (value >= 0 && v < (1u << 28)) {
        bytes_.push_back(static_cast<uint8_t>(0xE0 | v >> 24));
        bytes_.push_back(static_cast<uint8_t>(v >> 16));
        bytes_.push_back(static_cast<uint8_t>(v >> 8));
        bytes_.push_back(static_cast<uint8_t>(v));
    } else {
        // Negative values and values from 2^28 up land here: -1 becomes F0 FF FF FF FF.
        bytes_.push_back(0xF0);
        bytes_.push_back(static_cast<uint8_t>(v >> 24));
        bytes_.push_back(static_cast<uint8_t>(v >> 16));
        bytes_.push_back(static_cast<uint8_t>(v >> 8));
        bytes_.push_back(static_cast<uint8_t>(v));
    }
}

void TableWriter::WriteFloat(float value) {
    const auto bits = std::bit_cast<uint32_t>(value);
    // The low byte goes first: 1.0f has the bits 0x3F800000 and becomes 00 00 80 3F.
    for (int shift = 0; shift < 32; shift += 8) {
        bytes_.push_back(static_cast<uint8_t>(bits >> shift));
    }
}

void TableWriter::WriteString(std::string_view text) {
    // Checked before anything is written, so a refused text leaves the buffer unchanged.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
        throw std::length_error("a table text cannot be longer than 2^31 - 1 bytes");
    }
    WriteSize(static_cast<int32_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

} // namespace bb
