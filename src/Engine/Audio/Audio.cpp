/*
 * Holds the one backend that sound goes through and hooks the sources into the frame loop's
 * animation phase, where they advance by the frame's time.
 */
#include "Engine/Audio/Audio.h"

#include "Engine/Assets/ComponentRegistry.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/FrameLoop.h"
#include "Engine/Core/Time.h"

namespace engine {
namespace {

std::unique_ptr<AudioBackend>& Current() {
    static auto* backend = new std::unique_ptr<AudioBackend>(std::make_unique<SilentAudioBackend>());
    return *backend;
}

} // namespace

AudioBackend& Audio::Backend() {
    return *Current();
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // The new backend exists before the old one is destroyed, and null becomes a silent one, so
    // Backend() can be dereferenced at any time.
    Current() = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

void Audio::EnsureInstalled() {
    static int hook = 0;
    // Called from both Play and OnEnable; the check keeps one hook, so a frame's time is not added
    // twice.
    if (!FrameLoop::HasHook(hook)) {
        hook = FrameLoop::AddHook(FramePhase::Animation, [] { AudioSource::UpdateAll(Time::DeltaTime()); });
    }
}

void Audio::RegisterComponents() {
    ComponentRegistry::Register<AudioSource>("AudioSource");
}

void Audio::ResetForTest() {
    SetBackend(nullptr);
}

} // namespace engine
