// The unit bars: the health bar's text and approach, damage numbers, the
// attack bar's defence hint, the boss bars, and the bus events that feed the
// battle display's screen bars.
#include "Core/Model/UnitData/UnitData.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/TemplatePool/TemplatePoolMgr.h"
#include "Core/View/Battle/Health/HealthSlider.h"
#include "Core/View/Battle/Slider/AgentSliderView.h"
#include "Core/View/Battle/Slider/AttackSlider.h"
#include "Core/View/Battle/Slider/SleepSlider.h"
#include "Engine/Anim/Animator.h"
#include "Engine/Core/FrameLoop.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Time.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/Slider.h"
#include "Engine/World/WorldLabel.h"
#include "support/BattleUnits.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace bb {
namespace {

// These tests feed the unit bars by hand and check the values, texts, pooled copies and bus events
// that come out. Health and attack bars are taken from TemplatePoolMgr or made by AgentSliderView,
// then given a maximum with Init before any damage or progress reaches them. Eased movement
// depends on the engine's time, so tests that check it run a rendered frame or a fixed step around
// the update. Events are caught by a BusRecorder, which must be listening before the call under
// test. The pools are shared state, so a copy handed back in a test is the one taken next.
class UnitBars : public support::GameTest {
protected:
    engine::Node* Anchor() { return engine::Node::Create("Anchor"); }
    // Takes a copy out of the pool and leaves it in use; a test that wants it back in the pool
    // must return it itself. Gives null both when the pool has no copy to give and when the copy
    // carries no HealthSlider.
    static HealthSlider* TakeHealthBar(const char* key) {
        engine::Node* copy = TemplatePoolMgr::Instance().GetObject(key);
        return copy != nullptr ? copy->GetComponent<HealthSlider>() : nullptr;
    }
    // A pool that does not exist counts as 0 idle copies, so a 0 here does not prove that the
    // template was ever used.
    static std::size_t Idle(const char* key) {
        const TemplatePool* pool = TemplatePoolMgr::Instance().FindPool(key);
        return pool != nullptr ? pool->IdleCount() : 0;
    }
    // The bars are fed from battle ticks, inside fixed steps.
    static void InFixedStep(const std::function<void()>& work) {
        // The whole callback runs between the two calls, so the bar reads fixed-step time for its
        // easing. One call of this helper is one tick.
        engine::Time::BeginFixedStep();
        work();
        engine::Time::EndFixedStep();
    }
};

TEST_F(UnitBars, DamageNumbersShowWholeNumbersWithoutDecimals) {
    // Zero is the odd case: 12 and 100 lose their decimals, while 0 keeps one and reads 0.0.
    const struct {
        float damage;
        const char* text;
    } cases[] = {{12.0f, "12"}, {12.5f, "12.5"}, {0.0f, "0.0"}, {0.5f, "0.5"}, {100.0f, "100"}};
    for (const auto& c : cases) {
        EXPECT_EQ(HealthSlider::DamageText(c.damage), c.text) << c.damage;
    }
}

TEST_F(UnitBars, AHitDropsTheTextAtOnceAndPopsUpItsNumberOverTheBar) {
    HealthSlider* bar = TakeHealthBar("Sliders");
    ASSERT_NE(bar, nullptr);
    bar->Init(100);
    bar->GetNode().SetPosition({1, 2, 3});
    // A negative amount still hurts. Its size, 12.5, is cut to 12 for the health, so 100 - 12
    // leaves 88, while the pop-up keeps the uncut 12.5.
    bar->Damage(-12.5f);
    EXPECT_EQ(bar->health, 88) << "the damage counts as its size, cut to a whole number";
    EXPECT_EQ(bar->healthText()->Text(), "88");
    EXPECT_EQ(bar->healthSlider()->GetNode().GetComponent<engine::Animator>()->CurrentState(), "UIDamageEnemy");
    const TemplatePool* popups = TemplatePoolMgr::Instance().FindPool(HealthSlider::DMGPopUpRes);
    ASSERT_NE(popups, nullptr);
    ASSERT_TRUE(popups->IsOnUse());
    engine::Node* popup = TemplatePoolMgr::Instance().UsingPoolObjParent()->FindChild("DMGPopUp");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Child(0)->GetComponent<engine::WorldLabel>()->Text(), "12.5");
    // The number is scattered sideways around the bar's x of 1 by at most xVariation, and the
    // small extra allows for float rounding. The height is not scattered.
    EXPECT_NEAR(popup->Position().x, 1.0f, bar->xVariation + 1e-4f);
    EXPECT_FLOAT_EQ(popup->Position().y, 2.0f);
    // Thirty frames of 1/30 s make one second, long enough for the pop-up to finish and return to
    // its pool.
    Frames(30);
    EXPECT_EQ(Idle(HealthSlider::DMGPopUpRes), 1u) << "the number gives itself back";
}

TEST_F(UnitBars, TheHealthBarIsHiddenUntilItRunsApproachesItsHealthAndHidesAtDeath) {
    HealthSlider* bar = TakeHealthBar("Sliders");
    ASSERT_NE(bar, nullptr);
    // The hiding checked below holds for bars without alwaysShow, so the test stops here if the
    // template has it set.
    ASSERT_FALSE(bar->alwaysShow);
    engine::Node& barNode = bar->healthSlider()->GetNode();
    bar->Init(50);
    EXPECT_FALSE(barNode.ActiveSelf());
    EXPECT_FLOAT_EQ(bar->healthSlider()->Value(), 50.0f);
    // Health falls to 20 at once, but the slider stays at 50 until UpdateSlider eases it.
    bar->Damage(30);
    // Each rendered frame of 1/30 s moves the bar a fifth of the way.
    Frames(1);
    bar->UpdateSlider();
    EXPECT_TRUE(barNode.ActiveSelf());
    // From 50 towards 20, a fifth of the gap of 30 is 6, which gives 44. The next update takes a
    // fifth of the remaining 24, or 4.8, and gives 39.2.
    EXPECT_NEAR(bar->healthSlider()->Value(), 44.0f, 0.01f);
    bar->UpdateSlider();
    EXPECT_NEAR(bar->healthSlider()->Value(), 39.2f, 0.01f);
    // Health is now 20 - 20 = 0. The next update hides the bar straight away, although the slider
    // was still far above zero.
    bar->Damage(20);
    bar->UpdateSlider();
    EXPECT_FALSE(bar->haveInit) << "a bar whose health is gone dies";
    EXPECT_FALSE(barNode.ActiveSelf());
}

TEST_F(UnitBars, ARecycledBarStartsFullWhateverItsLastMaximum) {
    HealthSlider* bar = TakeHealthBar("Sliders");
    bar->Init(10);
    TemplatePoolMgr::Instance().ReturnObject("Sliders", &bar->GetNode());
    HealthSlider* again = TakeHealthBar("Sliders");
    // The rest of the test means something only if the pool hands out the very copy that carried
    // the maximum of 10.
    ASSERT_EQ(again, bar);
    again->Init(500);
    // Init has to replace the old maximum as well as the value; a value still held under the old
    // limit would read 10.
    EXPECT_FLOAT_EQ(again->healthSlider()->Value(), 500.0f);
}

TEST_F(UnitBars, TheDefenceHintShowsPastEightTenthsOfTheDamagePoint) {
    support::BusRecorder bus;
    bus.Listen({EEventType::ShowDefBtnTips, EEventType::HideDefBtnTips});
    AttackSlider* bar = TemplatePoolMgr::Instance().GetObject("BossAttackSlider")->GetComponent<AttackSlider>();
    // With a maximum of 800 the hint starts above 640, so 640 itself hides it. The damage point
    // 800 is still inside and 900 is past it. A maximum of 0 gives no range at all, so both of its
    // values hide the hint.
    const struct {
        int max;
        int value;
        EEventType hint;
    } cases[] = {{800, 700, EEventType::ShowDefBtnTips}, {800, 640, EEventType::HideDefBtnTips},
                 {800, 800, EEventType::ShowDefBtnTips}, {800, 900, EEventType::HideDefBtnTips},
                 {0, 0, EEventType::HideDefBtnTips},     {0, 5, EEventType::HideDefBtnTips}};
    for (const auto& c : cases) {
        bar->Init(c.max);
        // Cleared after Init, so that the count of one below covers just the change of value.
        bus.Clear();
        bar->ChangeAttackValue(c.value);
        ASSERT_EQ(bus.entries.size(), 1u);
        // 40010 is also the loading view's progress id; the type read back is its first name.
        EXPECT_EQ(static_cast<int>(bus.entries[0].type), static_cast<int>(c.hint)) << c.max << " " << c.value;
    }
}

TEST_F(UnitBars, ProgressBarsMoveAFifthOfTheWayPerTickAndDropWhenANewAttackBegins) {
    AttackSlider* bar = TemplatePoolMgr::Instance().GetObject("BossAttackSlider")->GetComponent<AttackSlider>();
    bar->Init(1000);
    engine::Slider* slider = bar->attackSlider.Get();
    InFixedStep([&] { bar->ChangeAttackValue(500); });
    // From 0 towards 500, a fifth is 100. The second tick adds a fifth of the remaining 400, which
    // gives 180.
    EXPECT_NEAR(slider->Value(), 100.0f, 0.01f);
    InFixedStep([&] { bar->ChangeAttackValue(500); });
    EXPECT_NEAR(slider->Value(), 180.0f, 0.01f);
    // 33 lies below the 180 already shown, so the bar falls to 0 in this tick instead of easing
    // back towards 33.
    InFixedStep([&] { bar->ChangeAttackValue(33); });
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f) << "behind the bar: a new attack began";
}

TEST_F(UnitBars, TheSleepBarShowsOnlyWhileItFills) {
    engine::Node* node = engine::Node::Create("Sleep");
    engine::Node* sliderNode = engine::Node::Create("Bar", node);
    sliderNode->AddComponent<engine::RectTransform>();
    auto& bar = node->AddComponent<SleepSlider>();
    // Both references are set before Init, because Init already hides the bar through the canvas
    // group's alpha.
    bar.sleepSlider = &sliderNode->AddComponent<engine::Slider>();
    bar.sleepCanvasGroup = &node->AddComponent<engine::CanvasGroup>();
    bar.Init(900);
    EXPECT_FLOAT_EQ(bar.sleepCanvasGroup->Alpha(), 0.0f);
    InFixedStep([&] { bar.ChangeSleepValue(300); });
    EXPECT_FLOAT_EQ(bar.sleepCanvasGroup->Alpha(), 1.0f);
    // A value of 0 hides the bar and leaves the slider at exactly 0, with no eased remainder for
    // the next sleep to start from.
    InFixedStep([&] { bar.ChangeSleepValue(0); });
    EXPECT_FLOAT_EQ(bar.sleepCanvasGroup->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(bar.sleepSlider->Value(), 0.0f);
}

TEST_F(UnitBars, ABossGetsAHealthBarAndAHiddenAttackBarUpToItsDamagePoint) {
    auto boss = test::BossData(7, {}, 301);
    boss->AtkSpeed = 1000;
    boss->AtkDamageTimePercent = 0.8f;
    AgentSliderView view;
    engine::Node* health = Anchor();
    engine::Node* attack = Anchor();
    view.InitSlider(health, boss, attack);
    ASSERT_NE(view.healthSlider.Get(), nullptr);
    EXPECT_EQ(view.healthSlider->GetNode().Parent(), health);
    EXPECT_EQ(view.healthSlider->GetNode().Name(), "BossHealthSlider");
    ASSERT_NE(view.attackSlider.Get(), nullptr);
    EXPECT_EQ(view.attackSlider->GetNode().Parent(), attack);
    // One swing lasts 1,000,000 / 1000 = 1000, and its hit comes at 0.8 of that, so the bar ends
    // at 800.
    EXPECT_EQ(view.attackSlider->maxValue, 800);
    EXPECT_FALSE(view.attackSlider->GetNode().ActiveSelf());
    view.ShowAttackSlider();
    EXPECT_TRUE(view.attackSlider->GetNode().ActiveSelf());
}

TEST_F(UnitBars, TheAttackBarsMaximumIsTheSwingUpToItsHit) {
    auto boss = test::BossData(7, {}, 301);
    // The maximum is 1,000,000 / AtkSpeed times the percent, without its fraction: speed 3 gives
    // 333333.3 x 0.5, cut to 166666. Speed 600 gives 1666.67 x 0.6 = 1000; cutting the quotient to
    // 1666 first would end at 999.
    const struct {
        int32_t atkSpeed;
        float percent;
        int max;
    } cases[] = {{1000, 0.8f, 800}, {3, 0.5f, 166666}, {600, 0.6f, 1000}};
    for (const auto& c : cases) {
        boss->AtkSpeed = c.atkSpeed;
        boss->AtkDamageTimePercent = c.percent;
        EXPECT_EQ(AgentSliderView::AttackBarMax(*boss), c.max) << c.atkSpeed;
    }
}

TEST_F(UnitBars, ASkillBossHasItsBarsOnTheDisplayOnly) {
    support::BusRecorder bus;
    bus.Listen({EEventType::InitUISlider, EEventType::RefreshHealthSlider, EEventType::RefreshSkillSlider,
                EEventType::RefreshSleepSlider, EEventType::ShowUISlider, EEventType::HideUISlider});
    auto boss = test::BossData(9, {}, 501);
    std::shared_ptr<const UnitData> sent;
    // The event carries the record boxed as a shared pointer to const, so the handler asks for
    // that same type. It writes through a pointer to reach the test's own variable.
    struct Catch {
        std::shared_ptr<const UnitData>* into;
        void On(CoreEvent& e) { *into = e.object1.As<std::shared_ptr<const UnitData>>(); }
    } grab{&sent};
    EventMgr::Instance().Register<&Catch::On>(EEventType::InitUISlider, &grab);
    AgentSliderView view;
    // Both anchors are given, so the missing bars come from the kind of boss and not from a
    // missing place to hang them.
    view.InitSlider(Anchor(), boss, Anchor());
    EXPECT_EQ(view.healthSlider.Get(), nullptr);
    EXPECT_EQ(view.attackSlider.Get(), nullptr);
    // Shared pointers compare by address, so this proves that the record was passed on and not
    // copied.
    EXPECT_EQ(sent, boss) << "the display gets the unit's own record";

    view.HealthDamage(UnitType::Boss, 25, nullptr);
    view.ChangeSkillValue(300);
    view.ChangeSleepValue(200);
    view.ShowAttackSlider();
    view.ReleaseSlider(UnitType::Boss);
    // Each call raises exactly one event, in the order of the calls; a bar in the world would have
    // no part in it.
    EXPECT_EQ(bus.Types(), (std::vector<EEventType>{EEventType::InitUISlider, EEventType::RefreshHealthSlider,
                                                    EEventType::RefreshSkillSlider, EEventType::RefreshSleepSlider,
                                                    EEventType::ShowUISlider, EEventType::HideUISlider}));
    for (const auto& e : bus.entries) {
        // InitUISlider is left out because it brings the whole record; the later events name the
        // unit by its id, 9.
        if (e.type != EEventType::InitUISlider) {
            EXPECT_EQ(e.long1, 9);
        }
    }
    EXPECT_EQ(bus.Of(EEventType::RefreshHealthSlider)[0].int1, 25);
    // The bus holds the address of a local object, so the handler must be taken off before the
    // test returns.
    EventMgr::Instance().Unregister<&Catch::On>(EEventType::InitUISlider, &grab);
}

TEST_F(UnitBars, AMonsterGetsAHitSparkOnlyWhenItsBarShowsItSurviving) {
    auto monster = test::MonsterData(3, {});
    // With 10 health, a hit of 10 empties the bar and shows no spark, while 9 leaves 1 and does.
    const struct {
        int damage;
        bool spark;
    } cases[] = {{10, false}, {9, true}};
    for (const auto& c : cases) {
        // The bar starts from the record's Hp, so each round sets it again before InitSlider.
        monster->Hp = 10;
        AgentSliderView view;
        view.InitSlider(Anchor(), monster);
        engine::Node* model = Anchor();
        model->SetPosition({4, 0, 6});
        const std::size_t before = Idle("RobinHood_Skill2_Hit");
        const TemplatePool* sparks = TemplatePoolMgr::Instance().FindPool("RobinHood_Skill2_Hit");
        // Read before the hit, so that a spark still running from elsewhere is not taken for this
        // one.
        const bool usedBefore = sparks != nullptr && sparks->IsOnUse();
        view.HealthDamage(UnitType::Enemy, c.damage, model);
        // Looked up again because the pool may not have existed before the hit.
        sparks = TemplatePoolMgr::Instance().FindPool("RobinHood_Skill2_Hit");
        const bool spark = sparks != nullptr && sparks->IsOnUse() && !usedBefore;
        EXPECT_EQ(spark, c.spark) << c.damage << " " << before;
        Frames(30);
    }
}

TEST_F(UnitBars, ReleasingTwiceGivesTheBarBackOnceAndHidesTheScreenBarTwice) {
    support::BusRecorder bus;
    bus.Listen({EEventType::HideUISlider});
    AgentSliderView view;
    view.InitSlider(Anchor(), test::MonsterData(4, {}));
    view.ReleaseSlider(UnitType::Enemy);
    view.ReleaseSlider(UnitType::Enemy);
    // The second release finds no bar to return, so the pool still holds one copy, yet the hide
    // event is raised again.
    EXPECT_EQ(Idle("Sliders"), 1u);
    EXPECT_EQ(bus.Count(EEventType::HideUISlider), 2);
}

} // namespace
} // namespace bb
