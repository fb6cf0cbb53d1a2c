/*
 * Assembles a PNG in memory from the signature and three chunks: header, pixel data and end mark.
 * The rows are compressed in one piece before assembly starts, so a failure throws without a
 * partial result.
 */
#include "uiart/Png.h"

#include <stdexcept>
#include <zlib.h>

namespace bb::uiart {
namespace {

// PNG stores numbers with the highest byte first: 450 is 0x1c2 and is written as 00 00 01 c2.
void PutU32(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>((v >> 24) & 0xff));
    out.push_back(static_cast<char>((v >> 16) & 0xff));
    out.push_back(static_cast<char>((v >> 8) & 0xff));
    out.push_back(static_cast<char>(v & 0xff));
}

// The length counts the data alone, while the checksum covers type and data, which is why those
// two are joined in `body` first. `type` must have four characters.
void PutChunk(std::string& out, const char* type, const std::string& data) {
    PutU32(out, static_cast<uint32_t>(data.size()));
    std::string body(type, 4);
    body += data;
    out += body;
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    PutU32(out, static_cast<uint32_t>(crc));
}

} // namespace

std::string EncodePng(int width, int height, const std::vector<uint8_t>& rgba) {
    // Widening to size_t before multiplying keeps a large picture from overflowing int. A 64 x 64
    // picture needs 16384 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        throw std::invalid_argument("png: the pixels do not match the size");
    }
    // Each row: filter type 0 (none), then its pixels.
    std::string raw;
    raw.reserve(static_cast<std::size_t>(height) * (static_cast<std::size_t>(width) * 4 + 1));
    for (int y = 0; y < height; ++y) {
        raw.push_back('\0');
        const auto* row = reinterpret_cast<const char*>(rgba.data() + static_cast<std::size_t>(y) * width * 4);
        raw.append(row, static_cast<std::size_t>(width) * 4);
    }
    // Starts as the worst-case size for the buffer; compress2 replaces it with the size really
    // used, to which the string is then cut.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                  static_cast<uLong>(raw.size()), 9) != Z_OK) {
        throw std::runtime_error("png: zlib failed");
    }
    packed.resize(packedSize);

    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutU32(header, static_cast<uint32_t>(width));
    PutU32(header, static_cast<uint32_t>(height));
    // The length is passed explicitly because a string built from the literal alone would end at
    // its first zero byte.
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA, deflate, no filter set, no interlace
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", std::string());
    return out;
}

} // namespace bb::uiart
