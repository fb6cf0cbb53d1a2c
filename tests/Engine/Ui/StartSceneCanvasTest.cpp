/*
 * Cuts the UIRoot node out of the start scene's JSON and instantiates it as a template, with
 * nothing else of the scene around it. The checks then read the canvas's mode and scale and the
 * rectangles of its layers.
 */
#include "Engine/Assets/Template.h"
#include "Engine/Core/Node.h"
#include "Engine/Ui/Canvas.h"
#include "support/SourceTree.h"
#include "support/UiFixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {
namespace {

using StartSceneCanvas = support::UiTest;

// The start scene's interface root, built on its own: the views open into
// its layers, which must fill the camera canvas.
TEST_F(StartSceneCanvas, TheLayersFillTheCameraCanvas) {
    // Reads the scene asset itself, not a copy kept in the test, so an edit to the scene can fail
    // this test.
    std::ifstream file(bb::test::SourcePath("assets/scenes/Start.json"));
    ASSERT_TRUE(file) << "run from the source folder";
    std::stringstream text;
    text << file.rdbuf();
    const nlohmann::json scene = nlohmann::json::parse(text.str());
    // Stays null unless a direct child of a top-level node is named UIRoot; deeper nodes are not
    // searched, and a later match would replace an earlier one.
    nlohmann::json uiRoot;
    for (const auto& node : scene["nodes"]) {
        for (const auto& child : node.value("children", nlohmann::json::array())) {
            if (child.value("name", "") == "UIRoot") {
                uiRoot = child;
            }
        }
    }
    ASSERT_FALSE(uiRoot.is_null());
    // Parse takes text, so the subtree is dumped back to JSON first.
    Node* root = Template::Parse("UIRoot", uiRoot.dump())->Instantiate(nullptr);

    Node* canvasNode = root->Find("Canvas");
    ASSERT_NE(canvasNode, nullptr);
    EXPECT_EQ(canvasNode->Tag(), "UICanvas");
    Canvas* canvas = canvasNode->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetMode(), Canvas::Mode::Camera);
    EXPECT_EQ(canvasNode->LocalScale(), glm::vec3(Canvas::kScale));
    for (const char* layer : {"LowLayer", "MidLayer", "HighLayer", "DebugLayer"}) {
        const RectTransform* rect = canvasNode->FindChild(layer)->GetComponent<RectTransform>();
        ASSERT_NE(rect, nullptr) << layer;
        EXPECT_EQ(rect->Size(), glm::vec2(1080.0f, 1920.0f)) << layer;
        EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(0.0f)) << layer;
    }
}

} // namespace
} // namespace engine
