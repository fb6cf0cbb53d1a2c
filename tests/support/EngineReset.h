#pragma once

#include "Engine/Anim/AnimationSystem.h"
#include "Engine/Core/FrameLoop.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/TaskScheduler.h"
#include "Engine/Core/Time.h"
#include "Engine/Ui/UiSystem.h"

namespace support {

// Puts the engine's process-wide state back to a fresh start.
inline void ResetEngine() {
    engine::TaskScheduler::CancelAll();
    engine::SceneManager::ResetForTest();
    engine::FrameLoop::ResetForTest();
    engine::Time::ResetForTest();
    engine::Input::ResetForTest();
    // Tweens of an earlier test must not call back into its gone locals.
    engine::AnimationSystem::ResetForTest();
    engine::UiSystem::ResetForTest();
}

} // namespace support
