/*
 * Turns a WAV file's bytes into a clip by walking its chunks for the format and the data size,
 * from which the length in seconds follows. Samples are not decoded here; the clip keeps the whole
 * file for a backend to decode. Input that fails the checks throws before a clip is made.
 */
#include "Engine/Audio/AudioClip.h"

#include "Engine/Assets/AssetError.h"

namespace engine {
namespace {

// Little-endian: bytes 44 AC 00 00 (hex) give 44100. The casts to unsigned char keep bytes from
// 0x80 up from turning negative. The caller checks that four bytes are there.
uint32_t Read32(const std::string& b, std::size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

uint16_t Read16(const std::string& b, std::size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

uint64_t NextSerial() {
    static uint64_t serial = 0;
    return ++serial;
}

} // namespace

AudioClip::AudioClip(std::string name, std::string bytes, double length, int sampleRate, int channels)
    : name_(std::move(name)), bytes_(std::move(bytes)), length_(length), sampleRate_(sampleRate), channels_(channels),
      serial_(NextSerial()) {}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::string bytes) {
    const std::string where = "audio clip " + name;
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        throw AssetError(where + ": not a WAV file");
    }
    uint32_t byteRate = 0;
    uint32_t sampleRate = 0;
    uint16_t channels = 0;
    uint16_t format = 0;
    uint64_t dataSize = 0;
    bool haveData = false;
    // Chunks: a four-letter id, a size, the body padded to an even length.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const uint64_t size = Read32(bytes, at + 4);
        const std::size_t body = at + 8;
        // The fields read here lie in the first 16 bytes of the body; a longer format chunk is
        // accepted and its rest skipped.
        if (id == "fmt " && size >= 16 && body + 16 <= bytes.size()) {
            format = Read16(bytes, body);
            channels = Read16(bytes, body + 2);
            sampleRate = Read32(bytes, body + 4);
            byteRate = Read32(bytes, body + 8);
        } else if (id == "data") {
            // A length past the end (a stream cut short) counts what is there.
            dataSize = std::min<uint64_t>(size, bytes.size() - body);
            haveData = true;
        }
        // An odd size is followed by one pad byte: a body at 44 with size 5 puts the next chunk at
        // 50, not 49.
        at = body + static_cast<std::size_t>(size) + (size & 1u);
    }
    // A zero byte rate would divide by zero below. An empty data chunk passes and gives a clip of
    // length 0.
    if (byteRate == 0 || !haveData) {
        throw AssetError(where + ": the WAV file has no format or no data");
    }
    // In WAV headers 1 is integer PCM and 3 is floating-point PCM.
    if (format != 1 && format != 3) {
        throw AssetError(where + ": only PCM WAV files are played");
    }
    // 88200 data bytes at 176400 bytes per second (44100 Hz, stereo, 16 bit) last 0.5 s.
    const double length = static_cast<double>(dataSize) / byteRate;
    return std::make_shared<AudioClip>(std::move(name), std::move(bytes), length, static_cast<int>(sampleRate),
                                       static_cast<int>(channels));
}

} // namespace engine
