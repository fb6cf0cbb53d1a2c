/*
 * Plays clips through SDL_mixer, with voice numbers standing between the sources and the mixer's
 * channels. Open tries drivers until one works and hands back a backend that owns the opened
 * mixer. Start decodes a clip once per serial, plays it on a free channel and records the new
 * voice there. Stop and SetVolume look the voice up again, so a number whose channel has since
 * been reused finds nothing.
 */
#include "Engine/Audio/SdlAudioBackend.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace engine {
namespace {

// The most sounds heard at once; further ones get voice 0.
constexpr int kChannels = 64;
constexpr int kRate = 44100;

int MixVolume(float volume) {
    // Adding 0.5 rounds to the nearest step: with a maximum of 128, volume 0.7 is 89.6 and becomes
    // 90.
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

// The sound libraries below SDL (ALSA above all) write their own complaints
// to standard error while a device is tried, on every machine without a
// sound card. They are held back for that time; what failed is said once.
class QuietStandardError {
public:
    QuietStandardError() {
        // Text buffered before the switch must still reach the real standard error.
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Without a saved copy the redirection could not be undone, so it is not made.
        if (saved_ >= 0 && sink >= 0) {
            dup2(sink, STDERR_FILENO);
        }
        if (sink >= 0) {
            close(sink);
        }
    }
    ~QuietStandardError() {
        // Pushes out what was buffered meanwhile while the sink is still in place.
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

} // namespace

std::optional<std::string> SdlAudioBackend::TryOpen(const std::string& driver) {
    QuietStandardError quiet;
    // The hint is read when the audio subsystem starts, so it has to be set first.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return std::string("cannot start: ") + SDL_GetError();
    }
    if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Copied before the subsystem is shut down, which may change the error text.
        std::string why = Mix_GetError();
        // Balances the start above; a subsystem left running would keep this driver when the next
        // one is tried.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return why;
    }
    return std::nullopt;
}

std::unique_ptr<AudioBackend> SdlAudioBackend::Open(const std::vector<std::string>& drivers) {
    std::string failed;
    for (const std::string& driver : drivers) {
        if (std::optional<std::string> why = TryOpen(driver)) {
            failed += (failed.empty() ? "" : "; ") + std::string("\"") + (driver.empty() ? "default" : driver) +
                      "\": " + *why;
            continue;
        }
        // From here the destructor closes the mixer and the subsystem that TryOpen left open.
        auto backend = std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
        const char* name = SDL_GetCurrentAudioDriver();
        backend->driver_ = name != nullptr ? name : driver;
        Mix_AllocateChannels(kChannels);
        backend->voiceOfChannel_.assign(kChannels, 0);
        Log::Info("sound: playing through \"" + backend->driver_ + "\"" + (failed.empty() ? "" : " (" + failed + ")"));
        return backend;
    }
    Log::Warning("sound: no sound driver opens; the game is silent (" + failed + ")");
    return std::make_unique<SilentAudioBackend>();
}

SdlAudioBackend::~SdlAudioBackend() {
    // Channels read from the chunks while playing, so they are halted before the chunks are freed.
    Mix_HaltChannel(-1);
    for (auto& [serial, chunk] : chunks_) {
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::Decoded(const AudioClip& clip) {
    auto it = chunks_.find(clip.Serial());
    if (it != chunks_.end()) {
        return it->second;
    }
    SDL_RWops* bytes = SDL_RWFromConstMem(clip.Bytes().data(), static_cast<int>(clip.Bytes().size()));
    // The 1 makes the mixer close the stream, also on failure. The chunk has its own samples and
    // does not need the clip's bytes afterwards.
    Mix_Chunk* chunk = bytes != nullptr ? Mix_LoadWAV_RW(bytes, 1) : nullptr;
    if (chunk == nullptr) {
        Log::Warning("sound: clip " + clip.Name() + " cannot be decoded: " + Mix_GetError());
    }
    // A clip that fails stays failed, so it is not decoded again each time.
    chunks_[clip.Serial()] = chunk;
    return chunk;
}

int SdlAudioBackend::Start(const AudioClip& clip, bool loop, float volume) {
    Mix_Chunk* chunk = Decoded(clip);
    if (chunk == nullptr) {
        return 0;
    }
    // The first -1 picks a free channel; as loop count, -1 repeats without end and 0 plays once.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(voiceOfChannel_.size())) {
        return 0; // every channel busy: this one is not heard
    }
    Mix_Volume(channel, MixVolume(volume));
    // Numbers go up from 1. If voice 5 ended on channel 2 and voice 9 now plays there, Stop(5) no
    // longer matches and voice 9 sounds on.
    const int voice = nextVoice_++;
    voiceOfChannel_[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

int SdlAudioBackend::ChannelOf(int voice) const {
    // A voice that ended by itself stays listed until its channel is reused; halting that idle
    // channel does nothing.
    auto it = std::find(voiceOfChannel_.begin(), voiceOfChannel_.end(), voice);
    return it == voiceOfChannel_.end() ? -1 : static_cast<int>(it - voiceOfChannel_.begin());
}

void SdlAudioBackend::Stop(int voice) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) {
        voiceOfChannel_[static_cast<std::size_t>(channel)] = 0;
        Mix_HaltChannel(channel);
    }
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) {
        Mix_Volume(channel, MixVolume(volume));
    }
}

} // namespace engine
