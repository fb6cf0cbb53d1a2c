/*
 * Walks agents and a steered character over a navigation mesh built from plain scene nodes: a
 * surface with a ground plane, and boxes marked as obstacles that are cut out of it. Most tests
 * build the same arena, place a walker, give it a destination or a push, step frames at 30 a
 * second and check where it ends up. Arrival shows as HasPath turning false. Agents plan their own
 * way, while the CharacterController moves its node directly, and the last test puts both on one
 * node.
 */
#include "Engine/World/Navigation.h"

#include "Engine/Assets/Template.h"
#include "Engine/Core/Destruction.h"
#include "Engine/Core/Node.h"
#include "Engine/World/Camera.h"
#include "Engine/World/CharacterController.h"
#include "Engine/World/MeshRenderer.h"
#include "Engine/World/NavAgent.h"
#include "Engine/World/NavObstacle.h"
#include "Engine/World/NavSurface.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using engine::CharacterController;
using engine::NavAgent;
using engine::Navigation;
using engine::Node;

// A 20 x 40 ground (x -10..10, z 0..40) with a wall across the middle
// (x -6..6 at z 20) that agents must walk around.
void BuildArena() {
    // The surface sits on the parent and the ground is its child, but the wall is a node of its
    // own outside that subtree. It still has to be cut out of the mesh.
    Node* arena = Node::Create("Arena");
    arena->AddComponent<engine::NavSurface>();
    Node* ground = Node::Create("Ground", arena);
    ground->SetLocalPosition({0, 0, 20});
    ground->SetLocalScale({20, 1, 40});
    ground->AddComponent<engine::MeshRenderer>().SetMesh(engine::Primitive::Plane);
    Node* wall = Node::Create("Wall");
    // Raised by half its height so that the box stands on the ground.
    wall->SetPosition({0, 0.5f, 20});
    wall->SetLocalScale({12, 1, 1});
    wall->AddComponent<engine::MeshRenderer>().SetMesh(engine::Primitive::Box);
    wall->AddComponent<engine::NavObstacle>();
}

// Strict bounds: a walker may slide along the wall's faces without counting as inside. Height is
// ignored.
bool InsideWall(glm::vec3 p) {
    return p.x > -6.0f && p.x < 6.0f && p.z > 19.5f && p.z < 20.5f;
}

class NavigationTest : public support::WorldTest {
protected:
    static NavAgent& MakeAgent(const std::string& name, glm::vec3 at, float stoppingDistance) {
        Node* node = Node::Create(name);
        // Placed before the agent is added, so the agent starts out at this position instead of
        // being moved to it.
        node->SetPosition(at);
        auto& agent = node->AddComponent<NavAgent>();
        agent.SetStoppingDistance(stoppingDistance);
        return agent;
    }
};

// What one run leaves behind, indexed by agent, so that two runs can be compared entry by entry.
struct Crossing {
    std::vector<glm::vec3> finals;
    // Frame at which the agent first had no path; -1 as long as it has not arrived.
    std::vector<int> arrivalFrames;
    bool crossedWall = false;
};

// Four agents cross the arena to four targets behind the wall.
Crossing CrossTheArena() {
    // Clears the engine and the world first, so a second call in the same test starts from the
    // same state as the first. This has to come before the arena is built.
    support::ResetEngine();
    engine::WorldSystem::ResetForTest();
    BuildArena();
    const std::vector<glm::vec3> starts = {{-3, 0, 5}, {0, 0, 5}, {3, 0, 5}, {1, 0, 8}};
    const std::vector<glm::vec3> targets = {{-2, 0, 32}, {0, 0, 35}, {2, 0, 32}, {0, 0, 28}};
    std::vector<NavAgent*> agents;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        Node* node = Node::Create("Agent" + std::to_string(i));
        node->SetPosition(starts[i]);
        auto& agent = node->AddComponent<NavAgent>();
        agent.SetStoppingDistance(1.0f);
        agents.push_back(&agent);
    }
    // A second loop, so that all agents exist before the first one gets its destination.
    for (std::size_t i = 0; i < agents.size(); ++i) {
        EXPECT_TRUE(agents[i]->SetDestination(targets[i]));
    }
    Crossing run;
    run.arrivalFrames.assign(agents.size(), -1);
    // Always runs the full 600 frames, even after everyone has arrived, so agents that drift or
    // get pushed after arrival show up in the final positions.
    for (int frame = 0; frame < 600; ++frame) {
        // The step is a constant, not measured time; otherwise two runs could not match exactly.
        engine::FrameLoop::RunFrame(engine::Time::kDefaultFixedDeltaTime, 1);
        for (std::size_t i = 0; i < agents.size(); ++i) {
            const glm::vec3 p = agents[i]->GetNode().Position();
            // Once set it stays set: a single frame inside the wall is enough.
            run.crossedWall = run.crossedWall || InsideWall(p);
            // Only the first frame without a path is recorded; the check for a negative entry
            // keeps later frames from overwriting it.
            if (run.arrivalFrames[i] < 0 && !agents[i]->HasPath()) {
                run.arrivalFrames[i] = frame;
            }
        }
    }
    for (std::size_t i = 0; i < agents.size(); ++i) {
        run.finals.push_back(agents[i]->GetNode().Position());
        // The stopping distance of 1 plus a small tolerance.
        EXPECT_LE(glm::length(run.finals[i] - targets[i]), 1.0f + 0.05f) << "agent " << i;
        EXPECT_GE(run.arrivalFrames[i], 0) << "agent " << i << " never arrived";
    }
    return run;
}

TEST_F(NavigationTest, AgentsWalkAroundAnObstacleAndStopWithinTheirStoppingDistanceTheSameWayEveryRun) {
    const Crossing first = CrossTheArena();
    EXPECT_FALSE(first.crossedWall);
    const Crossing second = CrossTheArena();
    ASSERT_EQ(first.finals.size(), second.finals.size());
    for (std::size_t i = 0; i < first.finals.size(); ++i) {
        // Exact equality on purpose: the simulation has to be deterministic, so even a rounding
        // difference between the runs is a failure.
        EXPECT_EQ(first.finals[i], second.finals[i]) << "agent " << i;
        EXPECT_EQ(first.arrivalFrames[i], second.arrivalFrames[i]) << "agent " << i;
    }
}

TEST_F(NavigationTest, AnAgentTakesItsSpeedAndTurnsTowardItsMotion) {
    BuildArena();
    NavAgent& agent = MakeAgent("Runner", {-8, 0, 2}, 0.5f);
    agent.SetSpeed(3.0f);
    ASSERT_TRUE(agent.SetDestination({-8, 0, 12}));
    Frames(30);
    const glm::vec3 p = agent.GetNode().Position();
    // Thirty frames are one second. At speed 3 the agent can get from z 2 to at most 5, and the
    // lower bound of 4 allows one unit for speeding up.
    EXPECT_GT(p.z, 2.0f + 2.0f) << "about 3 units in a second, less the speed-up";
    EXPECT_LT(p.z, 2.0f + 3.05f);
    // The destination lies straight along +z, so the agent should face that way.
    EXPECT_NEAR(agent.GetNode().Forward().z, 1.0f, 0.05f);
    EXPECT_NEAR(p.y, 0.0f, 0.06f) << "the agent stands on the ground";
}

TEST_F(NavigationTest, SettingTheNodePositionWarpsTheAgentAndKeepsItsDestination) {
    BuildArena();
    NavAgent& agent = MakeAgent("Walker", {-8, 0, 2}, 0.5f);
    ASSERT_TRUE(agent.SetDestination({8, 0, 2}));
    Frames(2);
    // Moves the node behind the agent's back, to the far side of the wall from where it was
    // heading.
    agent.GetNode().SetPosition({8, 0, 30});
    Frames(1);
    const glm::vec3 p = agent.GetNode().Position();
    EXPECT_NEAR(p.x, 8.0f, 0.3f);
    // The tolerance leaves room for the one frame it walks from the new place.
    EXPECT_NEAR(p.z, 30.0f, 0.3f) << "warped, not dragged back";
    EXPECT_TRUE(agent.HasPath());
    // The way back is 28 units at x 8, past the wall's end at x 6, and 400 frames leave plenty of
    // time for it.
    Frames(400);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_LE(glm::length(agent.GetNode().Position() - glm::vec3(8, 0, 2)), 0.55f);
}

TEST_F(NavigationTest, StoppingHaltsAtOnceAndGoingOnWalksToTheSameDestination) {
    BuildArena();
    NavAgent& agent = MakeAgent("Walker", {-8, 0, 2}, 0.5f);
    ASSERT_TRUE(agent.SetDestination({-8, 0, 15}));
    Frames(15);
    agent.SetStopped(true);
    // Read right after the order and compared exactly, so the agent may not even coast to a halt.
    const glm::vec3 held = agent.GetNode().Position();
    Frames(10);
    EXPECT_EQ(agent.GetNode().Position(), held);
    EXPECT_TRUE(agent.IsStopped());
    // No new SetDestination here: the path has to survive the stop.
    agent.SetStopped(false);
    Frames(200);
    EXPECT_LE(glm::length(agent.GetNode().Position() - glm::vec3(-8, 0, 15)), 0.55f);
}

TEST_F(NavigationTest, ADisabledAgentIgnoresOrdersAndComesBackWithoutAPathAndNotStopped) {
    BuildArena();
    NavAgent& agent = MakeAgent("Walker", {-8, 0, 2}, 0.5f);
    ASSERT_TRUE(agent.SetDestination({-8, 0, 15}));
    // Stopped and given a path before it is disabled, so that the checks after re-enabling have
    // both states to see reset.
    agent.SetStopped(true);
    agent.SetEnabled(false);
    // A refused order reports false, whereas SetStopped has no result, so its being ignored shows
    // only through IsStopped.
    EXPECT_FALSE(agent.SetDestination({8, 0, 2}));
    agent.SetStopped(false);
    EXPECT_TRUE(agent.IsStopped()) << "ignored while disabled";
    const glm::vec3 before = agent.GetNode().Position();
    Frames(10);
    EXPECT_EQ(agent.GetNode().Position(), before);

    // The same for a pooled copy: re-activating its node resets it.
    agent.SetEnabled(true);
    EXPECT_FALSE(agent.IsStopped());
    EXPECT_FALSE(agent.HasPath());
    // Stopped once more, or the check after reactivating the node would pass without any reset.
    agent.SetStopped(true);
    agent.GetNode().SetActive(false);
    agent.GetNode().SetActive(true);
    EXPECT_FALSE(agent.IsStopped());
    ASSERT_TRUE(agent.SetDestination({-8, 0, 6}));
    Frames(100);
    EXPECT_LE(glm::length(agent.GetNode().Position() - glm::vec3(-8, 0, 6)), 0.55f);
}

TEST_F(NavigationTest, AnArenaCopyIsBuiltWhereItIsPlacedInTheFrameItIsTaken) {
    const auto arena = engine::Template::Parse("Arena", R"({
        "name": "Arena",
        "components": [{"type": "NavSurface"}],
        "children": [
            {"name": "Ground", "scale": [10, 1, 10], "components": [{"type": "MeshRenderer", "mesh": "Plane"}]},
            {"name": "Rock", "position": [0, 0.5, 0], "scale": [2, 1, 2],
             "components": [{"type": "MeshRenderer", "mesh": "Box"}, {"type": "NavObstacle"}]}
        ]})");
    const auto unit = engine::Template::Parse("Unit", R"({
        "name": "Unit",
        "components": [{"type": "NavAgent", "speed": 5, "stoppingDistance": 0.8, "angularSpeed": 360}]})");
    Node* copy = arena->Instantiate();
    // Moved after it was instantiated, so a mesh built right at creation would lie around the
    // origin instead. The ground now spans x 95 to 105 and z -5 to 5.
    copy->SetPosition({100, 0, 0});
    Node* walker = unit->Instantiate();
    walker->SetPosition({97, 0, -3});
    auto* agent = walker->GetComponent<NavAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_FLOAT_EQ(agent->Speed(), 5.0f);
    EXPECT_FLOAT_EQ(agent->StoppingDistance(), 0.8f);
    // No frame has run yet, and the order must already succeed. The straight line to the target
    // crosses the rock at the centre, so the agent has to walk around it.
    ASSERT_TRUE(agent->SetDestination({103, 0, 3}));

    const engine::NavMesh* mesh = Navigation::Mesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->NearestPoint({103, 0, 3}, 0.5f).has_value());
    EXPECT_FALSE(mesh->NearestPoint({0, 0, 0}, 0.5f).has_value()) << "built at the copy's final place";
    EXPECT_FALSE(mesh->NearestPoint({100, 0, 0}, 0.5f).has_value()) << "the rock is cut out";
    // About 8.5 units in a straight line; at speed 5, 120 frames allow for 20.
    Frames(120);
    EXPECT_FALSE(agent->HasPath());
    EXPECT_LE(glm::length(walker->Position() - glm::vec3(103, 0, 3)), 0.85f);

    // Returning the arena (deactivating it) takes the mesh away.
    copy->SetActive(false);
    // Without a mesh there is nothing to plan on, so a new destination is refused. A mesh pointer
    // fetched earlier should not be used past this point.
    EXPECT_EQ(Navigation::Mesh(), nullptr);
    EXPECT_FALSE(agent->SetDestination({103, 0, 3}));
}

// Gives each test a main camera that looks along +x and a hero with a controller. The arena is
// left to the tests, which build it themselves.
class CharacterControllerTest : public support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Node* camera = Node::Create("MainCamera");
        camera->SetTag(engine::Camera::kMainTag);
        camera->AddComponent<engine::Camera>();
        // Tilted down by 40 degrees, which must not slow the hero or point it into the ground:
        // only the heading counts.
        camera->SetEulerAngles({40, 90, 0}); // looking down and along +x
        cameraNode = camera;
        hero = Node::Create("Hero");
        hero->SetPosition({0, 0, 10});
        controller = &hero->AddComponent<CharacterController>();
    }
    Node* cameraNode = nullptr;
    Node* hero = nullptr;
    CharacterController* controller = nullptr;
};

TEST_F(CharacterControllerTest, SteersRelativeToTheCameraHeadingAtOneSpeed) {
    BuildArena();
    struct Case {
        glm::vec2 input;
        glm::vec3 direction;
    };
    const Case cases[] = {
        {{0, 1}, {1, 0, 0}},     // away from the camera: along its heading
        {{1, 0}, {0, 0, -1}},    // to the camera's right
        {{0.1f, 0}, {0, 0, -1}}, // a small push moves as fast
        {{0.3f, -1}, glm::normalize(glm::vec3(-1, 0, -0.3f))},
    };
    controller->SetTurnSpeed(0.0f); // turns at once
    for (const Case& c : cases) {
        // Back to the start for each case, so the distance covered is measured from the same
        // point.
        hero->SetPosition({0, 0, 10});
        controller->SetMoveDirection(c.input);
        Frames(3);
        glm::vec3 moved = hero->Position() - glm::vec3(0, 0, 10);
        EXPECT_NEAR(moved.y, 0.0f, 0.06f) << "on the ground";
        // The mesh may lie slightly off height 0; only the ground distance is compared with the
        // speed.
        moved.y = 0.0f;
        // Three frames at full speed with no speeding up. The same length is expected for the push
        // of 0.1, so input strength does not matter.
        const float expected = CharacterController::kDefaultSpeed * engine::Time::kDefaultFixedDeltaTime * 3;
        EXPECT_NEAR(glm::length(moved), expected, 1e-3f);
        EXPECT_NEAR(glm::dot(glm::normalize(moved), c.direction), 1.0f, 1e-4f);
        EXPECT_NEAR(glm::dot(hero->Forward(), c.direction), 1.0f, 1e-3f) << "faces its motion";
    }

    // With a turn speed it turns that many degrees a second.
    hero->SetEulerAngles({0, 0, 0});
    controller->SetTurnSpeed(90.0f);
    controller->SetMoveDirection({0, 1}); // along +x: a quarter turn away
    Frames(15);
    // 15 frames are half a second, so 45 of the 90 degrees.
    EXPECT_NEAR(hero->EulerAngles().y, 45.0f, 0.5f);
    Frames(30);
    // One and a half seconds in all would allow 135 degrees; the turn has to end at the heading
    // and not overshoot.
    EXPECT_NEAR(hero->EulerAngles().y, 90.0f, 0.01f);
}

TEST_F(CharacterControllerTest, AZeroDirectionNeitherMovesNorTurns) {
    BuildArena();
    hero->SetEulerAngles({0, 30, 0});
    controller->SetMoveDirection({0, 0});
    Frames(5);
    // Compared exactly: with no input the controller must not even settle the hero onto the mesh.
    EXPECT_EQ(hero->Position(), glm::vec3(0, 0, 10));
    EXPECT_NEAR(hero->EulerAngles().y, 30.0f, 1e-3f);
}

TEST_F(CharacterControllerTest, NeverLeavesTheMeshNorWalksThroughAnObstacle) {
    BuildArena();
    // Fetched once and kept for all pushes; the arena does not change during the test.
    const engine::NavMesh* mesh = Navigation::Mesh();
    ASSERT_NE(mesh, nullptr);
    // Pushed in every direction in turn, long enough to reach every edge.
    const glm::vec2 pushes[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {1, 1}, {-1, -1}};
    hero->SetPosition({0, 0, 15});
    cameraNode->SetEulerAngles({40, 0, 0}); // heading +z: (0, 1) walks toward the wall
    // The hero is not put back between pushes, so each one starts where the last one left it, at
    // an edge or a corner.
    for (glm::vec2 push : pushes) {
        controller->SetMoveDirection(push);
        // Checked after every frame, since a hero that cut through the wall could look fine at the
        // end of the push.
        for (int i = 0; i < 150; ++i) {
            Frames(1);
            const glm::vec3 p = hero->Position();
            ASSERT_GE(p.x, -10.0f);
            ASSERT_LE(p.x, 10.0f);
            ASSERT_GE(p.z, 0.0f);
            ASSERT_LE(p.z, 40.0f);
            ASSERT_FALSE(InsideWall(p)) << "at " << p.x << ", " << p.z;
            // Besides the outer bounds, the position must lie on the mesh itself, within 0.05,
            // height included.
            const auto onMesh = mesh->NearestPoint(p, 0.05f);
            ASSERT_TRUE(onMesh.has_value());
            ASSERT_LT(glm::length(*onMesh - p), 0.05f);
        }
    }
}

TEST_F(CharacterControllerTest, AnEnabledStoppedAgentFollowsWhereTheControllerTakesItsNode) {
    BuildArena();
    auto& agent = hero->AddComponent<NavAgent>();
    // Stopped, so that only the controller moves the node while the agent keeps up with it.
    agent.SetStopped(true);
    controller->SetMoveDirection({0, 1});
    Frames(10);
    // The controller has to rest before the agent takes over, or both would drive the same node.
    controller->SetMoveDirection({0, 0});
    const glm::vec3 at = hero->Position();
    EXPECT_GT(at.x, 1.0f);
    Frames(5);
    // An agent that had kept its own old position would pull the node back during these frames.
    EXPECT_EQ(hero->Position(), at) << "the agent warped with the node and stays";
    agent.SetStopped(false);
    // Four units along +z from z 10 ends at 14, still in front of the wall. This path must start
    // from where the controller left the node.
    ASSERT_TRUE(agent.SetDestination(at + glm::vec3(0, 0, 4)));
    Frames(60);
    // No stopping distance is set here, so the default one has to bring the agent within 0.1.
    EXPECT_LE(glm::length(hero->Position() - (at + glm::vec3(0, 0, 4))), 0.1f);
}

} // namespace
