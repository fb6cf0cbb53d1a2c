/*
 * Renders small scenes to pixels and compares chosen points with expected colours. BuildScene sets
 * up the camera and a red box, Overlay adds a full-screen image above them, and a test changes
 * materials, fills or text before calling Draw. Probe takes fractions of the frame, with y growing
 * downwards from the top. The expected places follow from the camera's projection: a half height
 * of tan 30 (0.57735) per unit of depth, and a width 9/16 of the height.
 */
#include "Engine/Assets/Material.h"
#include "Engine/Core/Node.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/World/Camera.h"
#include "Engine/World/MeshRenderer.h"
#include "Engine/World/ParticleSystem.h"
#include "Engine/World/RenderSettings.h"
#include "Engine/World/WorldSprite.h"
#include "support/GlFixture.h"

#include <SDL2/SDL_image.h>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using engine::Node;
using support::ColorNear;

constexpr glm::ivec3 kBlue{0, 0, 255};
constexpr glm::ivec3 kRed{255, 0, 0};

class RendererTest : public support::GlTest {
protected:
    // A camera looking along +z at a red unlit box, against a blue background.
    void BuildScene() {
        Node* cameraNode = Node::Create("MainCamera");
        cameraNode->SetTag(engine::Camera::kMainTag);
        // The box's front face is at z = -0.75, 4.25 ahead of the camera. It covers about 23% to
        // 77% of the width and 35% to 65% of the height, so probes meant for the background must
        // stay outside that area.
        cameraNode->SetPosition({0, 0, -5});
        camera = &cameraNode->AddComponent<engine::Camera>();
        camera->SetClear(engine::Camera::Clear::Color);
        camera->SetBackgroundColor({0, 0, 1, 1});
        Node* box = Node::Create("Box");
        box->SetLocalScale({1.5f, 1.5f, 1.5f});
        auto& mesh = box->AddComponent<engine::MeshRenderer>();
        mesh.SetMesh(engine::Primitive::Box);
        mesh.GetMaterial().SetShader("Unlit");
        mesh.SetColor({1, 0, 0, 1});
    }

    // A camera canvas with a full-screen image of `color`.
    engine::Image& Overlay(glm::vec4 color) {
        Node* canvasNode = Node::Create("Canvas");
        canvasNode->AddComponent<engine::RectTransform>();
        canvasNode->AddComponent<engine::Canvas>().SetMode(engine::Canvas::Mode::Camera);
        Node* node = Node::Create("Overlay", canvasNode);
        auto& rect = node->AddComponent<engine::RectTransform>();
        // Anchors at opposite corners with a size delta of zero make the rectangle exactly as
        // large as the canvas.
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        auto& image = node->AddComponent<engine::Image>();
        image.SetColor(color);
        return image;
    }

    // Null until BuildScene has run, so a test must call that before using it. The component
    // belongs to its node.
    engine::Camera* camera = nullptr;
};

TEST_F(RendererTest, TheWorldPassShowsShapesAgainstTheBackground) {
    BuildScene();
    const engine::FramePixels frame = Draw();
    EXPECT_TRUE(ColorNear(Probe(frame, 0.5f, 0.5f), kRed));
    EXPECT_TRUE(ColorNear(Probe(frame, 0.05f, 0.05f), kBlue));
    EXPECT_TRUE(ColorNear(Probe(frame, 0.95f, 0.95f), kBlue));
}

TEST_F(RendererTest, LightingShadesLitShapesAndTheSkyFillsTheBackground) {
    BuildScene();
    camera->SetClear(engine::Camera::Clear::Sky);
    engine::Material sky("Sky");
    sky.SetShader("Sky");
    // The three bands share one colour so that the background probe does not depend on where the
    // sky changes from one to the next.
    for (const char* band : {"_TopColor", "_HorizonColor", "_BottomColor"}) {
        sky.SetVector(band, {1, 0, 1, 1});
    }
    engine::RenderSettings::SetSky(sky);
    auto* mesh = &engine::Node::Create("Lit")->AddComponent<engine::MeshRenderer>();
    // The lit box spans y from -2.1 to -1.1, below the red box, which ends at -0.75, so neither
    // hides the other.
    mesh->GetNode().SetPosition({0, -1.6f, 0});
    mesh->SetMesh(engine::Primitive::Box);
    mesh->SetColor({1, 1, 1, 1});
    engine::RenderSettings::SetSunDirection({0, -1, 0}); // straight down: the top face is lit fully
    engine::RenderSettings::SetSunColor({0.5f, 0.5f, 0.5f});
    engine::RenderSettings::SetEnvironmentColor({0.25f, 0.25f, 0.25f});
    const engine::FramePixels frame = Draw();
    EXPECT_TRUE(ColorNear(Probe(frame, 0.05f, 0.05f), {255, 0, 255}));
    // The lit box's front face (facing -z, 4.5 ahead, 1.6 down) gets only
    // the environment light.
    const glm::ivec4 front = Probe(frame, 0.5f, 0.5f + 1.6f / (4.5f * 0.57735f) * 0.5f);
    // An environment light of 0.25 gives 0.25 x 255, about 64. The sun runs parallel to this face
    // and adds nothing; if it did reach it fully, the value would be near 191.
    EXPECT_TRUE(ColorNear(front, {64, 64, 64}, 12));
}

TEST_F(RendererTest, AMaskLeavesItsHoleOpenOverTheWorld) {
    BuildScene();
    engine::Image& overlay = Overlay({0, 0, 0, 1});
    engine::Material rectHole;
    rectHole.SetShader("GuideMask");
    rectHole.SetVector("_Center", {0, 0, 0, 0});
    // The sliders are half sizes: the hole reaches 120 units to either side of the centre, and 120
    // / 1080 is 11% of the width.
    rectHole.SetFloat("_SliderX", 120.0f);
    rectHole.SetFloat("_SliderY", 120.0f);
    overlay.SetMaterial(rectHole);
    engine::FramePixels frame = Draw();
    EXPECT_TRUE(ColorNear(Probe(frame, 0.5f, 0.5f), kRed)) << "the hole shows the world";
    EXPECT_TRUE(ColorNear(Probe(frame, 0.05f, 0.05f), {0, 0, 0})) << "the rest is covered";
    // 120 canvas units of 1080 across: the hole's edge is at 61% of the
    // width, and the box shows to 77%.
    EXPECT_TRUE(ColorNear(Probe(frame, 0.65f, 0.5f), {0, 0, 0}));

    engine::Material circle;
    circle.SetShader("CircleMask");
    // The centre lies at 0.5 - 430 / 1080, about 10% of the width. With a radius of 100 the circle
    // ends near 19%, before the box begins at 23%.
    circle.SetVector("_Center", {-430, 0, 0, 0}); // near the left edge, clear of the box
    circle.SetFloat("_Slider", 100.0f);
    overlay.SetMaterial(circle);
    frame = Draw();
    // The box was visible here through the first mask, so black shows that the new material has
    // replaced the old hole.
    EXPECT_TRUE(ColorNear(Probe(frame, 0.5f, 0.5f), {0, 0, 0}));
    EXPECT_TRUE(ColorNear(Probe(frame, 0.5f - 430.0f / 1080.0f, 0.5f), kBlue)) << "the circle shows the background";
}

TEST_F(RendererTest, AFilledImageShowsOnlyItsAmountFromItsOrigin) {
    BuildScene();
    engine::Image& bar = Overlay({1, 1, 1, 1});
    bar.SetType(engine::Image::Type::Filled);
    bar.SetFillMethod(engine::Image::FillMethod::Horizontal);
    // Covers the left 30% of the width: the probe at 10% falls inside it, and the one at the
    // centre sees the box.
    bar.SetFillAmount(0.3f);
    engine::FramePixels frame = Draw();
    EXPECT_TRUE(ColorNear(Probe(frame, 0.1f, 0.1f), {255, 255, 255}));
    EXPECT_TRUE(ColorNear(Probe(frame, 0.5f, 0.5f), kRed));

    bar.SetFillMethod(engine::Image::FillMethod::Radial360);
    bar.SetFillOrigin(2); // from the top, clockwise
    // A quarter turn from the top covers the top-right corner. The other two probes are the
    // corners just before and just after it, so a wrong direction or origin would turn one of them
    // white. They lie outside the box and show the background instead.
    bar.SetFillAmount(0.25f);
    frame = Draw();
    EXPECT_TRUE(ColorNear(Probe(frame, 0.9f, 0.1f), {255, 255, 255})) << "the top-right quarter";
    EXPECT_TRUE(ColorNear(Probe(frame, 0.1f, 0.1f), kBlue));
    EXPECT_TRUE(ColorNear(Probe(frame, 0.9f, 0.9f), kBlue));
}

TEST_F(RendererTest, TextRendersInItsLabelsRectangle) {
    BuildScene();
    Overlay({1, 1, 1, 1});
    // Despite its name this holds the overlay image's node. The label becomes its child and is
    // drawn over the white image, which gives the glyphs a plain background.
    Node* canvas = engine::Canvas::Live().front()->GetNode().Find("Overlay");
    Node* labelNode = Node::Create("Title", canvas);
    auto& rect = labelNode->AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({900, 300});
    auto& label = labelNode->AddComponent<engine::Label>();
    label.SetColor({0, 0, 0, 1});
    label.SetFontSize(160);
    label.SetText("");
    // Counts dark pixels in the band from 40% to 60% of the height and 10% to 90% of the width.
    // The label, 900 x 300 units on a 1080 x 1920 canvas, fills nearly the same area. Testing the
    // red channel is enough to tell black glyphs from white.
    auto darkIn = [](const engine::FramePixels& f) {
        int dark = 0;
        for (int y = f.size.y * 2 / 5; y < f.size.y * 3 / 5; ++y) {
            for (int x = f.size.x / 10; x < f.size.x * 9 / 10; ++x) {
                dark += f.At(x, y).r < 100 ? 1 : 0;
            }
        }
        return dark;
    };
    // The count with an empty text is the baseline: at zero, whatever is dark in the next frame
    // comes from the glyphs.
    EXPECT_EQ(darkIn(Draw()), 0);
    label.SetText("HELLO");
    const engine::FramePixels frame = Draw();
    const int dark = darkIn(frame);
    EXPECT_GT(dark, 300) << "glyphs drawn";
    EXPECT_TRUE(ColorNear(Probe(frame, 0.5f, 0.1f), {255, 255, 255})) << "nothing outside the label";
}

TEST_F(RendererTest, WorldSpritesBarsAndParticlesBlendOverTheWorld) {
    BuildScene();
    // A half-clear green sprite left of the box, in front of the background.
    Node* sprite = Node::Create("Sprite");
    // At z = -2 the sprite is 3 units from the camera and nearer than the box. Its right part
    // reaches 29% of the width and overlaps the box from 23% on, so the probe is taken at its
    // centre, near 19%.
    sprite->SetPosition({-0.6f, 0, -2});
    auto& picture = sprite->AddComponent<engine::WorldSprite>();
    picture.SetColor({0, 1, 0, 0.5f});
    picture.SetSize({0.4f, 0.4f});
    // A bar (a world canvas) over the box: white, 150 x 20 canvas units.
    Node* bar = Node::Create("Bar");
    bar->SetPosition({0, 1.3f, 0});
    // Canvas units are scaled to world units here: 150 x 20 becomes 1.5 x 0.2, which places the
    // bar between y = 1.2 and 1.4, above the box's top at 0.75.
    bar->SetLocalScale(glm::vec3(engine::Canvas::kScale));
    bar->AddComponent<engine::RectTransform>().SetSizeDelta({150, 20});
    bar->AddComponent<engine::Canvas>().SetMode(engine::Canvas::Mode::World);
    Node* fill = Node::Create("Fill", bar);
    auto& fillRect = fill->AddComponent<engine::RectTransform>();
    fillRect.SetAnchors({0, 0}, {1, 1});
    fillRect.SetSizeDelta({0, 0});
    fill->AddComponent<engine::Image>().SetColor({1, 1, 1, 1});
    // Yellow sparks below the box.
    Node* sparks = Node::Create("Sparks");
    sparks->SetPosition({0, -1.8f, 0});
    auto& fx = sparks->AddComponent<engine::ParticleSystem>();
    // The two colours are equal, and so are the two sizes below, so a particle looks the same
    // whichever value between them it gets.
    fx.SetColors({1, 1, 0, 1}, {1, 1, 0, 1});
    fx.SetSizes(0.3f, 0.3f);
    fx.SetStartSpeed(0.2f);
    fx.SetEmission(0.0f, 30);
    fx.Stop(true);
    fx.Play();
    fx.Simulate(0.0f); // the first step sends the burst out

    const engine::FramePixels frame = Draw();
    // (-0.6, 0) at 3 units' depth: 0.6 / (3 tan 30 x 9/16) of the half width
    // left, clear of the box.
    const float spriteX = 0.5f - 0.6f / (3.0f * 0.57735f * 0.5625f) * 0.5f;
    // Half of green over blue leaves 0.5 x 255 in both channels, about 128.
    EXPECT_TRUE(ColorNear(Probe(frame, spriteX, 0.5f), {0, 128, 128}, 12)) << "half green over blue";
    const float barY = 0.5f - 1.3f / (5.0f * 0.57735f) * 0.5f;
    EXPECT_TRUE(ColorNear(Probe(frame, 0.5f, barY), {255, 255, 255}));
    // Sparks are counted over the bottom quarter, since the test does not fix where a single one
    // appears. Their source projects to about 81% of the height, well below the box.
    int yellow = 0;
    for (int y = frame.size.y * 3 / 4; y < frame.size.y; ++y) {
        for (int x = 0; x < frame.size.x; ++x) {
            const glm::u8vec4 c = frame.At(x, y);
            // The low limit on blue keeps white from counting as yellow, and the high limit on red
            // rules out the background.
            yellow += c.r > 200 && c.g > 200 && c.b < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(yellow, 20) << "particles drawn";
}

TEST_F(RendererTest, AScreenshotIsAPngOfTheFrame) {
    BuildScene();
    const engine::FramePixels frame = Draw();
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "blockblade-render-test.png";
    ASSERT_TRUE(engine::FrameCapture::SavePng(frame, file));
    SDL_Surface* image = IMG_Load(file.string().c_str());
    // Stops the test here when the file cannot be read, before the surface is dereferenced.
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, kSize.x);
    EXPECT_EQ(image->h, kSize.y);
    SDL_FreeSurface(image);
    std::filesystem::remove(file);
}

} // namespace
