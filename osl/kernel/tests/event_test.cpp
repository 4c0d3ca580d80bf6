// Events and handles: manual and auto reset, waits across threads, and
// closed, foreign and duplicated handles.
#include "osl/kernel/event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "osl/kernel/event_errors.h"
#include "osl/kernel/last_error.h"

namespace {

using namespace osl;

// Creates events, signals them and checks what waits report, with a limit of 0 used to probe the
// state without blocking. Manual-reset events stay set through successful waits, while auto-reset
// ones are cleared by the wait they release. The later tests turn to the handles: one refers to
// its object until closed, and a duplicate has a life of its own.
TEST(Event, ManualResetStaysSignalledUntilReset) {
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    EXPECT_TRUE(SetEvent(event));
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(ResetEvent(event));
    EXPECT_EQ(WaitForSingleObject(event, 10), WAIT_TIMEOUT);
    EXPECT_TRUE(CloseHandle(event));
}

TEST(Event, AutoResetReleasesOneWaitPerSet) {
    // Created already signalled, so the first wait succeeds without a SetEvent.
    HANDLE event = CreateEventW(nullptr, FALSE, TRUE, nullptr);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    SetEvent(event);
    SetEvent(event);  // a second set before any wait is not counted
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    CloseHandle(event);
}

TEST(Event, AutoResetReleasesOnlyOneOfSeveralWaiters) {
    HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    std::atomic<int> released{0};
    std::atomic<int> waiting{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i) {
        waiters.emplace_back([&] {
            // Counted just before the wait, so the main thread knows only that the waiters are
            // about to wait. That is enough, as the event stays set until a wait takes it.
            ++waiting;
            // The limit lets the two waiters that are not released time out, so the joins below
            // finish.
            if (WaitForSingleObject(event, 300) == WAIT_OBJECT_0)
                ++released;
        });
    }
    while (waiting.load() < 3)
        std::this_thread::yield();
    SetEvent(event);
    for (auto& waiter : waiters)
        waiter.join();
    EXPECT_EQ(released.load(), 1);
    // The released waiter used up the signal, so none is left over.
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    CloseHandle(event);
}

TEST(Event, SetFromAnotherThreadWakesAnEndlessWait) {
    HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    // The set may come before or after the wait begins; the event holds the signal, so both orders
    // end the wait.
    std::thread setter([event] { SetEvent(event); });
    EXPECT_EQ(WaitForSingleObject(event, INFINITE), WAIT_OBJECT_0);
    setter.join();
    CloseHandle(event);
}

TEST(Event, NamedEventsAreRefused) {
    SetLastError(0);
    EXPECT_EQ(CreateEventW(nullptr, TRUE, FALSE, u"shared"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
}

TEST(Handles, ClosedOrForeignHandlesAreRefused) {
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_TRUE(CloseHandle(event));

    // One closed handle, two special values and a number that was not obtained from any create
    // call.
    const HANDLE bogus[] = {event, nullptr, INVALID_HANDLE_VALUE, reinterpret_cast<HANDLE>(0x12345)};
    for (HANDLE handle : bogus) {
        // Cleared on each turn so that the code checked below comes from this CloseHandle, not
        // from the previous handle.
        SetLastError(0);
        EXPECT_FALSE(CloseHandle(handle));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        EXPECT_EQ(WaitForSingleObject(handle, 0), WAIT_FAILED);
        EXPECT_FALSE(SetEvent(handle));
        EXPECT_FALSE(ResetEvent(handle));
    }
}

TEST(Handles, DuplicateOutlivesTheOriginal) {
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE copy = DuplicateHandle(event);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, event);
    EXPECT_TRUE(CloseHandle(event));
    // Setting through the copy shows that the event itself survived the closing of its first
    // handle.
    EXPECT_TRUE(SetEvent(copy));
    EXPECT_EQ(WaitForSingleObject(copy, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(CloseHandle(copy));
    EXPECT_EQ(DuplicateHandle(copy), nullptr);
}

}  // namespace
