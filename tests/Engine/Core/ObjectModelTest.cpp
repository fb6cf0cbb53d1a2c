/*
 * Checks how nodes and components live: the order of their callbacks, what activation, destruction
 * and reparenting do, and how handles and lookups behave meanwhile. A recording component writes
 * its callbacks to a shared trace, which is compared with an exact sequence after one or more
 * frames. Destroy works in two steps that several tests depend on: the object counts as destroyed
 * at once, so handles read null and its later callbacks are skipped, while OnDisable, OnDestroy
 * and the freeing wait for the end of the frame. The final tests turn to angles and poses.
 */
#include "Engine/Core/Destruction.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneManager.h"
#include "support/EngineFixture.h"

#include <glm/gtc/epsilon.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using support::Trace;
using ::testing::ElementsAre;

// Writes each callback it receives to the trace as "<label>.<callback>".
class Recorder : public Component {
public:
    // The label tells several recorders apart within one trace.
    explicit Recorder(std::string label) : label_(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        // Noted before the hook runs, so the entry is there even when the hook destroys the
        // component or throws.
        Note("Update");
        // Calling an empty std::function throws, so recorders without a hook have to skip it.
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    // Lets a test run code inside Update, with the component itself as the argument.
    std::function<void(Recorder&)> onUpdate;

private:
    void Note(const char* what) { Trace().push_back(label_ + "." + what); }
    std::string label_;
};

class ObjectModel : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Trace().clear();
    }
};

TEST_F(ObjectModel, LifecycleRunsInOrderAcrossFrames) {
    Node* node = Node::Create("a");
    node->AddComponent<Recorder>("a");
    // Both callbacks come from within AddComponent; no frame has run yet.
    EXPECT_THAT(Trace(), ElementsAre("a.Awake", "a.OnEnable"));

    Trace().clear();
    Frames(1);
    // Start waits for the first frame. There is no FixedUpdate yet because a frame of 1/30 s falls
    // just short of the fixed step; the second frame has one.
    EXPECT_THAT(Trace(), ElementsAre("a.Start", "a.Update", "a.LateUpdate"));

    Trace().clear();
    Frames(1);
    EXPECT_THAT(Trace(), ElementsAre("a.FixedUpdate", "a.Update", "a.LateUpdate"));

    Trace().clear();
    Destroy(node);
    EXPECT_TRUE(Trace().empty()) << "teardown waits for the end of the frame";
    Frames(1);
    EXPECT_THAT(Trace(), ElementsAre("a.OnDisable", "a.OnDestroy"));
}

TEST_F(ObjectModel, ComponentsOfAnInactiveNodeSleepUntilActivatedAndWakeOnlyOnce) {
    Node* parent = Node::Create("parent");
    // Inactive before the child exists, so the recorder added below it gets no callback at all.
    parent->SetActive(false);
    Node* child = Node::Create("child", parent);
    Recorder& r = child->AddComponent<Recorder>("c");
    EXPECT_TRUE(Trace().empty());
    // A node's own flag is not touched by its parent; only the state worked out through the
    // hierarchy is false.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_FALSE(r.IsActiveAndEnabled());

    parent->SetActive(true);
    parent->SetActive(false);
    parent->SetActive(true);
    // Awake comes with the first activation and never again, while OnEnable and OnDisable follow
    // every switch. No Start appears because no frame has run.
    EXPECT_THAT(Trace(), ElementsAre("c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"));
}

TEST_F(ObjectModel, DisabledComponentWakesButGetsNoUpdates) {
    Node* node = Node::Create("n");
    node->SetActive(false);
    Recorder& r = node->AddComponent<Recorder>("r");
    // Disabled while the node still sleeps, so the activation below brings Awake without OnEnable.
    r.SetEnabled(false);
    node->SetActive(true);
    Frames(2);
    EXPECT_THAT(Trace(), ElementsAre("r.Awake"));

    r.SetEnabled(true);
    Frames(1);
    // Start was held back through the two disabled frames. A fixed step falls into this third
    // frame as well, but it comes before Start, and a component that has not started gets no
    // FixedUpdate.
    EXPECT_THAT(Trace(), ElementsAre("r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"));
}

TEST_F(ObjectModel, HandleReadsNullFromTheMomentOfDestroy) {
    Node* node = Node::Create("n");
    Recorder* component = &node->AddComponent<Recorder>("r");
    Ref<Node> nodeRef(node);
    Ref<Recorder> componentRef(component);
    // A handle to a derived component converts to one of its base and follows the same object.
    Ref<Component> asBase = componentRef;
    ASSERT_EQ(nodeRef.Get(), node);
    ASSERT_EQ(asBase.Get(), component);

    // Destroying the node also ends its components, so all three handles read null before any
    // frame has run.
    Destroy(node);
    EXPECT_EQ(nodeRef, nullptr);
    EXPECT_EQ(componentRef, nullptr);
    EXPECT_EQ(asBase, nullptr);
    // Access through a dead handle throws, so it cannot reach an object that is gone.
    EXPECT_THROW(nodeRef->Name(), DeadReference);

    Frames(1);
    // The freed slot is reused by the next object; the old handle stays null.
    Node* other = Node::Create("other");
    EXPECT_EQ(nodeRef, nullptr);
    EXPECT_EQ(Ref<Node>(other).Get(), other);
    EXPECT_EQ(Ref<Node>(nullptr), nullptr);
}

TEST_F(ObjectModel, DestroyingItselfInsideItsOwnUpdateIsSafe) {
    Node* node = Node::Create("self");
    // The child's recorder is added first, so "child" precedes "self" in Start and Update.
    // Teardown goes the other way, from the parent down to the child.
    Node::Create("child", node)->AddComponent<Recorder>("child");
    Recorder& r = node->AddComponent<Recorder>("self");
    Ref<Node> ref(node);
    r.onUpdate = [](Recorder& me) {
        // This only marks the node. Its memory lasts until the end of the frame, which keeps `me`
        // usable for the rest of the callback.
        Destroy(&me.GetNode());
        // Still readable inside the callback; handles already read null.
        EXPECT_EQ(me.GetNode().Name(), "self");
        EXPECT_TRUE(me.IsDestroyed());
    };
    Frames(1);
    EXPECT_EQ(ref, nullptr);
    EXPECT_THAT(Trace(), ElementsAre("child.Awake", "child.OnEnable", "self.Awake", "self.OnEnable", "child.Start",
                                     "self.Start", "child.Update", "self.Update", "self.OnDisable", "self.OnDestroy",
                                     "child.OnDisable", "child.OnDestroy"))
        << "the child, destroyed with its parent, gets no LateUpdate";
    EXPECT_EQ(SceneManager::Current().RootCount(), 0u);
}

TEST_F(ObjectModel, DestroyingAnotherObjectInsideACallbackSkipsItsLaterCallbacks) {
    Node* a = Node::Create("a");
    Node* b = Node::Create("b");
    Recorder& ra = a->AddComponent<Recorder>("a");
    b->AddComponent<Recorder>("b");
    // By the time this runs every Start of the frame is done, so "b.Start" is in the trace, but
    // b's Update, which would follow a's, is not.
    ra.onUpdate = [b](Recorder&) {
        Destroy(b);
        Destroy(b); // twice is harmless
    };
    Frames(1);
    EXPECT_THAT(Trace(), ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a.Update",
                                     "a.LateUpdate", "b.OnDisable", "b.OnDestroy"));
}

TEST_F(ObjectModel, OnDestroyThatDestroysAnotherObjectFreesBothInTheSameFrame) {
    Node* a = Node::Create("a");
    Node* b = Node::Create("b");
    // Asks for another destruction in the middle of teardown, the case in which the list of
    // objects to free grows while it is being worked off.
    struct Chain : Component {
        Node* next = nullptr;
        void OnDestroy() override { Destroy(next); }
    };
    a->AddComponent<Chain>().next = b;
    Ref<Node> rb(b);
    Destroy(a);
    // One frame has to be enough: b is added while a is torn down and must not wait for the next
    // frame's end.
    Frames(1);
    EXPECT_EQ(rb, nullptr);
    EXPECT_EQ(SceneManager::Current().RootCount(), 0u);
}

TEST_F(ObjectModel, ComponentDestroyedAloneLeavesItsNode) {
    Node* node = Node::Create("n");
    Recorder& r = node->AddComponent<Recorder>("r");
    Destroy(&r);
    // The lookup stops finding the component at once, though it is freed only with the frame
    // below.
    EXPECT_EQ(node->GetComponent<Recorder>(), nullptr);
    Frames(1);
    EXPECT_EQ(node->ComponentCount(), 0u);
    EXPECT_EQ(Ref<Node>(node).Get(), node);
}

TEST_F(ObjectModel, AnExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    Node* node = Node::Create("n");
    Recorder& failing = node->AddComponent<Recorder>("bad");
    // Added after the failing one, so its LateUpdate shows that the exception stopped neither its
    // neighbours nor the later phases.
    node->AddComponent<Recorder>("good");
    failing.onUpdate = [](Recorder&) { throw std::runtime_error("broken row"); };
    Frames(1);
    EXPECT_TRUE(log.Contains("Update: broken row"));
    EXPECT_THAT(Trace(), ::testing::Contains("good.LateUpdate"));
}

TEST_F(ObjectModel, FindsByTypeTagNameAndPathAmongActiveNodes) {
    Node* root = Node::Create("Root");
    Node* ui = Node::Create("UIRoot", root);
    Node* canvas = Node::Create("Canvas", ui);
    Node* hidden = Node::Create("Hidden");
    // Shares component type and tag with Canvas, so a search that counted inactive nodes would
    // find two matches.
    hidden->AddComponent<Recorder>("h");
    hidden->SetTag("Enemy");
    hidden->SetActive(false);
    canvas->AddComponent<Recorder>("c");
    canvas->SetTag("Enemy");

    EXPECT_EQ(SceneManager::Find("Canvas"), canvas);
    EXPECT_EQ(SceneManager::Find("Root/UIRoot/Canvas"), canvas);
    // A path searched from a node begins with its children and leaves out the node's own name.
    EXPECT_EQ(root->Find("UIRoot/Canvas"), canvas);
    // FindChild looks one level down, and Canvas is a grandchild of Root.
    EXPECT_EQ(root->FindChild("Canvas"), nullptr);
    EXPECT_EQ(SceneManager::Find("Hidden"), nullptr);
    EXPECT_EQ(SceneManager::FindFirst<Recorder>(), canvas->GetComponent<Recorder>());
    EXPECT_EQ(SceneManager::FindWithTag("Enemy"), canvas);
    EXPECT_EQ(SceneManager::FindAllWithTag("Enemy").size(), 1u);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), canvas->GetComponent<Recorder>());
}

TEST_F(ObjectModel, SiblingOrderCanBeChanged) {
    Node* parent = Node::Create("p");
    Node* a = Node::Create("a", parent);
    Node* b = Node::Create("b", parent);
    Node* c = Node::Create("c", parent);
    // The order becomes b, c, a, and after the next move c, b, a, which leaves a at index 2.
    a->SetAsLastSibling();
    EXPECT_EQ(parent->Child(0), b);
    EXPECT_EQ(parent->Child(2), a);
    c->SetAsFirstSibling();
    EXPECT_EQ(parent->Child(0), c);
    EXPECT_EQ(a->SiblingIndex(), 2u);
}

TEST_F(ObjectModel, ReparentingRefusesACycle) {
    LogCapture log;
    Node* a = Node::Create("a");
    Node* b = Node::Create("b", a);
    // b is a child of a, so this would close a loop. The call is refused with a log line and both
    // parents stay as they were.
    a->SetParent(b);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(b->Parent(), a);
    EXPECT_TRUE(log.Contains("lies inside"));
}

// Compares each coordinate within 0.0001, since rotations in float seldom give exact values.
bool Near(glm::vec3 a, glm::vec3 b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

TEST_F(ObjectModel, EulerAnglesFollowYawFromPlusZTowardPlusX) {
    Node* n = Node::Create("n");
    n->SetEulerAngles({0.0f, 90.0f, 0.0f});
    EXPECT_TRUE(Near(n->Forward(), {1, 0, 0}));
    n->SetEulerAngles({30.0f, 0.0f, 0.0f});
    EXPECT_LT(n->Forward().y, 0.0f) << "positive pitch looks down";
    // All three angles at once must survive the way through the rotation and back, and 200 must
    // not return as its equal, -160.
    n->SetEulerAngles({10.0f, 200.0f, 30.0f});
    EXPECT_TRUE(Near(n->EulerAngles(), {10.0f, 200.0f, 30.0f}));
    n->SetPosition({0, 0, 0});
    n->LookAt({0, 0, -5});
    EXPECT_TRUE(Near(n->Forward(), {0, 0, -1}));
}

TEST_F(ObjectModel, ReparentingKeepsTheWorldPoseOrTheLocalPose) {
    Node* parent = Node::Create("p");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 90, 0});
    Node* child = Node::Create("c");
    child->SetLocalPosition({1, 2, 3});

    // By default the world pose is kept, so the local one is worked out anew from the parent's.
    child->SetParent(parent);
    EXPECT_TRUE(Near(child->Position(), {1, 2, 3}));

    Node* other = Node::Create("o");
    other->SetLocalPosition({1, 0, 0});
    other->SetParent(parent, false);
    EXPECT_TRUE(Near(other->LocalPosition(), {1, 0, 0}));
    // With `false` the local position stays (1, 0, 0). The parent's yaw of 90 degrees turns +X
    // into -Z, giving (0, 0, -1), and its position adds 10 on X.
    EXPECT_TRUE(Near(other->Position(), {10, 0, -1}));
}

} // namespace
} // namespace engine
