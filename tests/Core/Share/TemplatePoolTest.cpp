/*
 * Runs the template pools over a fake asset loader that knows two templates, and scene singletons
 * on bare nodes. A pool test takes copies with GetObject, gives them back with ReturnObject, and
 * then reads parents, wake counts or idle counts, while the fixture's load counter shows how often
 * a template was fetched. The pool manager and the singleton are process-wide state, so both
 * fixtures reset them before a test starts. Where a test expects nodes to be gone, it holds them
 * in Refs, which read as null once their node is destroyed.
 */
#include "Core/Share/Load/ResMgr.h"
#include "Core/Share/TemplatePool/TemplatePoolMgr.h"
#include "Core/Share/Tools/SceneSingleton.h"
#include "Engine/Assets/AssetStore.h"
#include "Engine/Assets/ComponentRegistry.h"
#include "Engine/Core/Destruction.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/SceneManager.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace bb {
namespace {

// Counts its wake-ups and enables: a pooled copy wakes once and is enabled
// again each time it is shown, which is where reusable parts reset.
class Effect : public engine::Component {
public:
    int awakes = 0;
    int enables = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
};

class Pools : public support::EngineTest {
protected:
    // The component type is registered first because the template text refers to it by name. The
    // pool manager is rebuilt last, so it starts up over the custom loader and holds no pool from
    // an earlier test.
    void SetUp() override {
        EngineTest::SetUp();
        engine::ComponentRegistry::Register<Effect>("Effect");
        engine::AssetStore::ResetForTest();
        engine::AssetStore::Instance().SetCustomLoader(
            [this](std::string_view name, std::string_view type) -> std::optional<std::string> {
                // Only Hit and Coin of type template exist; any other request gets nullopt, which
                // is how the tests get a missing template. The counter rises per request that
                // reaches the loader, so a template served from a cache leaves it alone.
                if (type == "template" && (name == "Hit" || name == "Coin")) {
                    ++loads[std::string(name)];
                    return std::string(R"({"components": [{"type": "Effect"}], "children": [{"name": "Spark"}]})");
                }
                return std::nullopt;
            });
        TemplatePoolMgr::ResetInstanceForTest();
        TemplatePoolMgr::Instance().Init();
    }
    void TearDown() override {
        // The loader captures this, so it has to leave the store while the fixture is still alive;
        // a later load would otherwise call into a destroyed object.
        engine::AssetStore::ResetForTest();
        TemplatePoolMgr::ResetInstanceForTest();
        EngineTest::TearDown();
    }
    static TemplatePoolMgr& pools() { return TemplatePoolMgr::Instance(); }
    std::map<std::string, int> loads;
};

// A full round trip: with one copy idle, the next request for the same key must hand back that
// very pointer. Two requests therefore cost one load and one Awake.
TEST_F(Pools, AReturnedCopyIsHandedOutAgainAndTheTemplateIsLoadedOnce) {
    engine::Node* first = pools().GetObject("Hit");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "Hit");
    EXPECT_EQ(first->Parent(), pools().UsingPoolObjParent());
    // The leading space belongs to the node's name, and the comparison is exact.
    EXPECT_EQ(pools().UsingPoolObjParent()->Name(), " usingPoolObjParent");

    pools().ReturnObject("Hit", first);
    engine::Node* again = pools().GetObject("Hit");
    EXPECT_EQ(again, first);
    EXPECT_EQ(loads["Hit"], 1);
    EXPECT_EQ(first->GetComponent<Effect>()->awakes, 1);
}

TEST_F(Pools, CopiesTakenWithoutReturnAreDistinct) {
    engine::Node* a = pools().GetObject("Hit");
    engine::Node* b = pools().GetObject("Hit");
    EXPECT_NE(a, b);
    EXPECT_EQ(b->Parent(), pools().UsingPoolObjParent());
    EXPECT_TRUE(pools().FindPool("Hit")->IsOnUse());
}

// The copy is hidden through its ancestors: its own active flag stays true while the hierarchy
// flag is false. Moving it out from under the pool node is then enough to show it, with no flag to
// restore.
TEST_F(Pools, AReturnedCopyHidesUnderThePoolNodeAtTheOriginKeepingItsOwnFlag) {
    engine::Node* copy = pools().GetObject("Hit");
    // Moved off the origin so that the zero position checked below can only come from the return.
    copy->SetLocalPosition({5, 6, 7});
    pools().ReturnObject("Hit", copy);

    engine::Node* poolNode = pools().FindPool("Hit")->Root();
    EXPECT_EQ(copy->Parent(), poolNode);
    EXPECT_EQ(poolNode->Name(), "Hit");
    EXPECT_EQ(poolNode->Parent(), pools().TemplatePoolRoot());
    EXPECT_EQ(copy->LocalPosition(), glm::vec3(0.0f));
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_FALSE(copy->ActiveInHierarchy());
    EXPECT_FALSE(pools().FindPool("Hit")->IsOnUse());
    EXPECT_EQ(pools().TemplatePoolRoot()->LocalPosition(), glm::vec3(0, 1000, 0));
}

TEST_F(Pools, ShowingAPooledCopyAgainEnablesItWithoutWakingItAgain) {
    engine::Node* copy = pools().GetObject("Hit");
    pools().ReturnObject("Hit", copy);
    pools().GetObject("Hit");
    Effect* effect = copy->GetComponent<Effect>();
    EXPECT_EQ(effect->awakes, 1);
    // One enable from the first hand-out and one from the second; the return in between must have
    // disabled the copy for the second to count.
    EXPECT_EQ(effect->enables, 2);
}

TEST_F(Pools, ReleasingAPoolDestroysOnlyItsIdleCopies) {
    engine::Ref<engine::Node> inUse(pools().GetObject("Hit"));
    // Both Hit copies are taken before either is returned. Returning the first one earlier would
    // make this call hand out the same node again.
    engine::Ref<engine::Node> idle(pools().GetObject("Hit"));
    engine::Ref<engine::Node> otherPool(pools().GetObject("Coin"));
    pools().ReturnObject("Hit", idle.Get());
    pools().ReturnObject("Coin", otherPool.Get());

    pools().ReleasePool("Hit");
    // The frame lets the destruction take effect before the Refs are read.
    Frames(1);
    EXPECT_EQ(idle, nullptr);
    EXPECT_NE(inUse, nullptr);
    EXPECT_NE(otherPool, nullptr);

    engine::LogCapture log;
    // The pool this copy came from is gone, so the return finds no pool for the key and logs an
    // error instead of creating one. Only GetObject starts a pool again, as the next check shows.
    pools().ReturnObject("Hit", inUse.Get());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "invalid object pool. res:Hit"), 1);
    EXPECT_NE(pools().GetObject("Hit"), nullptr) << "a new pool life";
    EXPECT_NE(pools().FindPool("Hit"), nullptr);
}

TEST_F(Pools, AMissingTemplateGivesNullAndNoPool) {
    engine::LogCapture log;
    EXPECT_EQ(pools().GetObject("Nothing"), nullptr);
    EXPECT_EQ(pools().FindPool("Nothing"), nullptr);
    // A node that no pool has handed out: a return under an unknown key must leave it where it
    // was, without a parent.
    engine::Node* stray = engine::Node::Create("stray");
    pools().ReturnObject("Nothing", stray);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "invalid object pool. res:Nothing"), 1);
    EXPECT_EQ(stray->Parent(), nullptr);
}

TEST_F(Pools, TheRootsSurviveASceneLoad) {
    // Every scene name resolves to a builder that adds nothing, so whatever is still there after
    // the load has survived from before it.
    engine::SceneManager::SetResolver(
        [](std::string_view) -> std::function<void(engine::Scene&)> { return [](engine::Scene&) {}; });
    engine::Node* copy = pools().GetObject("Hit");
    pools().ReturnObject("Hit", copy);
    engine::Ref<engine::Node> idle(copy);
    engine::SceneManager::LoadScene("Battle");
    Frames(1);
    EXPECT_NE(pools().TemplatePoolRoot(), nullptr);
    EXPECT_NE(pools().UsingPoolObjParent(), nullptr);
    EXPECT_NE(idle, nullptr);
    EXPECT_EQ(pools().GetObject("Hit"), copy);
}

// The count is a target and not an amount to add: asking for 3 creates three, and asking for 2
// afterwards finds 3 idle and neither adds nor removes. A template that can't be loaded leaves no
// pool behind.
TEST_F(Pools, FillingAPoolTopsItsIdleCopiesUpToTheCount) {
    pools().CreatePoolWithInstantiate("Coin", 3);
    EXPECT_EQ(pools().FindPool("Coin")->IdleCount(), 3u);
    pools().CreatePoolWithInstantiate("Coin", 2);
    EXPECT_EQ(pools().FindPool("Coin")->IdleCount(), 3u);
    pools().CreatePoolWithInstantiate("Nothing", 2);
    EXPECT_EQ(pools().FindPool("Nothing"), nullptr);
}

TEST_F(Pools, ReleaseDestroysEverythingIdleAndKeepsCopiesInUse) {
    engine::Ref<engine::Node> inUse(pools().GetObject("Hit"));
    engine::Ref<engine::Node> idle(pools().GetObject("Coin"));
    pools().ReturnObject("Coin", idle.Get());
    // Takes the only idle Coin copy out and puts it back, so the pool has been reused and still
    // ends with nothing in use.
    pools().GetObject("Coin");
    pools().ReturnObject("Coin", idle.Get());
    // Coin has no copy out and its pool goes; Hit still has one out and its pool stays.
    pools().ReleaseAllUnUsedPool();
    EXPECT_EQ(pools().FindPool("Coin"), nullptr);
    EXPECT_NE(pools().FindPool("Hit"), nullptr);

    pools().Release();
    Frames(1);
    EXPECT_EQ(pools().TemplatePoolRoot(), nullptr);
    // Release drops the root of the idle copies but keeps the parent of those handed out, because
    // the copy still in use hangs there.
    EXPECT_NE(pools().UsingPoolObjParent(), nullptr);
    EXPECT_NE(inUse, nullptr);
    EXPECT_EQ(idle, nullptr);
}

// Counts OnStart calls, which tells an accepted singleton from a rejected duplicate: the first
// reads 1, the second 0.
class Rig : public SceneSingleton<Rig> {
public:
    int starts = 0;
    void OnStart() override { ++starts; }
};

class SceneSingletons : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Rig::ResetInstanceForTest();
    }
};

TEST_F(SceneSingletons, ALaterDuplicateDestroysItsOwnSceneObject) {
    engine::Node* first = engine::Node::Create("first");
    Rig& rig = first->AddComponent<Rig>();
    engine::Node* second = engine::Node::Create("second");
    engine::Ref<engine::Node> secondRef(second);
    Rig& duplicate = second->AddComponent<Rig>();
    // No frame is run here: the duplicate's node already reads as null when AddComponent returns.
    // The first node and its component stay the instance.
    EXPECT_EQ(secondRef, nullptr);
    EXPECT_EQ(duplicate.starts, 0);
    EXPECT_EQ(rig.starts, 1);
    EXPECT_EQ(Rig::Instance(), &rig);
}

TEST_F(SceneSingletons, InstanceFindsAnotherActiveOneOrNothing) {
    engine::Node* hidden = engine::Node::Create("hidden");
    hidden->SetActive(false);
    hidden->AddComponent<Rig>();
    EXPECT_EQ(Rig::Instance(), nullptr) << "never creates one, never finds an inactive one";

    engine::Node* first = engine::Node::Create("first");
    first->AddComponent<Rig>();
    // Removes the current instance, so the lookup at the end has to find another one instead of
    // returning a remembered pointer.
    engine::Destroy(first);
    Frames(1);
    engine::Node* other = engine::Node::Create("other");
    // The node is inactive while the component is added, so global can be changed before the
    // component starts. SetActive(true) then starts it once, with the flag already false.
    other->SetActive(false);
    Rig& spare = other->AddComponent<Rig>();
    spare.global = false;
    other->SetActive(true);
    EXPECT_EQ(spare.starts, 1);
    EXPECT_EQ(Rig::Instance(), &spare);
}

} // namespace
} // namespace bb
