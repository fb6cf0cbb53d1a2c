/*
 * Drives tweens, animators and clip players from one hook in the frame loop, handing all three the
 * same delta.
 */
#include "Engine/Anim/AnimationSystem.h"

#include "Engine/Anim/Animator.h"
#include "Engine/Anim/ClipPlayer.h"
#include "Engine/Anim/TweenManager.h"
#include "Engine/Assets/ComponentRegistry.h"
#include "Engine/Core/FrameLoop.h"
#include "Engine/Core/Time.h"

namespace engine {
namespace {

int& HookId() {
    static int id = 0;
    return id;
}

} // namespace

void AnimationSystem::EnsureInstalled() {
    // The kept id is checked on each call, so repeated calls add one hook, and a new one is added
    // once the loop no longer has it.
    if (!FrameLoop::HasHook(HookId())) {
        HookId() = FrameLoop::AddHook(FramePhase::Animation, [] { Update(Time::DeltaTime()); });
    }
}

void AnimationSystem::Update(float delta) {
    TweenManager::Update(delta);
    Animator::UpdateAll(delta);
    ClipPlayer::UpdateAll(delta);
}

void AnimationSystem::RegisterComponents() {
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<ClipPlayer>("ClipPlayer");
}

void AnimationSystem::ResetForTest() {
    TweenManager::ResetForTest();
}

} // namespace engine
