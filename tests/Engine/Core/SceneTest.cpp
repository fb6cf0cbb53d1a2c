/*
 * Drives scene loading through the static SceneManager, both at once and over frames, and checks
 * which nodes outlive a change of scene. The fixture installs a resolver that turns a scene name
 * into a builder function; the manager runs that builder, and the nodes it creates land in the
 * scene being loaded. Two tests put their own resolver in its place before loading. Asynchronous
 * loads advance when Frames runs the loop.
 */
#include "Engine/Core/Log.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Task.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

// Scenes here are made in code: each has one root named after the scene.
class Scenes : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // An empty function means the name is unknown, which LoadScene answers with false and a
        // log line.
        SceneManager::SetResolver([](std::string_view name) -> std::function<void(Scene&)> {
            if (name != "Start" && name != "Battle") {
                return {};
            }
            // The name is copied into the builder because a string_view does not own its
            // characters and the builder can run after the resolver has returned.
            return [n = std::string(name)](Scene&) { Node::Create(n + "Root"); };
        });
    }
};

TEST_F(Scenes, LoadingDestroysOnlyNodesThatAreNotPersistent) {
    ASSERT_TRUE(SceneManager::LoadScene("Start"));
    Node* entry = Node::Create("GameEntry");
    Node* ui = Node::Create("UIRoot", entry);
    Node* loose = Node::Create("loose");
    SceneManager::MakePersistent(*ui); // the root of its tree moves
    // A Ref compares equal to null once its node is destroyed, where a raw pointer would be left
    // dangling.
    Ref<Node> startRoot(SceneManager::Find("StartRoot"));
    Ref<Node> looseRef(loose);

    ASSERT_TRUE(SceneManager::LoadScene("Battle"));
    EXPECT_EQ(startRoot, nullptr);
    EXPECT_EQ(looseRef, nullptr);
    EXPECT_TRUE(SceneManager::IsPersistent(*entry));
    EXPECT_EQ(SceneManager::Find("GameEntry/UIRoot"), ui);
    EXPECT_EQ(SceneManager::Current().Name(), "Battle");
    EXPECT_NE(SceneManager::Find("BattleRoot"), nullptr);
    Frames(1);
    EXPECT_EQ(SceneManager::Current().RootCount(), 1u);
    // GameEntry counts as one root; UIRoot is its child and adds nothing.
    EXPECT_EQ(SceneManager::Persistent().RootCount(), 1u);
}

TEST_F(Scenes, AnUnknownSceneIsLoggedAndChangesNothing) {
    LogCapture log;
    SceneManager::LoadScene("Start");
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_EQ(SceneManager::Current().Name(), "Start");
    EXPECT_TRUE(log.Contains("scene not found: Nowhere"));
}

TEST_F(Scenes, AsyncLoadReplacesTheSceneInALaterFrameAndResumesItsAwaiter) {
    SceneManager::LoadScene("Start");
    std::vector<std::string> seen;
    auto chain = [&]() -> Task {
        seen.push_back("before:" + SceneManager::Current().Name());
        co_await SceneManager::LoadSceneAsync("Battle");
        seen.push_back("after:" + SceneManager::Current().Name());
    };
    Task task;
    // Starts the chain from inside a frame; the frame count check keeps the hook from starting it
    // again in later frames.
    FrameLoop::AddHook(FramePhase::PointerDispatch, [&] {
        if (Time::FrameCount() == 1) {
            task = chain();
        }
    });
    Frames(2);
    EXPECT_FALSE(task.IsDone());
    EXPECT_EQ(SceneManager::Current().Name(), "Start") << "the load waits for the next frame";
    Frames(1);
    EXPECT_TRUE(task.IsDone());
    EXPECT_THAT(seen, ::testing::ElementsAre("before:Start", "after:Battle"));
}

TEST_F(Scenes, NodesCreatedByAwakeDuringALoadLandInTheNewScene) {
    struct MakesNode : Component {
        void Awake() override { Node::Create("made"); }
    };
    SceneManager::SetResolver([](std::string_view) -> std::function<void(Scene&)> {
        return [](Scene&) { Node::Create("holder")->AddComponent<MakesNode>(); };
    });
    SceneManager::LoadScene("Battle");
    // The two roots are "holder" and "made", which has no parent.
    EXPECT_EQ(SceneManager::Current().RootCount(), 2u);
}

} // namespace
} // namespace engine

namespace engine {
namespace {

TEST_F(Scenes, ASceneThatFailsWhileBuildingIsLoggedAndTheLoopGoesOn) {
    LogCapture log;
    SceneManager::SetResolver([](std::string_view) -> std::function<void(Scene&)> {
        return [](Scene&) { throw std::runtime_error("bad field"); };
    });
    SceneLoad load = SceneManager::LoadSceneAsync("Broken");
    Frames(2);
    EXPECT_TRUE(load.IsDone());
    // Done does not mean loaded: a builder that throws still finishes the load, so callers must
    // ask both.
    EXPECT_FALSE(load.Succeeded());
    EXPECT_TRUE(log.Contains("scene Broken cannot be built: bad field"));
}

} // namespace
} // namespace engine
