#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace bb {

// Writes the table file format that TableBuffer reads: every integer in its
// shortest compact form (negatives need the five-byte form), floats as 4
// little-endian bytes, texts as a size and their bytes. The table compiler
// writes the shipped files with it; tests build files with it.
class TableWriter {
public:
    void WriteInt(int32_t value);
    void WriteSize(int32_t size) { WriteInt(size); }
    void WriteFloat(float value);
    void WriteString(std::string_view text);

    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    std::vector<uint8_t> TakeBytes() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

} // namespace bb
