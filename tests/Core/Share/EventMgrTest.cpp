/*
 * Tests the event bus through its single instance. A handler is a member function bound to a
 * target; Dispatch places its arguments by type into a pooled CoreEvent, runs the handlers
 * registered under the id in order, then clears the record and gives it back. What ran shows in a
 * journal shared by a test's listeners, in values captured by their hooks, or in the pool's
 * counts, where CurCount is the idle records and TotalCount the ones created. Dispatch needs Init
 * first, and the fixture sees to that.
 */
#include "Core/Share/EventMgr/EventMgr.h"

#include "Core/Share/Common/Vector3.h"
#include "Engine/Core/Log.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace bb {
namespace {

// A listener that records which of its handlers ran, in order, into a
// journal shared by every listener of a test.
struct Listener {
    std::string name;
    // Points into the fixture, which outlives the listeners local to a test body.
    std::vector<std::string>* journal;
    std::function<void(CoreEvent&)> onA;

    void A(CoreEvent& e) {
        // The entry is written before the hook runs, so a hook that throws or dispatches again
        // still leaves its own call recorded first.
        journal->push_back(name + ".A");
        if (onA) {
            onA(e);
        }
    }
    void B(CoreEvent&) { journal->push_back(name + ".B"); }
};

class EventMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Resetting before Init gives each test an empty handler list and a pool with no records,
        // which the exact counts below rely on.
        EventMgr::ResetInstanceForTest();
        bus().Init();
    }
    // Runs after the test body's listeners are destroyed, so registrations that still point to
    // them must not reach a later test.
    void TearDown() override { EventMgr::ResetInstanceForTest(); }

    static EventMgr& bus() { return EventMgr::Instance(); }
    Listener Make(std::string name) { return Listener{std::move(name), &journal, {}}; }

    std::vector<std::string> journal;
};

TEST_F(EventMgrTest, HandlersRunInRegistrationOrderAndTwiceWhenRegisteredTwice) {
    Listener x = Make("x");
    Listener y = Make("y");
    bus().Register<&Listener::A>(EEventType::UnitDie, &x);
    bus().Register<&Listener::B>(EEventType::UnitDie, &y);
    bus().Register<&Listener::A>(EEventType::UnitDie, &x);

    bus().Dispatch(EEventType::UnitDie, int64_t{7});

    EXPECT_EQ(journal, (std::vector<std::string>{"x.A", "y.B", "x.A"}));
}

TEST_F(EventMgrTest, UnregisterRemovesTheLastEqualRegistration) {
    Listener x = Make("x");
    Listener y = Make("y");
    bus().Register<&Listener::A>(EEventType::UnitDie, &x);
    bus().Register<&Listener::B>(EEventType::UnitDie, &y);
    bus().Register<&Listener::A>(EEventType::UnitDie, &x);

    bus().Unregister<&Listener::A>(EEventType::UnitDie, &x);
    bus().Dispatch(EEventType::UnitDie, int64_t{7});

    // Had the first x.A gone, y.B would run first.
    EXPECT_EQ(journal, (std::vector<std::string>{"x.A", "y.B"}));
}

// Each of the three Unregister calls misses the registration in one part, the method, the target
// or the id. A miss removes nothing and does not throw.
TEST_F(EventMgrTest, HandlerEqualityNeedsTheSameTargetAndMethod) {
    Listener x = Make("x");
    Listener other = Make("other");
    bus().Register<&Listener::A>(EEventType::UnitDie, &x);

    bus().Unregister<&Listener::B>(EEventType::UnitDie, &x);     // same target, other method
    bus().Unregister<&Listener::A>(EEventType::UnitDie, &other); // same method, other target
    bus().Unregister<&Listener::A>(EEventType::UnitIdle, &x);    // id without an entry
    bus().Dispatch(EEventType::UnitDie, int64_t{1});

    EXPECT_EQ(journal, (std::vector<std::string>{"x.A"}));
}

TEST_F(EventMgrTest, DispatchWorksOnTheListAsItStoodWhenItBegan) {
    Listener first = Make("first");
    Listener second = Make("second");
    Listener late = Make("late");
    // The first handler removes the second and adds a third.
    first.onA = [&](CoreEvent&) {
        // Both changes count from the next dispatch on. The running one still calls second, and
        // late has its first turn in the dispatch after it.
        bus().Unregister<&Listener::B>(EEventType::InputAttack, &second);
        bus().Register<&Listener::B>(EEventType::InputAttack, &late);
    };
    bus().Register<&Listener::A>(EEventType::InputAttack, &first);
    bus().Register<&Listener::B>(EEventType::InputAttack, &second);

    bus().Dispatch(EEventType::InputAttack);
    EXPECT_EQ(journal, (std::vector<std::string>{"first.A", "second.B"}));

    journal.clear();
    // Without this the hook would run again and register late a second time.
    first.onA = nullptr;
    bus().Dispatch(EEventType::InputAttack);
    EXPECT_EQ(journal, (std::vector<std::string>{"first.A", "late.B"}));
}

// A nested dispatch takes the list as it stands at its own start. The outer call registers added
// and dispatches again, which runs outer.A and added.B; the outer dispatch then ends without
// added.B, since its own list held outer.A alone.
TEST_F(EventMgrTest, ANestedDispatchSeesARegistrationMadeByTheOuterOne) {
    Listener outer = Make("outer");
    Listener added = Make("added");
    int depth = 0;
    outer.onA = [&](CoreEvent&) {
        // The counter lets only the first call nest; otherwise outer would dispatch to itself
        // without end.
        if (depth++ == 0) {
            bus().Register<&Listener::B>(EEventType::InputAttack, &added);
            bus().Dispatch(EEventType::InputAttack);
        }
    };
    bus().Register<&Listener::A>(EEventType::InputAttack, &outer);

    bus().Dispatch(EEventType::InputAttack);

    EXPECT_EQ(journal, (std::vector<std::string>{"outer.A", "outer.A", "added.B"}));
}

TEST_F(EventMgrTest, NestedDispatchesGetDistinctRecordsThatAreClearedAfterwards) {
    Listener outer = Make("outer");
    Listener inner = Make("inner");
    CoreEvent* outerRecord = nullptr;
    CoreEvent* innerRecord = nullptr;
    outer.onA = [&](CoreEvent& e) {
        outerRecord = &e;
        // The outer record is still in use here, so the pool must supply a second one: long1 is 9
        // in the outer and 5 in the inner.
        bus().Dispatch(EEventType::UnitAttacked, int64_t{5}, int32_t{12});
        EXPECT_EQ(e.long1, 9) << "the outer record is untouched by the nested dispatch";
    };
    inner.onA = [&](CoreEvent& e) { innerRecord = &e; };
    bus().Register<&Listener::A>(EEventType::UnitDie, &outer);
    bus().Register<&Listener::A>(EEventType::UnitAttacked, &inner);

    bus().Dispatch(EEventType::UnitDie, int64_t{9});

    ASSERT_NE(outerRecord, nullptr);
    ASSERT_NE(innerRecord, nullptr);
    EXPECT_NE(outerRecord, innerRecord);
    EXPECT_EQ(bus().Pool()->CurCount(), 2);
    // The pointers stay usable after their dispatches because the pool keeps idle records instead
    // of deleting them.
    for (CoreEvent* kept : {outerRecord, innerRecord}) {
        EXPECT_EQ(kept->type, EEventType::None);
        EXPECT_EQ(kept->long1, 0);
        EXPECT_EQ(kept->int1, 0);
    }
}

TEST_F(EventMgrTest, OverloadsFillExactlyTheirSlotsAndReusedRecordsStartClear) {
    Listener x = Make("x");
    float seenFloat = -1;
    int seenInt = -1;
    x.onA = [&](CoreEvent& e) {
        seenFloat = e.float1;
        seenInt = e.int1;
    };
    bus().Register<&Listener::A>(EEventType::SetPlayerAttackChargeProgress, &x);

    bus().Dispatch(EEventType::SetPlayerAttackChargeProgress, 0.7f);
    EXPECT_FLOAT_EQ(seenFloat, 0.7f);
    // The reset form carries int1 0; the handler reads float1, which is clear.
    bus().Dispatch(EEventType::SetPlayerAttackChargeProgress, int32_t{0});
    // Without clearing, the reused record would still show 0.7 from the first dispatch.
    EXPECT_EQ(seenFloat, 0.0f);
    EXPECT_EQ(seenInt, 0);
    EXPECT_EQ(bus().Pool()->TotalCount(), 1) << "one record serves both dispatches";
}

// Every slot a record carries is at its starting value.
::testing::AssertionResult IsClear(const CoreEvent& e) {
    // Three groups, so a failure tells which kind of slot kept a value. A slot added to CoreEvent
    // has to be added here as well, or this check passes over it.
    const bool numbers = e.type == EEventType::None && e.identity1 == 0 && e.identity2 == 0 && e.int1 == 0 &&
                         e.int2 == 0 && e.int3 == 0 && e.int4 == 0 && e.int5 == 0 && e.int6 == 0 && e.int7 == 0 &&
                         e.int8 == 0 && e.float1 == 0 && e.float2 == 0 && e.float3 == 0 && e.float4 == 0 &&
                         e.float5 == 0 && e.float6 == 0 && e.long1 == 0 && e.long2 == 0 && e.ulong1 == 0 &&
                         e.ulong2 == 0 && !e.bool1 && !e.bool2 && !e.bool3;
    const bool objects =
        !e.object1.HasValue() && !e.object2.HasValue() && !e.object3.HasValue() && !e.object4.HasValue();
    const bool texts = e.string1.empty() && e.string2.empty() && e.string3.empty() && e.string4.empty();
    if (numbers && objects && texts) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "numbers clear " << numbers << ", objects " << objects << ", texts "
                                         << texts;
}

// A dispatch clears only the slots it wrote: whichever kinds of slot an
// overload fills, the record goes back as clear as a new one, also when a
// handler ends the dispatch by throwing.
TEST_F(EventMgrTest, EveryKindOfSlotIsClearAgainAfterItsDispatchEvenWhenAHandlerThrows) {
    const std::string longText(100, 'x'); // beyond any short-string buffer
    // Each entry fills a different mix of slots, boxed objects of several types included. The
    // lambdas capture nothing but longText, which the string_view refers to and which must outlive
    // the calls.
    const std::vector<std::function<void()>> dispatches = {
        [] { bus().Dispatch(EEventType::UnitDie, true, int32_t{3}, Boxed(Vector3(1, 2, 3))); },
        [] { bus().Dispatch(EEventType::UnitDie, int32_t{1}, int32_t{2}, int32_t{3}, int32_t{4}, int32_t{5}); },
        [] { bus().Dispatch(EEventType::UnitDie, int32_t{1}, 0.5f, 1.5f, 2.5f); },
        [] { bus().Dispatch(EEventType::UnitDie, int64_t{4}, int64_t{5}); },
        [] { bus().Dispatch(EEventType::UnitDie, uint64_t{6}, Boxed(std::make_shared<int>(7))); },
        [&] { bus().Dispatch(EEventType::UnitDie, std::string_view(longText), std::string_view("short")); },
        [] {
            bus().Dispatch(EEventType::UnitDie, Boxed(1), Boxed(std::string(64, 'y')), Boxed(Vector3(0, 1, 0)),
                           Boxed(2.0));
        },
        [] { bus().Dispatch(EEventType::UnitDie, int32_t{1}, Boxed(2), int32_t{3}, std::string_view("z"), 4.0f); },
    };
    Listener x = Make("x");
    bool throwing = false;
    x.onA = [&](CoreEvent&) {
        if (throwing) {
            throw std::runtime_error("boom");
        }
    };
    bus().Register<&Listener::A>(EEventType::UnitDie, &x);
    for (bool throws : {false, true}) {
        throwing = throws;
        for (std::size_t i = 0; i < dispatches.size(); ++i) {
            if (throws) {
                EXPECT_THROW(dispatches[i](), std::runtime_error);
            } else {
                dispatches[i]();
            }
            // The pool holds a single record, so GetEvent gives back the one the dispatch just
            // used. It has to be returned before the next round, or that round would create a
            // second and break the total of 1.
            CoreEvent* record = bus().GetEvent();
            EXPECT_TRUE(IsClear(*record)) << "dispatch " << i << (throws ? ", thrown" : "");
            bus().ReturnEvent(record);
        }
    }
    EXPECT_EQ(bus().Pool()->TotalCount(), 1);
    EXPECT_EQ(journal.size(), 2 * dispatches.size());
}

TEST_F(EventMgrTest, TypedSlotsCarryTheirValues) {
    Listener x = Make("x");
    CoreEvent seen;
    // The record is cleared when its dispatch ends, so the slots are copied out while the handler
    // runs.
    x.onA = [&](CoreEvent& e) { seen.CopySlotsFrom(e); };
    bus().Register<&Listener::A>(EEventType::UnitAttack, &x);
    bus().Register<&Listener::A>(EEventType::UnitWalk, &x);
    bus().Register<&Listener::A>(EEventType::PlayerControlMoving, &x);

    // Arguments find their slot by type: the int64_t goes to long1, the int32_t to int1, the text
    // to string1. The first number is too large for 32 bits, so a narrowed slot would show.
    bus().Dispatch(EEventType::UnitAttack, int64_t{1234567890123}, int32_t{1500}, std::string_view("swing"));
    EXPECT_EQ(seen.type, EEventType::UnitAttack);
    EXPECT_EQ(seen.long1, 1234567890123);
    EXPECT_EQ(seen.int1, 1500);
    EXPECT_EQ(seen.string1, "swing");

    bus().Dispatch(EEventType::UnitWalk, int64_t{3}, Boxed(Vector3(1, 2, 3)));
    ASSERT_TRUE(seen.object1.Is<Vector3>());
    EXPECT_EQ(seen.object1.As<Vector3>(), Vector3(1, 2, 3));

    bus().Dispatch(EEventType::PlayerControlMoving, int64_t{3}, 0.5f, -0.25f);
    EXPECT_EQ(seen.float1, 0.5f);
    EXPECT_EQ(seen.float2, -0.25f);
    // The box from UnitWalk is gone, as CopySlotsFrom copies empty slots too and does not merge.
    EXPECT_FALSE(seen.object1.HasValue());
}

TEST_F(EventMgrTest, TheSharedId40010ReachesHandlersOfBothNames) {
    Listener loading = Make("loading");
    Listener battle = Make("battle");
    bus().Register<&Listener::A>(EEventType::ChangeProValue, &loading);
    // ChangeProValue and ShowDefBtnTips are two names for one id, so these two registrations share
    // a list and a dispatch under either name reaches both.
    bus().Register<&Listener::B>(EEventType::ShowDefBtnTips, &battle);

    bus().Dispatch(EEventType::ShowDefBtnTips);

    EXPECT_EQ(journal, (std::vector<std::string>{"loading.A", "battle.B"}));
    EXPECT_EQ(EEventTypeName(EEventType::OpenMainUI), "OpenMainUI");
    EXPECT_EQ(EEventTypeName(EEventType::OpenPrevacyView), "OpenPrevacyView");
}

TEST_F(EventMgrTest, DispatchesBeforeInitAndAfterReleaseAreDropped) {
    Listener x = Make("x");
    // Undoes the Init made by SetUp, so the bus has no pool and Dispatch has no record to send.
    EventMgr::ResetInstanceForTest();
    bus().Register<&Listener::A>(EEventType::OnCoinAdd, &x); // registering works before Init
    bus().Dispatch(EEventType::OnCoinAdd);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(bus().GetEvent(), nullptr);

    bus().Init();
    bus().Dispatch(EEventType::OnCoinAdd);
    EXPECT_EQ(journal.size(), 1u);

    bus().Release();
    EXPECT_EQ(bus().Pool(), nullptr);
    bus().Init();
    bus().Dispatch(EEventType::OnCoinAdd);
    EXPECT_EQ(journal.size(), 1u) << "Release drops every registration";
}

TEST_F(EventMgrTest, ReleaseInsideAHandlerLetsTheRunningDispatchFinish) {
    Listener first = Make("first");
    Listener second = Make("second");
    // Release drops the pool and the handler list while both are in use. The running dispatch has
    // to keep its own hold on its list and record, so second still runs although the count is 0
    // afterwards.
    first.onA = [&](CoreEvent&) { bus().Release(); };
    bus().Register<&Listener::A>(EEventType::OnCoinAdd, &first);
    bus().Register<&Listener::B>(EEventType::OnCoinAdd, &second);

    bus().Dispatch(EEventType::OnCoinAdd);

    EXPECT_EQ(journal, (std::vector<std::string>{"first.A", "second.B"}));
    EXPECT_EQ(bus().HandlerCount(EEventType::OnCoinAdd), 0);
}

TEST_F(EventMgrTest, AThrowingHandlerEndsItsDispatchButNotTheBus) {
    Listener thrower = Make("thrower");
    Listener after = Make("after");
    thrower.onA = [](CoreEvent&) { throw std::runtime_error("boom"); };
    bus().Register<&Listener::A>(EEventType::OnCoinAdd, &thrower);
    bus().Register<&Listener::B>(EEventType::OnCoinAdd, &after);

    // Dispatch lets the exception through to its caller, and handlers further down the list are
    // not run.
    EXPECT_THROW(bus().Dispatch(EEventType::OnCoinAdd), std::runtime_error);
    EXPECT_EQ(journal, (std::vector<std::string>{"thrower.A"}));

    thrower.onA = nullptr;
    journal.clear();
    bus().Dispatch(EEventType::OnCoinAdd);
    EXPECT_EQ(journal, (std::vector<std::string>{"thrower.A", "after.B"}));
}

// The record of a dispatch that a handler ends by throwing goes back to the
// pool, nested ones included: after 20,000 of them the pool still holds one
// record per level of nesting, all idle.
TEST_F(EventMgrTest, AThrowingHandlerGivesItsRecordBack) {
    Listener thrower = Make("thrower");
    Listener nester = Make("nester");
    thrower.onA = [](CoreEvent&) { throw std::runtime_error("boom"); };
    nester.onA = [](CoreEvent&) { EventMgr::Instance().Dispatch(EEventType::OnCoinAdd); };
    bus().Register<&Listener::A>(EEventType::OnCoinAdd, &thrower);
    bus().Register<&Listener::A>(EEventType::UnitDie, &nester);
    for (int i = 0; i < 10000; ++i) {
        EXPECT_THROW(bus().Dispatch(EEventType::OnCoinAdd), std::runtime_error);
        // This takes two records, one for nester and one for the dispatch inside it; the exception
        // passes through both, and each must go back. A record lost per round would leave the
        // total in the thousands instead of 2.
        EXPECT_THROW(bus().Dispatch(EEventType::UnitDie, int64_t{i}), std::runtime_error);
    }
    EXPECT_EQ(bus().Pool()->TotalCount(), 2);
    EXPECT_EQ(bus().Pool()->CurCount(), 2);
    CoreEvent* next = bus().GetEvent();
    EXPECT_EQ(next->long1, 0) << "a returned record comes back cleared";
    bus().ReturnEvent(next);
}

// A listener owned by a shared_ptr: its handlers stop when it is gone.
struct SharedListener : std::enable_shared_from_this<SharedListener> {
    int* calls;
    void OnEvent(CoreEvent&) { ++*calls; }
};

// A listener with an explicit lifetime token.
struct TokenListener {
    int* calls;
    // Qualified with bb:: because the method below takes the name Lifetime inside the class.
    bb::Lifetime life;
    // A weak_ptr watches without owning: the bus can tell from it that the listener is gone, yet
    // does not keep it alive.
    std::weak_ptr<const void> Lifetime() const { return life.Watch(); }
    void OnEvent(CoreEvent&) { ++*calls; }
};

// A shared listener that registers before any shared_ptr owns it could not
// be told gone: the bus refuses it, saying why, and takes it once it is owned.
TEST_F(EventMgrTest, ASharedListenerThatNoSharedPtrOwnsYetIsRefused) {
    int calls = 0;
    SharedListener early;
    early.calls = &calls;
    try {
        bus().Register<&SharedListener::OnEvent>(EEventType::UnitDie, &early);
        ADD_FAILURE() << "registered";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("no shared_ptr owns yet"), std::string::npos) << e.what();
    }
    EXPECT_EQ(bus().HandlerCount(EEventType::UnitDie), 0);
    bus().Unregister<&SharedListener::OnEvent>(EEventType::UnitDie, &early); // leaving is always allowed

    auto owned = std::make_shared<SharedListener>();
    owned->calls = &calls;
    bus().Register<&SharedListener::OnEvent>(EEventType::UnitDie, owned.get());
    bus().Dispatch(EEventType::UnitDie, int64_t{1});
    // Dropping the last owner ends the registration without an Unregister, so the second dispatch
    // adds nothing to calls.
    owned.reset();
    bus().Dispatch(EEventType::UnitDie, int64_t{2});
    EXPECT_EQ(calls, 1);
}

TEST_F(EventMgrTest, AHandlerWhoseOwnerIsGoneNeverRuns) {
    int sharedCalls = 0;
    int tokenCalls = 0;
    auto shared = std::make_shared<SharedListener>();
    shared->calls = &sharedCalls;
    auto token = std::make_unique<TokenListener>();
    token->calls = &tokenCalls;
    bus().Register<&SharedListener::OnEvent>(EEventType::UnitDie, shared.get());
    bus().Register<&TokenListener::OnEvent>(EEventType::UnitDie, token.get());

    bus().Dispatch(EEventType::UnitDie, int64_t{1});
    shared.reset();
    token.reset();
    bus().Dispatch(EEventType::UnitDie, int64_t{1});

    EXPECT_EQ(sharedCalls, 1);
    EXPECT_EQ(tokenCalls, 1);
    EXPECT_EQ(bus().HandlerCount(EEventType::UnitDie), 0);
}

TEST_F(EventMgrTest, AnOwnerDestroyedByAnEarlierHandlerIsSkippedInTheSameDispatch) {
    int calls = 0;
    Listener killer = Make("killer");
    auto victim = std::make_shared<SharedListener>();
    victim->calls = &calls;
    // The victim is in the list this dispatch started with, yet must not be called: its owner has
    // to be checked right before its turn, not once at the start. A mere Unregister, by contrast,
    // takes effect from the next dispatch.
    killer.onA = [&](CoreEvent&) { victim.reset(); };
    bus().Register<&Listener::A>(EEventType::UnitDie, &killer);
    bus().Register<&SharedListener::OnEvent>(EEventType::UnitDie, victim.get());

    bus().Dispatch(EEventType::UnitDie, int64_t{1});

    EXPECT_EQ(calls, 0);
}

// No handlers does not mean no record: one is still taken and returned, which leaves one idle and
// one in total.
TEST_F(EventMgrTest, ADispatchWithoutHandlersStillCyclesItsRecord) {
    bus().Dispatch(EEventType::UnitDie, int64_t{1});
    EXPECT_EQ(bus().Pool()->CurCount(), 1);
    EXPECT_EQ(bus().Pool()->TotalCount(), 1);
}

TEST_F(EventMgrTest, CloneEventCopiesEverySlotIntoAPooledRecord) {
    CoreEvent original;
    original.type = EEventType::CreateKillCoin;
    original.int1 = 40;
    original.object1 = Boxed(Vector3(1, 0, 2));
    original.string4 = "x";

    // The copy comes from the bus's pool, so whoever asks for it has to return it, as the last
    // line does.
    CoreEvent* copy = original.CloneEvent();

    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->type, EEventType::CreateKillCoin);
    EXPECT_EQ(copy->int1, 40);
    EXPECT_EQ(copy->object1.As<Vector3>(), Vector3(1, 0, 2));
    EXPECT_EQ(copy->string4, "x");
    bus().ReturnEvent(copy);
}

TEST_F(EventMgrTest, ACallerOwnedRecordIsNeverTakenIntoThePool) {
    CoreEvent mine;
    mine.type = EEventType::OnCoinAdd;
    // The record lives on the stack. If the pool took it in, it would later hand out a pointer to
    // a dead object.
    bus().Dispatch(&mine);
    EXPECT_EQ(bus().Pool()->CurCount(), 0);
}

} // namespace
} // namespace bb
