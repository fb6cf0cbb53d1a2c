/*
 * Plays the music on one source of the entry's node and the effects on sources made as they are
 * needed. An effect key goes through the clip cache to an idle pooled source, or to a new one when
 * none is idle; a 3D effect gets a new source under its scene object and is recorded there by key.
 * Mute and volume are kept as fields, pushed to existing sources when they change and applied to
 * later effects as they are set up. Init must run first, since it creates the root node and the
 * music source that the other methods look up.
 */
#include "Core/View/Audio/AudioMgr.h"

#include "Core/GameFlow/GameFlow/GameEntry.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/Load/ResMgr.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Destruction.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Node.h"

namespace bb {

// Without a GameEntry the root is created with no parent and there is no music source, so
// PlayBackground then returns at once while effects still work.
void AudioMgr::Init() {
    GameEntry* entry = GameEntry::Instance();
    engine::Node* entryNode = entry != nullptr ? &entry->GetNode() : nullptr;
    engine::Node* root = engine::Node::Create("AudioSourcesRoot", entryNode);
    root->SetLocalPosition(glm::vec3(0.0f));
    AudioSourcesRoot = root;
    if (entryNode != nullptr) {
        engine::AudioSource& music = entryNode->AddComponent<engine::AudioSource>();
        music.SetPlayOnAwake(false);
        audioSourceBackgroundAudio = &music;
    }
    // PlaySound has two overloads; the cast picks the one taking an event. Release has to name the
    // same overload to undo this registration.
    EventMgr::Instance().Register<static_cast<void (AudioMgr::*)(CoreEvent&)>(&AudioMgr::PlaySound)>(
        EEventType::PlaySound, this);
}

// Events are cut off first, so none can start a sound during the teardown. Stopping comes before
// clearing because ClearIdleMultipleAudioSource spares sources that still play; once all are
// stopped it destroys the whole pool.
void AudioMgr::Release() {
    EventMgr::Instance().Unregister<static_cast<void (AudioMgr::*)(CoreEvent&)>(&AudioMgr::PlaySound)>(
        EEventType::PlaySound, this);
    StopAllMultipleSound();
    ClearIdleMultipleAudioSource();
    multipleAudioClips.clear();
    ClearIdle3dAudioSource();
    Audio3d.clear();
}

void AudioMgr::PlaySound(CoreEvent& coreEvent) {
    if (!coreEvent.string1.empty()) {
        PlaySound(coreEvent.string1, false, 1.0f, 0.0f);
    }
}

std::shared_ptr<engine::AudioClip> AudioMgr::EffectClip(const std::string& soundId) {
    auto it = multipleAudioClips.find(soundId);
    if (it == multipleAudioClips.end()) {
        it = multipleAudioClips.emplace(soundId, ResMgr::Instance().Load<engine::AudioClip>(soundId)).first;
    }
    return it->second;
}

// The source may come from an earlier effect and still carry its clip, loop flag and pitch, so
// each of these is written again before Play.
void AudioMgr::PlaySound(const std::string& soundId, bool isLoop, float speed, float /*volume*/) {
    std::shared_ptr<engine::AudioClip> clip = EffectClip(soundId);
    engine::AudioSource* source = ExtractIdleMultipleAudioSource();
    if (source == nullptr) {
        return;
    }
    source->SetClip(std::move(clip));
    source->SetLoop(isLoop);
    source->SetPitch(speed);
    source->SetVolume(AudioSoundEffectsVolumns);
    source->Play();
}

// Sources are matched by clip, not by name, so every copy of the sound playing at that moment
// stops. Asking for a key that was not used before loads its clip into the cache.
void AudioMgr::StopSound(const std::string& soundId) {
    const std::shared_ptr<engine::AudioClip> clip = EffectClip(soundId);
    for (const auto& ref : multipleAudios) {
        engine::AudioSource* source = ref.Get();
        if (source != nullptr && source->IsPlaying() && source->Clip() == clip) {
            source->Stop();
        }
    }
}

// The first live source that is not playing is handed out, and it stays in the pool. The caller
// should start it before asking again, or the next call returns the same one. Null only when a new
// source is needed and the root node is gone.
engine::AudioSource* AudioMgr::ExtractIdleMultipleAudioSource() {
    for (const auto& ref : multipleAudios) {
        engine::AudioSource* source = ref.Get();
        if (source != nullptr && !source->IsPlaying()) {
            return source;
        }
    }
    engine::AudioSource* created = CreateAudioSource("MultipleAudio", 1, 1.0f, 1.0f, 0.0f);
    if (created != nullptr) {
        multipleAudios.emplace_back(created);
    }
    return created;
}

namespace {

engine::AudioSource& AddSource(engine::Node& node, int priority, float volume, float speed, float spatialBlend,
                               bool mute) {
    engine::AudioSource& source = node.AddComponent<engine::AudioSource>();
    // Keeps the source silent until Play is called on it.
    source.SetPlayOnAwake(false);
    source.SetPriority(priority);
    source.SetVolume(volume);
    source.SetPitch(speed);
    source.SetSpatialBlend(spatialBlend);
    source.SetMute(mute);
    return source;
}

} // namespace

// Each pooled source gets a node of its own, which is why the pool can later destroy the node to
// be rid of the source. It takes the current mute flag, so a source made while muted is silent
// too.
engine::AudioSource* AudioMgr::CreateAudioSource(const std::string& name, int priority, float volume, float speed,
                                                 float spatialBlend) {
    engine::Node* root = AudioSourcesRoot.Get();
    if (root == nullptr) {
        return nullptr;
    }
    engine::Node* node = engine::Node::Create(name, root);
    node->SetLocalPosition(glm::vec3(0.0f));
    node->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    node->SetLocalScale(glm::vec3(1.0f));
    return &AddSource(*node, priority, volume, speed, spatialBlend, isMute);
}

// The clip is compared before anything is changed: asking for the track already set returns early,
// without a restart from the beginning and without touching volume or pitch.
void AudioMgr::PlayBackground(const std::string& soundId) {
    engine::AudioSource* music = audioSourceBackgroundAudio.Get();
    if (music == nullptr) {
        return;
    }
    std::shared_ptr<engine::AudioClip> clip = ResMgr::Instance().Load<engine::AudioClip>(soundId);
    if (music->Clip() == clip) {
        return;
    }
    music->SetVolume(AudioBackgroundVolumns);
    music->SetPitch(AudioBackgroundPitch);
    // A key with no clip leaves the previous track set and running, though the stored volume and
    // pitch have been applied to it by now.
    if (clip == nullptr) {
        engine::Log::Warning("[AudioManager/PlayBackground()] audioClip==null ,soundId :" + soundId + " !");
        return;
    }
    music->SetLoop(true);
    music->SetClip(std::move(clip));
    music->Play();
}

void AudioMgr::SetBackgroundMusicVolume(float volume) {
    AudioBackgroundVolumns = volume;
    if (engine::AudioSource* music = audioSourceBackgroundAudio.Get()) {
        music->SetVolume(volume);
    }
}

void AudioMgr::StopAllMultipleSound() {
    for (const auto& ref : multipleAudios) {
        if (engine::AudioSource* source = ref.Get(); source != nullptr && source->IsPlaying()) {
            source->Stop();
        }
    }
}

// Rebuilds the list with the playing sources alone. Refs whose source has vanished are dropped,
// and idle sources are destroyed together with their nodes.
void AudioMgr::ClearIdleMultipleAudioSource() {
    std::vector<engine::Ref<engine::AudioSource>> kept;
    for (const auto& ref : multipleAudios) {
        engine::AudioSource* source = ref.Get();
        if (source == nullptr) {
            continue;
        }
        if (source->IsPlaying()) {
            kept.push_back(ref);
        } else {
            engine::Destroy(&source->GetNode());
        }
    }
    multipleAudios = std::move(kept);
}

// Unlike the pooled version this destroys playing sources too. An object that is gone is skipped:
// its source nodes were its children.
void AudioMgr::ClearIdle3dAudioSource() {
    for (Object3d& entry : Audio3d) {
        if (!entry.obj) {
            continue;
        }
        for (auto& [key, ref] : entry.sources) {
            if (engine::AudioSource* source = ref.Get()) {
                engine::Destroy(&source->GetNode());
            }
        }
    }
    Audio3d.clear();
}

// The stored value matters as much as the loops, since PlaySound and Play3DSound set it on their
// source at every start. The music has its own volume and is left alone.
void AudioMgr::SetSoundEffectsVolume(float volume) {
    AudioSoundEffectsVolumns = volume;
    for (const auto& ref : multipleAudios) {
        if (engine::AudioSource* source = ref.Get()) {
            source->SetVolume(volume);
        }
    }
    for (Object3d& entry : Audio3d) {
        for (auto& [key, ref] : entry.sources) {
            if (engine::AudioSource* source = ref.Get()) {
                source->SetVolume(volume);
            }
        }
    }
}

// Mute is independent of volume and playback: sounds go on silently, and unmuting needs no volume
// to be restored.
void AudioMgr::SetMute(bool mute) {
    if (mute == isMute) {
        return;
    }
    isMute = mute;
    for (const auto& ref : multipleAudios) {
        if (engine::AudioSource* source = ref.Get()) {
            source->SetMute(mute);
        }
    }
    if (engine::AudioSource* music = audioSourceBackgroundAudio.Get()) {
        music->SetMute(mute);
    }
    for (Object3d& entry : Audio3d) {
        if (!entry.obj) {
            continue;
        }
        for (auto& [key, ref] : entry.sources) {
            if (engine::AudioSource* source = ref.Get()) {
                source->SetMute(mute);
            }
        }
    }
}

void AudioMgr::StartAllMultipleSound() {
    for (const auto& ref : multipleAudios) {
        if (engine::AudioSource* source = ref.Get(); source != nullptr && source->IsPlaying()) {
            source->Play();
        }
    }
}

// The node hangs under the given parent at zero offset, so the sound moves with that object. A
// null parent gives null.
engine::AudioSource* AudioMgr::Create3dAudioSource(engine::Node* parent, const std::string& name, int priority,
                                                   float volume, float speed, float spatialBlend) {
    if (parent == nullptr) {
        return nullptr;
    }
    engine::Node* node = engine::Node::Create(name, parent);
    node->SetLocalPosition(glm::vec3(0.0f));
    node->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    node->SetLocalScale(glm::vec3(1.0f));
    node->SetAsLastSibling();
    return &AddSource(*node, priority, volume, speed, spatialBlend, isMute);
}

// Every call makes a new source, even for a key already playing on that object. The source is
// created before the lookup, so a null parent returns before any entry is recorded.
void AudioMgr::Play3DSound(engine::Node* parent, const std::string& soundId, bool isLoop, float speed,
                           float /*volume*/) {
    std::shared_ptr<engine::AudioClip> clip = EffectClip(soundId);
    engine::AudioSource* source = Create3dAudioSource(parent, "3dAudio", 1, 1.0f, 1.0f, 0.0f);
    if (source == nullptr) {
        return;
    }
    const engine::Ref<engine::Node> key(parent);
    Object3d* entry = nullptr;
    for (Object3d& e : Audio3d) {
        if (e.obj == key) {
            entry = &e;
        }
    }
    // An object gets its entry with its first sound, so the list holds one entry per object, with
    // a map from sound key to its latest source.
    if (entry == nullptr) {
        entry = &Audio3d.emplace_back(Object3d{key, {}});
    }
    // An earlier source of the same key is forgotten, not stopped.
    entry->sources[soundId] = source;
    source->SetClip(std::move(clip));
    source->SetLoop(isLoop);
    source->SetPitch(speed);
    source->SetVolume(AudioSoundEffectsVolumns);
    source->Play();
}

// Null when the object has no entry, the key was not played on it, or the source has since been
// destroyed.
engine::AudioSource* AudioMgr::Registered3dSource(engine::Node* obj, const std::string& soundId) const {
    const engine::Ref<engine::Node> key(obj);
    for (const Object3d& e : Audio3d) {
        if (e.obj && e.obj == key) {
            const auto it = e.sources.find(soundId);
            return it != e.sources.end() ? it->second.Get() : nullptr;
        }
    }
    return nullptr;
}

void AudioMgr::Stop3dSound(engine::Node* obj, const std::string& soundId) {
    if (engine::AudioSource* source = Registered3dSource(obj, soundId)) {
        source->Stop();
    }
}

// Works after Stop3dSound because stopping leaves the source registered with its clip and
// settings.
void AudioMgr::Start3dSound(engine::Node* obj, const std::string& soundId) {
    if (engine::AudioSource* source = Registered3dSource(obj, soundId)) {
        source->Play();
    }
}

engine::AudioSource* AudioMgr::BackgroundSource() const {
    return audioSourceBackgroundAudio.Get();
}

} // namespace bb
