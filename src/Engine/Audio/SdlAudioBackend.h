#pragma once

#include "Engine/Audio/AudioBackend.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

// Sound through SDL2_mixer. Opening tries each driver in turn (the empty
// name: SDL's own choice, then the "dummy" driver, which plays in real
// time into nothing); when none opens, the game stays silent.
class SdlAudioBackend final : public AudioBackend {
public:
    static std::vector<std::string> DefaultDrivers() { return {"", "dummy"}; }
    // The first driver that opens, else a silent backend.
    static std::unique_ptr<AudioBackend> Open(const std::vector<std::string>& drivers = DefaultDrivers());
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    std::string DriverName() const override { return driver_; }
    int Start(const AudioClip& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;

private:
    SdlAudioBackend() = default;
    // Nothing when the driver opened a device, else why not.
    static std::optional<std::string> TryOpen(const std::string& driver);
    Mix_Chunk* Decoded(const AudioClip& clip);
    int ChannelOf(int voice) const;

    std::string driver_;
    std::map<uint64_t, Mix_Chunk*> chunks_; // by clip serial; freed at close
    std::vector<int> voiceOfChannel_;       // the voice each mixer channel plays
    int nextVoice_ = 1;
};

} // namespace engine
