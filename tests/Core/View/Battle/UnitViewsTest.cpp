// The unit views: the battle's events turned into models, animation, effects,
// sound, movement and camera work, over the built bundle's templates and the
// level-1 arena's navigation mesh.
#include "Core/GameFlow/GameFlow/CameraMgr.h"
#include "Core/Logic/Battle/Player/Fsm/PlayerFsm.h"
#include "Core/Logic/Battle/Player/PlayerUnit.h"
#include "Core/Logic/BattleLevelManager.h"
#include "Core/Logic/BattleScene.h"
#include "Core/Logic/Block/SwordGrowthManager.h"
#include "Core/Model/Battle/BehavioralData.h"
#include "Core/Model/ConfigScripts/AgentAttack.h"
#include "Core/Model/Data/UserData.h"
#include "Core/Model/TableMgr/TableMgr.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/TemplatePool/TemplatePoolMgr.h"
#include "Core/View/Audio/AudioMgr.h"
#include "Core/View/Battle/BattleAgentView.h"
#include "Core/View/Battle/BattleAgentViewManager.h"
#include "Core/View/Battle/GameScene.h"
#include "Core/View/Battle/Health/HealthSlider.h"
#include "Core/View/Battle/KillCoin/KillCoin.h"
#include "Core/View/Battle/KillCoin/KillCoinItem.h"
#include "Core/View/Battle/Skill/MeteorViewController.h"
#include "Core/View/Battle/Slider/AttackSlider.h"
#include "Core/View/FireBase/FirebaseManager.h"
#include "Core/View/GameViewMgr.h"
#include "Engine/Anim/Animator.h"
#include "Engine/Anim/ClipPlayer.h"
#include "Engine/Assets/VersionList.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Node.h"
#include "Engine/World/Camera.h"
#include "Engine/World/CameraBrain.h"
#include "Engine/World/CharacterController.h"
#include "Engine/World/LineRenderer.h"
#include "Engine/World/LockHeightExtension.h"
#include "Engine/World/NavAgent.h"
#include "Engine/World/ParticleSystem.h"
#include "Engine/World/TargetGroup.h"
#include "Engine/World/VirtualCamera.h"
#include "Engine/World/WorldSprite.h"
#include "support/BattleUnits.h"
#include "support/GameFixture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace bb {
namespace {

// These tests raise battle events on the shared bus and check what the unit views make of them:
// models, animation states, pooled effects, sounds, movement and camera work. The UnitViews
// fixture starts a battle with an empty scene, and a unit must be announced before events carrying
// its id have any effect. Dispatch is handled at once, so states can be read right after it, while
// movement, fades and particles need frames to pass. EffectPlacement builds on the same fixture
// and plays a table of effects twice each, on a new copy and on a reused one. Pools, cameras and
// counters live in singletons that the tests share with the views.
glm::vec3 V(Vector3 v) {
    return v.ToEngineVector<glm::vec3>();
}

class UnitViews : public support::GameTest {
protected:
    // The base fixture comes first, then the camera work, then the battle whose views use it. The
    // scene is made last and by hand, so it holds no units until a test adds them.
    void SetUp() override {
        GameTest::SetUp();
        CameraMgr::Instance().InitVirtualCamera();
        GameViewMgr::Instance().BeginBattle(1);
        scene = std::make_shared<BattleScene>();
        BattleScene::SetInstance(scene);
        scene->Init();
        // The scene starts without groups for the unit kinds, so an empty one is added for the
        // hero, the enemies and the bosses before any unit goes in.
        scene->allUnits.Add(static_cast<int32_t>(UnitType::Player), BattleScene::UnitGroup());
        scene->allUnits.Add(static_cast<int32_t>(UnitType::Enemy), BattleScene::UnitGroup());
        scene->allUnits.Add(static_cast<int32_t>(UnitType::Boss), BattleScene::UnitGroup());
        BattleLevelManager::SetInstance(std::make_shared<BattleLevelManager>());
        // Starts the record behind BehavioralData, whose attack and block counters the tests read
        // before and after an event.
        FirebaseManager::Instance().InitLevelData();
    }
    // The scene is released while the engine and the managers still stand. The check is needed
    // because TearDown also runs when SetUp stopped before making the scene.
    void TearDown() override {
        if (scene) {
            scene->Release();
        }
        GameTest::TearDown();
    }

    static BattleAgentViewManager& Views() { return *GameViewMgr::Instance().GameScence()->BattleAgentViewManager(); }
    static EventMgr& Bus() { return EventMgr::Instance(); }
    static void Announce(const std::shared_ptr<UnitData>& data) {
        // The pointer is converted before boxing, so the box holds a shared pointer to const and
        // shares the record with the caller instead of copying it.
        Bus().Dispatch(EEventType::AddAgentView, Boxed(std::shared_ptr<const UnitData>(data)));
    }
    // Counts on Dispatch making the view before it returns, because the result of Find is used
    // unchecked. If the id already has a view, the announcement is ignored and the existing view
    // is returned. The reference ends with the unit's RemoveAgentView.
    BattleAgentView& AddMonster(int64_t id, Vector3 pos) {
        Announce(test::MonsterData(id, pos));
        return *Views().Find(id);
    }
    // The config id chooses the boss and with it the abilities a test can use: 301 is a plain
    // boss, 302 is used for the rock, 501 for the hint and 502 for the laser.
    BattleAgentView& AddBoss(int64_t id, Vector3 pos, int32_t configId) {
        Announce(test::BossData(id, pos, configId));
        return *Views().Find(id);
    }
    // The hero as the battle makes it: a unit in the scene, announced to the views.
    BattleAgentView& AddHero(Vector3 pos = {0, 0, 2}) {
        // The scene owns the unit and the test merely borrows it. The id 100 is the one that the
        // hero's events carry in these tests.
        hero = &test::AddHero(*scene, test::HeroData(100, pos));
        return *Views().Find(100);
    }
    static std::size_t Idle(const std::string& key) {
        const TemplatePool* pool = TemplatePoolMgr::Instance().FindPool(key);
        return pool != nullptr ? pool->IdleCount() : 0;
    }
    // Looks at the direct children of the holder for copies in use, so effects hanging under a
    // unit's own anchor are not found. It searches from the last child back and gives the last
    // active copy with that name, or null.
    static engine::Node* InUse(const std::string& key) {
        engine::Node* holder = TemplatePoolMgr::Instance().UsingPoolObjParent();
        for (std::size_t i = holder->ChildCount(); i-- > 0;) {
            if (holder->Child(i)->Name() == key && holder->Child(i)->ActiveSelf()) {
                return holder->Child(i);
            }
        }
        return nullptr;
    }
    // Names the clips that sound right now, in the order of the manager's list. Empty references,
    // stopped sources and sources without a clip are skipped. Tests read the last name as the
    // sound started last.
    static std::vector<std::string> PlayingSounds() {
        std::vector<std::string> names;
        for (const auto& ref : AudioMgr::Instance().MultipleAudios()) {
            if (ref && ref->IsPlaying() && ref->Clip()) {
                names.push_back(ref->Clip()->Name());
            }
        }
        return names;
    }
    static std::string State(BattleAgentView& v) { return v.AgentAnimator()->CurrentState(); }

    std::shared_ptr<BattleScene> scene;
    // Null until AddHero has run.
    PlayerUnit* hero = nullptr;
};

TEST_F(UnitViews, EachUnitKindGetsItsModelFromItsTemplate) {
    BattleAgentView& heroView = AddHero({1, 0, 3});
    BattleAgentView& monster = AddMonster(2, {-1, 0, 10});
    BattleAgentView& boss = AddBoss(3, {4, 0, 20}, 301);

    EXPECT_EQ(heroView.AgentObj()->Name(), "Crusader");
    EXPECT_EQ(heroView.AgentObj()->Parent(), Views().AgentRoot());
    EXPECT_EQ(Views().AgentRoot()->Parent(), Entry());
    EXPECT_EQ(Views().PlayerId(), 100);
    EXPECT_NE(heroView.PlayerController(), nullptr);
    EXPECT_EQ(monster.ResPath(), "BattleUnit_1");
    // Monster models stay under the pool's holder, unlike the hero's, which hangs under the views'
    // own root.
    EXPECT_EQ(monster.AgentObj()->Parent(), TemplatePoolMgr::Instance().UsingPoolObjParent());
    EXPECT_TRUE(monster.Agent()->IsActiveAndEnabled());
    EXPECT_EQ(boss.ResPath(), "BossUnit_301");
    EXPECT_EQ(boss.SliderView().healthSlider->GetNode().Name(), "BossHealthSlider");
    EXPECT_NE(boss.SliderView().attackSlider.Get(), nullptr);
    EXPECT_EQ(boss.AtkTips(), nullptr) << "only skill bosses show the attack hint";
    EXPECT_EQ(monster.SliderView().healthSlider->GetNode().Name(), "Sliders");
    // The small tolerance leaves room for the agent being set onto the navigation mesh.
    EXPECT_NEAR(glm::distance(monster.AgentObj()->Position(), glm::vec3(-1, 0, 10)), 0.0f, 0.1f);

    engine::TargetGroup* group = CameraMgr::Instance().TargetGroup();
    const int member = group->FindMember(heroView.AgentObj());
    // FindMember gives -1 for a node that is not in the group, so this stops the test before the
    // index is used.
    ASSERT_GE(member, 0);
    EXPECT_FLOAT_EQ(group->Members()[member].weight, 2.0f);
    EXPECT_EQ(CameraMgr::Instance().BossVCamera()->Follow(), heroView.AgentObj());
    EXPECT_EQ(CameraMgr::Instance().BossVCamera()->LookAt(), Views().LookAtPoint());

    // Same id, another place: the count stays at 3 and the first view is kept, not replaced.
    Announce(test::MonsterData(2, {9, 0, 9}));
    EXPECT_EQ(Views().ViewCount(), 3u) << "a second announcement of a unit is ignored";
    EXPECT_EQ(Views().Find(2), &monster);
}

TEST_F(UnitViews, MovementEventsSteerTheNavigationAgent) {
    BattleAgentView& monster = AddMonster(2, {0, 0, 10});
    engine::NavAgent* agent = monster.Agent();
    Bus().Dispatch(EEventType::UnitWalk, int64_t{2}, Boxed(Vector3(0, 0, 20)));
    EXPECT_FALSE(agent->IsStopped());
    EXPECT_TRUE(agent->HasPath());
    EXPECT_EQ(State(monster), "Run");
    // Ten frames are a third of a second, enough to have moved more than half a unit from z 10.
    Frames(10);
    EXPECT_GT(monster.AgentObj()->Position().z, 10.5f) << "the agent moves the model";

    Bus().Dispatch(EEventType::UnitStopMove, int64_t{2});
    EXPECT_TRUE(agent->IsStopped());
    Bus().Dispatch(EEventType::UnitUpdateMoveTarget, int64_t{2}, Boxed(Vector3(5, 0, 5)));
    // The new target (5, 0, 5) was refused while stopped, so the old one from the walk order, z
    // 20, still stands.
    EXPECT_NEAR(agent->Destination().z, 20.0f, 0.5f) << "a stopped agent keeps its destination";
    // A new walk order is what lifts the stop; after it, an updated target is taken again.
    Bus().Dispatch(EEventType::UnitWalk, int64_t{2}, Boxed(Vector3(5, 0, 5)));
    EXPECT_FALSE(agent->IsStopped());
    Bus().Dispatch(EEventType::UnitUpdateMoveTarget, int64_t{2}, Boxed(Vector3(6, 0, 8)));
    EXPECT_NEAR(agent->Destination().x, 6.0f, 0.5f);
    EXPECT_NEAR(agent->Destination().z, 8.0f, 0.5f);
}

TEST_F(UnitViews, AnimationEventsPlayTheirStates) {
    BattleAgentView& heroView = AddHero();
    BattleAgentView& monster = AddMonster(2, {0, 0, 10});
    const int attacks = FirebaseManager::Instance().BehavioralData->AtkCount;

    // The attack speed comes in thousandths, so 1500 plays the swing at 1.5. Idle must bring the
    // animator back to 1, or later states would run too fast.
    Bus().Dispatch(EEventType::UnitAttack, int64_t{2}, int32_t{1500}, std::string_view("swing"));
    EXPECT_EQ(State(monster), "Attack");
    EXPECT_FLOAT_EQ(monster.AgentAnimator()->Speed(), 1.5f);
    Bus().Dispatch(EEventType::UnitIdle, int64_t{2});
    EXPECT_EQ(State(monster), "Idle");
    EXPECT_FLOAT_EQ(monster.AgentAnimator()->Speed(), 1.0f);
    Bus().Dispatch(EEventType::PlayMoveAnim, int64_t{2});
    EXPECT_EQ(State(monster), "Run");
    // The angles are in degrees, and a turn of 90 about the vertical axis takes the model's
    // forward from +z to +x.
    Bus().Dispatch(EEventType::UnitRotate, int64_t{2}, Boxed(Vector3(0, 90, 0)));
    EXPECT_NEAR(glm::distance(monster.AgentObj()->Forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-4f);
    EXPECT_EQ(FirebaseManager::Instance().BehavioralData->AtkCount, attacks) << "only the hero's swings count";

    Bus().Dispatch(EEventType::UnitAttack, int64_t{100}, int32_t{1000}, std::string_view("swing"));
    EXPECT_EQ(FirebaseManager::Instance().BehavioralData->AtkCount, attacks + 1);
    // Taken as thousandths like an attack, 250 would slow the stance to 0.25.
    Bus().Dispatch(EEventType::UnitDefence, int64_t{100}, int32_t{250});
    EXPECT_EQ(State(heroView), "Defence");
    EXPECT_FLOAT_EQ(heroView.AgentAnimator()->Speed(), 1.0f) << "the stance always plays at speed 1";
    ASSERT_NE(heroView.DefenceEffect(), nullptr);
    // The shield stands half a unit above the hero's feet.
    EXPECT_NEAR(heroView.DefenceEffect()->Position().y, heroView.AgentObj()->Position().y + 0.5f, 1e-4f);
    Bus().Dispatch(EEventType::ExitDefence, int64_t{100});
    EXPECT_EQ(heroView.DefenceEffect(), nullptr);
    EXPECT_EQ(Idle(BattleAgentView::kShield), 1u);
}

TEST_F(UnitViews, HitsBlocksAndDeathsShowTheirEffectsAndSounds) {
    BattleAgentView& heroView = AddHero();
    BattleAgentView& monster = AddMonster(2, {0, 0, 10});
    support::BusRecorder bus;
    bus.Listen({EEventType::SetBloodyImgAlpha, EEventType::RefreshHealthSlider, EEventType::HideUISlider});

    Bus().Dispatch(EEventType::BeforeAttacked, std::string_view("SFX_Slime_Attack"));
    // An empty name plays nothing, which is why the list below has just two sounds: the attacker's
    // and the hit's own.
    Bus().Dispatch(EEventType::BeforeAttacked, std::string_view(""));
    Bus().Dispatch(EEventType::UnitAttacked, int64_t{100}, int32_t{12});
    EXPECT_EQ(PlayingSounds(), (std::vector<std::string>{"SFX_Slime_Attack", "fireball_explode"}));
    EXPECT_NE(InUse(BattleAgentView::kBlood), nullptr);
    // The hero's bar starts at 100, and a hit of 12 leaves 88.
    EXPECT_EQ(heroView.SliderView().healthSlider->health, 88);
    ASSERT_EQ(bus.Of(EEventType::SetBloodyImgAlpha).size(), 1u);
    EXPECT_FLOAT_EQ(bus.Of(EEventType::SetBloodyImgAlpha)[0].float1, 0.5f);
    EXPECT_EQ(bus.Of(EEventType::RefreshHealthSlider)[0].long1, 100);

    const int blocks = FirebaseManager::Instance().BehavioralData->DefSucCount;
    Bus().Dispatch(EEventType::UnitBlockAttack, int64_t{100}, std::string_view("brawler_attack"));
    EXPECT_NE(InUse(BattleAgentView::kBlockHit), nullptr);
    EXPECT_EQ(FirebaseManager::Instance().BehavioralData->DefSucCount, blocks + 1);
    EXPECT_EQ(PlayingSounds().back(), "brawler_attack");

    // Death and removal are two steps. UnitDie plays the animation, the effect and the sound and
    // gives up the health bar; the view and its model stay until RemoveAgentView.
    Bus().Dispatch(EEventType::UnitDie, int64_t{2});
    EXPECT_EQ(State(monster), "Die");
    engine::Node* death = InUse(BattleAgentView::kDeath);
    ASSERT_NE(death, nullptr);
    EXPECT_FLOAT_EQ(death->LocalScale().x, 0.12f);
    EXPECT_EQ(PlayingSounds().back(), "engulfing_dragon_attack");
    EXPECT_EQ(monster.SliderView().healthSlider.Get(), nullptr);
    Bus().Dispatch(EEventType::RemoveAgentView, int64_t{2});
    EXPECT_EQ(Views().Find(2), nullptr);
    EXPECT_EQ(Idle("BattleUnit_1"), 1u) << "the model goes back in the same dispatch";
    // Two seconds, after which the death effect is back in its pool and free for the boss below.
    Frames(60);
    EXPECT_EQ(Idle(BattleAgentView::kDeath), 1u) << "the death effect ends itself";

    AddBoss(3, {0, 0, 20}, 301);
    Bus().Dispatch(EEventType::UnitDie, int64_t{3});
    // The idle copy last ran at the monster's 0.12, so the scale has to be set on every use for
    // the boss to get its 0.2.
    EXPECT_FLOAT_EQ(InUse(BattleAgentView::kDeath)->LocalScale().x, 0.2f);
}

TEST_F(UnitViews, AttackEffectsRunAtTheUnitsAttackSpeedUnderItsAnchor) {
    BattleAgentView& monster = AddMonster(2, {0, 0, 10});
    // 1000 / 1000: the effect at its template's speed.
    Bus().Dispatch(EEventType::PlayAtkEffect, int64_t{2}, std::string_view("FX_Slime_Hit"));
    engine::Node* effect = monster.AgentObj()->Find("AtkEffect/FX_Slime_Hit");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->LocalPosition(), glm::vec3(0.0f));
    auto* particles = effect->GetComponent<engine::ParticleSystem>();
    EXPECT_FLOAT_EQ(particles->SimulationSpeed(), particles->TemplateSimulationSpeed());

    auto fast = test::MonsterData(4, {0, 0, 12});
    // 2000 / 1000 doubles the effect's speed.
    fast->AtkSpeed = 2000;
    Announce(fast);
    // The speed must be worked out from the template's value each time. Multiplying the copy's
    // current speed would give 2, 4 and 8 times over the three uses.
    for (int use = 0; use < 3; ++use) {
        // A second between uses lets the previous effect go back to its pool, so that the same
        // copy is taken again.
        Frames(30);
        Bus().Dispatch(EEventType::PlayAtkEffect, int64_t{4}, std::string_view("FX_Slime_Hit"));
        particles = Views().Find(4)->AgentObj()->Find("AtkEffect/FX_Slime_Hit")->GetComponent<engine::ParticleSystem>();
        EXPECT_FLOAT_EQ(particles->SimulationSpeed(), 2.0f * particles->TemplateSimulationSpeed())
            << "use " << use << ": a reused copy does not speed up again";
    }
    const std::size_t copies = Idle("FX_Slime_Hit");
    Bus().Dispatch(EEventType::PlayAtkEffect, int64_t{4}, std::string_view(""));
    EXPECT_EQ(Idle("FX_Slime_Hit"), copies) << "no key, no effect";
}

TEST_F(UnitViews, TheSwordSkillsEffectFollowsTheSkillId) {
    BattleAgentView& heroView = AddHero();
    // Skills 1 to 6 have their own rows; 0 and 7 lie outside that range and fall back to the
    // effect of skill 1.
    const struct {
        int32_t skill;
        const char* key;
        float scale;
    } cases[] = {{0, "FanLady_Skill", 5.0f},       {1, "FanLady_Skill", 5.0f},         {2, "ForceMage_Skill", 14.3f},
                 {3, "DemonSkill", 3.0f},          {4, "OrcHunter_HuntingRaid", 3.0f}, {5, "Berserker_Skill", 12.0f},
                 {6, "Beowulf_ActiveSkill", 1.0f}, {7, "FanLady_Skill", 5.0f}};
    for (const auto& c : cases) {
        // The event carries just the unit's id. The skill is read from this shared manager, so it
        // has to be set before the dispatch.
        SwordGrowthManager::Instance().curSkillId = c.skill;
        Bus().Dispatch(EEventType::PlayerSkillAttackEffect, int64_t{100});
        engine::Node* effect = nullptr;
        // The effect hangs under the hero's model and not under the pool's holder, so InUse would
        // miss it. Inactive nodes of the same name are passed over.
        heroView.AgentObj()->ForEachInSubtree([&](engine::Node& n) {
            if (n.Name() == c.key && n.ActiveSelf()) {
                effect = &n;
            }
        });
        ASSERT_NE(effect, nullptr) << c.skill;
        EXPECT_FLOAT_EQ(effect->LocalScale().x, c.scale) << c.skill;
        // The emitter may sit below the effect's root, so the children are searched too.
        auto* particles = effect->GetComponentInChildren<engine::ParticleSystem>();
        ASSERT_NE(particles, nullptr) << c.skill;
        EXPECT_FLOAT_EQ(particles->SimulationSpeed(), 0.45f * particles->TemplateSimulationSpeed()) << c.skill;
        // Two seconds clear the effect away. The first two cases share a key, and a copy left from
        // one could be mistaken for the other's.
        Frames(60);
    }
    EXPECT_EQ(BattleAgentView::SkillEffectFor(2).position, glm::vec3(-7.0f, 10.6f, 9.2f));
}

TEST_F(UnitViews, FreezingShowsTheIceAndTapsShakeIt) {
    BattleAgentView& heroView = AddHero();
    Bus().Dispatch(EEventType::UnitFreeze, int64_t{100});
    EXPECT_EQ(State(heroView), "Idle");
    ASSERT_NE(heroView.FrozenEffect(), nullptr);
    EXPECT_EQ(heroView.FrozenEffect()->GetNode().Position(), heroView.AgentObj()->Position());
    Bus().Dispatch(EEventType::OnClickFreeze, int64_t{100});
    // A tap plays a clip on the ice that is already there; it does not bring a second piece.
    EXPECT_TRUE(heroView.FrozenEffect()->IsPlaying("FrozenVibration"));
    Bus().Dispatch(EEventType::UnUnitFreeze, int64_t{100});
    EXPECT_EQ(heroView.FrozenEffect(), nullptr);
    EXPECT_EQ(Idle(BattleAgentView::kFrozen), 1u);
}

TEST_F(UnitViews, AThrownRockFliesToItsTargetAndGoesBack) {
    BattleAgentView& boss = AddBoss(3, {0, 0, 30}, 302);
    const Vector3 target(0, 0, 10);
    Bus().Dispatch(EEventType::ProjectileRock, int64_t{3}, Boxed(target));
    engine::Node* rock = InUse(BattleAgentView::kRock);
    ASSERT_NE(rock, nullptr);
    // The rock is twice the size of its thrower's own model scale, so a larger boss throws a
    // larger rock.
    EXPECT_FLOAT_EQ(rock->LocalScale().x, 2.0f * boss.AgentObj()->LocalScale().x);
    // Measured at the launch, before any frame has moved the rock.
    const float distance = glm::distance(rock->Position(), V(target));
    // 10 units a second: about distance / 10 seconds, 30 frames each.
    const int frames = static_cast<int>(distance / 10.0f * 30.0f);
    // For a distance of 20 the flight takes 2 s, or 60 frames. Stopping 3 frames early leaves
    // about 0.1 s, or one unit, which is inside the 1.5 allowed.
    Frames(frames - 3);
    EXPECT_EQ(Idle(BattleAgentView::kRock), 0u);
    EXPECT_LT(glm::distance(rock->Position(), V(target)), 1.5f);
    // Six more frames reach about three past the expected arrival, which covers the fraction cut
    // from the frame count.
    Frames(6);
    EXPECT_EQ(Idle(BattleAgentView::kRock), 1u);
}

TEST_F(UnitViews, TheLaserRunsFromItsTargetToTheFirePointAndHumsAtEveryStep) {
    BattleAgentView& boss = AddBoss(3, {0, 0, 30}, 502);
    Bus().Dispatch(EEventType::ShootLaser, int64_t{3}, Boxed(Vector3(1, 0, 12)));
    // A second step moves the beam that is already there: its node goes to the new target, and the
    // pool ends with a single copy.
    Bus().Dispatch(EEventType::ShootLaser, int64_t{3}, Boxed(Vector3(2, 0, 14)));
    engine::LineRenderer* beam = boss.LaserBeam();
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->GetNode().Position(), glm::vec3(2, 0, 14));
    engine::Node* fire = boss.AgentObj()->FindChild("FirePoint");
    // The line's points are relative to the beam's node, which stands at the target, so the far
    // end is the fire point minus that position.
    EXPECT_NEAR(glm::distance(beam->GetPosition(1), fire->Position() - glm::vec3(2, 0, 14)), 0.0f, 1e-4f);
    // Each step starts its own sound, and both are still playing.
    EXPECT_EQ(PlayingSounds().size(), 2u);
    Bus().Dispatch(EEventType::StopLaser, int64_t{3});
    EXPECT_EQ(boss.LaserBeam(), nullptr);
    EXPECT_EQ(Idle(BattleAgentView::kLaser), 1u);
}

TEST_F(UnitViews, TheSkillBossesAttackHintShowsOncePerSavedRecord) {
    BattleAgentView& boss = AddBoss(3, {0, 0, 30}, 501);
    ASSERT_NE(boss.AtkTips(), nullptr);
    EXPECT_FALSE(boss.AtkTips()->ActiveSelf());
    Bus().Dispatch(EEventType::PlayAtkTips, int64_t{3});
    EXPECT_TRUE(boss.AtkTips()->ActiveSelf());
    Bus().Dispatch(EEventType::StopAtkTips, int64_t{3});
    EXPECT_FALSE(boss.AtkTips()->ActiveSelf());
    // The second request shows nothing, because the saved configuration already records the hint
    // as seen.
    Bus().Dispatch(EEventType::PlayAtkTips, int64_t{3});
    EXPECT_FALSE(boss.AtkTips()->ActiveSelf());
    EXPECT_TRUE(UserData::Instance->configurationData.showedAttackBossGuide);
}

TEST_F(UnitViews, EventsForUnitsWithoutAViewAreIgnored) {
    Bus().Dispatch(EEventType::UnitAttacked, int64_t{42}, int32_t{5});
    Bus().Dispatch(EEventType::UnitWalk, int64_t{42}, Boxed(Vector3(1, 0, 1)));
    // This event has no id and is meant for the hero, which does not exist here; it must pass
    // without effect like the events for id 42.
    Bus().Dispatch(EEventType::PlayerBeginPursue, Boxed(Vector3(1, 0, 1)));
    Bus().Dispatch(EEventType::PlayerControlMoving, int64_t{0}, 0.5f, 0.5f);
    Bus().Dispatch(EEventType::RemoveAgentView, int64_t{42});
    EXPECT_EQ(Views().ViewCount(), 0u);
}

TEST_F(UnitViews, TheHerosMovementPassesBetweenItsAgentAndItsController) {
    BattleAgentView& heroView = AddHero();
    engine::NavAgent* agent = heroView.Agent();
    engine::CharacterController* controller = heroView.PlayerController();
    // One row raises one event and gives the state expected right after it. The direction is the
    // controller's stored joystick input.
    struct Step {
        std::function<void()> raise;
        bool agentEnabled;
        bool agentStopped;
        bool controllerEnabled;
        glm::vec2 direction;
    };
    // The rows build on each other and must keep their order. While the agent drives the pursuit,
    // the controller is off. Under the joystick the agent is off and stopped. The last row has
    // both switched on, but the agent is stopped and the direction is back to zero, so nothing
    // moves the hero.
    const Step steps[] = {
        {[] { Bus().Dispatch(EEventType::PlayerBeginPursue, Boxed(Vector3(0, 0, 8))); }, true, false, false, {}},
        {[] { Bus().Dispatch(EEventType::PlayerEndPursue); }, false, true, true, {}},
        {[] { Bus().Dispatch(EEventType::PlayerBeginControlMove); }, false, true, true, {}},
        {[] { Bus().Dispatch(EEventType::PlayerControlMoving, int64_t{100}, 0.3f, -1.0f); },
         false,
         true,
         true,
         {0.3f, -1.0f}},
        {[] { Bus().Dispatch(EEventType::PlayerEndControlMove); }, true, true, true, {}},
    };
    int i = 0;
    for (const Step& step : steps) {
        step.raise();
        EXPECT_EQ(agent->Enabled(), step.agentEnabled) << "step " << i;
        EXPECT_EQ(agent->IsStopped(), step.agentStopped) << "step " << i;
        EXPECT_EQ(controller->Enabled(), step.controllerEnabled) << "step " << i;
        EXPECT_EQ(controller->MoveDirection(), step.direction) << "step " << i;
        ++i;
    }
}

TEST_F(UnitViews, TheScenePositionsGoBackIntoTheBattleEveryFrame) {
    BattleAgentView& heroView = AddHero({0, 0, 2});
    Bus().Dispatch(EEventType::PlayerBeginPursue, Boxed(Vector3(0, 0, 12)));
    Frames(30);
    // Saved before the extra frame, because that frame first copies this position into the battle
    // and then moves the model further. The exact comparison below depends on that order.
    const glm::vec3 model = heroView.AgentObj()->Position();
    EXPECT_GT(model.z, 5.0f);
    // Written back in the next frame's update, before that frame's movement.
    Frames(1);
    EXPECT_EQ(V(hero->unitData->Pos), model);
}

TEST_F(UnitViews, AHitOnTheHeroFlashesTheScreenRedAndFades) {
    AddHero();
    support::BusRecorder bus;
    bus.Listen({EEventType::SetBloodyImgAlpha});
    Bus().Dispatch(EEventType::UnitAttacked, int64_t{100}, int32_t{1});
    // The overlay's counter starts at 5 and is sent as a tenth of itself, so the first alpha is
    // 0.5.
    EXPECT_FLOAT_EQ(bus.entries.back().float1, 0.5f);
    Frames(50); // 1.67 s: 5 - 3 x 1.67 = 0
    // The counter loses 3 a second, so one frame is worth 0.01 of alpha; the tolerance allows for
    // one frame.
    EXPECT_NEAR(bus.entries.back().float1, 0.0f, 0.011f);
    // That makes 65 frames, or 2.17 s. The counter passes -1 after 2 s, so no more events are
    // raised and the last alpha stays near -0.1.
    Frames(15);
    const std::size_t raised = bus.entries.size();
    Frames(10);
    EXPECT_EQ(bus.entries.size(), raised) << "once past -1 it stops";
    EXPECT_NEAR(bus.entries.back().float1, -0.1f, 0.011f);

    Bus().Dispatch(EEventType::UnitAttacked, int64_t{100}, int32_t{1});
    AddMonster(2, {0, 0, 10});
    // It is the monster that goes, but its release also sends an alpha of 0 while the hero's flash
    // is still running.
    Bus().Dispatch(EEventType::RemoveAgentView, int64_t{2});
    EXPECT_FLOAT_EQ(bus.entries.back().float1, 0.0f) << "any view's release clears the overlay";
    Frames(1);
    // The hero's own counter was not touched: 5 - 0.1 = 4.9 gives 0.49 in the next frame.
    EXPECT_GT(bus.entries.back().float1, 0.4f) << "and the hero's next frame resumes the fade";
}

TEST_F(UnitViews, TheCameraLooksAtTheEnemiesOrAtTheExit) {
    AddHero();
    Frames(1);
    const glm::vec3 exit = V(BattleLevelManager::Instance()->endPos);
    // With no enemy to look at, the point is set exactly on the exit, so no tolerance is needed.
    EXPECT_EQ(Views().LookAtPoint()->Position(), exit) << "only the hero: the exit";
    BattleAgentView& a = AddMonster(2, {0, 0, 10});
    BattleAgentView& b = AddMonster(3, {2, 0, 10});
    Frames(1);
    // With the monsters at x 0 and x 2, the point between them lies at x 1.
    const glm::vec3 mean = (a.AgentObj()->Position() + b.AgentObj()->Position()) / 2.0f;
    EXPECT_NEAR(glm::distance(Views().LookAtPoint()->Position(), mean), 0.0f, 0.1f);
    EXPECT_NEAR(mean.x, 1.0f, 0.1f);
}

TEST_F(UnitViews, TheBossCamerasHeightSinksWhileTheHeroRunsAndRisesOtherwise) {
    AddHero();
    engine::LockHeightExtension* lock = CameraMgr::Instance().LockCameraY();
    ASSERT_NE(lock, nullptr);
    // Set by hand, so the climb starts from a known height below its upper limit.
    lock->SetHeight(4.0f);
    Frames(15);
    EXPECT_NEAR(lock->Height(), 4.5f, 0.01f) << "idle: up by the frame time";
    Frames(60);
    // Two more seconds would carry 4.5 up to 6.5, but the rise ends at 5.5. The tolerance is one
    // frame's step of 1/30.
    EXPECT_NEAR(lock->Height(), 5.5f, 0.034f) << "to 5.5";
    // The order goes to the battle's unit and not to the view, because the height follows whether
    // that unit is running.
    hero->MoveTo(Vector3(0, 0, 50), nullptr);
    Frames(30);
    // One second of running takes 5.5 down to 4.5; two more would reach 2.5, but the height stops
    // at 3.5.
    EXPECT_NEAR(lock->Height(), 4.5f, 0.04f);
    Frames(60);
    EXPECT_NEAR(lock->Height(), 3.5f, 0.034f) << "to 3.5";
}

TEST_F(UnitViews, ReleasingAViewGivesBackEverythingItHeld) {
    BattleAgentView& heroView = AddHero();
    // Kept because the view is gone after the removal, while its model lives on in the pool and is
    // checked below.
    engine::Node* model = heroView.AgentObj();
    // The next events make the view hold a joystick direction, a shield and the ice at the same
    // time, so a single removal has to give up all three.
    Bus().Dispatch(EEventType::PlayerBeginControlMove);
    Bus().Dispatch(EEventType::PlayerControlMoving, int64_t{100}, 0.0f, 1.0f);
    Bus().Dispatch(EEventType::UnitDefence, int64_t{100}, int32_t{100});
    Bus().Dispatch(EEventType::UnitFreeze, int64_t{100});
    // The recorder starts after the setup, so each count of one belongs to the removal alone.
    support::BusRecorder bus;
    bus.Listen({EEventType::SetBloodyImgAlpha, EEventType::HideUISlider});
    Bus().Dispatch(EEventType::RemoveAgentView, int64_t{100});

    EXPECT_EQ(Idle("Crusader"), 1u);
    EXPECT_EQ(Idle(BattleAgentView::kShield), 1u);
    EXPECT_EQ(Idle(BattleAgentView::kFrozen), 1u);
    EXPECT_EQ(Idle("Sliders"), 1u);
    EXPECT_EQ(bus.Count(EEventType::SetBloodyImgAlpha), 1);
    EXPECT_EQ(bus.Count(EEventType::HideUISlider), 1);
    EXPECT_EQ(CameraMgr::Instance().TargetGroup()->FindMember(model), -1);
    EXPECT_EQ(model->GetComponent<engine::CharacterController>()->MoveDirection(), glm::vec2(0.0f))
        << "the model does not walk on with the last battle's joystick";

    BattleAgentView& laserBoss = AddBoss(3, {0, 0, 30}, 502);
    Bus().Dispatch(EEventType::ShootLaser, int64_t{3}, Boxed(Vector3(0, 0, 12)));
    Bus().Dispatch(EEventType::PlayAtkTips, int64_t{3});
    // Taken before the removal, after which the boss's view can no longer be asked for it.
    engine::Node* tips = laserBoss.AtkTips();
    Bus().Dispatch(EEventType::RemoveAgentView, int64_t{3});
    EXPECT_EQ(Idle(BattleAgentView::kLaser), 1u);
    EXPECT_FALSE(tips->ActiveSelf()) << "the hint does not stay up on the pooled model";
}

// Swing and sword-skill effects hang under the unit's effect anchor; when
// the unit's model goes back to its pool, mid-swing, they go back to their
// own pools instead of waiting inside the model to replay in the next unit.
TEST_F(UnitViews, EffectsOnAUnitGoBackWithItsModelAndWhenTheBattleIsLeft) {
    // Sets the skill for this test and puts 0 back in its destructor, so the shared manager is
    // restored even when the test returns early.
    struct SwordSkill {
        SwordSkill() { SwordGrowthManager::Instance().curSkillId = 3; }
        ~SwordSkill() { SwordGrowthManager::Instance().curSkillId = 0; }
    } skill;
    // The pool is used unchecked, so this may be asked only for keys that have already been
    // played.
    auto inUse = [](const std::string& key) { return TemplatePoolMgr::Instance().FindPool(key)->IsOnUse(); };
    BattleAgentView& heroView = AddHero();
    engine::Node* heroModel = heroView.AgentObj();
    BattleAgentView& falling = AddMonster(2, {0, 0, 10});
    engine::Node* fallenModel = falling.AgentObj();
    AddMonster(3, {2, 0, 12});
    Bus().Dispatch(EEventType::PlayAtkEffect, int64_t{100}, std::string_view("FX_Hero_Slash"));
    Bus().Dispatch(EEventType::PlayerSkillAttackEffect, int64_t{100});
    Bus().Dispatch(EEventType::PlayAtkEffect, int64_t{2}, std::string_view("FX_Slime_Hit"));
    Bus().Dispatch(EEventType::PlayAtkEffect, int64_t{3}, std::string_view("FX_Goblin_Hit"));
    // A tenth of a second: the effects are still running, which is the case under test.
    Frames(3);

    Bus().Dispatch(EEventType::UnitDie, int64_t{2});
    Bus().Dispatch(EEventType::RemoveAgentView, int64_t{2});
    EXPECT_FALSE(inUse("FX_Slime_Hit")) << "the fallen unit's swing goes back at once";
    // A copy left under the anchor would come back with the model and play again in the next unit.
    EXPECT_EQ(fallenModel->FindChild("AtkEffect")->ChildCount(), 0u);

    // The hero and the second monster are still in the battle with running effects, so leaving it
    // has to return theirs as well.
    GameViewMgr::Instance().EndBattle();
    for (const char* key : {"FX_Hero_Slash", "DemonSkill", "FX_Slime_Hit", "FX_Goblin_Hit"}) {
        EXPECT_FALSE(inUse(key)) << key;
        EXPECT_EQ(Idle(key), 1u) << key;
    }
    EXPECT_EQ(heroModel->FindChild("AtkEffect")->ChildCount(), 0u) << "nothing left in the pooled hero";
}

// The hero's fall gives its model back to the pool; the boss camera, which
// followed it, holds still over the defeat instead of swinging after it.
TEST_F(UnitViews, WhenTheHeroFallsTheCameraHoldsItsPose) {
    AddHero({0, 0, 2});
    AddMonster(2, {0, 0, 10});
    AddMonster(3, {3, 0, 12});
    // A few frames let the camera take up its pose before it is saved.
    Frames(5);
    const engine::Node& camera = CameraMgr::Instance().MainCamera()->GetNode();
    const glm::vec3 position = camera.Position();
    const glm::vec3 forward = camera.Forward();
    Bus().Dispatch(EEventType::UnitDie, int64_t{100});
    Bus().Dispatch(EEventType::RemoveAgentView, int64_t{100});
    // A living monster walks away, which shifts the point the camera looks at. A camera that still
    // followed it would turn during the next second.
    Bus().Dispatch(EEventType::UnitWalk, int64_t{3}, Boxed(Vector3(6, 0, 20)));
    Frames(30);
    EXPECT_LT(glm::distance(camera.Position(), position), 1e-3f);
    EXPECT_LT(glm::distance(camera.Forward(), forward), 1e-3f);
}

// In the skill-boss phase the hero may walk past the boss: the camera keeps
// the hero in the picture and never looks straight down.
TEST_F(UnitViews, TheCameraKeepsTheHeroInThePictureWhenItWalksPastTheBoss) {
    AddHero({2, 0, 12});
    AddBoss(3, {2, 0, 20}, 501);
    Bus().Dispatch(EEventType::PlayerBeginPursue, Boxed(Vector3(2, 0, 36)));
    const engine::Camera& camera = *CameraMgr::Instance().MainCamera();
    // A portrait screen; its narrow width is what makes it easy to lose the hero at the side.
    const glm::vec2 screen(540, 960);
    float steepest = 0.0f;
    int frames = 0;
    // The loop ends when the hero is well past the boss at z 20. The limit of 600 frames, or 20 s,
    // stops it if the hero gets stuck.
    for (; frames < 600 && hero->unitData->Pos.z < 34.0f; ++frames) {
        Frames(1);
        // The battle's position is at the feet, so 0.8 is added to follow the body.
        const glm::vec3 chest = V(hero->unitData->Pos) + glm::vec3(0, 0.8f, 0);
        const glm::vec3 seen = camera.WorldToScreenPoint(chest, screen);
        // A z above 0 means that the point lies in front of the camera; without it, a point behind
        // could still give coordinates inside the screen.
        ASSERT_TRUE(seen.z > 0 && seen.x > 0 && seen.x < screen.x && seen.y > 0 && seen.y < screen.y)
            << "the hero is out of the picture at z " << hero->unitData->Pos.z;
        // The camera's pitch in degrees: a level view gives 0 and a view straight down gives 90.
        // The largest value of the walk is kept.
        steepest = std::max(steepest, glm::degrees(std::asin(-camera.GetNode().Forward().y)));
    }
    // Tells a finished walk from one that ran into the frame limit, where the checks above would
    // have covered just part of the way.
    EXPECT_GE(hero->unitData->Pos.z, 34.0f) << "the hero walked past the boss";
    EXPECT_LT(steepest, 60.0f);
}

TEST_F(UnitViews, ARecycledModelComesBackInItsDefaultPoseAndWalksOnItsFirstOrder) {
    BattleAgentView& first = AddMonster(2, {0, 0, 10});
    // Leaves the model with a stopped agent and in its death animation, the two things that its
    // next use must not inherit.
    Bus().Dispatch(EEventType::UnitStopMove, int64_t{2});
    Bus().Dispatch(EEventType::UnitDie, int64_t{2});
    engine::Node* model = first.AgentObj();
    Bus().Dispatch(EEventType::RemoveAgentView, int64_t{2});

    BattleAgentView& second = AddMonster(3, {2, 0, 12});
    ASSERT_EQ(second.AgentObj(), model);
    EXPECT_EQ(State(second), "Idle");
    EXPECT_FALSE(second.Agent()->IsStopped());
    // An updated target is refused by a stopped agent, so getting a path here shows that the stop
    // did not survive the pool.
    Bus().Dispatch(EEventType::UnitUpdateMoveTarget, int64_t{3}, Boxed(Vector3(2, 0, 20)));
    EXPECT_TRUE(second.Agent()->HasPath());
}

TEST_F(UnitViews, TheExitMarkerStandsJustAboveTheExit) {
    Bus().Dispatch(EEventType::SetTransport);
    // Asking again must do no harm: the marker is still there, and in its place.
    Bus().Dispatch(EEventType::SetTransport);
    engine::Node* marker = Views().Transport();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->Position(), V(BattleLevelManager::Instance()->endPos) + glm::vec3(0, 0.2f, 0));
    EXPECT_EQ(TemplatePoolMgr::Instance().FindPool(BattleAgentViewManager::kTransportRes)->IsOnUse(), true);
}

TEST_F(UnitViews, LeavingTheBattleReleasesTheViewsAndTheCameraWork) {
    AddHero();
    AddMonster(2, {0, 0, 10});
    Bus().Dispatch(EEventType::SetTransport);
    // Kept before the battle ends; afterwards it serves just to search the camera's group.
    engine::Node* lookAt = Views().LookAtPoint();
    ASSERT_TRUE(CameraMgr::Instance().CameraBrain()->Enabled());
    GameViewMgr::Instance().EndBattle();

    for (EEventType type : {EEventType::AddAgentView, EEventType::UnitWalk, EEventType::SetTransport,
                            EEventType::StopAtkTips, EEventType::BeforeAttacked}) {
        // A handler left on the bus would still be called after its views were released.
        EXPECT_EQ(Bus().HandlerCount(type), 0) << EEventTypeName(type);
    }
    EXPECT_EQ(Entry()->FindChild("agentRoot"), nullptr);
    EXPECT_EQ(CameraMgr::Instance().TargetGroup()->FindMember(lookAt), -1);
    EXPECT_FALSE(CameraMgr::Instance().CameraBrain()->Enabled());
    EXPECT_EQ(CameraMgr::Instance().BossVCamera(), nullptr);
    // The boss camera is a pooled copy too, so it is returned together with the marker and the
    // models.
    EXPECT_EQ(Idle(CameraMgr::kBossVCamRes), 1u);
    EXPECT_EQ(Idle(BattleAgentViewManager::kTransportRes), 1u);
    EXPECT_EQ(Idle("Crusader"), 1u);
    EXPECT_EQ(Idle("BattleUnit_1"), 1u);
}

// Where the player sees an effect: its particles, each copy of it switched on
// by its pool before the view put it in place. Every effect template of the
// bundle is played through the views' own paths, on a fresh copy and then on
// one the pool hands out again, and its particles must be centred on the unit
// (or the point) it belongs to.
class EffectPlacement : public UnitViews {
protected:
    // One effect and how to play it. The use is 0 for the new copy and 1 for the reused one, and
    // it is added to unit ids to keep them apart. The result is a function because a moving effect
    // has to be asked for its place when its particles show. An effect without giveBack must end
    // on its own.
    struct Case {
        std::string key;
        // Plays the effect; gives where its particles belong once they show.
        std::function<std::function<glm::vec3()>(int64_t use)> play;
        float tolerance = 0.3f;
        // For the effects the code keeps: gives the copy of that use back.
        std::function<void(int64_t use)> giveBack;
    };

    // Pooled copies carry their template's name, so walking up the parents finds the copy that an
    // emitter belongs to, however deep it sits. The node itself counts as well.
    static bool InCopyOf(const engine::Node& node, const std::string& key) {
        for (const engine::Node* n = &node; n != nullptr; n = n->Parent()) {
            if (n->Name() == key) {
                return true;
            }
        }
        return false;
    }
    // The centre of the particles of every running emitter in a copy of `key`.
    static std::optional<glm::vec3> ParticleCentre(const std::string& key) {
        glm::vec3 sum(0.0f);
        std::size_t count = 0;
        for (engine::ParticleSystem* system : engine::ParticleSystem::Active()) {
            if (!system->IsActiveAndEnabled() || !InCopyOf(system->GetNode(), key)) {
                continue;
            }
            // Particles simulated in world space already have world positions; the others are
            // relative to their emitter and need its matrix.
            const glm::mat4 world = system->WorldSpace() ? glm::mat4(1.0f) : system->GetNode().WorldMatrix();
            for (const engine::ParticleSystem::Particle& p : system->Particles()) {
                sum += glm::vec3(world * glm::vec4(p.position, 1.0f));
                ++count;
            }
        }
        if (count == 0) {
            return std::nullopt;
        }
        return sum / static_cast<float>(count);
    }
    static glm::vec3 At(const engine::Node* node) { return node->Position(); }
    // Keeps the point as it was when the effect was played, so the unit may move or be removed
    // before the particles are measured.
    static std::function<glm::vec3()> Fixed(glm::vec3 point) {
        return [point] { return point; };
    }
    // Every template of the bundle with a particle emitter anywhere in it.
    static std::set<std::string> EffectTemplates() {
        auto read = [](const std::filesystem::path& file) {
            std::ifstream in(file, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        };
        std::set<std::string> keys;
        const std::filesystem::path bundle = support::BundleDir();
        for (const auto& entry : engine::VersionList::Parse(read(bundle / engine::VersionList::kFileName)).entries) {
            if (entry.type == "template" && read(bundle / entry.file).find("\"ParticleSystem\"") != std::string::npos) {
                keys.insert(entry.name);
            }
        }
        return keys;
    }

    using Play = std::function<std::function<glm::vec3()>(int64_t use)>;
    // For effects that end themselves: the default tolerance and nothing to give back.
    static Case Burst(std::string key, Play play) {
        Case c;
        c.key = std::move(key);
        c.play = std::move(play);
        return c;
    }
    // For effects that stay or travel, which need a wider tolerance. Without a giveBack the effect
    // must come to its own end, as the rock does at its target.
    static Case Kept(std::string key, Play play, float tolerance, std::function<void(int64_t)> giveBack = {}) {
        Case c = Burst(std::move(key), std::move(play));
        c.tolerance = tolerance;
        c.giveBack = std::move(giveBack);
        return c;
    }

    // Builds the table without playing anything. The lambdas copy what they need, because they run
    // after this method has returned. The exit marker must stay last: giving it back ends the
    // battle, and the hero that other cases use goes with it.
    std::vector<Case> Cases() {
        std::vector<Case> cases;
        auto monster = [this](int64_t id) -> BattleAgentView& { return AddMonster(id, {1, 0, 8}); };
        auto anchor = [](BattleAgentView& v) { return v.AgentObj()->Find("AtkEffect"); };
        // Looks the hero up at each use, when the case is played, and not when the table is built.
        auto hero = [] { return Views().Find(100); };
        cases.push_back(Burst("RobinHood_Skill2_Hit", [=](int64_t use) {
            // A second announcement of an id is ignored and these monsters stay in the battle, so
            // each case has its own range of ids and the use picks one within it.
            BattleAgentView& m = monster(210 + use);
            // One point of damage leaves the monster alive, which the hit spark needs.
            Bus().Dispatch(EEventType::UnitAttacked, m.Id(), int32_t{1});
            return Fixed(At(m.AgentObj()) + glm::vec3(0, 0.5f, 0));
        }));
        cases.push_back(Burst(BattleAgentView::kBlood, [=](int64_t use) {
            BattleAgentView& m = monster(200 + use);
            Bus().Dispatch(EEventType::UnitAttacked, m.Id(), int32_t{1});
            return Fixed(At(m.AgentObj()));
        }));
        cases.push_back(Burst(BattleAgentView::kBlockHit, [=](int64_t) {
            Bus().Dispatch(EEventType::UnitBlockAttack, int64_t{100}, std::string_view(""));
            return Fixed(At(hero()->AgentObj()));
        }));
        cases.push_back(Burst(BattleAgentView::kDeath, [=](int64_t use) {
            BattleAgentView& m = monster(220 + use);
            // Read before the death, because the removal sends the model back to its pool.
            const glm::vec3 at = At(m.AgentObj());
            Bus().Dispatch(EEventType::UnitDie, m.Id());
            Bus().Dispatch(EEventType::RemoveAgentView, m.Id());
            return Fixed(at);
        }));
        cases.push_back(Burst(BattleAgentView::kBehead, [](int64_t) {
            Bus().Dispatch(EEventType::UnitBehead, int64_t{100}, Boxed(Vector3(2, 0, 6)));
            return Fixed({2, 0, 6});
        }));
        // A set, so an effect named by several attacks is played as one case. Attacks without an
        // effect are left out.
        std::set<std::string> attackEffects;
        for (const auto& row : TableMgr::Instance().TbAgentAttack()->DataList()) {
            if (!row->AtkEffectRes.empty()) {
                attackEffects.insert(row->AtkEffectRes);
            }
        }
        int64_t next = 300;
        for (const std::string& key : attackEffects) {
            const int64_t id = next;
            // Steps of ten leave room for the use that is added to the id.
            next += 10;
            // The capture copies the string itself, so the case stays valid when the set is gone.
            cases.push_back(Burst(key, [=](int64_t use) {
                BattleAgentView& m = monster(id + use);
                Bus().Dispatch(EEventType::PlayAtkEffect, m.Id(), std::string_view(key));
                return Fixed(At(anchor(m)));
            }));
        }
        for (int32_t skill = 1; skill <= 6; ++skill) {
            cases.push_back(Burst(BattleAgentView::SkillEffectFor(skill).key, [=](int64_t) {
                // Set while playing and not while building; otherwise the whole table would run
                // with the last skill.
                SwordGrowthManager::Instance().curSkillId = skill;
                Bus().Dispatch(EEventType::PlayerSkillAttackEffect, int64_t{100});
                return Fixed(At(anchor(*hero())));
            }));
        }
        cases.push_back(Burst(MeteorViewController::MeteorBoomResPath, [](int64_t use) {
            const auto id = static_cast<int32_t>(use);
            Bus().Dispatch(EEventType::CreateMeteor, id, Boxed(Vector3(3, 0, 7)));
            // Removing the meteor is what sets off the explosion, at the place where the meteor
            // was created.
            Bus().Dispatch(EEventType::RemoveMeteor, id);
            return Fixed({3, 0, 7});
        }));
        // The ones that keep emitting, until the code gives them back.
        cases.push_back(Kept(
            MeteorViewController::MeteorResPath,
            [](int64_t) {
                Bus().Dispatch(EEventType::CreateMeteor, int32_t{9}, Boxed(Vector3(-2, 4, 9)));
                return Fixed({-2, 4, 9});
            },
            0.6f, [](int64_t) { Bus().Dispatch(EEventType::RemoveMeteor, int32_t{9}); }));
        cases.push_back(Kept(
            BattleAgentView::kShield,
            [=](int64_t) {
                Bus().Dispatch(EEventType::UnitDefence, int64_t{100}, int32_t{100});
                return Fixed(At(hero()->AgentObj()) + glm::vec3(0, 0.5f, 0));
            },
            0.6f, [](int64_t) { Bus().Dispatch(EEventType::ExitDefence, int64_t{100}); }));
        cases.push_back(Kept(
            BattleAgentView::kLaser,
            [this](int64_t use) {
                // Each use gets a new boss, whose id is repeated in giveBack to stop the right
                // beam.
                AddBoss(400 + use, {0, 0, 30}, 502);
                Bus().Dispatch(EEventType::ShootLaser, 400 + use, Boxed(Vector3(1, 0, 12)));
                return Fixed({1, 0, 12});
            },
            0.6f, [](int64_t use) { Bus().Dispatch(EEventType::StopLaser, 400 + use); }));
        cases.push_back(Kept(
            BattleAgentView::kRock,
            [this](int64_t use) {
                AddBoss(410 + use, {0, 0, 30}, 302);
                Bus().Dispatch(EEventType::ProjectileRock, 410 + use, Boxed(Vector3(0, 0, 10)));
                engine::Node* rock = InUse(BattleAgentView::kRock);
                // The rock is already flying when its particles appear, so its position is read
                // then and not at the launch.
                return [rock] { return rock->Position(); };
            },
            1.0f));
        // The exit marker is taken once a battle; the next battle takes it again.
        cases.push_back(Kept(
            BattleAgentViewManager::kTransportRes,
            [](int64_t) {
                Bus().Dispatch(EEventType::SetTransport);
                return Fixed(V(BattleLevelManager::Instance()->endPos) + glm::vec3(0, 0.2f, 0));
            },
            0.6f,
            [](int64_t) {
                // Ending the battle is what returns the marker, and a new one is begun at once so
                // that the second use has views to answer SetTransport.
                GameViewMgr::Instance().EndBattle();
                GameViewMgr::Instance().BeginBattle(1);
            }));
        return cases;
    }
};

TEST_F(EffectPlacement, EveryEffectShowsAtItsUnitFreshAndReused) {
    AddHero({0, 0, 2});
    std::set<std::string> played;
    TemplatePoolMgr& pools = TemplatePoolMgr::Instance();
    auto inUse = [&](const std::string& key) {
        const TemplatePool* pool = pools.FindPool(key);
        return pool != nullptr && pool->IsOnUse();
    };
    for (const Case& c : Cases()) {
        played.insert(c.key);
        // An earlier case may have taken copies of this one on the way.
        RunUntil([&] { return !inUse(c.key); }, 120);
        // Drops the copies left by earlier cases, once none is in use, so the first use has to
        // make a new one.
        pools.ReleasePool(c.key);
        for (int64_t use = 0; use < 2; ++use) {
            const char* copy = use == 0 ? "fresh" : "reused";
            if (use == 0) {
                EXPECT_EQ(Idle(c.key), 0u) << c.key;
            } else {
                // Without an idle copy the second round would make another new one and leave reuse
                // untested.
                EXPECT_GE(Idle(c.key), 1u) << c.key;
            }
            const std::function<glm::vec3()> where = c.play(use);
            std::optional<glm::vec3> centre;
            // Stops at the first frame that shows particles, before they spread, and gives up
            // after 15 frames, or half a second.
            for (int frame = 0; frame < 15 && !centre; ++frame) {
                Frames(1);
                centre = ParticleCentre(c.key);
            }
            ASSERT_TRUE(centre.has_value()) << c.key << ": no particles";
            // The expected place is asked for now, in the same frame as the measured centre, which
            // matters for the rock.
            EXPECT_LT(glm::distance(*centre, where()), c.tolerance) << c.key << " (" << copy << ")";
            if (c.giveBack) {
                c.giveBack(use);
            }
            RunUntil([&] { return !inUse(c.key); }, 120);
        }
    }
    // The sword-skill cases changed this shared value, so it is set back to 0.
    SwordGrowthManager::Instance().curSkillId = 0;
    // Keeps the table complete: a template with an emitter that no case plays fails here by name.
    for (const std::string& key : EffectTemplates()) {
        EXPECT_EQ(played.count(key), 1u) << key << " has no case here";
    }
}

// A kill coin's pop-up stands where the unit fell, fresh and reused.
TEST_F(EffectPlacement, AKillCoinRisesWhereTheUnitFell) {
    const glm::vec3 places[] = {{2, 0, 9}, {-1, 0, 14}};
    for (const glm::vec3 place : places) {
        Bus().Dispatch(EEventType::CreateKillCoin, Boxed(Vector3::FromEngineVector(place)), int32_t{7});
        engine::Node* coin = nullptr;
        // Finds the coin from its picture: from each active sprite it climbs to the root and keeps
        // the node with the item's name.
        for (engine::WorldSprite* sprite : engine::WorldSprite::Active()) {
            for (engine::Node* n = &sprite->GetNode(); n != nullptr; n = n->Parent()) {
                coin = n->Name() == KillCoin::KillCoinItemResPath ? n : coin;
            }
        }
        ASSERT_NE(coin, nullptr);
        EXPECT_EQ(coin->Position(), place);
        engine::WorldSprite* icon = coin->GetComponent<KillCoinItem>()->CoinIcon();
        EXPECT_EQ(icon->Sprite(), "Coin") << "the coin's own picture, not a plain square";
        // The picture may already have risen above the coin's node, so it just has to be near.
        EXPECT_LT(glm::distance(icon->GetNode().Position(), place), 2.0f);
        // Waits up to 3 s for the coin to return, so that the second place is served by the same
        // copy.
        RunUntil([] { return Idle(KillCoin::KillCoinItemResPath) == 1; }, 90);
    }
}

} // namespace
} // namespace bb
