// Clock: the tick count advances with elapsed time and local time agrees
// with the C library.
#include "osl/kernel/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <thread>

namespace {

// Reads the tick count and the local time and compares them with a real sleep and with the C
// library's localtime_r, using bounds wide enough for a slow machine.
TEST(Clock, TickCountAdvancesWithElapsedTime) {
    const osl::DWORD before = osl::GetTickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Unsigned subtraction stays right if the count wraps between the readings: 5 - 0xFFFFFFFB is
    // 10.
    const osl::DWORD elapsed = osl::GetTickCount() - before;
    EXPECT_GE(elapsed, 15u);
    EXPECT_LT(elapsed, 60000u);
}

TEST(Clock, LocalTimeMatchesTheCLibrary) {
    osl::SYSTEMTIME st;
    osl::GetLocalTime(&st);
    // This clock is read after the first one, so the finer fields are checked by range, not for
    // equality.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    EXPECT_EQ(st.wYear, local.tm_year + 1900);
    EXPECT_EQ(st.wMonth, local.tm_mon + 1);
    EXPECT_GE(st.wDay, 1);
    EXPECT_LE(st.wDay, 31);
    EXPECT_LE(st.wDayOfWeek, 6);
    EXPECT_LE(st.wHour, 23);
    EXPECT_LE(st.wMinute, 59);
    EXPECT_LE(st.wSecond, 59);
    EXPECT_LE(st.wMilliseconds, 999);
    osl::GetLocalTime(nullptr);  // ignored
}

}  // namespace
