// Threads: starting with a parameter, joining, detaching and cooperative
// stopping.
#include "ze_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>

namespace {

constexpr std::uint32_t kAllBits = 0xFFFFFFFFu;

// A thread that waits for the gate, then reports that it ran on.
struct Gated {
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    std::promise<int> done;
};

unsigned long RunGated(void* p) {
    auto* g = static_cast<Gated*>(p);
    g->opened.wait();
    g->done.set_value(1);
    return 0;
}

unsigned long AddOne(void* p) {
    ++*static_cast<std::atomic<int>*>(p);
    return 7;
}

bool Finished(std::future<int>& f) {
    return f.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
}

TEST(Thread, NullFunctionStartsNothing) {
    Ze_Thread t;
    EXPECT_EQ(t.CreateThread(nullptr, nullptr, 0, 0), -1);
    EXPECT_EQ(t.GetError(), 22);
    EXPECT_EQ(t.IsStarted(), 0);
    EXPECT_EQ(t.SetThreadFunc(nullptr, nullptr), -1);
    EXPECT_EQ(t.BeginThread(0), -1);
    EXPECT_EQ(t.WaitThread(), kAllBits);  // no handle
    EXPECT_EQ(t.TerminateThread(), 0);
    EXPECT_EQ(t.StopThread(0), 0);
}

TEST(Thread, RunsWithItsParameterAndIsJoined) {
    std::atomic<int> count{0};
    Ze_Thread t;
    ASSERT_EQ(t.CreateThread(AddOne, &count, 0, 0), 0);
    EXPECT_EQ(t.IsStarted(), 1);
    EXPECT_EQ(t.WaitThread(), 0u);
    EXPECT_EQ(count, 1);

    std::atomic<int> other{10};
    Ze_Thread kept;
    ASSERT_EQ(kept.SetThreadFunc(AddOne, &count), 0);
    ASSERT_EQ(kept.SetThreadFunc(AddOne, nullptr), 0);  // keeps the parameter
    ASSERT_EQ(kept.BeginThread(0), 0);
    EXPECT_EQ(kept.WaitThread(), 0u);
    EXPECT_EQ(count, 2);
    kept.SetThreadParam(&other);
    ASSERT_EQ(kept.BeginThread(0), 0);
    EXPECT_EQ(kept.WaitThread(), 0u);
    EXPECT_EQ(other, 11);
}

TEST(Thread, SecondStartKeepsTheNewHandleAndTheFirstRunsOn) {
    Gated first;
    std::atomic<int> count{0};
    Ze_Thread t;
    ASSERT_EQ(t.CreateThread(RunGated, &first, 0, 0), 0);
    Ze_Thread firstHandle = t;
    ASSERT_EQ(t.CreateThread(AddOne, &count, 0, 0), 0);
    EXPECT_EQ(t.WaitThread(), 0u);  // joins the second while the first still waits
    EXPECT_EQ(count, 1);
    auto done = first.done.get_future();
    first.gate.set_value();
    EXPECT_TRUE(Finished(done));
    EXPECT_EQ(firstHandle.WaitThread(), 0u);
}

TEST(Thread, DetachedThreadRunsAlone) {
    static Gated g;  // nothing joins the thread, so its data outlives the test
    auto done = g.done.get_future();
    Ze_Thread t;
    ASSERT_EQ(t.CreateThread(RunGated, &g, 0, 1), 0);
    EXPECT_EQ(t.WaitThread(), kAllBits);  // no handle kept
    g.gate.set_value();
    EXPECT_TRUE(Finished(done));
}

TEST(Thread, NoSuspendFromOutsideAndStoppingIsCooperative) {
    Gated g;
    auto done = g.done.get_future();
    Ze_Thread t;
    ASSERT_EQ(t.CreateThread(RunGated, &g, 0, 0), 0);
    EXPECT_EQ(t.SuspendThread(), kAllBits);
    EXPECT_EQ(t.ResumeThread(), 0u);  // it was not waiting to be resumed
    EXPECT_EQ(t.StopThread(1), 0);    // keep: nothing happens
    g.gate.set_value();               // the owner tells the thread to end ...
    EXPECT_EQ(t.StopThread(0), 0);    // ... and stopping waits until it has
    EXPECT_EQ(done.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_EQ(t.WaitThread(), kAllBits);  // the handle is let go
    EXPECT_EQ(t.TerminateThread(), 0);
}

// A worker that waits for the gate, suspends itself with a short limit,
// reports that answer, then suspends with a long one.
struct TimedWorker {
    Ze_Thread thread;
    Gated gated;
    std::promise<std::uint32_t> first;
    std::uint32_t second = kAllBits;
};

unsigned long SuspendWithLimits(void* p) {
    auto* w = static_cast<TimedWorker*>(p);
    w->gated.opened.wait();
    w->first.set_value(w->thread.SuspendThreadFor(20));
    w->second = w->thread.SuspendThreadFor(10000);
    return 0;
}

TEST(Thread, TimedSuspendTimesOutThenIsResumed) {
    TimedWorker w;
    auto first = w.first.get_future();
    ASSERT_EQ(w.thread.CreateThread(SuspendWithLimits, &w, 0, 0), 0);
    EXPECT_EQ(w.thread.SuspendThreadFor(0), kAllBits);  // not from outside
    w.gated.gate.set_value();
    ASSERT_EQ(first.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(first.get(), 258u);
    (void)w.thread.ResumeThread();  // ends the second suspend, or lets it pass
    EXPECT_EQ(w.thread.WaitThread(), 0u);
    EXPECT_EQ(w.second, 0u);
}

// A thread function that suspends itself for no time at once: it must find
// its own handle already kept.
struct SelfSuspending {
    Ze_Thread thread;
    std::uint32_t answer = 0;
};

unsigned long SuspendAtOnce(void* p) {
    auto* s = static_cast<SelfSuspending*>(p);
    s->answer = s->thread.SuspendThreadFor(0);
    return 0;
}

TEST(Thread, HandleIsKeptBeforeTheFunctionRuns) {
    for (int run = 0; run < 200; ++run) {
        SelfSuspending s;
        ASSERT_EQ(s.thread.CreateThread(SuspendAtOnce, &s, 0, 0), 0);
        ASSERT_EQ(s.thread.WaitThread(), 0u);
        ASSERT_EQ(s.answer, 258u) << "run " << run;  // timed out, not "no handle"
    }
}

TEST(Thread, CopiesShareTheHandle) {
    Gated g;
    Ze_Thread kept;
    {
        Ze_Thread original;
        ASSERT_EQ(original.CreateThread(RunGated, &g, 0, 0), 0);
        Ze_Thread assigned;
        assigned = original;
        kept = Ze_Thread(assigned);
    }  // the original and the other copy let go; the handle stays open for kept
    g.gate.set_value();
    EXPECT_EQ(kept.WaitThread(), 0u);
}

}  // namespace
