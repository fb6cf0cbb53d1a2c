#pragma once

#include "Engine/Core/FrameLoop.h"
#include "Engine/Core/Time.h"
#include "support/EngineReset.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace support {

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
