#pragma once

#include "Engine/Render/FrameCapture.h"
#include "Engine/Render/GlWindow.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Ui/UiSystem.h"
#include "support/WorldFixture.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace support {

// A test that draws: an offscreen window (SDL's offscreen driver with EGL,
// Mesa's software rasteriser) of a small portrait size, and a renderer.
// Skips only when no offscreen GL context can be made at all.
//
// One window serves the whole test run and is never closed: closing a GL
// context unloads the GL driver, which leaves behind allocations the leak
// checker cannot name.
class GlTest : public WorldTest {
protected:
    static constexpr glm::ivec2 kSize{216, 384};

    void SetUp() override {
        WorldTest::SetUp();
        engine::UiSystem::ResetForTest();
        engine::UiSystem::RegisterComponents();
        std::string error;
        window = SharedWindow(error);
        if (window == nullptr) {
            GTEST_SKIP() << "no offscreen OpenGL: " << error;
        }
        window->MakeCurrent();
        renderer = std::make_unique<engine::Renderer>();
    }
    void TearDown() override {
        renderer.reset();
        engine::UiSystem::ResetForTest();
        WorldTest::TearDown();
    }

    static engine::GlWindow* SharedWindow(std::string& error) {
        static std::string openError;
        static engine::GlWindow* shared =
            engine::GlWindow::Open({.size = kSize, .offscreen = true}, openError).release();
        error = openError;
        return shared;
    }

    // Runs a frame (layout and the camera rig included), draws it and reads it back.
    engine::FramePixels Draw() {
        Frames(1);
        renderer->Render(window->DrawableSize());
        return engine::FrameCapture::Read(window->DrawableSize());
    }

    // The pixel at a fraction of the picture (0,0 top-left .. 1,1 bottom-right).
    static glm::ivec4 Probe(const engine::FramePixels& pixels, float fx, float fy) {
        return glm::ivec4(
            pixels.At(static_cast<int>(fx * (pixels.size.x - 1)), static_cast<int>(fy * (pixels.size.y - 1))));
    }

    engine::GlWindow* window = nullptr;
    std::unique_ptr<engine::Renderer> renderer;
};

// Within `tolerance` per channel (alpha left out).
inline ::testing::AssertionResult ColorNear(glm::ivec4 actual, glm::ivec3 expected, int tolerance = 10) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(actual[i] - expected[i]) > tolerance) {
            return ::testing::AssertionFailure()
                   << "got (" << actual.r << ", " << actual.g << ", " << actual.b << "), expected (" << expected.r
                   << ", " << expected.g << ", " << expected.b << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace support
