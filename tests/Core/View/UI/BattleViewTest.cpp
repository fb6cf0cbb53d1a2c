// The battle display: its buttons, hints and prompts, the sword-skill charge
// and the red overlay, a skill boss's screen bars, the floating joystick and
// the freeze taps.
#include "Core/View/UI/BattleView/BattleView.h"

#include "Core/Logic/Battle/KillCoin/KillCoinManager.h"
#include "Core/Logic/Battle/Player/Fsm/States/PlayerFreezeState.h"
#include "Core/Logic/Battle/Player/PlayerUnit.h"
#include "Core/Logic/BattleScene.h"
#include "Core/View/Battle/Health/HealthSlider.h"
#include "Core/View/Battle/Move/MoveComponet.h"
#include "Core/View/Battle/Slider/SkillSlider.h"
#include "Core/View/Battle/Slider/SleepSlider.h"
#include "Core/View/Input/InputMgr.h"
#include "Core/View/UI/BattleView/BattleUISlider.h"
#include "Core/View/UI/LoadingView/LoadingView.h"
#include "Core/View/UI/MainView/MainView.h"
#include "Engine/Assets/ComponentRegistry.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/Slider.h"
#include "support/BattleUnits.h"
#include "support/ViewFixture.h"

#include <gmock/gmock.h>

namespace bb {
namespace {

using ::testing::ElementsAre;

// Records the hero's input events and the display's own requests.
class Journal {
public:
    // Subscribes one handler to each listed type, so lines from different events land in one list
    // in the order they were dispatched.
    Journal() {
        for (EEventType t : kTypes) {
            EventMgr::Instance().Register<&Journal::On>(t, this);
        }
    }
    // The event manager holds this object's address, so each registration has to be undone before
    // the journal goes out of scope at the end of a test.
    ~Journal() {
        for (EEventType t : kTypes) {
            EventMgr::Instance().Unregister<&Journal::On>(t, this);
        }
    }
    // Tests clear this between phases to compare one phase at a time.
    std::vector<std::string> lines;

private:
    // Events of other types leave no line, so an ElementsAre over the journal proves the order
    // among these types and says nothing about the rest. A test that expects another event has to
    // list it here.
    static constexpr EEventType kTypes[] = {EEventType::InputAttack,      EEventType::PointerDownDefence,
                                            EEventType::PointerUPDefence, EEventType::OnCoinAdd,
                                            EEventType::ChangeProValue,   EEventType::CloseBattleView,
                                            EEventType::OpenMainUI,       EEventType::OnClickFreeze};
    void On(CoreEvent& e) { lines.emplace_back(EEventTypeName(e.type)); }
};

// Enters a real battle and lets it open the display, so the tests see both ends: pointer input or
// events go in, and the view's parts, the journal or the battle's own input data show the result.
class BattleDisplay : public test::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        // Level 7 of the battle tables: a monster, then the melee boss. The
        // battle's loading step opens the display.
        UserData::Instance->gameLevel = 7;
        GameBattleMgr::Instance().Init();
        GameBattleMgr::Instance().EnterGame(GameType::GameLevel, std::make_shared<PveBattleStartParams>(7));
        scene = BattleScene::Instance();
        // A fatal failure in SetUp makes googletest skip the test body, which uses scene without
        // checking it.
        ASSERT_NE(scene, nullptr);
        ASSERT_TRUE(Battle().IsOnShow());
        Idle(5);
    }
    BattleView& Battle() { return View<BattleView>(); }
    BattleViewComponents& Parts() { return *Battle().LoadComponents(); }
    static void Raise(EEventType type) { EventMgr::Instance().Dispatch(type); }
    // Reads what the battle receives, not what the joystick draws, and drops any further
    // component.
    glm::vec2 MoveDirection() const { return {scene->InputDatas.MoveDirection.x, scene->InputDatas.MoveDirection.y}; }

    BattleScene* scene = nullptr;
};

TEST_F(BattleDisplay, TheButtonsRaiseTheHerosInputOncePerPressAndTheDefenceHoldEndsWhereverItLifts) {
    EXPECT_EQ(Parts().LevelTips->Text(), "Lv 7");
    Journal journal;
    const glm::vec2 atk = ScreenOf(*Parts().atkBtn);
    // Two clicks back to back, then a third after a pause: the second falls inside the 0.1 s
    // interval and is dropped, the third is past it and counts.
    Click(atk);
    Click(atk);
    Idle(3);
    Click(atk);
    EXPECT_THAT(journal.lines, ElementsAre("InputAttack", "InputAttack")) << "the second press came within 0.1 s";

    journal.lines.clear();
    const glm::vec2 def = ScreenOf(*Parts().defBtn);
    PointerFrame(def, true);
    // The finger slides 500 pixels off the button (300 across, 400 up) and lifts there; the hold
    // must still end, or the hero would go on defending.
    PointerFrame(def + glm::vec2(300.0f, 400.0f), true);
    PointerFrame(def + glm::vec2(300.0f, 400.0f), false);
    EXPECT_THAT(journal.lines, ElementsAre("PointerDownDefence", "PointerUPDefence"));
}

TEST_F(BattleDisplay, BackCreditsTheBattlesCoinsThenLeavesItForTheBoard) {
    // The player holds 1000 coins at this point, so the credit brings the balance to 1040.
    scene->killCoinManager->curAddCoin = 40;
    Journal journal;
    Click(*Parts().backBtn);
    // The coins come first in the order, because closing also ends the battle whose manager
    // counted them.
    EXPECT_THAT(journal.lines, ElementsAre("OnCoinAdd", "ChangeProValue", "CloseBattleView", "OpenMainUI"));
    EXPECT_EQ(UserDataController::GetPlayerCoin(), 1040);
    EXPECT_FALSE(Battle().IsOnShow());
    EXPECT_TRUE(View<MainView>().IsOnShow());
    EXPECT_EQ(GameBattleMgr::Instance().CurrentBattleWorld(), nullptr);
}

TEST_F(BattleDisplay, HintsAndPromptsFollowTheirEventsWhileShownAndClosingHidesThem) {
    // Pairs a show and a hide event with the part they switch. The part is a member pointer, so
    // one loop can check different fields of the components.
    struct Case {
        EEventType show;
        EEventType hide;
        engine::Ref<engine::Node> BattleViewComponents::*part;
    };
    for (const Case& c :
         {Case{EEventType::ShowDefBtnTips, EEventType::HideDefBtnTips, &BattleViewComponents::defBtnTips},
          Case{EEventType::ShowAtkBtnTips, EEventType::HideAtkBtnTips, &BattleViewComponents::atkBtnTips},
          Case{EEventType::UnitFreeze, EEventType::UnUnitFreeze, &BattleViewComponents::PointTips},
          Case{EEventType::OpenPlayerAttackCharge, EEventType::ClosePlayerAttackCharge,
               &BattleViewComponents::playerAttackCharge}}) {
        engine::Node& node = *(Parts().*c.part);
        EXPECT_FALSE(node.ActiveSelf()) << node.Name();
        Raise(c.show);
        EXPECT_TRUE(node.ActiveSelf()) << node.Name();
        Raise(c.hide);
        EXPECT_FALSE(node.ActiveSelf()) << node.Name();
    }
    // 40010 is also the loading view's progress: the loading view is closed
    // and drops it, the display shows its hint.
    EventMgr::Instance().Dispatch(EEventType::ChangeProValue, int32_t{45}, 0.5f, false);
    EXPECT_TRUE(Parts().defBtnTips->ActiveSelf());
    EXPECT_FALSE(View<LoadingView>().IsOnShow());
    // With the defence hint already up, this leaves three parts visible for the close to hide.
    Raise(EEventType::UnitFreeze);
    Raise(EEventType::ShowAtkBtnTips);

    Raise(EEventType::CloseBattleView);
    EXPECT_FALSE(Parts().defBtnTips->ActiveSelf());
    EXPECT_FALSE(Parts().atkBtnTips->ActiveSelf());
    EXPECT_FALSE(Parts().PointTips->ActiveSelf());
    // Raised after the close, so a handler that still acted would leave the hint on for the next
    // opening.
    Raise(EEventType::ShowDefBtnTips);
    EXPECT_FALSE(Parts().defBtnTips->ActiveSelf()) << "dropped while closed";
}

TEST_F(BattleDisplay, TheChargeFillAndTheOverlayFollowTheirEventsAlsoWhileClosed) {
    EventMgr::Instance().Dispatch(EEventType::SetPlayerAttackChargeProgress, 0.75f);
    EXPECT_FLOAT_EQ(Parts().playerAttackChargeProgress->FillAmount(), 0.75f);
    Raise(EEventType::CloseBattleView);
    // The fill stood at 0.75, so a display that stopped listening when closed would be caught
    // here.
    EventMgr::Instance().Dispatch(EEventType::SetPlayerAttackChargeProgress, int32_t{0});
    EXPECT_FLOAT_EQ(Parts().playerAttackChargeProgress->FillAmount(), 0.0f) << "an int1-only event empties it";
    EventMgr::Instance().Dispatch(EEventType::SetBloodyImgAlpha, 0.4f);
    // The event changes the alpha alone; the colour channels stay at 1.
    EXPECT_EQ(Parts().bloodyImg->Color(), glm::vec4(1.0f, 1.0f, 1.0f, 0.4f));
}

TEST_F(BattleDisplay, TheJoystickStartsOnATouchOfTheMoveAreaAndSendsTheRawOffsetEveryFrame) {
    // Enters joystick mode: the battle buttons give way to the move area and its prompt.
    Raise(EEventType::CloseBattleBtn);
    EXPECT_FALSE(Parts().atkBtn->ActiveSelf());
    EXPECT_TRUE(Parts().moveBtn->ActiveSelf());
    EXPECT_TRUE(Parts().JoystickPrompt->ActiveSelf());
    MoveComponent& joystick = *Parts().joystickVisual;
    EXPECT_EQ(joystick.GetNode().Position(), MoveComponent::kParkPosition);

    // A touch above the move area does nothing.
    const glm::vec2 high(540.0f, 1600.0f);
    PointerFrame(high, true);
    // Had the joystick started, this drag would have sent a direction of (2, 0).
    PointerFrame(high + glm::vec2(200.0f, 0.0f), true);
    EXPECT_EQ(MoveDirection(), glm::vec2(0.0f));
    EXPECT_FALSE(joystick.IsDrag());
    // Lifted so that the next touch is a fresh press and not this one continued.
    PointerFrame(high, false);

    // A touch on it starts the joystick in the frame it begins; 200 pixels are 2 world units.
    const glm::vec2 low(540.0f, 500.0f);
    PointerFrame(low, true);
    EXPECT_TRUE(joystick.IsDrag());
    // The touch point is the origin, so the first frame has no offset yet.
    EXPECT_EQ(MoveDirection(), glm::vec2(0.0f));
    const glm::vec3 start = joystick.StartPos();
    // The pointer rests after the first of these frames, yet 2 is sent each time: the offset is
    // taken from the touch point, not from the previous frame. It is also not normalised or cut to
    // the knob's reach.
    for (int i = 0; i < 3; ++i) {
        PointerFrame(low + glm::vec2(200.0f, 0.0f), true);
        EXPECT_NEAR(MoveDirection().x, 2.0f, 1e-4f);
        EXPECT_NEAR(MoveDirection().y, 0.0f, 1e-4f);
    }
    // The sent offset is 2 units, but the drawn knob stops at 0.5 in the same direction.
    EXPECT_LT(glm::distance(Parts().dragUI->Position(), start + glm::vec3(0.5f, 0.0f, 0.0f)), 1e-4f)
        << "the knob stays 0.5 from the touch point";
    PointerFrame(low + glm::vec2(200.0f, 0.0f), false);
    EXPECT_EQ(joystick.GetNode().Position(), MoveComponent::kParkPosition);
    // Lifting parks the joystick at once; the direction is checked after one more frame.
    Idle(1);
    EXPECT_EQ(MoveDirection(), glm::vec2(0.0f));

    // Asked again while in joystick mode: nothing is reset.
    PointerFrame(low, true);
    Raise(EEventType::CloseBattleBtn);
    EXPECT_TRUE(joystick.IsDrag());
    // Leaves joystick mode with the finger still down, so the release below comes when the mode
    // has already ended and cannot be relied on to clear the flag.
    Raise(EEventType::OpenBattleBtn);
    EXPECT_TRUE(Parts().atkBtn->ActiveSelf());
    EXPECT_FALSE(joystick.GetNode().ActiveSelf());
    EXPECT_FALSE(MoveButtonManger::Instance()->MoveButtonBeClick())
        << "the flag of a finger still down on the move area is cleared";
    PointerFrame(low, false);
}

// Each joystick phase here ends while the finger is still down on the move area.
TEST_F(BattleDisplay, TheMoveAreaKeepsItsSizeOverJoystickPhasesThatEndUnderAFinger) {
    const glm::vec2 low(540.0f, 500.0f);
    // Repeated because a resting size read in the middle of a press would be wrong from then on,
    // and could shrink further with each phase.
    for (int phase = 1; phase <= 3; ++phase) {
        Raise(EEventType::CloseBattleBtn);
        // Several frames of holding give the press animation time to take the area below 0.9.
        for (int i = 0; i < 6; ++i) {
            PointerFrame(low, true);
        }
        EXPECT_LT(Parts().moveBtn->LocalScale().x, 0.9f) << "pressed, phase " << phase;
        Raise(EEventType::OpenBattleBtn);
        PointerFrame(low, false);
        // Compared exactly: the size is restored in full, not left wherever the animation stopped.
        EXPECT_EQ(Parts().moveBtn->LocalScale(), glm::vec3(1.0f)) << "phase " << phase;
    }
    // The next phase: a touch near the area's upper left corner starts the joystick.
    Raise(EEventType::CloseBattleBtn);
    EXPECT_EQ(Parts().moveBtn->LocalScale(), glm::vec3(1.0f));
    // A point this close to the edge would miss an area that had stayed shrunken.
    PointerFrame(glm::vec2(20.0f, 1000.0f), true);
    EXPECT_TRUE(Parts().joystickVisual->IsDrag());
    PointerFrame(glm::vec2(20.0f, 1000.0f), false);
}

TEST_F(BattleDisplay, FreezeTapsCountOnlyWhileTheHeroIsFrozenOncePerPress) {
    PlayerUnit& hero = *scene->GetPlayer();
    Journal journal;
    // A point on the arena, clear of every button.
    const glm::vec2 arena(540.0f, 1000.0f);
    PointerFrame(arena, true);
    // The input manager is updated by hand after the frame, while that frame's press is still
    // current.
    InputMgr::Instance().Update();
    PointerFrame(arena, false);
    EXPECT_TRUE(journal.lines.empty()) << "not frozen";

    // The cast below is used without a null check, so the switch has to have succeeded.
    ASSERT_TRUE(hero.Fsm()->SwitchState(PlayerStateType::FreezeState));
    auto* freeze = dynamic_cast<PlayerFreezeState*>(hero.Fsm()->CurrentState());
    // Read from the state, so the test depends on what a tap takes off and not on the starting
    // duration.
    const float before = freeze->freezeTime;
    // Two presses within one frame are one tap.
    engine::Input::BeginFrame();
    // Fed to the input directly, since PointerFrame gives a frame one pointer state and this frame
    // needs down, up and down again.
    engine::Input::SetPointer(arena, true);
    engine::Input::SetPointer(arena, false);
    engine::Input::SetPointer(arena, true);
    engine::FrameLoop::RunFrame(engine::Time::kDefaultFixedDeltaTime, 1);
    InputMgr::Instance().Update();
    EXPECT_THAT(journal.lines, ElementsAre("OnClickFreeze"));
    // One tap takes off 250; counting both presses would take off 500.
    EXPECT_FLOAT_EQ(freeze->freezeTime, before - 250.0f);
    // The pointer was left down above, so this frame continues that press.
    PointerFrame(arena, true);
    InputMgr::Instance().Update();
    EXPECT_EQ(journal.lines.size(), 1u) << "a held pointer is no new tap";
}

// Adds a boss with a skill row to the running battle's display. Tests bind the bars with Init,
// then send events by unit id; 77 is the boss and 78 a stranger.
class BossBars : public BattleDisplay {
protected:
    void SetUp() override {
        test::TableFixture tables = test::BoardTables();
        AgentSkill skill;
        skill.Id = 50101;
        skill.ShowSlider = 1;
        // Becomes the maximum of the sleep bar.
        skill.AfterSkillTime = 3000;
        tables.agentSkill.push_back(skill);
        BattleDisplay::SetUp();
        // Loaded after the base SetUp, so the battle starts from its own tables and the bars then
        // find the row added above.
        tables.LoadIntoTableMgr();
        boss = test::BossData(77, {}, 501);
        boss->Hp = 900;
        // A speed of 500 gives a swing of 2000 ms, and the damage point at 0.5 of it sets the
        // skill bar's maximum to 1000.
        boss->AtkSpeed = 500;
        boss->AtkDamageTimePercent = 0.5f;
    }
    BattleUISlider& Bars() { return *Parts().battleUISlider; }
    // The pointer is converted to its const form before boxing, so the box holds that type and not
    // the type of the field.
    void Init() {
        EventMgr::Instance().Dispatch(EEventType::InitUISlider, Boxed(std::shared_ptr<const UnitData>(boss)));
    }
    static void ForUnit(EEventType type, int64_t id, int32_t value = 0) {
        EventMgr::Instance().Dispatch(type, id, value);
    }

    std::shared_ptr<UnitData> boss;
};

TEST_F(BossBars, TheBarsBindToOneSkillBossAndHearOnlyItsEvents) {
    ForUnit(EEventType::ShowUISlider, 77);
    EXPECT_EQ(Bars().Group()->Alpha(), 0.0f) << "not bound yet";
    Init();
    EXPECT_TRUE(Bars().HaveInit());
    EXPECT_EQ(Bars().Health()->maxHealth, 900);
    EXPECT_EQ(Bars().Skill()->maxValue, 1000) << "half of a 2000 ms swing";
    EXPECT_EQ(Bars().Sleep()->maxValue, 3000);

    ForUnit(EEventType::ShowUISlider, 78);
    EXPECT_EQ(Bars().Group()->Alpha(), 0.0f);
    ForUnit(EEventType::ShowUISlider, 77);
    EXPECT_EQ(Bars().Group()->Alpha(), 1.0f);
    ForUnit(EEventType::RefreshHealthSlider, 78, 100);
    // The value is damage, taken from the current health: 900 - 250 = 650. Had the event for 78
    // counted too, 550 would remain.
    ForUnit(EEventType::RefreshHealthSlider, 77, 250);
    EXPECT_EQ(Bars().Health()->health, 650);
    // Unlike the health event, this one carries the new value itself.
    ForUnit(EEventType::RefreshSkillSlider, 77, 900);
    EXPECT_EQ(Bars().Skill()->curValue, 900);
    ForUnit(EEventType::HideUISlider, 77);
    EXPECT_EQ(Bars().Group()->Alpha(), 0.0f);

    // Bound again (a second skill boss): one set of handlers, not two.
    Init();
    // A second handler would subtract each hit twice.
    EXPECT_EQ(EventMgr::Instance().HandlerCount(EEventType::RefreshHealthSlider), 1);
    Raise(EEventType::CloseBattleView);
    EXPECT_FALSE(Bars().HaveInit());
    // Closing unbinds, so later unit events no longer reach the bars until Init runs again.
    EXPECT_EQ(EventMgr::Instance().HandlerCount(EEventType::RefreshHealthSlider), 0);
}

TEST_F(BossBars, WithoutTheBossesSkillRowTheSkillBarIsHiddenAndIgnoresItsEvents) {
    // The added skill row goes with config 501, so this id finds none.
    boss->ConfigId = 502;
    Init();
    EXPECT_FALSE(Bars().Skill()->GetNode().ActiveSelf());
    // The sleep time comes from the skill row, so without one the maximum is 0.
    EXPECT_EQ(Bars().Sleep()->maxValue, 0);
    ForUnit(EEventType::RefreshSkillSlider, 77, 400);
    EXPECT_EQ(Bars().Skill()->curValue, 0);
    EXPECT_EQ(BattleUISlider::SkillReleaseMillis(0.5f, 0), 0) << "no division by a speed of 0";
}

} // namespace
} // namespace bb
