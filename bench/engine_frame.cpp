// Engine overhead: one frame over a scene of 1000 nodes of which 300 carry a
// component that updates, and a 30-node template copied fresh against taken
// from (and given back to) a template pool. The frame goal is 0.5 ms.
#include "Core/Share/TemplatePool/TemplatePoolMgr.h"
#include "Engine/Assets/AssetStore.h"
#include "Engine/Assets/ComponentRegistry.h"
#include "Engine/Assets/Template.h"
#include "Engine/Assets/TemplateFields.h"
#include "Engine/Core/Destruction.h"
#include "Engine/Core/FrameLoop.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

class Spinner : public engine::Component {
public:
    float speed = 90.0f;
    void Read(const engine::TemplateFields& f) override { speed = f.Float("speed", speed); }
    void Update() override {
        engine::Node& n = GetNode();
        n.SetLocalEulerAngles(n.LocalEulerAngles() + glm::vec3(0.0f, speed * engine::Time::DeltaTime(), 0.0f));
    }
};

// Present on every node that does not spin: an active component with
// nothing to do each frame.
class Marker : public engine::Component {};

void BuildScene() {
    engine::SceneManager::ResetForTest();
    int made = 0;
    for (int root = 0; root < 100; ++root) {
        engine::Node* r = engine::Node::Create("root" + std::to_string(root));
        for (int child = 0; child < 9; ++child) {
            engine::Node::Create("child", r);
        }
        r->ForEachInSubtree([&](engine::Node& n) {
            if (made++ % 10 < 3) {
                n.AddComponent<Spinner>();
            } else {
                n.AddComponent<Marker>();
            }
        });
    }
}

void BM_FrameOver1000Nodes(benchmark::State& state) {
    BuildScene();
    for (auto _ : state) {
        engine::FrameLoop::RunFrame(1.0 / 60.0);
    }
    state.counters["nodes"] = 1000;
    engine::SceneManager::ResetForTest();
    engine::FrameLoop::ResetForTest();
}
BENCHMARK(BM_FrameOver1000Nodes)->Unit(benchmark::kMicrosecond);

// 30 nodes: a root, 5 parts with 5 pieces each, minus one piece; a spinner
// on each part, one referring to another node of the copy.
std::string ThirtyNodeTemplate() {
    std::string parts;
    for (int p = 0; p < 5; ++p) {
        std::string pieces;
        for (int i = 0; i < (p == 4 ? 4 : 5); ++i) {
            pieces +=
                std::string(i ? "," : "") + R"({"name": "piece)" + std::to_string(i) + R"(", "position": [1, 0, 0]})";
        }
        parts += std::string(p ? "," : "") + R"({"name": "part)" + std::to_string(p) +
                 R"(", "components": [{"type": "Spinner", "speed": 45}], "children": [)" + pieces + "]}";
    }
    return R"({"components": [{"type": "Spinner"}], "children": [)" + parts + "]}";
}

void SetUpTemplates() {
    engine::SceneManager::ResetForTest();
    engine::ComponentRegistry::Register<Spinner>("Spinner");
    engine::AssetStore::ResetForTest();
    const std::string text = ThirtyNodeTemplate();
    engine::AssetStore::Instance().SetCustomLoader(
        [text](std::string_view name, std::string_view) -> std::optional<std::string> {
            return name == "Unit" ? std::optional<std::string>(text) : std::nullopt;
        });
}

void BM_TemplateFresh(benchmark::State& state) {
    SetUpTemplates();
    auto unit = engine::AssetStore::Instance().Load<engine::Template>("Unit");
    if (!unit || unit->NodeCount() != 30) {
        state.SkipWithError("template is not 30 nodes");
        return;
    }
    for (auto _ : state) {
        engine::Node* copy = unit->Instantiate(nullptr);
        engine::DestroyImmediate(copy);
    }
    engine::SceneManager::ResetForTest();
}
BENCHMARK(BM_TemplateFresh)->Unit(benchmark::kMicrosecond);

void BM_TemplatePooled(benchmark::State& state) {
    SetUpTemplates();
    bb::TemplatePoolMgr::ResetInstanceForTest();
    bb::TemplatePoolMgr& pools = bb::TemplatePoolMgr::Instance();
    pools.Init();
    pools.ReturnObject("Unit", pools.GetObject("Unit"));
    for (auto _ : state) {
        engine::Node* copy = pools.GetObject("Unit");
        pools.ReturnObject("Unit", copy);
    }
    bb::TemplatePoolMgr::ResetInstanceForTest();
    engine::SceneManager::ResetForTest();
}
BENCHMARK(BM_TemplatePooled)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
