/*
 * Lays out rows and columns of boxes and compares their positions with values worked out by hand,
 * then counts how often a group rebuilds. Children are anchored and pivoted at their centres, so
 * an expected position is the child's centre measured from the group's centre, with y pointing up.
 * Some tests call for a rebuild directly, while the layout phase test runs frames and lets the
 * group notice changes itself. A Shrinker on the group's node logs each axis, and by changing the
 * children it can also ask for further passes.
 */
#include "Engine/Core/Node.h"
#include "Engine/Ui/HorizontalLayoutGroup.h"
#include "Engine/Ui/LayoutController.h"
#include "Engine/Ui/VerticalLayoutGroup.h"
#include "support/UiFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;

// Shrinks every child to `scale` when the group lays out its width, and asks
// for a rebuild (as a fitter that shrinks the children to fit does).
class Shrinker : public Component, public LayoutController {
public:
    // One pass adds "H" and then "V", so the number of passes is half the number of entries.
    std::vector<std::string> calls;
    // At 1 it leaves unscaled children alone and asks for nothing, which lets the class serve as a
    // plain pass counter.
    float scale = 1.0f;
    bool alwaysAskAgain = false;
    // Asks again only if a child's scale really changed, so the following pass finds nothing to do
    // and the requests end. The exact comparison works because the value compared is the one
    // written earlier. The request is made in the middle of a pass, yet the log reads H, V, H, V:
    // the new pass waits until the vertical half of the current one is done.
    void SetLayoutHorizontal() override {
        calls.push_back("H");
        Node& node = GetNode();
        bool changed = false;
        for (std::size_t i = 0; i < node.ChildCount(); ++i) {
            if (node.Child(i)->LocalScale().x != scale) {
                node.Child(i)->SetLocalScale(glm::vec3(scale));
                changed = true;
            }
        }
        if (changed || alwaysAskAgain) {
            LayoutGroup::RebuildNow(*node.GetComponent<RectTransform>());
        }
    }
    void SetLayoutVertical() override { calls.push_back("V"); }
};

class Layouts : public support::UiTest {
protected:
    // A 500 x 100 group centred on its pivot: its rectangle spans x -250..250
    // and y -50..50.
    template <class Group>
    Group& MakeGroup(glm::vec2 size = {500.0f, 100.0f}) {
        // Each group gets its own canvas, so groups made in a loop do not become siblings.
        Canvas& canvas = MakeCanvas();
        RectTransform& rect =
            MakeRect(&canvas.GetNode(), "Panel", glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), {0, 0}, size);
        return rect.GetNode().template AddComponent<Group>();
    }
    static RectTransform& Child(LayoutGroup& group, const char* name, glm::vec2 size) {
        return MakeRect(&group.GetNode(), name, glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), {0, 0}, size);
    }
    static glm::vec2 At(const RectTransform& rect) {
        const glm::vec3 p = rect.GetNode().LocalPosition();
        return {p.x, p.y};
    }
};

// The padding is left 10, right 20, top 5, bottom 15. Upper left puts a at x = -250 + 10 + 25 =
// -215 and y = 50 - 5 - 15 = 30. For the middle, the row is 50 + 80 + 60 + 2 * 10 = 210 wide,
// leaving 500 - 30 - 210 = 260, so it starts at -250 + 10 + 130 = -110 and a is centred at -85.
TEST_F(Layouts, ARowKeepsPaddingSpacingAndAlignment) {
    struct Case {
        Alignment alignment;
        glm::vec2 a, b, c;
    };
    const Case cases[] = {
        {Alignment::UpperLeft, {-215, 30}, {-140, 25}, {-60, 35}},
        {Alignment::MiddleCenter, {-85, 5}, {-10, 5}, {70, 5}},
        {Alignment::LowerRight, {45, -20}, {120, -15}, {200, -25}},
    };
    for (const Case& c : cases) {
        auto& group = MakeGroup<HorizontalLayoutGroup>();
        group.SetPadding({10, 20, 5, 15});
        group.SetSpacing(10);
        group.SetChildAlignment(c.alignment);
        RectTransform& a = Child(group, "a", {50, 30});
        RectTransform& off = Child(group, "off", {999, 999});
        // An inactive child takes neither room nor spacing. At 999 wide it would push b and c far
        // off if it counted.
        off.GetNode().SetActive(false);
        RectTransform& b = Child(group, "b", {80, 40});
        RectTransform& d = Child(group, "c", {60, 20});
        group.Rebuild();
        EXPECT_EQ(At(a), c.a) << static_cast<int>(c.alignment);
        EXPECT_EQ(At(b), c.b) << static_cast<int>(c.alignment);
        EXPECT_EQ(At(d), c.c) << static_cast<int>(c.alignment);
    }
}

// The width is controlled, 300 - 2 * 10 = 280, and the height is left alone. With height scaling
// on, b takes 100 * 0.5 = 50: its top is at 240 - 50 - 5 = 185, so its centre is at 160.
TEST_F(Layouts, AColumnCanControlWidthsAndSpaceByScaledHeight) {
    auto& group = MakeGroup<VerticalLayoutGroup>({300.0f, 600.0f});
    group.SetPadding({10, 10, 10, 10});
    group.SetSpacing(5);
    group.SetChildControlSize(true, false);
    group.SetChildScale(false, true);
    RectTransform& a = Child(group, "a", {40, 100});
    RectTransform& b = Child(group, "b", {40, 100});
    b.GetNode().SetLocalScale({0.5f, 0.5f, 1.0f});
    RectTransform& c = Child(group, "c", {40, 100});
    group.Rebuild();
    EXPECT_EQ(a.Size(), glm::vec2(280, 100));
    EXPECT_EQ(At(a), glm::vec2(0, 240)); // top edge at 300 - 10
    EXPECT_EQ(At(b), glm::vec2(0, 160)); // 50 high once scaled
    EXPECT_EQ(At(c), glm::vec2(0, 80));
}

// Two gaps of 10 leave 480, or 160 for each of three children. The first centre is at -250 + 80 =
// -170 and the next lies 160 + 10 further on. The starting size of 1 x 1 has no effect.
TEST_F(Layouts, ControllingTheMainAxisSharesTheLength) {
    auto& group = MakeGroup<HorizontalLayoutGroup>();
    group.SetSpacing(10);
    group.SetChildControlSize(true, true);
    RectTransform& a = Child(group, "a", {1, 1});
    RectTransform& b = Child(group, "b", {1, 1});
    RectTransform& c = Child(group, "c", {1, 1});
    group.Rebuild();
    EXPECT_EQ(a.Size(), glm::vec2(160, 100));
    EXPECT_EQ(At(a), glm::vec2(-170, 0));
    EXPECT_EQ(At(b), glm::vec2(0, 0));
    EXPECT_EQ(At(c), glm::vec2(170, 0));
}

TEST_F(Layouts, TheLayoutPhaseRebuildsOnlyWhenSomethingChanged) {
    auto& group = MakeGroup<HorizontalLayoutGroup>();
    // Its scale stays at 1, so it only counts passes and triggers none.
    Shrinker& watcher = group.GetNode().AddComponent<Shrinker>();
    RectTransform& a = Child(group, "a", {100, 10});
    Frames(1);
    EXPECT_EQ(At(a), glm::vec2(-200, 45));
    Frames(2);
    // Three frames have run but only the first one rebuilt, since nothing changed afterwards.
    EXPECT_EQ(watcher.calls.size(), 2u); // one rebuild

    RectTransform& b = Child(group, "b", {100, 10}); // a new child
    Frames(1);
    EXPECT_EQ(At(b), glm::vec2(-100, 45));
    a.SetSizeDelta({50, 10}); // a size change
    Frames(1);
    EXPECT_EQ(At(b), glm::vec2(-150, 45));
    a.GetNode().SetActive(false); // a child leaving
    Frames(1);
    EXPECT_EQ(At(b), glm::vec2(-200, 45));
    // Four rebuilds with two calls each: the first layout, the new child, the new size and the
    // child switched off.
    EXPECT_EQ(watcher.calls.size(), 8u);
}

TEST_F(Layouts, ControllersHearEachAxisAndMayAskForAnotherPass) {
    auto& group = MakeGroup<HorizontalLayoutGroup>();
    group.SetChildScale(true, true);
    Shrinker& shrinker = group.GetNode().AddComponent<Shrinker>();
    shrinker.scale = 0.5f;
    RectTransform& a = Child(group, "a", {100, 10});
    RectTransform& b = Child(group, "b", {100, 10});

    LayoutGroup::RebuildNow(*group.GetNode().GetComponent<RectTransform>());
    // The first pass halves the children and asks for a second, which finds them halved already.
    // They then count as 50 x 5, so a is centred at x = -250 + 25 = -225 and y = 50 - 2.5 = 47.5.
    EXPECT_THAT(shrinker.calls, ElementsAre("H", "V", "H", "V"));
    EXPECT_EQ(At(a), glm::vec2(-225, 47.5f));
    EXPECT_EQ(At(b), glm::vec2(-175, 47.5f));

    shrinker.calls.clear();
    // The children already have the right scale, so this flag is the sole source of new requests.
    // Without a limit on passes the rebuild would not end.
    shrinker.alwaysAskAgain = true;
    group.Rebuild();
    EXPECT_EQ(shrinker.calls.size(), 8u); // four passes at most
}

} // namespace
} // namespace engine
