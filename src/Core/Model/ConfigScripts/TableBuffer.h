#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bb {

// Reads one configuration table file: compact integers, little-endian floats
// and sized UTF-8 texts. Every read first checks that the whole encoded value
// lies before the end and throws TableReadError when it does not, so no size
// taken from the file can make a read run past the bytes.
//
// Compact integer, selected by the first byte h (the bytes after it carry the
// rest of the value, most significant first):
//   0x00-0x7F  1 byte   h
//   0x80-0xBF  2 bytes  (h & 0x3F) << 8  | b1
//   0xC0-0xDF  3 bytes  (h & 0x1F) << 16 | b1 << 8  | b2
//   0xE0-0xEF  4 bytes  (h & 0x0F) << 24 | b1 << 16 | b2 << 8 | b3
//   0xF0-0xFF  5 bytes  b1 << 24 | b2 << 16 | b3 << 8 | b4  (low bits of h unused)
// taken as a signed 32-bit value; any form may carry any value it can hold.
class TableBuffer {
public:
    TableBuffer() = default;
    explicit TableBuffer(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

    int32_t ReadInt();
    // Row counts, text sizes and list counts: the compact integer again.
    int32_t ReadSize();
    float ReadFloat();
    // A size, then that many bytes of UTF-8; a size of 0 or less is the empty
    // text. Ill-formed sequences become U+FFFD, as a UTF-8 decoder does.
    std::string ReadString();
    // The count of a list field, cut down to the bytes left (every item takes
    // at least one byte). A negative count cannot make a list and throws.
    int32_t ReadListCount();

    std::size_t Position() const { return pos_; }
    std::size_t End() const { return bytes_.size(); }
    std::size_t Remaining() const { return bytes_.size() - pos_; }

private:
    // Throws unless `count` more bytes lie before the end.
    void Need(std::size_t count) const;
    uint32_t Byte(std::size_t offset) const { return bytes_[pos_ + offset]; }

    std::vector<uint8_t> bytes_;
    std::size_t pos_ = 0;
};

} // namespace bb
