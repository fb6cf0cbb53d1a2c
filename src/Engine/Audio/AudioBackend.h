#pragma once

#include <string>

namespace engine {

class AudioClip;

// Where sources send their sound. Playing state and timing belong to the
// sources (they follow the clip length on the frame clock); a backend only
// makes it heard, so the game runs the same with or without a device.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // The driver sound goes to: an SDL driver name, or "silent".
    virtual std::string DriverName() const = 0;
    // Starts a clip; returns a voice (> 0), or 0 when it cannot be heard.
    virtual int Start(const AudioClip& clip, bool loop, float volume) = 0;
    // A voice that has ended or been reused meanwhile: nothing.
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
};

// The backend with no device: nothing is heard.
class SilentAudioBackend final : public AudioBackend {
public:
    std::string DriverName() const override { return "silent"; }
    int Start(const AudioClip& /*clip*/, bool /*loop*/, float /*volume*/) override { return 0; }
    void Stop(int /*voice*/) override {}
    void SetVolume(int /*voice*/, float /*volume*/) override {}
};

} // namespace engine
