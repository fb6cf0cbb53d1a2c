/*
 * Feeds simulated pointer frames to the event system and compares the events that components
 * receive with an expected sequence. Recorder components on the boxes append to one static log,
 * which the fixture empties before a test and the tests empty between steps, so an expectation
 * covers just the steps since the last clear. A press, a move and a release are separate frames,
 * because routing depends on what was pressed in an earlier frame. The later tests leave the log
 * aside where they check frame order, buttons and toggles, and the last one sends its input
 * through a scripted front end.
 */
#include "Engine/Ui/EventSystem.h"

#include "Engine/App/HeadlessFrontEnd.h"
#include "Engine/Core/Destruction.h"
#include "Engine/Core/Node.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/PointerHandlers.h"
#include "Engine/Ui/Toggle.h"
#include "support/UiFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The log lives outside the components, so entries stay readable after a recorder or its node has
// been destroyed.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// Takes every pointer event and writes "<node>:<event>".
class Recorder : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler {
public:
    // The two flags destroy different things: destroyOnClick removes this component and leaves the
    // node, destroyOnDown removes the whole node.
    bool destroyOnClick = false;
    bool destroyOnDown = false;
    void OnPointerDown(const PointerEvent&) override {
        Log("down");
        if (destroyOnDown) {
            Destroy(&GetNode());
        }
    }
    void OnPointerUp(const PointerEvent&) override { Log("up"); }
    void OnPointerClick(const PointerEvent&) override {
        Log("click");
        if (destroyOnClick) {
            // Logging after Destroy calls GetNode() again, so the expected "after-destroy" entry
            // appears only if the component stays usable until its handler returns.
            Destroy(this);
            Log("after-destroy");
        }
    }
    void OnBeginDrag(const PointerEvent&) override { Log("begin"); }
    // The cast drops the fraction of the horizontal movement, so the log holds whole pixels.
    // Vertical movement is not recorded.
    void OnDrag(const PointerEvent& e) override { Log("drag " + std::to_string(static_cast<int>(e.delta.x))); }
    void OnEndDrag(const PointerEvent&) override { Log("end"); }

private:
    void Log(const std::string& what) { Events().push_back(GetNode().Name() + ":" + what); }
};

// Notes in its Update whether the pointer pressed it in this frame.
class PressWatcher : public Component, public PointerDownHandler {
public:
    bool pressed = false;
    bool seenInUpdate = false;
    void OnPointerDown(const PointerEvent&) override { pressed = true; }
    // Reads the flag and then clears it, so one press shows in one Update. If events came after
    // the updates, a press would show up a frame late.
    void Update() override {
        seenInUpdate = pressed;
        pressed = false;
    }
};

class Routing : public support::UiTest {
protected:
    // The log is static and outlives a fixture, so without the clear here entries from an earlier
    // test would leak into the next one.
    void SetUp() override {
        UiTest::SetUp();
        Events().clear();
        canvas = &MakeCanvas().GetNode();
    }
    // Canvas (x, y) to screen pixels: the canvas is 1080 x 1920 and centred.
    static glm::vec2 At(float x, float y) { return {540.0f + x, 960.0f + y}; }
    // Returns the recorder so that a test can set its destroy flags or disable it.
    Recorder& Listening(Image& image) { return image.GetNode().AddComponent<Recorder>(); }
    // Press and release are two frames at the same point, so a tap has no movement and cannot turn
    // into a drag.
    static void Tap(glm::vec2 p) {
        PointerFrame(p, true);
        PointerFrame(p, false);
    }

    Node* canvas = nullptr;
};

// A covers x -100..100 and B, made later, covers x -50..150. The point x = 60 lies in both and
// goes to B, while x = -90 is left of B and reaches A.
TEST_F(Routing, TheTopmostTargetTakesThePress) {
    Listening(MakeBox(canvas, "A", {0, 0}, {200, 200}));
    Listening(MakeBox(canvas, "B", {50, 0}, {200, 200}));
    Tap(At(60, 0));
    EXPECT_THAT(Events(), ElementsAre("B:down", "B:up", "B:click"));

    Events().clear();
    Tap(At(-90, 0)); // only A is there
    EXPECT_THAT(Events(), ElementsAre("A:down", "A:up", "A:click"));

    Events().clear();
    Tap(At(400, 400)); // nothing there
    EXPECT_THAT(Events(), IsEmpty());
}

// The tap hits Badge, the innermost box. Neither it nor Icon has a handler, so the search climbs
// two levels to Panel, which gets the whole down, up and click sequence.
TEST_F(Routing, AChildWithoutListenerPassesTheEventToItsNearestListeningAncestor) {
    Image& panel = MakeBox(canvas, "Panel", {0, 0}, {400, 400});
    Listening(panel);
    Image& icon = MakeBox(&panel.GetNode(), "Icon", {0, 0}, {100, 100});
    MakeBox(&icon.GetNode(), "Badge", {0, 0}, {20, 20});
    Tap(At(0, 0));
    EXPECT_THAT(Events(), ElementsAre("Panel:down", "Panel:up", "Panel:click"));
}

// Three boxes overlap at the centre, and later siblings lie on top: Under, Overlay, Glass. Glass
// listens too, so its silence in both taps comes from its raycast flag and not from a missing
// handler.
TEST_F(Routing, GroupsThatDoNotBlockAndNonTargetsLetThePointerThrough) {
    Listening(MakeBox(canvas, "Under", {0, 0}, {200, 200}));
    Image& overlay = MakeBox(canvas, "Overlay", {0, 0}, {1080, 1920});
    Listening(overlay);
    Image& glass = MakeBox(canvas, "Glass", {0, 0}, {1080, 1920});
    Listening(glass);
    glass.SetRaycastTarget(false);
    CanvasGroup& group = overlay.GetNode().AddComponent<CanvasGroup>();

    Tap(At(0, 0));
    EXPECT_THAT(Events(), ElementsAre("Overlay:down", "Overlay:up", "Overlay:click"));

    Events().clear();
    // The group sits on Overlay's node, which blocked in the first tap. Once it stops blocking,
    // the same tap falls through to Under.
    group.SetBlocksRaycasts(false);
    Tap(At(0, 0));
    EXPECT_THAT(Events(), ElementsAre("Under:down", "Under:up", "Under:click"));
}

TEST_F(Routing, TheUpGoesToThePressedObjectAndTheClickOnlyOverIt) {
    Listening(MakeBox(canvas, "A", {-200, 0}, {100, 100}));
    Listening(MakeBox(canvas, "B", {200, 0}, {100, 100}));
    // The longest move below runs from (-200, 0) to (0, 500), about 539 pixels. A threshold of
    // 1000 therefore keeps begin, drag and end events out of the expected lists.
    EventSystem::SetDragThreshold(1000.0f); // no drags in this test

    PointerFrame(At(-200, 0), true);
    PointerFrame(At(0, 500), true);
    PointerFrame(At(0, 500), false); // lifted over nothing
    EXPECT_THAT(Events(), ElementsAre("A:down", "A:up"));

    Events().clear();
    PointerFrame(At(-200, 0), true);
    // The pointer jumps to B in the same frame as the release. B hears nothing, since it was not
    // pressed, and A gets its up without a click.
    PointerFrame(At(200, 0), false); // lifted over B
    EXPECT_THAT(Events(), ElementsAre("A:down", "A:up"));

    Events().clear();
    PointerFrame(At(-200, 0), true);
    PointerFrame(At(0, 0), true);
    // A covers x -250..-150 and y -50..50, so (-210, 10) is inside it again. The click depends on
    // where the pointer is lifted, not on the path it took.
    PointerFrame(At(-210, 10), false); // wandered off and came back
    EXPECT_THAT(Events(), ElementsAre("A:down", "A:up", "A:click"));
}

// Deltas are measured from the previous frame, not from the press: the first drag is 12 - 5 = 7
// and the next 40 - 12 = 28. The release gives up, click and end in that order, and the click
// still comes after a drag because the pointer is lifted over the card.
TEST_F(Routing, DragsStartAfterTheThresholdAndFollowEachMove) {
    Listening(MakeBox(canvas, "Card", {0, 0}, {400, 400}));
    PointerFrame(At(0, 0), true);
    PointerFrame(At(5, 0), true);  // within the 10-pixel threshold
    // Crossing the threshold sends begin and the first drag in the same frame.
    PointerFrame(At(12, 0), true); // past it
    PointerFrame(At(12, 0), true); // no move, no drag
    PointerFrame(At(40, 0), true);
    PointerFrame(At(40, 0), false);
    EXPECT_THAT(Events(), ElementsAre("Card:down", "Card:begin", "Card:drag 7", "Card:drag 28", "Card:up", "Card:click",
                                      "Card:end"));
}

// A disabled recorder counts as no listener, so the event climbs to Panel. Once it is enabled
// again the button takes the tap and Panel hears nothing.
TEST_F(Routing, ADisabledListenerIsPassedOver) {
    Image& panel = MakeBox(canvas, "Panel", {0, 0}, {400, 400});
    Listening(panel);
    Image& button = MakeBox(&panel.GetNode(), "Button", {0, 0}, {100, 100});
    Recorder& own = Listening(button);
    own.SetEnabled(false);
    Tap(At(0, 0));
    EXPECT_THAT(Events(), ElementsAre("Panel:down", "Panel:up", "Panel:click"));

    Events().clear();
    own.SetEnabled(true);
    Tap(At(0, 0));
    EXPECT_THAT(Events(), ElementsAre("Button:down", "Button:up", "Button:click"));
}

// The reference to each recorder is used only before the tap that destroys it. The second recorder
// removes its node on the press, so the release in the next frame finds no pressed object and
// neither up nor click is logged.
TEST_F(Routing, AListenerMayDestroyItselfInsideItsOwnEvents) {
    Recorder& clicked = Listening(MakeBox(canvas, "Clicked", {-200, 0}, {100, 100}));
    clicked.destroyOnClick = true;
    Tap(At(-200, 0));
    EXPECT_THAT(Events(), ElementsAre("Clicked:down", "Clicked:up", "Clicked:click", "Clicked:after-destroy"));
    Events().clear();
    Tap(At(-200, 0)); // the node stays, without a listener
    EXPECT_THAT(Events(), IsEmpty());

    Recorder& pressed = Listening(MakeBox(canvas, "Pressed", {200, 0}, {100, 100}));
    pressed.destroyOnDown = true;
    Tap(At(200, 0));
    EXPECT_THAT(Events(), ElementsAre("Pressed:down"));
}

// The button is hidden between the two frames. The up normally goes to the pressed object wherever
// the pointer is, but an inactive one gets neither up nor click.
TEST_F(Routing, AHiddenPressedObjectGetsNoUp) {
    Image& button = MakeBox(canvas, "Button", {0, 0}, {100, 100});
    Listening(button);
    PointerFrame(At(0, 0), true);
    button.GetNode().SetActive(false);
    PointerFrame(At(0, 0), false);
    EXPECT_THAT(Events(), ElementsAre("Button:down"));
}

// Both boxes cover the centre of the screen, so the sorting orders decide, 5 against 1. Low gets
// no event at all.
TEST_F(Routing, HigherSortingCanvasesTakeThePointerFirst) {
    Listening(MakeBox(canvas, "Low", {0, 0}, {100, 100}));
    Canvas& top = MakeCanvas();
    top.SetSortingOrder(5);
    Listening(MakeBox(&top.GetNode(), "High", {0, 0}, {100, 100}));
    canvas->GetComponent<Canvas>()->SetSortingOrder(1);
    Tap(At(0, 0));
    EXPECT_THAT(Events(), ElementsAre("High:down", "High:up", "High:click"));
}

TEST_F(Routing, APressIsSeenByComponentUpdatesInTheSameFrame) {
    PressWatcher& watcher = MakeBox(canvas, "Move", {0, 0}, {100, 100}).GetNode().AddComponent<PressWatcher>();
    PointerFrame(At(0, 0), true);
    EXPECT_TRUE(watcher.seenInUpdate);
    // The button is still held, which is not a new press, so the flag cleared by the last Update
    // stays false.
    PointerFrame(At(0, 0), true);
    EXPECT_FALSE(watcher.seenInUpdate);
}

TEST_F(Routing, ButtonsAndTogglesActOnlyWhileInteractable) {
    Image& image = MakeBox(canvas, "Ok", {0, 0}, {100, 100});
    Button& button = image.GetNode().AddComponent<Button>();
    int clicks = 0;
    // The listener holds a reference to the local counter, so the counter must outlive any click
    // on the button.
    button.OnClick().AddListener([&] { ++clicks; });
    Image& check = MakeBox(canvas, "Check", {300, 0}, {100, 100});
    Toggle& toggle = check.GetNode().AddComponent<Toggle>();
    Image& mark = MakeBox(&check.GetNode(), "Mark", {0, 0}, {50, 50});
    toggle.SetGraphic(&mark);
    std::vector<bool> changes;
    toggle.AddListener([&](bool on) { changes.push_back(on); });

    Tap(At(0, 0));
    Tap(At(300, 0));
    EXPECT_EQ(clicks, 1);
    // The toggle starts switched on, so the first tap turns it off, reports false and disables the
    // mark.
    EXPECT_THAT(changes, ElementsAre(false));
    EXPECT_FALSE(mark.Enabled());

    // The group is on the canvas node, above both widgets, so switching it off stops the button
    // and the toggle together.
    CanvasGroup& group = canvas->AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    Tap(At(0, 0));
    Tap(At(300, 0));
    button.SetInteractable(true);
    group.SetInteractable(true);
    // The group allows input again here, so this tap is stopped by the button's own flag alone.
    button.SetInteractable(false);
    Tap(At(0, 0));
    EXPECT_EQ(clicks, 1);
    EXPECT_THAT(changes, ElementsAre(false));

    // Setting the value from code notifies the listener and shows the mark, just as a tap would.
    toggle.SetIsOn(true);
    EXPECT_TRUE(mark.Enabled());
    EXPECT_THAT(changes, ElementsAre(false, true));
}

TEST_F(Routing, ScriptedTouchesOfTheHeadlessFrontEndReachTheWidgets) {
    Listening(MakeBox(canvas, "Card", {0, 0}, {200, 200}));
    HeadlessFrontEnd front;
    // The script uses screen pixels, and 540 960 is the centre of the canvas. The move of 60
    // passes the drag threshold in one step, giving begin and "drag 60" together. At x = 600 the
    // pointer is still inside the card, which reaches 100 pixels from the centre, so the click
    // follows.
    front.SetScript(*PointerScript::Parse("0 down 540 960\n1 move 600 960\n2 up 600 960\n"));
    front.RunFrames(4);
    EXPECT_THAT(Events(), ElementsAre("Card:down", "Card:begin", "Card:drag 60", "Card:up", "Card:click", "Card:end"));
}

} // namespace
} // namespace engine
