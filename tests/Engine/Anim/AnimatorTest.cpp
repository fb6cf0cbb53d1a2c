/*
 * Drives Animator and ClipPlayer through counted frames and compares the pose they leave on real
 * nodes. Most tests share a "Unit" node with a "Body" child and a small set of states, joined by
 * triggers and by a state's own follow-up. The first frame after a Play shows the clip at its
 * starting time, so n frames move it on by n - 1 steps of 1/30 s. The last test builds the same
 * components from template JSON instead of code.
 */
#include "Engine/Anim/Animator.h"

#include "Engine/Anim/AnimationSystem.h"
#include "Engine/Anim/ClipPlayer.h"
#include "Engine/Assets/AssetStore.h"
#include "Engine/Assets/Template.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Node.h"
#include "Engine/Ui/Image.h"
#include "support/UiFixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace engine {
namespace {

// Lets a test write its clip inline as JSON. The clip is shared, as AddState and AddClip are
// handed it by shared pointer. A clip without a "length" lasts until its last key, as the tests on
// Attack and Blink show.
std::shared_ptr<AnimationClip> Clip(const std::string& name, const char* json) {
    return std::make_shared<AnimationClip>(AnimationClip::FromJson(name, nlohmann::json::parse(json)));
}

// Frames of 1/30 s, so a 1 s clip takes 30 of them.
class Animators : public support::UiTest {
protected:
    // Track paths are relative to the node that holds the Animator, so "Body" names its child. The
    // last field of a state is the one to go on to when its clip ends; left empty, the state holds
    // its last frame.
    void SetUp() override {
        UiTest::SetUp();
        AnimationSystem::RegisterComponents();
        node = Node::Create("Unit");
        body = Node::Create("Body", node);
        animator = &node->AddComponent<Animator>();
        // Idle holds the body at scale 1, Attack grows it to 2 over 1 s,
        // Hit flashes for 0.2 s then goes back to Idle.
        animator->AddState({"Idle", Clip("Idle", R"({"loop": true, "length": 1,
            "tracks": [{"path": "Body", "property": "scale", "keys": [[0, 1, 1, 1]]}]})"),
                            1.0f, ""});
        animator->AddState({"Attack", Clip("Attack", R"({"tracks": [{"path": "Body", "property": "scale",
            "keys": [[0, 1, 1, 1], [1, 2, 2, 2]]}]})"),
                            1.0f, ""});
        animator->AddState({"Hit", Clip("Hit", R"({"length": 0.2, "tracks": [{"path": "Body", "property": "position",
            "keys": [[0, 0, 0, 0], [0.2, 0, 1, 0]]}]})"),
                            1.0f, "Idle"});
        animator->AddState({"Loop", nullptr, 1.0f, ""});
        // An empty source matches whatever state is current, while the Strike transition below can
        // only be taken from Attack.
        animator->AddTransition({"", "IsLoop", "Loop"});
        animator->AddTransition({"Attack", "Strike", "Hit"});
        animator->SetDefaultState("Idle");
    }
    float BodyScale() const { return body->LocalScale().x; }

    Node* node = nullptr;
    Node* body = nullptr;
    Animator* animator = nullptr;
};

TEST_F(Animators, PlayRestartsEvenTheCurrentState) {
    animator->Play("Attack", 0, 0.0f);
    Frames(16); // the first shows time 0, fifteen more make 0.5 s
    EXPECT_NEAR(BodyScale(), 1.5f, 1e-4f);
    // The state is already current, yet its time must go back to 0 at once, before a frame has
    // run. The frame after that brings the pose back to scale 1.
    animator->Play("Attack", 0, 0.0f);
    EXPECT_EQ(animator->NormalizedTime(), 0.0f);
    Frames(1);
    EXPECT_EQ(BodyScale(), 1.0f);
    // A layer of -1 is accepted as well as 0. The start is a fraction of the clip: 0.75 of 1 s
    // lies three quarters of the way from scale 1 to 2, hence 1.75.
    animator->Play("Attack", -1, 0.75f);
    Frames(1);
    EXPECT_NEAR(BodyScale(), 1.75f, 1e-4f);
    Frames(30);
    EXPECT_EQ(BodyScale(), 2.0f); // holds its last frame
    EXPECT_TRUE(animator->IsInState("Attack"));
}

// A bad name or layer must leave the current state alone and say so in the log, so Attack survives
// both calls.
TEST_F(Animators, UnknownStatesAndLayersChangeNothing) {
    LogCapture log;
    animator->Play("Attack");
    animator->Play("Dance");
    animator->Play("Idle", 1);
    EXPECT_TRUE(animator->IsInState("Attack"));
    EXPECT_TRUE(log.Contains("no state \"Dance\""));
    EXPECT_TRUE(log.Contains("no layer 1"));
}

TEST_F(Animators, TriggersWaitForATransitionThatTakesThem) {
    animator->SetTrigger("Strike"); // Idle has no transition on it
    Frames(3);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_TRUE(animator->IsTriggerSet("Strike"));
    // Strike was set while Idle was current and is still waiting. Entering Attack offers a
    // transition for it, so the next frame moves on to Hit and uses the trigger up.
    animator->Play("Attack");
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Hit"));
    EXPECT_FALSE(animator->IsTriggerSet("Strike"));
    Frames(7); // Hit lasts 0.2 s, then goes on to Idle
    EXPECT_TRUE(animator->IsInState("Idle"));

    animator->SetTrigger(Animator::StringToHash("IsLoop")); // from any state
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Loop"));
    // Set and reset with no frame in between, so no transition gets a chance to take the trigger.
    animator->SetTrigger("IsLoop");
    animator->ResetTrigger("IsLoop");
    EXPECT_FALSE(animator->IsTriggerSet("IsLoop"));
}

TEST_F(Animators, SpeedScalesTime) {
    animator->SetSpeed(2.0f);
    animator->Play("Attack");
    Frames(8); // 7 steps of 1/30 at double speed
    EXPECT_NEAR(animator->NormalizedTime(), 14.0f / 30.0f, 1e-4f);
    // Speed 0 freezes the time where it stands, at 7 steps x 1/30 s x 2 = 14/30, without leaving
    // the state.
    animator->SetSpeed(0.0f);
    Frames(5);
    EXPECT_NEAR(animator->NormalizedTime(), 14.0f / 30.0f, 1e-4f);
}

TEST_F(Animators, ReactivationResetsStateSpeedAndTriggers) {
    animator->SetSpeed(0.5f);
    animator->Play("Attack", 0, 0.9f);
    Frames(1);
    EXPECT_NEAR(BodyScale(), 1.9f, 1e-4f);
    // Left pending on purpose: the node is switched off before a frame can use the trigger, so
    // only the reset can clear it.
    animator->SetTrigger("IsLoop");
    node->SetActive(false);
    Frames(2);
    node->SetActive(true);
    // These hold straight after SetActive, before any frame. The pose itself is only written by
    // the next frame, which takes the body from 1.9 back to 1.
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_EQ(animator->Speed(), 1.0f);
    EXPECT_FALSE(animator->IsTriggerSet("IsLoop"));
    Frames(1);
    EXPECT_EQ(BodyScale(), 1.0f); // the default pose, not the last user's
}

TEST_F(Animators, ClipsDriveColoursAndActiveFlags) {
    Node* flash = Node::Create("Flash", node);
    Image& image = node->AddComponent<Image>();
    ClipPlayer& player = node->AddComponent<ClipPlayer>();
    player.AddClip(Clip("Blink", R"({"tracks": [
        {"path": "", "property": "color", "keys": [[0, 1, 1, 1, 1], [1, 1, 0, 0, 0]]},
        {"path": "Flash", "property": "active", "keys": [[0, 1], [0.5, 0]]}]})"));
    player.AddClip(Clip("Shake", R"({"loop": true, "tracks": [{"path": "Body", "property": "rotation",
        "keys": [[0, 0, 0, 0], [0.5, 0, 0, 90]]}]})"));
    // Starts inactive, so the flash can only come on through the clip's key at time 0.
    flash->SetActive(false);
    EXPECT_TRUE(player.Play());
    Frames(1);
    EXPECT_TRUE(flash->ActiveSelf());
    // Fifteen steps reach 0.5 s: the flag's second key switches the flash off, and green is
    // halfway from 1 to 0. Fifteen more reach the end at 1 s, where the last colour stays and the
    // player stops.
    Frames(15);
    EXPECT_FALSE(flash->ActiveSelf());
    EXPECT_NEAR(image.Color().g, 0.5f, 1e-4f);
    EXPECT_TRUE(player.IsPlaying("Blink"));
    Frames(15);
    EXPECT_EQ(image.Color(), glm::vec4(1, 0, 0, 0));
    EXPECT_FALSE(player.IsPlaying());

    EXPECT_TRUE(player.Play("Shake"));
    Frames(9); // 8 steps: 0.2667 s of 0.5
    // 0.2667 s of 0.5 s is 0.5333 of the way to 90 degrees, which is 48.
    EXPECT_NEAR(body->LocalEulerAngles().z, 48.0f, 1e-2f);
    EXPECT_TRUE(player.Play("Shake")); // from its start again
    Frames(1);
    EXPECT_NEAR(body->LocalEulerAngles().z, 0.0f, 1e-2f);
    EXPECT_FALSE(player.Play("Spin"));
}

TEST_F(Animators, TemplatesDeclareAnimatorsAndClipPlayers) {
    // The loader is set on the shared AssetStore, so the reset at the end of the test is needed to
    // keep it from reaching later tests. It answers for one clip name and nothing else.
    AssetStore::Instance().SetCustomLoader(
        [](std::string_view name, std::string_view type) -> std::optional<std::string> {
            if (name == "FrozenVibration" && type == AnimationClip::kAssetType) {
                return R"({"length": 0.5, "tracks": [{"path": "", "property": "position", "keys": [[0, 0, 0, 0],
                [0.5, 5, 0, 0]]}]})";
            }
            return std::nullopt;
        });
    // A clip can be written in place or given as an asset name, and "Any" plays the part that the
    // empty source has in code.
    const auto t = Template::Parse("Panel", R"({"components": [
        {"type": "Animator", "default": "Show", "states": [
            {"name": "Show", "clip": {"length": 1, "tracks": [{"property": "scale", "keys": [[0, 0, 0, 0], [1, 1, 1, 1]]}]},
             "speed": 2, "next": "Stay"},
            {"name": "Stay"}, {"name": "Loop", "clip": "FrozenVibration"}],
         "transitions": [{"from": "Any", "trigger": "IsLoop", "to": "Loop"}]}],
        "children": [{"name": "Ice", "components": [{"type": "ClipPlayer", "clips": ["FrozenVibration",
            {"name": "Melt", "length": 1}], "clip": "Melt"}]}]})");
    Node* copy = t->Instantiate(nullptr);
    Animator* a = copy->GetComponent<Animator>();
    EXPECT_TRUE(a->IsInState("Show"));
    Frames(9); // 8 steps at speed 2
    EXPECT_NEAR(copy->LocalScale().x, 16.0f / 30.0f, 1e-4f);
    // Seventeen frames make 16 steps at double speed, about 1.07 s, so the 1 s Show has ended and
    // Stay has taken over.
    Frames(8);
    EXPECT_TRUE(a->IsInState("Stay"));
    a->SetTrigger("IsLoop");
    // The first frame takes the trigger and shows time 0; fifteen steps more make 0.5 s, where the
    // clip's last key puts x at 5.
    Frames(16);
    EXPECT_NEAR(copy->LocalPosition().x, 5.0f, 1e-4f);

    ClipPlayer* ice = copy->Find("Ice")->GetComponent<ClipPlayer>();
    // The "clip" entry picks the current clip, here the second in the list rather than the first.
    EXPECT_EQ(ice->CurrentClip()->Name(), "Melt");
    EXPECT_TRUE(ice->Play("FrozenVibration"));
    AssetStore::ResetForTest();
}

} // namespace
} // namespace engine
