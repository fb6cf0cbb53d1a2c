// The UI toolkit's share of a frame: 500 live tweens, a rebuild of a 50-child
// layout group, and a press or release dispatched through a 200-node camera
// canvas, all in one frame of the frame loop. The goal is under 1 ms a frame.
// The three parts are also timed on their own.
#include "Engine/Anim/AnimationSystem.h"
#include "Engine/Anim/Tween.h"
#include "Engine/Anim/TweenManager.h"
#include "Engine/Core/FrameLoop.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/EventSystem.h"
#include "Engine/Ui/HorizontalLayoutGroup.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiSystem.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

struct Scene {
    engine::RectTransform* toggled = nullptr; // a layout child whose width changes every frame
    int clicks = 0;
};

engine::RectTransform& Box(engine::Node* parent, glm::vec2 at, glm::vec2 size) {
    engine::Node* node = engine::Node::Create("box", parent);
    auto& rect = node->AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    node->AddComponent<engine::Image>();
    return rect;
}

// The canvas: 20 panels of 9 boxes, a full-screen back button under them
// (the pointer lands on it, so the hit test walks every node above), and the
// 50-child layout panel; 200 rectangles with the canvas and the panel's
// children not counted.
void BuildCanvas(Scene& scene) {
    engine::Node* canvas = engine::Node::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>().SetMode(engine::Canvas::Mode::Camera);
    engine::RectTransform& back = Box(canvas, {0, 0}, {1080, 1920});
    back.GetNode().AddComponent<engine::Button>().OnClick().AddListener([&scene] { ++scene.clicks; });
    for (int p = 0; p < 20; ++p) {
        engine::RectTransform& panel = Box(canvas, {-400.0f + 40.0f * p, 600.0f}, {30, 30});
        for (int i = 0; i < 9; ++i) {
            Box(&panel.GetNode(), {0, 0}, {3, 3});
        }
    }
    engine::RectTransform& row = Box(canvas, {0, -700}, {1000, 120});
    auto& group = row.GetNode().AddComponent<engine::HorizontalLayoutGroup>();
    group.SetSpacing(2.0f);
    group.SetChildAlignment(engine::Alignment::MiddleCenter);
    for (int i = 0; i < 50; ++i) {
        engine::RectTransform& child = Box(&row.GetNode(), {0, 0}, {16, 100});
        scene.toggled = &child;
    }
}

void StartTweens(int count) {
    engine::Node* holder = engine::Node::Create("tweened");
    for (int i = 0; i < count; ++i) {
        engine::Node* n = engine::Node::Create("t", holder);
        engine::Tween::LocalMove(*n, {1.0f, static_cast<float>(i), 0.0f}, 2.0f).SetLoops(-1);
    }
}

void Reset() {
    engine::SceneManager::ResetForTest();
    engine::AnimationSystem::ResetForTest();
    engine::FrameLoop::ResetForTest();
    engine::UiSystem::ResetForTest();
    engine::Input::ResetForTest();
}

// One frame with the pointer going down or up at the screen's centre.
void Frame(bool press) {
    engine::Input::BeginFrame();
    engine::Input::SetPointer({540.0f, 960.0f}, press);
    engine::FrameLoop::RunFrame(1.0 / 60.0);
}

void BM_UiFrame(benchmark::State& state) {
    Reset();
    Scene scene;
    BuildCanvas(scene);
    StartTweens(500);
    bool press = true;
    float width = 16.0f;
    for (auto _ : state) {
        width = width == 16.0f ? 17.0f : 16.0f;
        scene.toggled->SetSizeDelta({width, 100.0f});
        Frame(press);
        press = !press;
    }
    state.counters["tweens"] = static_cast<double>(engine::TweenManager::ActiveCount());
    state.counters["clicks"] = scene.clicks;
    Reset();
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);

void BM_FiveHundredTweens(benchmark::State& state) {
    Reset();
    StartTweens(500);
    for (auto _ : state) {
        engine::FrameLoop::RunFrame(1.0 / 60.0);
    }
    Reset();
}
BENCHMARK(BM_FiveHundredTweens)->Unit(benchmark::kMicrosecond);

void BM_FiftyChildLayoutRebuild(benchmark::State& state) {
    Reset();
    Scene scene;
    BuildCanvas(scene);
    auto* group = scene.toggled->GetNode().Parent()->GetComponent<engine::HorizontalLayoutGroup>();
    for (auto _ : state) {
        group->Rebuild();
    }
    Reset();
}
BENCHMARK(BM_FiftyChildLayoutRebuild)->Unit(benchmark::kMicrosecond);

void BM_PointerRaycastThrough200Nodes(benchmark::State& state) {
    Reset();
    Scene scene;
    BuildCanvas(scene);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::EventSystem::Raycast({540.0f, 960.0f}));
    }
    Reset();
}
BENCHMARK(BM_PointerRaycastThrough200Nodes)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
