// Threads: routines, exit codes, suspension and resumes in either order,
// priorities, and that nothing is stopped from outside.
#include "osl/kernel/thread.h"

#include <gtest/gtest.h>

#include <atomic>

#include "osl/kernel/event_errors.h"
#include "osl/kernel/last_error.h"

namespace {

using namespace osl;

// Starts small routines on new threads and follows them through waits, exit codes, suspensions and
// priorities. The routines and the tests share a struct on the test's stack, holding an event that
// lets the routine go on and atomics that record what it did. A test therefore waits for its
// thread to end before the struct goes out of scope. Short waits of 20 ms show that a thread is
// still held; waits of kBound keep a failure from hanging the run.
constexpr DWORD kBound = 10000;  // every wait of these tests ends within this

struct Shared {
    HANDLE self = nullptr;
    // Manual reset, so a signal given before the routine starts waiting is still there when it
    // does.
    HANDLE go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<int> steps{0};
    std::atomic<DWORD> seenId{0};
    std::atomic<DWORD> suspendResult{0};
    ~Shared() { CloseHandle(go); }
};

// Hands its parameter back as the exit code, which lets a test check both with one number: 42 in,
// 42 out.
DWORD returnParameter(void* p) {
    return static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(p));
}

// Stays alive until the test sets the event, then counts one step and ends with code 5. The step
// count tells a test whether the routine got past the wait.
DWORD waitForGo(void* p) {
    auto* shared = static_cast<Shared*>(p);
    shared->seenId = GetCurrentThreadId();
    WaitForSingleObject(shared->go, kBound);
    ++shared->steps;
    return 5;
}

TEST(Thread, RunsTheRoutineWithItsParameterAndKeepsTheExitCode) {
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, returnParameter, reinterpret_cast<void*>(42), 0, &id);
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(GetThreadId(thread), id);
    ASSERT_EQ(WaitForSingleObject(thread, kBound), WAIT_OBJECT_0);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, 42u);
    // An ended thread stays signalled for every later wait.
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(CloseHandle(thread));
}

TEST(Thread, IsStillActiveUntilItEnds) {
    Shared shared;
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, waitForGo, &shared, 0, &id);
    DWORD code = 0;
    // The event is not set yet, so the thread cannot have ended and its exit code must read
    // STILL_ACTIVE.
    EXPECT_EQ(WaitForSingleObject(thread, 20), WAIT_TIMEOUT);
    EXPECT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    SetEvent(shared.go);
    ASSERT_EQ(WaitForSingleObject(thread, kBound), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, 5u);
    EXPECT_EQ(shared.seenId.load(), id);
    EXPECT_NE(id, GetCurrentThreadId());
    CloseHandle(thread);
}

TEST(Thread, ClosingTheHandleLeavesTheThreadRunning) {
    Shared shared;
    HANDLE thread = CreateThread(nullptr, 0, waitForGo, &shared, 0, nullptr);
    // Taken before the first handle is closed, since the test still needs a way to wait for the
    // thread.
    HANDLE watcher = DuplicateHandle(thread);
    EXPECT_TRUE(CloseHandle(thread));
    SetEvent(shared.go);
    ASSERT_EQ(WaitForSingleObject(watcher, kBound), WAIT_OBJECT_0);
    EXPECT_EQ(shared.steps.load(), 1);
    CloseHandle(watcher);
}

// Records that its destructor ran, which happens in exitEarly only if ExitThread unwinds the
// stack.
struct MarksOnDestruction {
    std::atomic<bool>* flag;
    ~MarksOnDestruction() { *flag = true; }
};

std::atomic<bool> g_unwound{false};

// Needs no return statement after ExitThread, because that call does not come back.
DWORD exitEarly(void*) {
    MarksOnDestruction mark{&g_unwound};
    ExitThread(77);
}

TEST(Thread, ExitThreadEndsWithItsCodeAndUnwinds) {
    HANDLE thread = CreateThread(nullptr, 0, exitEarly, nullptr, 0, nullptr);
    ASSERT_EQ(WaitForSingleObject(thread, kBound), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeThread(thread, &code);
    EXPECT_EQ(code, 77u);
    // Read after the wait, so the unwinding is finished by the time the thread counts as ended.
    EXPECT_TRUE(g_unwound.load());
    CloseHandle(thread);
}

TEST(Thread, CreatedSuspendedRunsOnlyAfterResume) {
    Shared shared;
    // Set in advance, so that the suspended start is the only thing holding the thread back.
    SetEvent(shared.go);
    HANDLE thread = CreateThread(nullptr, 0, waitForGo, &shared, CREATE_SUSPENDED, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(WaitForSingleObject(thread, 20), WAIT_TIMEOUT);
    EXPECT_EQ(shared.steps.load(), 0);
    // The result is the suspend count before the call: 1 for a thread created suspended, and 0
    // below once it has ended.
    EXPECT_EQ(ResumeThread(thread), 1u);
    ASSERT_EQ(WaitForSingleObject(thread, kBound), WAIT_OBJECT_0);
    EXPECT_EQ(shared.steps.load(), 1);
    EXPECT_EQ(ResumeThread(thread), 0u);
    CloseHandle(thread);
}

// Waits for the test's signal before suspending itself, so the test decides whether a resume comes
// before or after. The step is counted only once the suspension is over.
DWORD suspendSelfAfterGo(void* p) {
    auto* shared = static_cast<Shared*>(p);
    WaitForSingleObject(shared->go, kBound);
    shared->suspendResult = SuspendThread(shared->self);
    ++shared->steps;
    return 0;
}

TEST(Thread, ResumeThatComesBeforeTheSuspendIsNotLost) {
    Shared shared;
    // Created suspended so that shared.self is stored before the routine reads it.
    shared.self = CreateThread(nullptr, 0, suspendSelfAfterGo, &shared, CREATE_SUSPENDED, nullptr);
    ResumeThread(shared.self);                 // lets it start
    EXPECT_EQ(ResumeThread(shared.self), 0u);  // comes before the thread suspends itself
    SetEvent(shared.go);
    ASSERT_EQ(WaitForSingleObject(shared.self, kBound), WAIT_OBJECT_0);
    // The early resume was kept and cancelled this suspension, so the call returned 0 and the
    // thread went on.
    EXPECT_EQ(shared.suspendResult.load(), 0u);
    EXPECT_EQ(shared.steps.load(), 1);
    CloseHandle(shared.self);
}

TEST(Thread, SelfSuspendedThreadGoesOnWhenResumed) {
    Shared shared;
    shared.self = CreateThread(nullptr, 0, suspendSelfAfterGo, &shared, CREATE_SUSPENDED, nullptr);
    ResumeThread(shared.self);
    SetEvent(shared.go);
    // The event is already set, so only the suspension can hold the thread here.
    EXPECT_EQ(WaitForSingleObject(shared.self, 20), WAIT_TIMEOUT);  // suspended, or about to be
    // Works even if the thread has not reached its suspend call yet, as an early resume is kept
    // for it.
    ResumeThread(shared.self);
    ASSERT_EQ(WaitForSingleObject(shared.self, kBound), WAIT_OBJECT_0);
    EXPECT_EQ(shared.steps.load(), 1);
    CloseHandle(shared.self);
}

// Suspends itself with a short limit, tells the test it timed out, then
// suspends with a long limit.
struct TimedSuspends {
    HANDLE self = nullptr;
    HANDLE timedOut = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<DWORD> first{0};
    std::atomic<DWORD> second{0};
    ~TimedSuspends() { CloseHandle(timedOut); }
};

// Uses the timedOut event to mark the point between the two suspensions, so the test resumes only
// after the first has expired.
DWORD suspendTwiceWithLimits(void* p) {
    auto* t = static_cast<TimedSuspends*>(p);
    t->first = SuspendThreadFor(t->self, 20);
    SetEvent(t->timedOut);
    t->second = SuspendThreadFor(t->self, kBound);
    return 0;
}

TEST(Thread, TimedSuspendEndsAtItsLimitAndIsWithdrawn) {
    TimedSuspends t;
    t.self = CreateThread(nullptr, 0, suspendTwiceWithLimits, &t, CREATE_SUSPENDED, nullptr);
    ResumeThread(t.self);
    // Waiting here ensures that the resume below cannot end the first suspension by mistake.
    ASSERT_EQ(WaitForSingleObject(t.timedOut, kBound), WAIT_OBJECT_0);
    EXPECT_EQ(t.first.load(), WAIT_TIMEOUT);
    // The withdrawn suspension does not swallow this resume: it ends the
    // second one.
    ResumeThread(t.self);
    ASSERT_EQ(WaitForSingleObject(t.self, kBound), WAIT_OBJECT_0);
    // 0 means the second suspension ended by a resume; reaching its limit would have given
    // WAIT_TIMEOUT, as the first did.
    EXPECT_EQ(t.second.load(), 0u);
    SetLastError(0);
    // The caller is the test's thread, not the one the handle names, so the call is refused
    // whatever the limit.
    EXPECT_EQ(SuspendThreadFor(t.self, 0), 0xFFFFFFFFu);  // only the thread itself
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
    CloseHandle(t.self);
}

// Suspending or terminating another thread fails with ERROR_NOT_SUPPORTED, so a thread can stop
// only by its own doing. The last steps show that the refused calls left no trace.
TEST(Thread, NothingIsSuspendedOrKilledFromOutside) {
    Shared shared;
    HANDLE thread = CreateThread(nullptr, 0, waitForGo, &shared, 0, nullptr);
    SetLastError(0);
    EXPECT_EQ(SuspendThread(thread), 0xFFFFFFFFu);
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
    SetLastError(0);
    EXPECT_FALSE(TerminateThread(thread, 0));
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
    // The thread is untouched and ends normally.
    SetEvent(shared.go);
    ASSERT_EQ(WaitForSingleObject(thread, kBound), WAIT_OBJECT_0);
    EXPECT_EQ(shared.steps.load(), 1);
    CloseHandle(thread);
}

TEST(Thread, PriorityIsKeptAndChecked) {
    // Kept suspended so that the thread is still there while its priority is read and changed.
    HANDLE thread = CreateThread(nullptr, 0, returnParameter, nullptr, CREATE_SUSPENDED, nullptr);
    EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_NORMAL);
    EXPECT_TRUE(SetThreadPriority(thread, THREAD_PRIORITY_HIGHEST));
    EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_HIGHEST);
    SetLastError(0);
    // 3 is not an accepted priority; the refusal must leave the earlier setting in place.
    EXPECT_FALSE(SetThreadPriority(thread, 3));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_HIGHEST);
    ResumeThread(thread);
    WaitForSingleObject(thread, kBound);
    CloseHandle(thread);
    // The handle is closed by now, so the error value comes back instead of a priority.
    EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_ERROR_RETURN);
}

TEST(Thread, BadArgumentsAndHandles) {
    SetLastError(0);
    EXPECT_EQ(CreateThread(nullptr, 0, nullptr, nullptr, 0, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

    // A valid handle of the wrong kind: the thread calls must check what it refers to, not just
    // that it is open.
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    DWORD code = 0;
    SetLastError(0);
    EXPECT_FALSE(GetExitCodeThread(event, &code));  // not a thread
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(ResumeThread(event), 0xFFFFFFFFu);
    EXPECT_EQ(GetThreadId(event), 0u);
    CloseHandle(event);
}

TEST(Thread, EveryThreadHasItsOwnId) {
    std::atomic<DWORD> other{0};
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](void* p) -> DWORD {
            static_cast<std::atomic<DWORD>*>(p)->store(GetCurrentThreadId());
            return 0;
        },
        &other, 0, nullptr);
    // Must come before the reads below, and before other goes out of scope while the thread may
    // still write to it.
    WaitForSingleObject(thread, kBound);
    EXPECT_NE(other.load(), 0u);
    EXPECT_NE(other.load(), GetCurrentThreadId());
    EXPECT_EQ(GetCurrentThreadId(), GetCurrentThreadId());
    CloseHandle(thread);
}

}  // namespace
