#pragma once

#include "Core/Share/EventMgr/CoreEvent.h"
#include "Core/Share/Tools/Lifetime.h"
#include "Core/Share/Tools/Singleton.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Ref.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

namespace bb {

// All of the game's sound: one looping music track on the entry's own
// source, and one-shot effects on a pool of sources under "AudioSourcesRoot"
// that grows to the most effects ever heard at once. Sounds are named by key,
// the name of a packaged audio clip; effect clips are loaded once per key,
// a missing one included (it then plays nothing).
//
// The music is never stopped by the game: leaving a battle stops only
// effects, so the battle music goes on over the board screen, and the next
// battle's PlayBackground of the same key leaves it running.
class AudioMgr : public Singleton<AudioMgr> {
public:
    void Init();
    void Release();

    // PlaySound (10001): string1 the key.
    void PlaySound(CoreEvent& coreEvent);
    // Every effect plays at the effects volume: `volume` does not change it.
    void PlaySound(const std::string& soundId, bool isLoop, float speed, float volume);
    // Stops the pooled sources playing that key's clip (the music is not one).
    void StopSound(const std::string& soundId);
    void PlayBackground(const std::string& soundId);
    void SetBackgroundMusicVolume(float volume);

    engine::AudioSource* ExtractIdleMultipleAudioSource();
    engine::AudioSource* CreateAudioSource(const std::string& name, int priority, float volume, float speed,
                                           float spatialBlend);
    void StopAllMultipleSound();
    void ClearIdleMultipleAudioSource();
    void ClearIdle3dAudioSource();

    void SetSoundEffectsVolume(float volume);
    void SetMute(bool isMute);
    void StartAllMultipleSound();
    void Play3DSound(engine::Node* parent, const std::string& soundId, bool isLoop, float speed, float volume);
    engine::AudioSource* Create3dAudioSource(engine::Node* parent, const std::string& name, int priority, float volume,
                                             float speed, float spatialBlend);
    void Stop3dSound(engine::Node* obj, const std::string& soundId);
    void Start3dSound(engine::Node* obj, const std::string& soundId);
    bool IsMute() const { return isMute; }

    engine::AudioSource* BackgroundSource() const;
    engine::Node* SourcesRoot() const { return AudioSourcesRoot.Get(); }
    const std::vector<engine::Ref<engine::AudioSource>>& MultipleAudios() const { return multipleAudios; }
    std::size_t CachedClipCount() const { return multipleAudioClips.size(); }

    std::weak_ptr<const void> Lifetime() const { return lifetime_.Watch(); }

    float AudioBackgroundVolumns = 1.0f;
    float AudioBackgroundPitch = 1.0f;
    float AudioSoundEffectsVolumns = 1.0f;

private:
    // The cached clip of a key, loaded (and cached, even when missing) first.
    std::shared_ptr<engine::AudioClip> EffectClip(const std::string& soundId);
    engine::AudioSource* Registered3dSource(engine::Node* obj, const std::string& soundId) const;

    engine::Ref<engine::Node> AudioSourcesRoot;
    engine::Ref<engine::AudioSource> audioSourceBackgroundAudio;
    std::vector<engine::Ref<engine::AudioSource>> multipleAudios;
    std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>> multipleAudioClips;
    // Per scene object (in the order first registered), its sources by key.
    struct Object3d {
        engine::Ref<engine::Node> obj;
        std::map<std::string, engine::Ref<engine::AudioSource>> sources;
    };
    std::vector<Object3d> Audio3d;
    bool isMute = false;
    bb::Lifetime lifetime_;
};

} // namespace bb
