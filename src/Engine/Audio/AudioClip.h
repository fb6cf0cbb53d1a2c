#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A sound as packaged: a WAV file's bytes and what its header tells (the
// length in seconds, which also times playing without a sound device).
// Loaded by name through the asset store, which keeps it: the same name
// gives the same clip every time.
class AudioClip {
public:
    static constexpr std::string_view kAssetType = "audio";

    // Throws AssetError naming the clip when the bytes are not a PCM WAV file.
    static std::shared_ptr<AudioClip> FromBytes(std::string name, std::string bytes);

    const std::string& Name() const { return name_; }
    const std::string& Bytes() const { return bytes_; }
    double Length() const { return length_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    // Never reused within the process; backends key what they decode by it.
    uint64_t Serial() const { return serial_; }

    AudioClip(std::string name, std::string bytes, double length, int sampleRate, int channels);

private:
    std::string name_;
    std::string bytes_;
    double length_ = 0.0;
    int sampleRate_ = 0;
    int channels_ = 0;
    uint64_t serial_ = 0;
};

} // namespace engine
