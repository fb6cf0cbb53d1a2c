/*
 * Decodes values by moving one cursor, pos_, forward through the bytes. The cursor moves only
 * after a value's bounds check, so a failed integer or float leaves it in place, while a cut-off
 * text leaves it just after the size.
 */
#include "Core/Model/ConfigScripts/TableBuffer.h"

#include "Core/Model/ConfigScripts/TableErrors.h"
#include "Core/Model/ConfigScripts/Utf8.h"

#include <algorithm>
#include <bit>

namespace bb {
namespace {

constexpr const char* kReplacementCharacter = "\xEF\xBF\xBD";

// Appends `bytes` as UTF-8, replacing each maximal ill-formed subpart by U+FFFD.
void AppendUtf8(std::string& out, const uint8_t* bytes, std::size_t size) {
    std::size_t i = 0;
    while (i < size) {
        // The loop relies on a sequence length of at least 1 and at most size - i.
        const Utf8Sequence sequence = NextUtf8Sequence(bytes + i, size - i);
        if (sequence.wellFormed) {
            out.append(reinterpret_cast<const char*>(bytes + i), sequence.length);
        } else {
            out += kReplacementCharacter;
        }
        i += sequence.length;
    }
}

} // namespace

void TableBuffer::Need(std::size_t count) const {
    // Subtracting cannot wrap because pos_ never passes the end, whereas pos_ + count could
    // overflow.
    if (count > bytes_.size() - pos_) {
        throw TableReadError();
    }
}

int32_t TableBuffer::ReadInt() {
    Need(1);
    const uint32_t h = Byte(0);
    uint32_t value = 0;
    std::size_t length = 1;
    if (h < 0x80) {
        value = h;
    } else if (h < 0xC0) {
        length = 2;
        Need(length);
        // Bytes 81 2C give 1 << 8 | 0x2C = 300.
        value = (h & 0x3F) << 8 | Byte(1);
    } else if (h < 0xE0) {
        length = 3;
        Need(length);
        value = (h & 0x1F) << 16 | Byte(1) << 8 | Byte(2);
    } else if (h < 0xF0) {
        length = 4;
        Need(length);
        value = (h & 0x0F) << 24 | Byte(1) << 16 | Byte(2) << 8 | Byte(3);
    } else {
        length = 5;
        Need(length);
        // Only this form reaches negative values, as the four-byte one stops at 28 bits: F0 FF FF
        // FF FF is -1.
        value = Byte(1) << 24 | Byte(2) << 16 | Byte(3) << 8 | Byte(4);
    }
    pos_ += length;
    return static_cast<int32_t>(value);
}

int32_t TableBuffer::ReadSize() {
    return ReadInt();
}

float TableBuffer::ReadFloat() {
    Need(4);
    // Assembled by shifts, so the host's byte order does not matter: 00 00 80 3F gives 0x3F800000,
    // which is 1.0.
    const uint32_t bits = Byte(0) | Byte(1) << 8 | Byte(2) << 16 | Byte(3) << 24;
    pos_ += 4;
    return std::bit_cast<float>(bits);
}

std::string TableBuffer::ReadString() {
    const int32_t size = ReadSize();
    std::string text;
    // Must precede the cast, which would turn a negative size into a huge one.
    if (size <= 0) {
        return text;
    }
    const auto length = static_cast<std::size_t>(size);
    Need(length);
    const uint8_t* begin = bytes_.data() + pos_;
    const uint8_t* end = begin + length;
    if (std::all_of(begin, end, [](uint8_t b) { return b < 0x80; })) {
        text.assign(reinterpret_cast<const char*>(begin), length);
    } else {
        // Only a starting capacity: one bad byte can grow into the three bytes of U+FFFD.
        text.reserve(length);
        AppendUtf8(text, begin, length);
    }
    pos_ += length;
    return text;
}

int32_t TableBuffer::ReadListCount() {
    const int32_t count = ReadSize();
    if (count < 0) {
        throw TableReadError();
    }
    // The minimum never exceeds count, so it fits int32_t again.
    return static_cast<int32_t>(std::min<std::size_t>(static_cast<std::size_t>(count), Remaining()));
}

} // namespace bb
