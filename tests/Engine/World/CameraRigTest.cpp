/*
 * Runs virtual cameras against one main camera whose CameraBrain picks the live one and moves the
 * camera to it. The tests place cameras and targets, step frames through the world fixture, and
 * read the main camera's position and direction, since changes to a virtual camera show there only
 * after a frame. They cover the choice by priority, follow and look-at offsets, the height lock,
 * framing, target groups, templates and the projection to the screen. Expected positions are
 * worked out by hand from target plus offset.
 */
#include "Engine/Assets/Template.h"
#include "Engine/Core/Destruction.h"
#include "Engine/Core/Node.h"
#include "Engine/World/Camera.h"
#include "Engine/World/CameraBrain.h"
#include "Engine/World/LockHeightExtension.h"
#include "Engine/World/TargetGroup.h"
#include "Engine/World/VirtualCamera.h"
#include "support/WorldFixture.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using engine::CameraBrain;
using engine::LockHeightExtension;
using engine::Node;
using engine::TargetGroup;
using engine::VirtualCamera;

// Compares each axis on its own, so a failure shows which one is off.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Gives each test a tagged main camera with a brain and no virtual camera; the tests add their
// own. The base SetUp has to run first, before any node is created.
class CameraRigTest : public support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        mainCamera = Node::Create("MainCamera");
        mainCamera->SetTag(engine::Camera::kMainTag);
        mainCamera->AddComponent<engine::Camera>();
        brain = &mainCamera->AddComponent<CameraBrain>();
    }

    // The node is placed before the component is added, so the virtual camera never exists at the
    // origin. Without a follow target it stays at this place.
    static VirtualCamera& MakeVcam(const std::string& name, int priority, glm::vec3 at) {
        Node* node = Node::Create(name);
        node->SetPosition(at);
        auto& vcam = node->AddComponent<VirtualCamera>();
        vcam.SetPriority(priority);
        return vcam;
    }

    Node* mainCamera = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(CameraRigTest, TheHighestPriorityIsLiveAndLaterActivationWinsATie) {
    VirtualCamera& low = MakeVcam("Low", 0, {1, 0, 0});
    VirtualCamera& high = MakeVcam("High", 5, {2, 0, 0});
    Frames(1);
    EXPECT_EQ(brain->LiveCamera(), &high);
    ExpectNear(mainCamera->Position(), {2, 0, 0});

    // Equal to High's priority of 5, so only the later activation decides.
    VirtualCamera& tie = MakeVcam("Tie", 5, {3, 0, 0});
    Frames(1);
    EXPECT_EQ(brain->LiveCamera(), &tie);

    // Both rivals have to go for Low to win: Tie is switched off, and High drops to -1, below
    // Low's 0.
    tie.GetNode().SetActive(false);
    high.SetPriority(-1);
    Frames(1);
    EXPECT_EQ(brain->LiveCamera(), &low) << "a lowered priority hands over at once";
    ExpectNear(mainCamera->Position(), {1, 0, 0});

    // Re-activated, the tie camera is the most recent again.
    tie.GetNode().SetActive(true);
    Frames(1);
    EXPECT_EQ(brain->LiveCamera(), &tie);
}

// A brain that is off must not write to the camera, even with a virtual camera ready; once enabled
// again it takes over on the next frame.
TEST_F(CameraRigTest, ADisabledBrainLeavesTheCameraWhereItIs) {
    MakeVcam("Boss", 0, {4, 5, 6});
    brain->SetEnabled(false);
    mainCamera->SetPosition({0, 12, -10});
    Frames(2);
    ExpectNear(mainCamera->Position(), {0, 12, -10});
    brain->SetEnabled(true);
    Frames(1);
    ExpectNear(mainCamera->Position(), {4, 5, 6});
}

TEST_F(CameraRigTest, FollowsWithItsOffsetAndAimsAtTheLookAtTarget) {
    Node* hero = Node::Create("Hero");
    hero->SetPosition({10, 0, 20});
    hero->SetEulerAngles({0, 90, 0}); // facing +x
    Node* point = Node::Create("LookAt");
    point->SetPosition({10, 0, 30});
    VirtualCamera& vcam = MakeVcam("Vcam", 0, {});
    vcam.SetFollow(hero);
    vcam.SetLookAt(point);
    // By default the offset is in world axes, so the hero's turn does not matter: {10, 0, 20} +
    // {0, 4, -6} = {10, 4, 14}. The aim is the look-at point minus that position, {0, -4, 16}.
    vcam.SetFollowOffset({0, 4, -6});
    Frames(1);
    ExpectNear(mainCamera->Position(), {10, 4, 14});
    ExpectNear(mainCamera->Forward(), glm::normalize(glm::vec3(0, -4, 16)));

    // Offsets in the target's heading: behind a hero facing +x is -x.
    vcam.SetOffsetSpace(VirtualCamera::OffsetSpace::TargetHeading);
    Frames(1);
    // Six units behind along -x: 10 - 6 = 4, with z staying at the hero's 20.
    ExpectNear(mainCamera->Position(), {4, 4, 20});

    // A destroyed target counts as none: the camera stays and keeps aiming.
    engine::Destroy(hero);
    // The hero is gone but the look-at point is not, so the direction is still {10, 0, 30} - {4,
    // 4, 20} = {6, -4, 10}.
    Frames(1);
    ExpectNear(mainCamera->Position(), {4, 4, 20});
    ExpectNear(mainCamera->Forward(), glm::normalize(glm::vec3(6, -4, 10)));
}

TEST_F(CameraRigTest, TheHeightLockHoldsTheCameraHeightBeforeTheAim) {
    Node* hero = Node::Create("Hero");
    Node* point = Node::Create("LookAt");
    point->SetPosition({0, 0, 10});
    VirtualCamera& vcam = MakeVcam("Boss", 0, {});
    vcam.SetFollow(hero);
    vcam.SetLookAt(point);
    vcam.SetFollowOffset({0, 2, -10});
    auto& lock = vcam.GetNode().AddComponent<LockHeightExtension>();
    // The default height, which the frame below uses unchanged.
    EXPECT_FLOAT_EQ(lock.Height(), 5.5f);
    Frames(1);
    ExpectNear(mainCamera->Position(), {0, 5.5f, -10});
    // The aim starts from the locked height of 5.5. Had it been computed before the lock, it would
    // slope down by the offset's 2 and miss the point.
    ExpectNear(mainCamera->Forward(), glm::normalize(glm::vec3(0, -5.5f, 20)));

    lock.SetHeight(3.5f);
    // The lock replaces only the height; x still follows the hero. Unlocked, the height would be 7
    // + 2 = 9, which the last check sees once the lock is disabled.
    hero->SetPosition({1, 7, 0});
    Frames(1);
    ExpectNear(mainCamera->Position(), {1, 3.5f, -10});

    lock.SetEnabled(false);
    Frames(1);
    ExpectNear(mainCamera->Position(), {1, 9, -10});
}

// A camera at a fixed world offset from the hero, aimed at a boss the hero
// walks past: without framing it ends up looking straight down at the boss
// with the hero out of the picture.
TEST_F(CameraRigTest, FramingKeepsTheFollowTargetInViewWhereverTheLookAtPointGoes) {
    Node* hero = Node::Create("Hero");
    hero->SetPosition({0, 0, 20});
    Node* boss = Node::Create("Boss");
    VirtualCamera& vcam = MakeVcam("Boss", 0, {});
    vcam.SetFollow(hero);
    vcam.SetLookAt(boss);
    vcam.SetFollowOffset({0, 5.5f, -8});
    vcam.SetLookAtOffset({0, 0.8f, 0});
    // Where the hero's chest is in the picture: degrees across and up.
    auto heroInView = [&] {
        // Projects the direction to the chest onto the camera's own axes. atan2 with the forward
        // part gives signed angles, and a hero behind the camera shows up as more than 90 degrees.
        const glm::vec3 d = hero->Position() + glm::vec3(0, 0.8f, 0) - mainCamera->Position();
        const float ahead = glm::dot(d, mainCamera->Forward());
        return glm::degrees(glm::vec2(std::atan2(glm::dot(d, mainCamera->Right()), ahead),
                                      std::atan2(glm::dot(d, mainCamera->Up()), ahead)));
    };
    // Rounding can push the component slightly past 1, where asin would return NaN, hence the
    // clamp.
    auto degreesDown = [&] { return glm::degrees(std::asin(std::clamp(-mainCamera->Forward().y, -1.0f, 1.0f))); };

    // The camera stands at z 20 - 8 = 12, exactly over the boss.
    boss->SetPosition({0, 0, 12}); // right below the camera
    Frames(1);
    EXPECT_GT(degreesDown(), 89.0f) << "unframed: straight down";

    // Limits in degrees to either side of the view's centre, across and up. They are compared
    // below with 0.01 of slack.
    vcam.SetFollowInView({11, 18});
    const struct {
        glm::vec3 boss;
        bool aimedAtBoss;
    } cases[] = {
        {{0, 0, 30}, true},   // ahead: the aim is the boss's own
        {{0, 0, 12}, false},  // below the camera
        {{0, 0, 4}, false},   // behind it
        {{25, 0, 20}, false}, // far to the side
    };
    for (const auto& c : cases) {
        boss->SetPosition(c.boss);
        Frames(1);
        const glm::vec2 seen = heroInView();
        EXPECT_LE(std::abs(seen.x), 11.01f) << c.boss.z;
        EXPECT_LE(std::abs(seen.y), 18.01f) << c.boss.z;
        EXPECT_GT(glm::dot(hero->Position() - mainCamera->Position(), mainCamera->Forward()), 0.0f) << c.boss.z;
        // 34.5 degrees is the slope from the camera to the hero's feet, atan(5.5 / 8). The view
        // may tilt past it by no more than the vertical limit.
        EXPECT_LT(degreesDown(), 34.5f + 18.1f) << c.boss.z;
        const glm::vec3 toBoss = glm::normalize(c.boss + glm::vec3(0, 0.8f, 0) - mainCamera->Position());
        // A dot product above 0.9999 means within about 0.8 degrees. The comparison works both
        // ways: the other cases must be turned away from the boss.
        EXPECT_EQ(glm::dot(toBoss, mainCamera->Forward()) > 0.9999f, c.aimedAtBoss) << c.boss.z;
    }
}

TEST_F(CameraRigTest, ATargetGroupSitsAtTheWeightedMeanOfItsMembers) {
    Node* groupNode = Node::Create("TargetGroup");
    auto& group = groupNode->AddComponent<TargetGroup>();
    Node* hero = Node::Create("Hero");
    hero->SetPosition({0, 0, 0});
    Node* point = Node::Create("lookAtTrans");
    point->SetPosition({3, 0, 30});
    Node* stranger = Node::Create("Stranger");

    group.AddMember(hero, 2.0f, 0.0f);
    group.AddMember(point, 1.0f, 0.0f);
    group.RemoveMember(stranger); // not a member: nothing
    ASSERT_EQ(group.Members().size(), 2u);
    EXPECT_EQ(group.FindMember(point), 1);
    EXPECT_EQ(group.FindMember(stranger), -1);

    VirtualCamera& framing = MakeVcam("Framing", 0, {});
    framing.SetFollow(groupNode);
    framing.SetLookAt(groupNode);
    Frames(1);
    // Weights 2 and 1 give (2 * {0, 0, 0} + {3, 0, 30}) / 3 = {1, 0, 10}. The camera check below
    // passes after the same single frame, so the group has to move before the camera reads it.
    ExpectNear(groupNode->Position(), {1, 0, 10});
    ExpectNear(mainCamera->Position(), glm::vec3(1, 0, 10) + framing.FollowOffset());
    // The radius reaches the farthest member: the point is {2, 0, 20} from the centre, while the
    // hero is only half as far.
    EXPECT_NEAR(group.Radius(), glm::length(glm::vec3(2, 0, 20)), 1e-4f);

    group.SetMemberWeight(group.FindMember(point), 0.0f);
    Frames(1);
    ExpectNear(groupNode->Position(), {0, 0, 0});

    // Members whose objects are gone no longer count; an empty group stays put.
    engine::Destroy(hero);
    Frames(1);
    // The point still exists, but its weight is 0, so it does not keep the group from counting as
    // empty.
    EXPECT_TRUE(group.IsEmpty());
    ExpectNear(groupNode->Position(), {0, 0, 0});
}

TEST_F(CameraRigTest, ATemplateDeclaresTheCameraAndItsLock) {
    const auto vcamTemplate = engine::Template::Parse("BossVCam", R"({
        "name": "BossVCam",
        "components": [
            {"type": "VirtualCamera", "priority": 3, "followOffset": [0, 3, -8], "offsetSpace": "TargetHeading",
             "lookAtOffset": [0, 1, 0], "fieldOfView": 50, "followInView": [10, 15]},
            {"type": "LockHeightExtension", "height": 4.5}
        ]})");
    Node* copy = vcamTemplate->Instantiate();
    auto* vcam = copy->GetComponent<VirtualCamera>();
    ASSERT_NE(vcam, nullptr);
    EXPECT_EQ(vcam->Priority(), 3);
    EXPECT_EQ(vcam->GetOffsetSpace(), VirtualCamera::OffsetSpace::TargetHeading);
    EXPECT_EQ(vcam->FollowInView(), glm::vec2(10, 15));
    EXPECT_FLOAT_EQ(copy->GetComponent<LockHeightExtension>()->Height(), 4.5f);
    Frames(1);
    // The lens setting travels from the live virtual camera to the real one, as the position does.
    EXPECT_FLOAT_EQ(mainCamera->GetComponent<engine::Camera>()->FieldOfView(), 50.0f);
    // With no follow target the camera would stay at height 0; the lock works without one.
    EXPECT_FLOAT_EQ(mainCamera->Position().y, 4.5f);
}

TEST_F(CameraRigTest, TheCameraSeesItsRightOnTheRightOfThePicture) {
    auto* camera = mainCamera->GetComponent<engine::Camera>();
    // Otherwise the brain could move the camera, and this test needs it at the origin looking
    // along +z.
    brain->SetEnabled(false);
    mainCamera->SetPosition({0, 0, 0});
    const glm::vec2 screen(540, 960);
    const glm::vec3 ahead = camera->WorldToScreenPoint({0, 0, 10}, screen);
    // A point straight ahead lands in the middle of the 540 x 960 screen, with its distance in z.
    // Screen x grows to the right and y grows upwards.
    EXPECT_NEAR(ahead.x, 270.0f, 1e-3f);
    EXPECT_NEAR(ahead.y, 480.0f, 1e-3f);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    EXPECT_GT(camera->WorldToScreenPoint({1, 0, 10}, screen).x, 270.0f);
    EXPECT_GT(camera->WorldToScreenPoint({0, 1, 10}, screen).y, 480.0f);
    EXPECT_EQ(engine::Camera::Main(), camera);
}

} // namespace
