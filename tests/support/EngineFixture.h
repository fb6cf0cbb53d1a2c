#pragma once

#include "Engine/Anim/AnimationSystem.h"
#include "Engine/Core/FrameLoop.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/TaskScheduler.h"
#include "Engine/Core/Time.h"
#include "Engine/Ui/UiSystem.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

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

// A test over a fresh engine: empty current scene, frame 0, no hooks.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { ResetEngine(); }
    void TearDown() override { ResetEngine(); }

    // Runs frames of 1/30 s with one fixed step each.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::FrameLoop::RunFrame(engine::Time::kDefaultFixedDeltaTime, 1);
        }
    }
};

// A shared, ordered record of what happened, for order tests.
inline std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

} // namespace support
