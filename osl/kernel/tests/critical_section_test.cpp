// Critical sections and interlocked counts: re-entry by the owner, other
// threads kept out, and counts from many threads.
#include "osl/kernel/critical_section.h"
#include "osl/kernel/interlocked.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Exercises the lock from its owner, from a second thread and under contention, then does the same
// kind of counting with interlocked calls and no lock. A section is initialized before use and
// deleted only after the threads using it are joined. Expected totals are exact, so a single lost
// update fails the test.
TEST(CriticalSection, OwnerMayEnterAgain) {
    osl::CRITICAL_SECTION cs;
    osl::InitializeCriticalSection(&cs);
    osl::EnterCriticalSection(&cs);
    EXPECT_EQ(osl::TryEnterCriticalSection(&cs), 1);
    osl::LeaveCriticalSection(&cs);
    // Entered twice, so it must be left twice before it is free.
    osl::LeaveCriticalSection(&cs);
    osl::DeleteCriticalSection(&cs);
}

TEST(CriticalSection, OtherThreadIsKeptOutUntilLeft) {
    osl::CRITICAL_SECTION cs;
    osl::InitializeCriticalSection(&cs);
    osl::EnterCriticalSection(&cs);
    int tryResult = -1;
    // The try runs on another thread because the owner's own try would succeed. Joining at once
    // makes the plain int readable here.
    std::thread([&] { tryResult = osl::TryEnterCriticalSection(&cs); }).join();
    EXPECT_EQ(tryResult, 0);
    osl::LeaveCriticalSection(&cs);
    std::thread([&] {
        tryResult = osl::TryEnterCriticalSection(&cs);
        // The section belongs to the thread that entered it, so that same thread leaves it before
        // ending.
        if (tryResult)
            osl::LeaveCriticalSection(&cs);
    }).join();
    EXPECT_EQ(tryResult, 1);
    osl::DeleteCriticalSection(&cs);
}

TEST(CriticalSection, GuardsAPlainCounterAcrossThreads) {
    osl::CRITICAL_SECTION cs;
    osl::InitializeCriticalSection(&cs);
    // Deliberately not atomic: only the section keeps the 4 x 10000 increments from overwriting
    // one another.
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i) {
                osl::EnterCriticalSection(&cs);
                ++counter;
                osl::LeaveCriticalSection(&cs);
            }
        });
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(counter, 40000);
    osl::DeleteCriticalSection(&cs);
}

TEST(Interlocked, CountsFromManyThreadsAndReturnsTheNewValue) {
    osl::LONG value = 0;
    EXPECT_EQ(osl::InterlockedIncrement(&value), 1);
    EXPECT_EQ(osl::InterlockedDecrement(&value), 0);
    EXPECT_EQ(osl::InterlockedDecrement(&value), -1);
    osl::InterlockedWrite(&value, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            // Two increments and one decrement add one per turn, so four threads of 10000 turns
            // end at 40000.
            for (int i = 0; i < 10000; ++i) {
                osl::InterlockedIncrement(&value);
                osl::InterlockedIncrement(&value);
                osl::InterlockedDecrement(&value);
            }
        });
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(osl::InterlockedRead(&value), 40000);
}

}  // namespace
