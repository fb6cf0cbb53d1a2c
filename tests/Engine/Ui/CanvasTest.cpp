/*
 * Checks the geometry of canvases and the list of items they give to be drawn. A camera canvas
 * keeps a width of 1080 units and takes its height from the screen's shape, while a world canvas
 * keeps the size and scale of its node. Points are converted between screen pixels, canvas units
 * with the origin at the centre, and world units, at 0.01 world unit to a canvas unit. A new
 * screen size is followed by a frame before results are read.
 */
#include "Engine/Ui/Canvas.h"

#include "Engine/Core/Node.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/EventSystem.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/Screen.h"
#include "support/UiFixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The tolerance is in canvas units or pixels here; the overload for three components compares
// world positions and is stricter, as one canvas unit is 0.01 there.
void ExpectNear(glm::vec2 a, glm::vec2 b, const std::string& what, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
}

void ExpectNear(glm::vec3 a, glm::vec3 b, const std::string& what, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

using CanvasSpace = support::UiTest;

TEST_F(CanvasSpace, TheCanvasIsTheReferenceWidthAndFollowsTheScreensShape) {
    struct Case {
        int width, height;
        glm::vec2 canvas;
    };
    // The height is 1080 x height / width: a 1440 x 1920 screen gives 1440, and a 1920 x 1080 one
    // gives 607.5.
    const Case cases[] = {
        {1080, 1920, {1080, 1920}}, {540, 960, {1080, 1920}},     {1080, 2400, {1080, 2400}},
        {1440, 1920, {1080, 1440}}, {1920, 1080, {1080, 607.5f}},
    };
    Canvas& canvas = MakeCanvas();
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        Frames(1);
        ExpectNear(canvas.Rect().Size(), c.canvas, std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(canvas.GetNode().LocalScale(), glm::vec3(Canvas::kScale));
    }
}

TEST_F(CanvasSpace, AScreenChangeResizesWhatStretchesWithTheCanvas) {
    Canvas& canvas = MakeCanvas();
    RectTransform& layer = MakeRect(&canvas.GetNode(), "Layer", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Anchor and pivot both sit on the top edge, so the rectangle hangs 20 units below it at any
    // height.
    RectTransform& top = MakeRect(&layer.GetNode(), "Top", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -20}, {100, 40});
    Screen::SetSize(1080, 2400);
    Frames(1);
    ExpectNear(layer.Size(), {1080.0f, 2400.0f}, "layer");
    // The rectangle is measured from its pivot and the local position from the layer's centre;
    // their sum is the top edge in the layer, half of 2400 less 20.
    EXPECT_NEAR(top.GetRect().Max().y + top.GetNode().LocalPosition().y, 1200.0f - 20.0f, 1e-3f);
}

TEST_F(CanvasSpace, ScreenPointsMapOntoTheCanvasAndBack) {
    Canvas& canvas = MakeCanvas({5.0f, 3.0f, 10.0f});
    ExpectNear(canvas.ScreenToCanvasPoint({0, 0}), {-540, -960}, "bottom-left pixel");
    ExpectNear(canvas.ScreenToCanvasPoint({540, 960}), {0, 0}, "centre");
    // The top-right pixel is 540 and 960 units from the centre, so 5.4 and 9.6 in the world, added
    // to the canvas's own position.
    ExpectNear(canvas.ScreenToWorldPoint({1080, 1920}), {5.0f + 5.4f, 3.0f + 9.6f, 10.0f}, "top-right in the world");

    Screen::SetSize(540, 960);
    Frames(1);
    // The canvas is still 1080 x 1920 on this screen, so a pixel now spans two canvas units.
    ExpectNear(canvas.ScreenToCanvasPoint({270, 480}), {0, 0}, "centre of a half-size screen");
    ExpectNear(canvas.ScreenToCanvasPoint({540, 0}), {540, -960}, "its bottom-right pixel");

    // With the canvas turned, plain scaling and shifting no longer suffice; each conversion must
    // still undo its counterpart.
    canvas.GetNode().SetLocalEulerAngles({0.0f, 30.0f, 10.0f});
    const glm::vec2 points[] = {{0, 0}, {12.5f, 900}, {539, 959}, {270, 480}};
    for (glm::vec2 p : points) {
        ExpectNear(canvas.CanvasPointToScreen(canvas.ScreenToCanvasPoint(p)), p, "through the canvas");
        ExpectNear(canvas.WorldToScreenPoint(canvas.ScreenToWorldPoint(p)), p, "through the world");
    }
}

TEST_F(CanvasSpace, AScreenPointMeetsAnotherRectanglesPlaneAlongTheView) {
    Canvas& canvas = MakeCanvas({0.0f, 0.0f, 10.0f});
    Node* raised = Node::Create("Raised", &canvas.GetNode());
    // A local depth of -200 is 2 world units, which puts the plane at z = 10 - 2 = 8.
    raised->SetLocalPosition({0.0f, 0.0f, -200.0f});
    RectTransform& plane = raised->AddComponent<RectTransform>();
    const std::optional<glm::vec3> p = canvas.ScreenToWorldPoint({1080, 960}, plane);
    ASSERT_TRUE(p.has_value());
    ExpectNear(*p, {5.4f, 0.0f, 8.0f}, "on the raised plane");

    // Turned by 90 degrees the plane runs along the view, so the line from the screen point has no
    // single crossing and the result is empty.
    raised->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    EXPECT_FALSE(canvas.ScreenToWorldPoint({0, 0}, plane).has_value());
}

TEST_F(CanvasSpace, WorldPointsProjectAlongZIntoCanvasCoordinates) {
    Canvas& canvas = MakeCanvas({1.0f, 0.0f, 10.0f});
    // The canvas's x of 1 is taken off first: (2 - 1) / 0.01 = 100 and 2 / 0.01 = 200. The point's
    // depth has no effect.
    ExpectNear(*canvas.WorldToCanvasPoint({2.0f, 2.0f, -7.0f}), {100.0f, 200.0f}, "a world point");

    // The corners of a rectangle in the canvas come back as canvas points.
    RectTransform& target =
        MakeRect(&canvas.GetNode(), "Target", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-300, 400}, {200, 100});
    // Corner 0 is the bottom left and corner 2 the top right, half the size of 200 x 100 away from
    // the centre at (-300, 400).
    const auto corners = target.WorldCorners();
    ExpectNear(*canvas.WorldToCanvasPoint(corners[0]), {-400, 350}, "corner 0");
    ExpectNear(*canvas.WorldToCanvasPoint(corners[2]), {-200, 450}, "corner 2");

    canvas.GetNode().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    EXPECT_FALSE(canvas.WorldToCanvasPoint({0, 0, 0}).has_value());
}

TEST_F(CanvasSpace, ACanvasIsAWorldCanvasUnlessMadeACameraOne) {
    Node* bar = Node::Create("Bar");
    bar->SetLocalScale(glm::vec3(0.02f));
    bar->AddComponent<RectTransform>().SetSizeDelta({200, 30});
    Canvas& world = bar->AddComponent<Canvas>();
    MakeBox(bar, "Fill", {0, 0}, {2000, 2000});
    Frames(2);
    EXPECT_EQ(world.GetMode(), Canvas::Mode::World);
    // A camera canvas would have had its scale set to kScale and its size taken from the screen
    // during those frames.
    EXPECT_EQ(bar->LocalScale(), glm::vec3(0.02f));
    EXPECT_EQ(world.Rect().Size(), glm::vec2(200, 30));
    EXPECT_EQ(EventSystem::Raycast({540, 960}), nullptr); // no pointer input
    std::vector<UiDrawItem> items;
    world.CollectDrawItems(items);
    EXPECT_EQ(items.size(), 1u); // but drawn, in the world
}

TEST_F(CanvasSpace, ACanvasBelowAPlainNodeStandsOnItsOwnEvenUnderAnotherCanvas) {
    // The pools' holder of copies in use is a canvas; a unit model in it is a
    // plain node, and the bar over the model a canvas of its own.
    Node* holder = Node::Create("Holder");
    Canvas& outer = holder->AddComponent<Canvas>();
    Image& onHolder = MakeBox(holder, "Card", {0, 0}, {10, 10});
    // A node without a rectangle breaks the link between the holder and the bar. Panel below has
    // one, so the canvas on it stays joined to the outer canvas.
    Node* model = Node::Create("Model", holder);
    model->SetPosition({3, 1, 8});
    Node* bar = Node::Create("Bar", model);
    bar->AddComponent<RectTransform>().SetSizeDelta({100, 10});
    Canvas& own = bar->AddComponent<Canvas>();
    Image& fill = MakeBox(bar, "Fill", {0, 0}, {100, 10});
    Node* nested = &MakeBox(holder, "Panel", {0, 0}, {50, 50}).GetNode();
    Canvas& inner = nested->AddComponent<Canvas>();

    EXPECT_TRUE(outer.IsRoot());
    EXPECT_TRUE(own.IsRoot());
    EXPECT_EQ(inner.Enclosing(), &outer) << "through rectangles only, it is part of the outer canvas";
    std::vector<UiDrawItem> items;
    outer.CollectDrawItems(items);
    for (const UiDrawItem& item : items) {
        EXPECT_NE(item.graphic, &fill) << "the bar is not flattened onto the holder";
    }
    EXPECT_EQ(items.front().graphic, &onHolder);
    items.clear();
    own.CollectDrawItems(items);
    ASSERT_EQ(items.size(), 1u);
    // Column 3 of the matrix is the translation; bar and fill sit at the model's origin, so it
    // equals the model's position.
    EXPECT_EQ(glm::vec3(items[0].world[3]), glm::vec3(3, 1, 8)) << "drawn where the model stands";
}

TEST_F(CanvasSpace, DrawItemsComeInDrawOrderWithGroupAlpha) {
    Canvas& canvas = MakeCanvas();
    Node* root = &canvas.GetNode();
    Image& back = MakeBox(root, "Back", {0, 0}, {100, 100});
    Image& panelImage = MakeBox(root, "Panel", {0, 0}, {50, 50});
    Node* panel = &panelImage.GetNode();
    panel->AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Node* inner = &MakeBox(panel, "Inner", {0, 0}, {10, 10}).GetNode();
    inner->AddComponent<CanvasGroup>().SetAlpha(0.5f);
    // The label shares its node with the Inner image, so that node yields two items, the image
    // first, both with its 10 x 10 rectangle.
    Label& text = inner->AddComponent<Label>();
    text.SetColor({1, 0, 0, 2.0f}); // alpha above 1 draws as 1
    Image& hidden = MakeBox(root, "Hidden", {0, 0}, {10, 10});
    hidden.GetNode().SetActive(false);
    Image& disabled = MakeBox(root, "Disabled", {0, 0}, {10, 10});
    disabled.SetEnabled(false);
    back.SetColor({1, 1, 1, -0.1f}); // a fade that overshot draws as 0

    std::vector<UiDrawItem> items;
    canvas.CollectDrawItems(items);
    // Back, Panel, and Inner's image and label remain. The inactive and the disabled image are
    // left out, while Back is listed even though its alpha is 0.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].graphic, &back);
    EXPECT_FLOAT_EQ(items[0].color.a, 0.0f);
    EXPECT_EQ(items[1].graphic, &panelImage);
    EXPECT_FLOAT_EQ(items[1].color.a, 0.5f);
    EXPECT_EQ(items[2].graphic->GetKind(), Graphic::Kind::Image);
    EXPECT_FLOAT_EQ(items[2].color.a, 0.25f);
    EXPECT_EQ(items[3].graphic, &text);
    // Group alphas multiply down the tree: 0.5 x 0.5 = 0.25. The label's alpha of 2 is limited to
    // 1 before that, or the result would be 0.5.
    EXPECT_FLOAT_EQ(items[3].color.a, 0.25f);
    EXPECT_EQ(items[3].rect.size, glm::vec2(10.0f));

    panel->GetComponent<CanvasGroup>()->SetEnabled(false); // a disabled group does nothing
    items.clear();
    canvas.CollectDrawItems(items);
    EXPECT_FLOAT_EQ(items[1].color.a, 1.0f);
}

} // namespace
} // namespace engine
