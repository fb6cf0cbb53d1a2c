/*
 * Keeps each source's playing state and position on the frame clock and passes starts, stops and
 * volume on to the backend. Play asks for a voice, UpdateAll moves the position each frame, and
 * Advance wraps or stops at the clip's end. A voice of 0 means nothing is heard, while the
 * position runs on all the same.
 */
#include "Engine/Audio/AudioSource.h"

#include "Engine/Assets/AssetStore.h"
#include "Engine/Assets/TemplateFields.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Core/Guarded.h"
#include "Engine/Core/LiveList.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip != clip_) {
        Stop();
        clip_ = std::move(clip);
    }
}

void AudioSource::SetVolume(float volume) {
    // NaN is caught first because clamp would let it through.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    Heard();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    Heard();
}

void AudioSource::Heard() {
    if (voice_ != 0) {
        Audio::Backend().SetVolume(voice_, mute_ ? 0.0f : volume_);
    }
}

void AudioSource::Play() {
    if (!clip_) {
        return;
    }
    // Releases the voice of an earlier Play, which would otherwise sound on beside the new one.
    Stop();
    playing_ = true;
    position_ = 0.0;
    voice_ = Audio::Backend().Start(*clip_, loop_, mute_ ? 0.0f : volume_);
    Audio::EnsureInstalled();
}

void AudioSource::Stop() {
    if (voice_ != 0) {
        Audio::Backend().Stop(voice_);
        voice_ = 0;
    }
    playing_ = false;
    position_ = 0.0;
}

void AudioSource::Advance(float dt) {
    if (!playing_ || !clip_) {
        return;
    }
    // A negative pitch counts forward like a positive one.
    position_ += static_cast<double>(dt) * std::abs(pitch_);
    const double length = clip_->Length();
    if (position_ < length) {
        return;
    }
    // The overshoot is kept: length 2.0 and position 2.1 go on at 0.1. A looping clip of length 0
    // stops instead, as fmod by zero gives NaN.
    if (loop_ && length > 0.0) {
        position_ = std::fmod(position_, length);
    } else {
        Stop();
    }
}

void AudioSource::UpdateAll(float dt) {
    for (AudioSource* source : LiveList<AudioSource>::Snapshot()) {
        if (source->IsActiveAndEnabled()) {
            Guarded("audio source", [&] { source->Advance(dt); });
        }
    }
}

void AudioSource::OnEnable() {
    LiveList<AudioSource>::Add(this);
    Audio::EnsureInstalled();
    if (playOnAwake_) {
        Play();
    }
}

void AudioSource::OnDisable() {
    LiveList<AudioSource>::Remove(this);
    // The position is lost too, so enabling the source again does not resume the clip.
    Stop();
}

void AudioSource::Read(const TemplateFields& fields) {
    if (fields.Has("clip")) {
        clip_ = AssetStore::Instance().Load<AudioClip>(fields.String("clip"));
    }
    // An absent field keeps the current value. Fields can be set directly because this runs before
    // Awake, when no voice is playing yet.
    loop_ = fields.Bool("loop", loop_);
    pitch_ = fields.Float("pitch", pitch_);
    SetVolume(fields.Float("volume", volume_));
    mute_ = fields.Bool("mute", mute_);
    priority_ = fields.Int("priority", priority_);
    spatialBlend_ = fields.Float("spatialBlend", spatialBlend_);
    playOnAwake_ = fields.Bool("playOnAwake", playOnAwake_);
}

} // namespace engine
