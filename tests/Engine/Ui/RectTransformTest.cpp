/*
 * Checks how anchors, pivot, anchored position and size delta place a rectangle, and that the
 * placement survives resizing, reparenting and loading from a template. The fixture's parent is
 * 400 x 200 under a root that is moved and scaled, so its own space and world space differ and
 * mixing them up makes a test fail. Expected corners are written in the parent's space and
 * converted by World before the comparison. Results are read straight after a change, with no
 * frame run in between, so the rectangles must be up to date at once.
 */
#include "Engine/Ui/RectTransform.h"

#include "Engine/Assets/Template.h"
#include "Engine/Core/Node.h"
#include "support/UiFixture.h"

#include <array>
#include <gtest/gtest.h>

namespace engine {
namespace {

using Corners = std::array<glm::vec3, 4>;

// Corners come in the order bottom left, top left, top right, bottom right, and the expected list
// must follow it. The checks do not stop at the first mismatch, so a failure shows all corners
// that are off, with the case name.
void ExpectCorners(const Corners& actual, const Corners& expected, const std::string& what) {
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3f) << what << " corner " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3f) << what << " corner " << i;
        EXPECT_NEAR(actual[i].z, expected[i].z, 1e-3f) << what << " corner " << i;
    }
}

// Allows the same small error per axis as the corner check, since the values come from float sums
// and products.
void ExpectVec2(glm::vec2 actual, glm::vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

class RectMaths : public support::UiTest {
protected:
    // A 400 x 200 rectangle centred on its pivot, at world x 1000, scaled 2
    // in x and y: a point (x, y) of its space is world (1000 + 2x, 2y, 0).
    RectTransform& MakeParent() {
        // Each call creates a new root, so parents made in a loop are independent and hold no
        // children from earlier cases.
        Node* root = Node::Create("root");
        root->SetLocalPosition({1000.0f, 0.0f, 0.0f});
        root->SetLocalScale({2.0f, 2.0f, 1.0f});
        return MakeRect(root, "parent", glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.0f),
                        {400.0f, 200.0f});
    }
    // For example the corner (60, 45) of the first anchor case becomes world (1120, 90, 0).
    static glm::vec3 World(float x, float y) { return {1000.0f + 2.0f * x, 2.0f * y, 0.0f}; }
};

// The first five vectors are the input for MakeRect and the rest are the expected results. These
// use two spaces: the rectangle's own, with its pivot at the origin, and the parent's, with the
// parent's pivot at the origin.
struct AnchorCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    glm::vec2 localPosition;        // the pivot in the parent's space
    glm::vec2 rectMin, size;        // the rectangle in its own space
    glm::vec2 bottomLeft, topRight; // corners in the parent's space
};

TEST_F(RectMaths, AnchorsPivotsAndSizesPlaceTheRectangle) {
    // The size is the distance between the anchors plus sizeDelta, and the pivot sits between the
    // anchors at its own fraction, moved by the anchored position. In the last case the anchors
    // are at x -100 and 100, so the width is 200 + 0 and, with pivot 1, the pivot is at 100 - 5 =
    // 95. The rectangle then runs from 95 - 200 = -105 to 95.
    const AnchorCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {100, 50},
         {10, 20},
         {-50, -25},
         {100, 50},
         {-40, -5},
         {60, 45}},
        {"stretched, no offsets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {0, 0},
         {-200, -100},
         {400, 200},
         {-200, -100},
         {200, 100}},
        {"top-left corner",
         {0, 1},
         {0, 1},
         {0, 1},
         {20, -30},
         {50, 40},
         {-180, 70},
         {0, -40},
         {50, 40},
         {-180, 30},
         {-130, 70}},
        {"bottom edge stretch",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 10},
         {-20, 30},
         {0, -90},
         {-190, 0},
         {380, 30},
         {-190, -90},
         {190, -60}},
        {"partial stretch, right pivot",
         {0.25f, 0},
         {0.75f, 1},
         {1, 0.5f},
         {-5, 0},
         {0, -20},
         {95, 0},
         {-200, -90},
         {200, 180},
         {-105, -90},
         {95, 90}},
    };
    for (const AnchorCase& c : cases) {
        RectTransform& parent = MakeParent();
        RectTransform& rect =
            MakeRect(&parent.GetNode(), c.name, c.anchorMin, c.anchorMax, c.pivot, c.anchored, c.sizeDelta);
        // The node's local position is where the pivot lies in the parent's space. It matches the
        // anchored position only when the anchors meet at the parent's pivot, as in the first
        // case.
        const glm::vec3 local = rect.GetNode().LocalPosition();
        ExpectVec2({local.x, local.y}, c.localPosition, std::string(c.name) + " local position");
        ExpectVec2(rect.AnchoredPosition(), c.anchored, std::string(c.name) + " anchored position");
        ExpectVec2(rect.GetRect().min, c.rectMin, std::string(c.name) + " rect min");
        ExpectVec2(rect.Size(), c.size, std::string(c.name) + " size");
        const glm::vec2 bl = c.bottomLeft;
        const glm::vec2 tr = c.topRight;
        ExpectCorners(rect.WorldCorners(), {World(bl.x, bl.y), World(bl.x, tr.y), World(tr.x, tr.y), World(tr.x, bl.y)},
                      c.name);
        // Offsets are the corners' distances from their anchors.
        const glm::vec2 parentMin(-200.0f, -100.0f);
        const glm::vec2 parentSize(400.0f, 200.0f);
        // For the bottom edge case the lower corner (-190, -90) less its anchor (-200, -100) gives
        // offsetMin (10, 10), and the upper corner (190, -60) less (200, -100) gives offsetMax
        // (-10, 40).
        ExpectVec2(rect.OffsetMin(), bl - (parentMin + parentSize * c.anchorMin), std::string(c.name) + " offsetMin");
        ExpectVec2(rect.OffsetMax(), tr - (parentMin + parentSize * c.anchorMax), std::string(c.name) + " offsetMax");
    }
}

TEST_F(RectMaths, OffsetsInsetAStretchedRectangle) {
    RectTransform& parent = MakeParent();
    RectTransform& rect = MakeRect(&parent.GetNode(), "inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The left and bottom edges move in to -200 + 10 = -190 and -100 + 20 = -80.
    rect.SetOffsetMin({10.0f, 20.0f});
    // The right and top edges move to 200 - 30 = 170 and 100 - 40 = 60, so negative values shrink
    // the rectangle here. The lower corner set just before must stay put, which is why both
    // offsets are read back at the end.
    rect.SetOffsetMax({-30.0f, -40.0f});
    ExpectVec2(rect.Size(), {360.0f, 140.0f}, "size");
    ExpectCorners(rect.WorldCorners(), {World(-190, -80), World(-190, 60), World(170, 60), World(170, -80)}, "inset");
    ExpectVec2(rect.OffsetMin(), {10.0f, 20.0f}, "offsetMin");
    ExpectVec2(rect.OffsetMax(), {-30.0f, -40.0f}, "offsetMax");
}

TEST_F(RectMaths, ChildrenKeepTheirAnchoringWhenTheParentResizes) {
    RectTransform& parent = MakeParent();
    RectTransform& corner = MakeRect(&parent.GetNode(), "corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50});
    RectTransform& fill = MakeRect(&parent.GetNode(), "fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    // The badge is a grandchild of the resized parent, so it moves only if the change is passed on
    // through fill.
    RectTransform& badge = MakeRect(&fill.GetNode(), "badge", {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});

    // The parent now spans x -300..300 and y -150..150. The corner box keeps its distance of 10
    // from the upper right, so it ends at (290, 140) and starts 50 lower on each axis.
    parent.SetSizeDelta({600.0f, 300.0f});

    ExpectVec2(corner.AnchoredPosition(), {-10.0f, -10.0f}, "corner anchored");
    ExpectCorners(corner.WorldCorners(), {World(240, 90), World(240, 140), World(290, 140), World(290, 90)}, "corner");
    ExpectVec2(fill.Size(), {580.0f, 280.0f}, "fill size");
    // The badge sits on the fill's right edge, which moved out with it.
    const glm::vec3 badgeLocal = badge.GetNode().LocalPosition();
    // The fill is 580 wide and centred, so its right edge is at 290. Before the resize it was 380
    // wide and the badge stood at 190.
    ExpectVec2({badgeLocal.x, badgeLocal.y}, {290.0f, 0.0f}, "badge");

    // Changing the pivot keeps the anchored position, so the parent's rectangle shifts around that
    // point instead. The anchored positions of the children are measured from their anchors and do
    // not change either.
    parent.SetPivot({0.0f, 0.0f});
    ExpectVec2(corner.AnchoredPosition(), {-10.0f, -10.0f}, "corner after pivot change");
    ExpectVec2(parent.AnchoredPosition(), {0.0f, 0.0f}, "parent keeps its anchored position");
}

TEST_F(RectMaths, WorldCornersAreRightAtOnceAfterParenting) {
    // The template names its component type as text, so the types are registered before it is
    // used.
    UiSystem::RegisterComponents();
    RectTransform& parent = MakeParent();
    const auto card = Template::Parse("Card", R"({"components": [{"type": "RectTransform",
        "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [40, 20]}]})");

    Node* copy = card->Instantiate(nullptr);
    // The copy is made without a parent and attached later. Its anchor is the parent's lower left
    // corner, (-200, -100), so a 40 x 20 box reaches (-160, -80).
    copy->GetComponent<RectTransform>()->SetParent(&parent.GetNode(), false);
    ExpectCorners(copy->GetComponent<RectTransform>()->WorldCorners(),
                  {World(-200, -100), World(-200, -80), World(-160, -80), World(-160, -100)}, "reparented copy");

    Node* direct = card->Instantiate(&parent.GetNode());
    // This copy has its parent from the start, and moving it by (5, 5) shifts all of its corners
    // by that amount from the first copy's place.
    direct->GetComponent<RectTransform>()->SetAnchoredPosition({5.0f, 5.0f});
    ExpectCorners(direct->GetComponent<RectTransform>()->WorldCorners(),
                  {World(-195, -95), World(-195, -75), World(-155, -75), World(-155, -95)}, "copy made in place");
}

// Pairs a stretched and a corner-anchored rectangle with both modes, and runs each pair through
// both ways of reparenting, eight moves in all. Anchors and pivot must survive each of them.
TEST_F(RectMaths, ReparentingKeepsEitherTheWorldPlacementOrTheLocalOne) {
    struct Case {
        bool keepWorld;
        glm::vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    };
    const Case cases[] = {
        {true, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}},
        {false, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}},
        {true, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {30, 30}},
        {false, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {30, 30}},
    };
    // Moved through its rectangle or as any node (as pools and scenes move nodes): the same.
    for (const bool throughNode : {false, true})
        for (const Case& c : cases) {
            RectTransform& from = MakeParent();
            // The new root has another position and a scale of 0.5 instead of 2. A placement that
            // was carried over without conversion would therefore land visibly elsewhere.
            Node* otherRoot = Node::Create("other");
            otherRoot->SetLocalPosition({300.0f, 100.0f, 0.0f});
            otherRoot->SetLocalScale({0.5f, 0.5f, 1.0f});
            // With its pivot at (0, 0) this rectangle spans 0..100 in its own space, where the
            // first parent spans equal distances on both sides of zero.
            RectTransform& to = MakeRect(otherRoot, "to", glm::vec2(0.5f), glm::vec2(0.5f), {0, 0}, {0, 0}, {100, 100});
            RectTransform& rect =
                MakeRect(&from.GetNode(), "moved", c.anchorMin, c.anchorMax, c.pivot, c.anchored, c.sizeDelta);
            // Taken before the move, since afterwards the old placement can no longer be read from
            // the rectangle.
            const Corners before = rect.WorldCorners();

            if (throughNode) {
                rect.GetNode().SetParent(&to.GetNode(), c.keepWorld);
            } else {
                rect.SetParent(&to.GetNode(), c.keepWorld);
            }

            // Stops the test if the move failed, because the positions checked below are measured
            // in the new parent.
            ASSERT_EQ(rect.GetNode().Parent(), &to.GetNode());
            EXPECT_EQ(rect.AnchorMin(), c.anchorMin);
            EXPECT_EQ(rect.Pivot(), c.pivot);
            // Holding the world corners may call for other position and size values, so this
            // branch compares corners and skips the checks on those values.
            if (c.keepWorld) {
                ExpectCorners(rect.WorldCorners(), before, "kept in the world");
                continue;
            }
            ExpectVec2(rect.AnchoredPosition(), c.anchored, "anchored position kept");
            ExpectVec2(rect.SizeDelta(), c.sizeDelta, "size delta kept");
            // In "to" (0..100 in its space, world = 300 + 0.5 x, 100 + 0.5 y).
            const glm::vec2 min = c.anchorMin == glm::vec2(0.0f) ? glm::vec2(10.0f) : glm::vec2(50.0f);
            // The stretched case is 100 - 20 = 80 wide and centred, so it spans 10..90. The corner
            // case has its upper right at 100 - 20 = 80 and is 30 wide, so it spans 50..80. The
            // two are told apart by anchorMin alone.
            const glm::vec2 max = c.anchorMin == glm::vec2(0.0f) ? glm::vec2(90.0f) : glm::vec2(80.0f);
            auto w = [](float x, float y) { return glm::vec3(300.0f + 0.5f * x, 100.0f + 0.5f * y, 0.0f); };
            ExpectCorners(rect.WorldCorners(), {w(min.x, min.y), w(min.x, max.y), w(max.x, max.y), w(max.x, min.y)},
                          "placed in the new parent");
        }
}

// A pooled view: made detached, parked under a plain node and a 100 x 100
// canvas, then stretched over its layer. Its corner button ends up where
// its anchors say, not where the parking rectangles left it.
TEST_F(RectMaths, AChildStaysOnItsAnchorsWhileItsParentIsMovedAboutAsANode) {
    UiSystem::RegisterComponents();
    const auto view = Template::Parse("View", R"({
        "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
        "children": [{"name": "Corner", "components": [{"type": "RectTransform", "anchorMin": [1, 0],
            "anchorMax": [1, 0], "anchoredPosition": [-30, 40], "sizeDelta": [20, 20]}]}]})");
    // Made without a parent, so at this point the stretched root has no rectangle to stretch over.
    Node* copy = view->Instantiate(nullptr);
    Node* plain = Node::Create("plain");
    RectTransform& parking = MakeRect(nullptr, "parking", glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f),
                                      glm::vec2(0.0f), {100.0f, 100.0f});
    // These two moves go through the node and not its rectangle. The first parent has no rectangle
    // at all and the second is far smaller than the final layer, so Corner's position depends on
    // parents it will not keep.
    copy->SetParent(plain);
    copy->SetParent(&parking.GetNode());

    RectTransform& layer = MakeParent();
    RectTransform& root = *copy->GetComponent<RectTransform>();
    root.SetParent(&layer.GetNode(), false);
    // Anchors over the whole parent and zero offsets make the root as large as the layer, 400 x
    // 200, whatever size it had while parked.
    root.SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    root.SetOffsetMin(glm::vec2(0.0f));
    root.SetOffsetMax(glm::vec2(0.0f));

    const RectTransform& corner = *copy->FindChild("Corner")->GetComponent<RectTransform>();
    ExpectVec2(corner.AnchoredPosition(), {-30.0f, 40.0f}, "anchored position");
    // The anchor is the lower right corner, (200, -100), so the centre is at (170, -60) and the 20
    // x 20 box reaches 10 to each side. Measured in the parked 100 x 100 rectangle the centre
    // would be at (50 - 30, -50 + 40) = (20, -10).
    ExpectCorners(corner.WorldCorners(), {World(160, -70), World(160, -50), World(180, -50), World(180, -70)},
                  "corner");
}

TEST_F(RectMaths, TemplateFieldsPlaceChildrenInTheirParentsRectangle) {
    UiSystem::RegisterComponents();
    const auto view = Template::Parse("View", R"({
        "components": [{"type": "RectTransform", "sizeDelta": [400, 200]}],
        "children": [
            {"name": "Title", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
                "pivot": [0.5, 1], "anchoredPosition": [0, -10], "sizeDelta": [-40, 30]}]},
            {"name": "Body", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                "offsetMin": [10, 10], "offsetMax": [-10, -50]}]}]})");
    // The view has no parent here, so its sizeDelta is its size and the children are placed in 400
    // x 200.
    Node* copy = view->Instantiate(nullptr);
    const RectTransform* title = copy->FindChild("Title")->GetComponent<RectTransform>();
    const RectTransform* body = copy->FindChild("Body")->GetComponent<RectTransform>();
    // The title stretches across the top: 400 - 40 = 360 wide, and 30 high because its vertical
    // anchors meet. Its pivot is on the top edge, 10 below the view's upper edge at 100, which
    // gives y = 90.
    ExpectVec2(title->Size(), {360.0f, 30.0f}, "title size");
    const glm::vec3 titleAt = title->GetNode().LocalPosition();
    ExpectVec2({titleAt.x, titleAt.y}, {0.0f, 90.0f}, "title pivot");
    // The body is given by offsets instead of a position and size. They leave 400 - 10 - 10 = 380
    // by 200 - 10 - 50 = 140, and reading them back must return the values in the template.
    ExpectVec2(body->Size(), {380.0f, 140.0f}, "body size");
    ExpectVec2(body->OffsetMin(), {10.0f, 10.0f}, "body offsetMin");
    ExpectVec2(body->OffsetMax(), {-10.0f, -50.0f}, "body offsetMax");
}

} // namespace
} // namespace engine
