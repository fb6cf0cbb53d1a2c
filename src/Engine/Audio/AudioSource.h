#pragma once

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Component.h"

#include <memory>
#include <vector>

namespace engine {

// Plays a clip. Its playing state runs on the frame clock: from Play, the
// position advances by each rendered frame's time (times the pitch) and the
// source stops by itself at the end of a clip that does not loop. This is
// the same with a sound device, with the dummy driver or with none, so the
// game's choices (the first idle source, music that keeps going) never
// depend on the machine. Muted or at volume 0 a source still plays.
// Disabling it stops it; enabling it again plays on awake when so set.
//
// Template fields: "clip" (an asset name), "loop" (false), "pitch" (1),
// "volume" (1), "mute" (false), "priority" (128), "spatialBlend" (0),
// "playOnAwake" (true). Pitch and spatial blend are kept but not heard.
class AudioSource final : public Component {
public:
    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    // Changing the clip stops the source.
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch) { pitch_ = pitch; }
    float Volume() const { return volume_; }
    // Clamped to [0, 1].
    void SetVolume(float volume);
    bool Mute() const { return mute_; }
    void SetMute(bool mute);
    int Priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }
    float SpatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend) { spatialBlend_ = blend; }
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // From the start (also when already playing). Without a clip: nothing.
    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    // Seconds into the clip.
    double Time() const { return position_; }

    // One frame's advance of `dt` seconds.
    void Advance(float dt);
    static void UpdateAll(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void Read(const TemplateFields& fields) override;

private:
    void Heard();

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float pitch_ = 1.0f;
    float volume_ = 1.0f;
    bool mute_ = false;
    int priority_ = 128;
    float spatialBlend_ = 0.0f;
    bool playOnAwake_ = true;

    bool playing_ = false;
    double position_ = 0.0;
    int voice_ = 0;
};

} // namespace engine
