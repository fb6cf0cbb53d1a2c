/*
 * Tests how a skill runner takes skills through their cast states, whether by hand, on ticks or
 * from its task queue. The fixture builds one unit, its data and a runner; skills added through it
 * log the states they announce, while the unit logs its hooks and a probe skill counts searches,
 * casts and cancels. A passive cast finishes within one call, whereas an active one stops at a
 * turn or charge state until the test makes the driver's calls in order. Later cases cover
 * registration, a sequence bound to its owner and boss rage.
 */
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/SkillRunner.h"

#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/BossSkillRunner.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/Chargers/CDCharger.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/NoneChargeSkill.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/WrappedSkillBase.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Skills/SkillSequence.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Systems/SkillSystem.h"
#include "Core/Logic/Battle/UnitBase.h"
#include "Core/Logic/Time/LogicTickMgr.h"
#include "Core/Model/UnitData/UnitData.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace bb {
namespace {

// A unit that only records the skill hooks.
class HookUnit : public UnitBase {
public:
    void OnInit() override {}
    void Release() override {}
    void Update() override {}
    void BeAttacked(int32_t, UnitBase*) override {}
    int32_t CalculateDamage() override { return 0; }
    void Damage() override {}
    void Heal(int32_t) override {}
    void OnSetPos() override {}
    void Cast() override { hooks.push_back("Cast"); }
    void ManualCast() override { hooks.push_back("ManualCast"); }
    // A missing skill is logged as "null", so an expected "CastBegin" also proves that the runner
    // passed a skill along.
    void CastBegin(SkillUnit* skillUnit) override { hooks.push_back(skillUnit != nullptr ? "CastBegin" : "null"); }

    std::vector<std::string> hooks;
};

// A skill whose target search and effect the test controls.
class ProbeSkill : public WrappedSkillBase {
public:
    // Writes the target only on success. After a failed search the previous target stays, so the
    // caller has to go by the returned flag.
    bool SearchTarget() override {
        ++searches;
        if (found) {
            target = foundTarget;
            targetPosition = Vector3(1, 2, 3);
        }
        return found;
    }
    void Cancel() override {
        ++cancels;
        WrappedSkillBase::Cancel();
    }
    void SetTarget(std::weak_ptr<UnitBase> unit) { target = std::move(unit); }
    const std::shared_ptr<UnitData>& Attributes() const { return attributes; }
    void SetCharger(std::shared_ptr<Charger<>> c) { charger = std::move(c); }

    bool found = true;
    // Empty by default, which is enough for target type None. A skill that aims at a unit needs a
    // living one here, since an expired target gets the cast cancelled.
    std::weak_ptr<UnitBase> foundTarget;
    int searches = 0;
    int cancels = 0;
    int internalCasts = 0;
    int setups = 0;

protected:
    void InternalCast() override { ++internalCasts; }
    void SetupAttributes(const SkillModel&) override { ++setups; }
};

// The one model the battle builds for its bosses.
std::shared_ptr<SkillModel> DefaultModel() {
    // A new model per call, so a test may change its fields before AddSkill without affecting
    // another skill.
    auto model = std::make_shared<SkillModel>();
    model->Init();
    model->SkillType = SkillType::Passive;
    model->ChargeType = ChargeType::None;
    model->TargetType = TargetType::None;
    model->TurnCast = 0;
    model->ChargeValue = 0;
    return model;
}

std::string Name(SkillState s) {
    switch (s) {
    case SkillState::Normal:
        return "Normal";
    case SkillState::Ready:
        return "Ready";
    case SkillState::Turn:
        return "Turn";
    case SkillState::Charge:
        return "Charge";
    case SkillState::Spell:
        return "Spell";
    case SkillState::Casting:
        return "Casting";
    case SkillState::Backswing:
        return "Backswing";
    case SkillState::Interrupt:
        return "Interrupt";
    case SkillState::Cancel:
        return "Cancel";
    case SkillState::End:
        return "End";
    }
    return "?";
}

class SkillRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogicTickMgr::ResetInstanceForTest();
        LogicTickMgr::Instance().Init();
        unit = std::make_shared<HookUnit>();
        data = std::make_shared<UnitData>();
        data->Hp = 100;
        data->Pos = Vector3(4, 0, 9);
        // The unit, the fixture and the skills share this one object, so changing data->Hp later
        // changes what they see.
        unit->unitData = data;
        runner.Init(nullptr, [this](IWrappedSkill&) { ++executeActions; });
    }
    void TearDown() override { LogicTickMgr::ResetInstanceForTest(); }

    std::shared_ptr<ProbeSkill> AddSkill(std::shared_ptr<SkillModel> model = DefaultModel()) {
        auto skill = WrappedSkillBase::CreateParamSkill<ProbeSkill>(unit, std::move(model));
        runner.RegisterSkill(skill);
        Listen(*skill);
        return skill;
    }
    // Logs a state by name and, when the skill is actually in another state, adds that one after a
    // slash: an End announced after the return to Normal becomes End/Normal. Normal has no
    // listener here, so a return to it shows in that suffix or through GetSkillState.
    void Listen(IWrappedSkill& skill) {
        for (SkillState s :
             {SkillState::Ready, SkillState::Turn, SkillState::Charge, SkillState::Spell, SkillState::Casting,
              SkillState::Backswing, SkillState::End, SkillState::Cancel, SkillState::Interrupt}) {
            skill.AddListener(s, [this, s](IWrappedSkill& from) {
                announced.push_back(Name(s) +
                                    (Name(from.GetSkillState()) == Name(s) ? "" : "/" + Name(from.GetSkillState())));
            });
        }
    }

    std::shared_ptr<HookUnit> unit;
    std::shared_ptr<UnitData> data;
    SkillRunner runner;
    int executeActions = 0;
    std::vector<std::string> announced;
};

using Strings = std::vector<std::string>;

TEST_F(SkillRunnerTest, APassiveCastRunsThroughEveryStateInOneCall) {
    auto skill = AddSkill();
    EXPECT_EQ(skill->Attributes(), data);
    EXPECT_EQ(skill->setups, 1);
    EXPECT_TRUE(skill->GetSkillSettings().canForceCast);
    EXPECT_EQ(skill->GetSkillSettings().targetType, TargetType::None);
    EXPECT_EQ(skill->GetCharger()->ChargeType(), ChargeType::None);

    runner.ManualCastSkill(runner.GetSkillByIndex(0), false);
    // The End and Cancel states are announced while the skill is back in Normal.
    EXPECT_EQ(announced, (Strings{"Ready", "Spell", "Casting", "Backswing", "End/Normal"}));
    EXPECT_EQ(skill->internalCasts, 1);
    EXPECT_EQ(skill->GetSkillState(), SkillState::Normal);
    EXPECT_EQ(runner.CastSkill(), nullptr);
    EXPECT_FALSE(runner.TaskQueue()->running);
    // A passive cast reports ManualCast alone; Cast and CastBegin show up for active casts that
    // stop in a turn or charge state.
    EXPECT_EQ(unit->hooks, (Strings{"ManualCast"}));
    EXPECT_EQ(executeActions, 1);

    // Normal again at once: the next cast is accepted, although the charger is never ready.
    runner.ManualCastSkill(runner.GetSkillByIndex(0), false);
    EXPECT_EQ(skill->internalCasts, 2);
    EXPECT_FALSE(skill->Ready());
}

TEST_F(SkillRunnerTest, ACastWithoutATargetIsCancelled) {
    // Ready is announced before the search, so it is logged although the cast then fails. The
    // failed search leads to one Cancel and leaves the runner without a current skill.
    auto skill = AddSkill();
    skill->found = false;
    runner.ManualCastSkill(skill, false);
    EXPECT_EQ(announced, (Strings{"Ready", "Cancel/Normal"}));
    EXPECT_EQ(skill->cancels, 1);
    EXPECT_EQ(skill->internalCasts, 0);
    EXPECT_EQ(skill->GetSkillState(), SkillState::Normal);
    EXPECT_EQ(runner.CastSkill(), nullptr);
}

TEST_F(SkillRunnerTest, APointSkillWithoutATargetAimsAtItsOwner) {
    auto model = DefaultModel();
    model->TargetType = TargetType::Point;
    auto skill = AddSkill(model);
    skill->found = false;
    runner.ManualCastSkill(skill, false);
    EXPECT_EQ(skill->internalCasts, 1);
    // The owner stands at (4, 0, 9), while a successful search would have set (1, 2, 3), so this
    // position proves the fallback.
    EXPECT_EQ(skill->GetTargetPosition(), Vector3(4, 0, 9));
}

TEST_F(SkillRunnerTest, AManualCastIsRefusedWhileACastIsUnderWay) {
    auto skill = AddSkill();
    // Sets the state without announcing it: Charge has a listener, yet the log is still empty
    // below.
    skill->ChangeState(SkillState::Charge);
    runner.ManualCastSkill(skill, false);
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(skill->searches, 0);
    runner.ManualCastSkill(nullptr, false); // nothing to cast: nothing happens
}

TEST_F(SkillRunnerTest, CastBlocksAllowAnAutomaticCastOnlyWhenMerelyMutedAndForcible) {
    struct Case {
        bool hasBlocks;
        SkillCastBlocks blocks;
        bool canForceCast;
        bool allowed;
    };
    // Without a block function a runner behaves like one that reports None. canForceCast excuses
    // BeMuted on its own, but not BeMuted combined with InAttacking, and not NotBattling.
    const Case cases[] = {
        {false, SkillCastBlocks::None, false, true},
        {true, SkillCastBlocks::None, false, true},
        {true, SkillCastBlocks::BeMuted, true, true},
        {true, SkillCastBlocks::BeMuted, false, false},
        {true, SkillCastBlocks::BeMuted | SkillCastBlocks::InAttacking, true, false},
        {true, SkillCastBlocks::NotBattling, true, false},
    };
    for (const Case& c : cases) {
        SkillRunner blocked;
        // Naming CastBlocksFunc gives the conditional a common type with nullptr, which a bare
        // lambda lacks. The reference to c stays valid because the runner ends with this
        // iteration.
        blocked.Init(c.hasBlocks ? SkillRunner::CastBlocksFunc([&c] { return c.blocks; }) : nullptr, nullptr);
        ProbeSkill skill;
        skill.GetSkillSettings().canForceCast = c.canForceCast;
        EXPECT_EQ(blocked.CanAutoCast(skill), c.allowed) << ToUnderlying(c.blocks) << " " << c.canForceCast;
    }
}

TEST_F(SkillRunnerTest, AnActiveCastWaitsForItsDriverThroughItsStages) {
    auto model = DefaultModel();
    model->SkillType = SkillType::Active;
    model->ChargeType = ChargeType::CD;
    model->ChargeValue = 1;
    auto skill = AddSkill(model);
    // With TurnCast at 0 the cast goes from Ready to Charge and stops there. It moves on when the
    // driver calls EnterSpell, CastStage, EnterBackswing and OnCastEnd, in that order.
    runner.ManualCastSkill(skill, false);
    EXPECT_EQ(announced, (Strings{"Ready", "Charge"}));
    EXPECT_EQ(unit->hooks, (Strings{"ManualCast", "Cast", "CastBegin"}));
    EXPECT_EQ(runner.CastSkill(), skill.get());
    auto* cd = static_cast<CDCharger*>(skill->GetCharger());
    EXPECT_FLOAT_EQ(cd->charge, 1.0f); // filled by the manual cast

    runner.EnterSpell();
    EXPECT_FLOAT_EQ(cd->charge, 0.0f); // released at the spell
    runner.CastStage(1);               // only stage 0 casts
    EXPECT_EQ(skill->internalCasts, 0);
    runner.CastStage(0);
    runner.EnterBackswing();
    runner.OnCastEnd();
    EXPECT_EQ(announced, (Strings{"Ready", "Charge", "Spell", "Casting", "Backswing", "End/Normal"}));
    EXPECT_EQ(skill->internalCasts, 1);
    EXPECT_EQ(runner.CastSkill(), nullptr);
    runner.EnterSpell(); // no cast under way: nothing
    EXPECT_EQ(announced.size(), 6u);
}

TEST_F(SkillRunnerTest, ATurningCastAndItsCancelAndInterrupt) {
    auto model = DefaultModel();
    model->SkillType = SkillType::Active;
    // A TurnCast of 1 makes the cast stop in Turn, before it reaches Charge, so the unit hears
    // ManualCast and Cast but no CastBegin yet.
    model->TurnCast = 1;
    auto skill = AddSkill(model);
    runner.ManualCastSkill(skill, false);
    EXPECT_EQ(announced, (Strings{"Ready", "Turn"}));
    EXPECT_EQ(unit->hooks, (Strings{"ManualCast", "Cast"}));
    // Set by hand, so that the check below proves CancelCast clears the flag and not that it was
    // never set.
    runner.TaskQueue()->running = true;
    runner.CancelCast();
    EXPECT_EQ(announced.back(), "Cancel/Normal");
    EXPECT_EQ(runner.CastSkill(), nullptr);
    EXPECT_FALSE(runner.TaskQueue()->running);

    runner.ManualCastSkill(skill, false);
    runner.TaskQueue()->running = true;
    runner.Interrupt();
    EXPECT_EQ(announced.back(), "Interrupt/Normal");
    EXPECT_EQ(skill->GetSkillState(), SkillState::Normal);
    EXPECT_FALSE(runner.TaskQueue()->running);
}

TEST_F(SkillRunnerTest, ATargetThatDiesWhileTheCastChargesCancelsIt) {
    auto model = DefaultModel();
    model->SkillType = SkillType::Active;
    model->TargetType = TargetType::Target;
    auto foe = std::make_shared<HookUnit>();
    foe->unitData = std::make_shared<UnitData>();
    foe->unitData->Hp = 10;
    auto skill = AddSkill(model);
    // Held weakly, so foe remains the one owner and the reset below really destroys the unit.
    skill->foundTarget = foe;
    runner.ManualCastSkill(skill, false);
    EXPECT_EQ(skill->GetSkillState(), SkillState::Charge);
    runner.OnUpdate();
    EXPECT_EQ(skill->GetSkillState(), SkillState::Charge);
    foe->unitData->Hp = 0;
    runner.OnUpdate();
    EXPECT_EQ(skill->cancels, 1);
    EXPECT_EQ(announced.back(), "Cancel/Normal");
    foe.reset(); // a target that is gone counts as dead too
    runner.ManualCastSkill(skill, false);
    runner.OnUpdate();
    EXPECT_EQ(skill->cancels, 2);
}

TEST_F(SkillRunnerTest, ACooldownSkillChargesEveryTickAndCastsItselfWhenReady) {
    auto model = DefaultModel();
    model->ChargeType = ChargeType::CD;
    model->ChargeValue = 1;
    auto skill = AddSkill(model);
    int ticks = 0;
    while (skill->internalCasts == 0 && ticks < 100) {
        runner.OnUpdate();
        ++ticks;
    }
    // A tick adds 0.033 to the charge: 30 ticks give 0.990, just short of 1, and the 31st gives
    // 1.023.
    EXPECT_EQ(ticks, 31);
    // The cast takes the charge value off instead of clearing the charge, so 1.023 - 1 leaves
    // 0.023. The next 29 ticks bring that to 0.980 and the 30th to 1.013, which casts again.
    EXPECT_NEAR(static_cast<CDCharger*>(skill->GetCharger())->charge, 0.023f, 1e-5f);
    for (int i = 0; i < 29; ++i) {
        runner.OnUpdate();
    }
    EXPECT_EQ(skill->internalCasts, 1);
    runner.OnUpdate();
    EXPECT_EQ(skill->internalCasts, 2); // the surplus carries over: 30 more ticks, not 31
}

TEST_F(SkillRunnerTest, ASkillThatMayNotForceItsCastWaitsInTheQueue) {
    auto model = DefaultModel();
    bool muted = true;
    SkillRunner queued;
    // muted is captured by reference, so the runner sees its current value and the test can lift
    // the mute midway.
    queued.Init([&] { return muted ? SkillCastBlocks::BeMuted : SkillCastBlocks::None; }, nullptr);
    // late is created and requested before first but registered after it, so the order of the
    // tasks can come neither from creation nor from the requests.
    auto late = WrappedSkillBase::CreateStaticSkill([] { return std::make_shared<ProbeSkill>(); }, unit, model);
    auto first = WrappedSkillBase::CreateStaticSkill([] { return std::make_shared<ProbeSkill>(); }, unit, model);
    ASSERT_NE(first, nullptr);
    // A skill from CreateStaticSkill may not force its cast, unlike one from CreateParamSkill, so
    // a request for it becomes a task in the queue.
    EXPECT_FALSE(first->GetSkillSettings().canForceCast);
    queued.RegisterSkill(first);
    queued.RegisterSkill(late);

    queued.ManualCastSkill(late, false);
    queued.ManualCastSkill(first, false);
    EXPECT_EQ(queued.TaskQueue()->Tasks().size(), 2u);
    EXPECT_EQ(queued.TaskQueue()->Tasks().front().priority, 0); // by position in the runner
    // A blocked task is kept, not dropped: it runs below without a second request once the mute is
    // lifted.
    queued.TaskQueue()->OnUpdate();
    EXPECT_EQ(static_cast<ProbeSkill&>(*first).internalCasts, 0); // muted

    muted = false;
    queued.TaskQueue()->OnUpdate(); // the first skill's cast runs to its end and frees the queue
    EXPECT_EQ(static_cast<ProbeSkill&>(*first).internalCasts, 1);
    queued.TaskQueue()->OnUpdate();
    EXPECT_EQ(static_cast<ProbeSkill&>(*late).internalCasts, 1);
    EXPECT_TRUE(queued.TaskQueue()->Tasks().empty());

    // A forced request is let through although the unit is blocked.
    muted = true;
    queued.ManualCastSkill(first, true);
    queued.TaskQueue()->OnUpdate();
    EXPECT_EQ(static_cast<ProbeSkill&>(*first).internalCasts, 2);

    // A factory that returns nothing and one that returns a plain SkillUnit both yield null, so
    // callers have to check the result before using it.
    EXPECT_EQ(WrappedSkillBase::CreateStaticSkill([] { return std::shared_ptr<ISkillUnit>(); }, unit, model), nullptr);
    EXPECT_EQ(WrappedSkillBase::CreateStaticSkill([] { return std::make_shared<SkillUnit>(); }, unit, model), nullptr);
}

TEST_F(SkillRunnerTest, ASkillWithoutAChargerCanStillBeCastByHand) {
    auto model = DefaultModel();
    model->ChargeType = ChargeType::Rage; // no configuration makes a rage charger
    auto skill = AddSkill(model);
    EXPECT_EQ(skill->GetCharger(), nullptr);
    // Without a charger the skill is not ready, so OnUpdate and TryCastAttackSkills must pass it
    // over without using the null charger. The one cast counted below is the manual one.
    EXPECT_FALSE(skill->Ready());
    runner.ManualCastSkill(skill, false);
    runner.OnUpdate();
    EXPECT_FALSE(runner.TryCastAttackSkills());
    EXPECT_EQ(skill->internalCasts, 1);
}

TEST_F(SkillRunnerTest, RegistrationAndRelease) {
    auto a = AddSkill();
    auto b = AddSkill();
    auto none = WrappedSkillBase::CreateParamSkill<NoneChargeSkill>(unit, DefaultModel());
    runner.RegisterSkill(none);
    EXPECT_EQ(b->Index(), 1);
    EXPECT_TRUE(a->IsMainSkill());
    runner.UnregisterSkill(a);
    // Lookup goes by current position, while Index keeps the number given at registration: b is
    // now found at 0 but still reports 1. The two must not be used interchangeably.
    EXPECT_EQ(runner.GetSkillByIndex(0), b);
    EXPECT_EQ(b->Index(), 1); // indices are not renumbered
    EXPECT_EQ(runner.GetSkillByIndex(5), nullptr);
    EXPECT_EQ(runner.GetSkillObject<NoneChargeSkill>(), none);
    EXPECT_EQ(runner.GetAllSkillObject<ProbeSkill>().size(), 1u);

    runner.ManualCastSkill(none, false);
    EXPECT_EQ(none->GetSkillState(), SkillState::Normal);

    runner.OnDestroy();
    runner.DisposeSkill();
    EXPECT_TRUE(runner.GetAllSkills().empty());
    EXPECT_EQ(runner.TaskQueue(), nullptr);
}

TEST_F(SkillRunnerTest, ASequenceBoundToItsOwnerEndsWhenTheOwnerDies) {
    auto system = std::make_shared<SkillSystem>();
    system->Setup();
    std::vector<std::string> ran;
    auto seq = SkillSequence::Sequence(unit, system);
    // Ties the sequence to the life of its unit. Once Hp is 0, the next Simulate reports the lost
    // owner instead of running the remaining steps, and OnComplete does not fire.
    seq->BindOwner();
    seq->AppendCallback([&] { ran.push_back("hit"); });
    seq->AppendInterval(0.1f);
    seq->AppendCallback([&] { ran.push_back("late hit"); });
    seq->OnComplete([&] { ran.push_back("done"); });
    seq->OnBindDisconnect([&] { ran.push_back("owner lost"); });
    system->Simulate();
    system->LateSimulate();
    data->Hp = 0;
    system->Simulate();
    system->LateSimulate();
    EXPECT_EQ(ran, (Strings{"hit", "owner lost"}));
    EXPECT_TRUE(system->SkillUnits().empty());
    system->VisualDestroy();
}

TEST(BossSkillRunnerTest, RageStaysWithinZeroAndOneWhenCharged) {
    BossSkillRunner boss;
    boss.Init(nullptr, nullptr);
    std::vector<float> reported;
    boss.SetRageChanged([&](float rage) { reported.push_back(rage); });
    // Charging has an upper limit: 0.7 + 0.7 would be 1.4 and is reported as 1.0. Reducing has no
    // lower limit, so 1.0 - 1.5 is reported as -0.5 and a listener must cope with negative values.
    boss.RageCharge(0.7f);
    boss.RageCharge(0.7f);
    boss.ReduceRage(1.5f);
    EXPECT_EQ(reported, (std::vector<float>{0.7f, 1.0f, -0.5f}));
}

} // namespace
} // namespace bb
