// A battle-sized picture drawn offscreen at 540 x 960 on software GL
// (Mesa's llvmpipe): an arena with 40 walking units, 200 particles, a bar
// over every unit and a full battle display. Reported: frames per second of
// whole frames (the frame loop and the drawing), the crowd update for the 40
// agents on its own, and the resident memory of the process. Goals: at
// least 60 frames per second, under 1 ms of crowd update, under 250 MB.
//
// With BB_RENDER_ARENA_PNG=<file> one frame is also written there, to look at.
#include "Engine/Core/FrameLoop.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/FrameCapture.h"
#include "Engine/Render/GlWindow.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiSystem.h"
#include "Engine/World/Camera.h"
#include "Engine/World/LineRenderer.h"
#include "Engine/World/MeshRenderer.h"
#include "Engine/World/NavAgent.h"
#include "Engine/World/NavObstacle.h"
#include "Engine/World/NavSurface.h"
#include "Engine/World/Navigation.h"
#include "Engine/World/ParticleSystem.h"
#include "Engine/World/WorldLabel.h"
#include "Engine/World/WorldSystem.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Node;

// Unit 0 is the hero's colour and the other 39 the enemies'. BuildUnit sets them out in rows of 8,
// so 40 makes five full rows.
constexpr int kUnits = 40;
// The simulated step is fixed however long a frame takes to draw, so a slow machine moves the
// scene by the same amount per frame as a fast one.
constexpr float kFrame = 1.0f / 60.0f;

// Plain pointers into components owned by the scene's nodes. They hold only as long as those nodes
// live, and the scene is never reset in this program.
struct Arena {
    std::vector<engine::NavAgent*> agents;
    std::vector<engine::Image*> fills;
    Node* camera = nullptr;
};

// The position and scale are local to the parent. The mesh is returned so that a caller can add
// more to its node, as the rocks do with their obstacle.
engine::MeshRenderer& Shape(Node* parent, engine::Primitive primitive, glm::vec3 at, glm::vec3 scale, glm::vec4 top,
                            glm::vec4 bottom) {
    Node* node = Node::Create("shape", parent);
    node->SetLocalPosition(at);
    node->SetLocalScale(scale);
    auto& mesh = node->AddComponent<engine::MeshRenderer>();
    mesh.SetMesh(primitive);
    mesh.SetColor(top);
    mesh.SetBottomColor(bottom);
    return mesh;
}

engine::RectTransform& Rect(Node* parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 at, glm::vec2 size) {
    Node* node = Node::Create("rect", parent);
    auto& rect = node->AddComponent<engine::RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return rect;
}

engine::Image& Panel(Node* parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 at, glm::vec2 size,
                     glm::vec4 color) {
    auto& image = Rect(parent, anchorMin, anchorMax, at, size).GetNode().AddComponent<engine::Image>();
    image.SetColor(color);
    return image;
}

// Anchored to the parent's centre, so the position is an offset from its middle.
void Text(Node* parent, glm::vec2 at, glm::vec2 size, const std::string& text, int fontSize) {
    auto& label = Rect(parent, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size).GetNode().AddComponent<engine::Label>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor({1, 1, 1, 1});
}

void BuildGround() {
    Node* arena = Node::Create("Arena");
    arena->AddComponent<engine::NavSurface>();
    // Taking scale as size, the ground spans x from -12 to 12 and z from 0 to 140. The side walls,
    // 1 wide and centred on 12.5 either way, begin exactly at its edges, and the walking targets
    // must stay within it.
    Shape(arena, engine::Primitive::Plane, {0, 0, 70}, {24, 1, 140}, {0.45f, 0.7f, 0.35f, 1}, {0.3f, 0.5f, 0.25f, 1});
    for (int i = 0; i < 6; ++i) {
        // The rocks alternate between x -5 and 5 at z 40, 52, 64, 76, 88 and 100, across the
        // stretch the units walk. They carry a NavObstacle; the side walls do not.
        auto& rock = Shape(arena, engine::Primitive::Box, {(i % 2 == 0 ? -5.0f : 5.0f), 0.6f, 40.0f + 12.0f * i},
                           {2.5f, 1.2f, 2.5f}, {0.6f, 0.58f, 0.55f, 1}, {0.4f, 0.38f, 0.36f, 1});
        rock.GetNode().AddComponent<engine::NavObstacle>();
    }
    for (float side : {-12.5f, 12.5f}) {
        Shape(arena, engine::Primitive::Box, {side, 0.75f, 70}, {1, 1.5f, 140}, {0.55f, 0.45f, 0.35f, 1},
              {0.35f, 0.28f, 0.2f, 1});
    }
}

// A capsule body, a sphere head, a box blade, and a bar over the head.
void BuildUnit(Arena& arena, int index) {
    Node* unit = Node::Create("Unit" + std::to_string(index));
    const bool hero = index == 0;
    // Unit 0 starts at x -8, z 52. Unit 39 is in column 7 of row 4, so it starts at x -8 + 7 * 2.2
    // = 7.4, z 52 + 4 * 2.5 = 62.
    unit->SetPosition(
        {-8.0f + static_cast<float>(index % 8) * 2.2f, 0.0f, 52.0f + static_cast<float>(index / 8) * 2.5f});
    const glm::vec4 body = hero ? glm::vec4(0.2f, 0.45f, 0.95f, 1) : glm::vec4(0.85f, 0.3f, 0.25f, 1);
    Shape(unit, engine::Primitive::Capsule, {0, 0.6f, 0}, {0.6f, 0.45f, 0.6f}, body, body * 0.6f);
    Shape(unit, engine::Primitive::Sphere, {0, 1.3f, 0}, {0.45f, 0.45f, 0.45f}, {0.98f, 0.85f, 0.7f, 1},
          {0.9f, 0.75f, 0.6f, 1});
    Shape(unit, engine::Primitive::Box, {0.4f, 0.8f, 0.3f}, {0.08f, 0.08f, 0.8f}, {0.85f, 0.85f, 0.9f, 1},
          {0.6f, 0.6f, 0.65f, 1});
    auto& agent = unit->AddComponent<engine::NavAgent>();
    agent.SetStoppingDistance(0.5f);
    arena.agents.push_back(&agent);

    // A child of the unit, so it travels along. Its size is given in canvas units, and the scale
    // brings those down to the world's.
    Node* bar = Node::Create("Bar", unit);
    bar->SetLocalPosition({0, 1.9f, 0});
    bar->SetLocalScale(glm::vec3(engine::Canvas::kScale));
    bar->AddComponent<engine::RectTransform>().SetSizeDelta({100, 14});
    bar->AddComponent<engine::Canvas>().SetMode(engine::Canvas::Mode::World);
    Panel(bar, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.1f, 0.1f, 0.1f, 0.8f});
    // Has to be a direct child of the bar: FaceCamera finds the bar as the parent of this image.
    engine::Image& fill = Panel(bar, {0, 0}, {1, 1}, {0, 0}, {-4, -4}, {0.9f, 0.15f, 0.15f, 1});
    fill.SetType(engine::Image::Type::Filled);
    // Five fill levels from 0.3 to 1, so the bars are not all alike: index 2 gives 0.3 + 0.7 * 2 /
    // 4 = 0.65.
    fill.SetFillAmount(0.3f + 0.7f * static_cast<float>(index % 5) / 4.0f);
    arena.fills.push_back(&fill);
}

void BuildEffects() {
    for (int i = 0; i < 4; ++i) {
        Node* node = Node::Create("Effect");
        node->SetPosition({-6.0f + 4.0f * i, 0.2f, 62.0f});
        node->SetEulerAngles({-90, 0, 0});
        auto& fx = node->AddComponent<engine::ParticleSystem>();
        // At 50 particles a second living 1 second, each effect levels off at about 50, which is
        // also its cap; four effects make the 200 of the measured picture. Changing the rate,
        // lifetime or cap alone changes that load.
        fx.SetEmission(50.0f, 0);
        fx.SetLifetime(1.0f);
        fx.SetStartSpeed(2.5f);
        fx.SetSizes(0.35f, 0.05f);
        fx.SetColors({1.0f, 0.8f, 0.3f, 1.0f}, {1.0f, 0.2f, 0.1f, 0.0f});
        fx.SetMaxParticles(50);
        fx.SetShape(engine::ParticleSystem::Shape::Cone, 0.3f);
    }
    // One line and one world label, so that these two kinds of drawing are part of the measured
    // frame as well.
    Node* beam = Node::Create("Beam");
    beam->SetPosition({4, 1, 70});
    auto& line = beam->AddComponent<engine::LineRenderer>();
    line.SetPositions({{0, 0, 0}, {-6, 0.5f, -6}});
    line.SetWidths(0.25f, 0.1f);
    line.SetColors({0.4f, 0.7f, 1.0f, 1.0f}, {0.8f, 0.9f, 1.0f, 0.6f});
    Node* coin = Node::Create("Coin");
    coin->SetPosition({0, 2.5f, 60});
    auto& label = coin->AddComponent<engine::WorldLabel>();
    label.SetText("+ 25");
    label.SetColor({1, 0.85f, 0.2f, 1});
    label.SetFontSize(60);
}

// The battle display: a top bar with the level and coins, a boss bar, the
// skill and defence buttons, the joystick.
void BuildDisplay() {
    Node* canvas = Node::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>().SetMode(engine::Canvas::Mode::Camera);
    Node* top = &Panel(canvas, {0, 1}, {1, 1}, {0, -90}, {0, 180}, {0.05f, 0.08f, 0.15f, 0.75f}).GetNode();
    Text(top, {-300, 0}, {400, 100}, "Level 12", 56);
    Text(top, {300, 0}, {400, 100}, "1250", 56);
    Panel(top, {0.5f, 0.5f}, {0.5f, 0.5f}, {150, 0}, {70, 70}, {1, 0.8f, 0.2f, 1});
    Node* boss = &Panel(canvas, {0.5f, 1}, {0.5f, 1}, {0, -250}, {800, 40}, {0.1f, 0.1f, 0.1f, 0.8f}).GetNode();
    engine::Image& bossFill = Panel(boss, {0, 0}, {1, 1}, {0, 0}, {-6, -6}, {0.85f, 0.1f, 0.2f, 1});
    bossFill.SetType(engine::Image::Type::Filled);
    bossFill.SetFillAmount(0.62f);
    Text(boss, {0, 45}, {600, 60}, "Stone Golem", 40);
    for (int i = 0; i < 3; ++i) {
        // The buttons sit at heights 180, 400 and 620, leaving 40 between them at a size of 180.
        // Their radial cooldowns are a quarter, a half and three quarters full, so three different
        // sectors get drawn.
        Node* button =
            &Panel(canvas, {1, 0}, {1, 0}, {-140, 180.0f + 220.0f * i}, {180, 180}, {0.2f, 0.3f, 0.6f, 0.9f}).GetNode();
        Text(button, {0, 0}, {180, 80}, i == 0 ? "ATK" : i == 1 ? "DEF" : "SKILL", 40);
        engine::Image& cooldown = Panel(button, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0, 0, 0.5f});
        cooldown.SetType(engine::Image::Type::Filled);
        cooldown.SetFillMethod(engine::Image::FillMethod::Radial360);
        cooldown.SetFillAmount(0.25f * (i + 1));
    }
    Node* joystick = &Panel(canvas, {0, 0}, {0, 0}, {260, 320}, {320, 320}, {1, 1, 1, 0.25f}).GetNode();
    Panel(joystick, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 30}, {130, 130}, {1, 1, 1, 0.7f});
    // A faint red layer stretched over the whole canvas, adding translucent drawing across the
    // full picture. It is no raycast target, so it does not take input from the buttons under it.
    engine::Image& overlay = Panel(canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.8f, 0, 0, 0.08f});
    overlay.SetRaycastTarget(false);
}

Node* BuildCamera() {
    Node* camera = Node::Create("MainCamera");
    camera->SetTag(engine::Camera::kMainTag);
    // From height 11, a view tilted 38 degrees down meets the ground about 11 / tan 38 = 14 units
    // ahead, near z 59, in the middle of the units' starting rows.
    camera->SetPosition({0, 11, 45});
    camera->SetEulerAngles({38, 0, 0});
    camera->AddComponent<engine::Camera>();
    return camera;
}

// Bars face the camera, as the game's billboards keep them.
void FaceCamera(const Arena& arena) {
    for (engine::Image* fill : arena.fills) {
        // Turns the bar and not the fill, so the background and the fill stay in one plane. The
        // camera pointer must be set by then, which is why Setup builds the camera first.
        fill->GetNode().Parent()->SetRotation(arena.camera->Rotation());
    }
}

// Sends every arrived agent to the other end of the arena.
void KeepWalking(const Arena& arena) {
    for (engine::NavAgent* agent : arena.agents) {
        // True for an agent that has arrived and also for one never sent anywhere, so the first
        // call sets the whole crowd off.
        if (!agent->HasPath()) {
            const glm::vec3 at = agent->GetNode().Position();
            // Keeps x and swaps ends around z 70. A unit at x -8, z 52 goes to z 128, then to z
            // 12, then back to 128; at x 7.4 the ends are 112.6 and 27.4. The x term staggers the
            // targets so that a row does not stop on one line.
            agent->SetDestination({at.x, 0.0f, at.z < 70.0f ? 120.0f - at.x : 20.0f + at.x});
        }
    }
}

// Made once by Setup and kept until the process ends; both benchmarks draw on the same window,
// renderer and scene.
struct Bench {
    std::unique_ptr<engine::GlWindow> window;
    std::unique_ptr<engine::Renderer> renderer;
    Arena arena;
};

// Builds everything on the first successful call; later calls get the scene as the previous run
// left it. Returns null after marking the state as skipped, and the caller must then return
// without entering its loop.
Bench* Setup(benchmark::State& state) {
    static Bench* bench = nullptr; // one GL context for the whole run
    if (bench == nullptr) {
        std::string error;
        auto window = engine::GlWindow::Open({.size = {540, 960}, .offscreen = true}, error);
        if (!window) {
            // The static pointer is still null here, so the next benchmark tries to open the
            // window again and reports its own error.
            state.SkipWithError(("no offscreen OpenGL: " + error).c_str());
            return nullptr;
        }
        bench = new Bench();
        // The window comes before the renderer because OpenGL calls need a context to work in.
        bench->window = std::move(window);
        bench->renderer = std::make_unique<engine::Renderer>();
        engine::UiSystem::RegisterComponents();
        engine::WorldSystem::RegisterComponents();
        bench->arena.camera = BuildCamera();
        BuildGround();
        for (int i = 0; i < kUnits; ++i) {
            BuildUnit(bench->arena, i);
        }
        BuildEffects();
        BuildDisplay();
        FaceCamera(bench->arena);
        // Let the effects fill up and the walkers get going.
        for (int i = 0; i < 90; ++i) {
            // Destinations are given before each frame, so the walkers move from the first one on.
            // The 90 frames make 1.5 simulated seconds, longer than the 1 second an effect needs
            // to reach its full particle count.
            KeepWalking(bench->arena);
            engine::FrameLoop::RunFrame(kFrame);
        }
    }
    return bench;
}

// Looks through Linux's process status, where each line is a key and its value. Without that file
// the first read fails and the result is 0.
double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kilobytes = 0;
            // The kernel gives this figure in kilobytes, so 102400 comes back as 100 MB.
            status >> kilobytes;
            return kilobytes / 1024.0;
        }
        // Drops the rest of the line, so the next read starts on a key and not on this one's
        // value.
        status.ignore(256, '\n');
    }
    return 0.0;
}

void BM_ArenaFrame(benchmark::State& state) {
    Bench* bench = Setup(state);
    if (bench == nullptr) {
        return;
    }
    const glm::ivec2 size = bench->window->DrawableSize();
    for (auto _ : state) {
        // Inside the timed part on purpose: choosing new destinations for arrived units belongs to
        // the whole frame being measured.
        KeepWalking(bench->arena);
        engine::FrameLoop::RunFrame(kFrame);
        bench->renderer->Render(size);
        bench->window->Present();
    }
    // After the loop, so reading back and encoding the picture does not count towards the frame
    // time.
    if (const char* png = std::getenv("BB_RENDER_ARENA_PNG")) {
        engine::FrameCapture::SavePng(engine::FrameCapture::Read(size), png);
    }
    std::size_t particles = 0;
    // Counted once, after the last frame, as a check that the picture really held about 200
    // particles.
    for (const engine::ParticleSystem* fx : engine::ParticleSystem::Active()) {
        particles += fx->ParticleCount();
    }
    // A rate counter is divided by the measured time, which is wall time for this benchmark: 180
    // frames in 3 seconds report 60.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["particles"] = static_cast<double>(particles);
    state.counters["resident_MB"] = ResidentMegabytes();
    // Shows which OpenGL implementation did the drawing, since the figures mean little without it.
    state.SetLabel(bench->window->GlRenderer());
}
// Real time: the software rasteriser draws on threads of its own.
BENCHMARK(BM_ArenaFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// Steps the crowd alone, without the frame loop or any drawing, on the scene that BM_ArenaFrame
// also uses.
void BM_CrowdUpdate40Agents(benchmark::State& state) {
    Bench* bench = Setup(state);
    if (bench == nullptr) {
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        // Every 30 steps, half a simulated second, arrived agents are sent off again so the crowd
        // does not come to rest and make the update look cheap. The timer is paused because
        // handing out destinations is not part of the update.
        if (++frame % 30 == 0) {
            state.PauseTiming();
            KeepWalking(bench->arena);
            state.ResumeTiming();
        }
        engine::Navigation::UpdateCrowd(kFrame);
    }
    state.counters["agents"] = static_cast<double>(bench->arena.agents.size());
}
BENCHMARK(BM_CrowdUpdate40Agents)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
