/*
 * Checks the record pool on its own, apart from the event bus: the order in which records are
 * reused, the handling of wrong returns, and what Clear forgets.
 */
#include "Core/Share/TemplatePool/ObjPool.h"

#include "Core/Share/EventMgr/CoreEvent.h"
#include "Engine/Core/Log.h"

#include <gtest/gtest.h>

namespace bb {
namespace {

TEST(ObjPool, HandsOutTheMostRecentlyReturnedRecordReset) {
    ObjPool<CoreEvent> pool;
    CoreEvent* a = pool.Get();
    CoreEvent* b = pool.Get();
    a->int1 = 5;
    b->string1 = "kept";

    pool.Return(a);
    pool.Return(b);

    EXPECT_EQ(pool.CurCount(), 2);
    EXPECT_EQ(pool.TotalCount(), 2);
    // The last record returned is the first out: b, with its text cleared.
    CoreEvent* again = pool.Get();
    EXPECT_EQ(again, b);
    EXPECT_TRUE(again->string1.empty());
}

TEST(ObjPool, MisuseIsLoggedAndChangesNothing) {
    engine::LogCapture log;
    ObjPool<CoreEvent> pool;
    CoreEvent* a = pool.Get();

    pool.Return(a);
    // This second return and the null below leave one idle record; storing a twice would hand one
    // record to two users.
    pool.Return(a);
    pool.Return(static_cast<CoreEvent*>(nullptr));

    EXPECT_EQ(pool.CurCount(), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "对象重复返回对象池:bb::CoreEvent"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "对象池中返回了空对象:bb::CoreEvent"), 1);
}

TEST(ObjPool, CallbacksRunAndClearForgetsThem) {
    ObjPool<CoreEvent> pool;
    int gets = 0;
    int returns = 0;
    pool.GetCallback = [&](CoreEvent*) { ++gets; };
    pool.ReturnCallback = [&](CoreEvent*) { ++returns; };

    pool.Return(pool.Get());
    EXPECT_EQ(gets, 1);
    EXPECT_EQ(returns, 1);

    pool.Clear();
    EXPECT_EQ(pool.CurCount(), 0);
    EXPECT_EQ(pool.TotalCount(), 0);
    // Clear dropped the callbacks too, so this round works but leaves both counters at 1.
    pool.Return(pool.Get());
    EXPECT_EQ(gets, 1);
    EXPECT_EQ(returns, 1);
}

struct OtherRecord : IPoolObj {
    void Reset() override {}
};

TEST(ObjPool, TheUntypedReturnRefusesAnotherRecordType) {
    ObjPool<CoreEvent> pool;
    OtherRecord other;
    IPool& untyped = pool;
    // Through IPool the record's type is checked at run time, so a wrong one throws and a
    // CoreEvent is taken in.
    EXPECT_THROW(untyped.Return(&other), std::bad_cast);
    untyped.Return(pool.Get());
    EXPECT_EQ(pool.CurCount(), 1);
}

} // namespace
} // namespace bb
