/*
 * Builds the file in memory: a 44-byte header with little-endian numbers, then zero samples.
 */
#pragma once

#include <cstdint>
#include <string>

namespace support {

// A silent 16-bit PCM WAV file of `seconds` at `rate` samples a second.
inline std::string MakeWav(double seconds, int rate = 8000, int channels = 1) {
    // A partial frame is cut off. Half a second at 8000 gives 4000 frames, so 8000 data bytes in
    // mono.
    const uint32_t frames = static_cast<uint32_t>(seconds * rate);
    const uint32_t dataSize = frames * static_cast<uint32_t>(channels) * 2u;
    std::string out;
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
        }
    };
    auto put16 = [&](uint32_t v) {
        out.push_back(static_cast<char>(v & 0xff));
        out.push_back(static_cast<char>((v >> 8) & 0xff));
    };
    out += "RIFF";
    // The RIFF size leaves out its own 8-byte chunk header: 44 - 8 = 36, plus the samples.
    put32(36 + dataSize);
    out += "WAVEfmt ";
    put32(16);
    put16(1); // PCM
    put16(static_cast<uint32_t>(channels));
    put32(static_cast<uint32_t>(rate));
    put32(static_cast<uint32_t>(rate * channels * 2));
    put16(static_cast<uint32_t>(channels * 2));
    put16(16);
    out += "data";
    put32(dataSize);
    out.append(dataSize, '\0');
    return out;
}

} // namespace support
