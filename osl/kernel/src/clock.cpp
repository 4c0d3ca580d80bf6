// Tick count from the monotonic clock and local time from the C library,
// in the platform's shapes.
#include "osl/kernel/clock.h"

#include <chrono>
#include <ctime>

namespace osl {

DWORD GetTickCount() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits of the count, so the tick starts again from 0 after 2^32 ms,
    // about 49.7 days.
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void GetLocalTime(SYSTEMTIME* st) {
    if (!st)
        return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    *st = SystemTimeFromTm(local, static_cast<WORD>(now.tv_nsec / 1000000));
}

SYSTEMTIME SystemTimeFromTm(const std::tm& parts, WORD milliseconds) {
    SYSTEMTIME st;
    // std::tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 becomes 2024
    // and 1.
    st.wYear = static_cast<WORD>(parts.tm_year + 1900);
    st.wMonth = static_cast<WORD>(parts.tm_mon + 1);
    st.wDayOfWeek = static_cast<WORD>(parts.tm_wday);
    st.wDay = static_cast<WORD>(parts.tm_mday);
    st.wHour = static_cast<WORD>(parts.tm_hour);
    st.wMinute = static_cast<WORD>(parts.tm_min);
    // A std::tm may carry 60 for a leap second; it is held at 59.
    st.wSecond = static_cast<WORD>(parts.tm_sec > 59 ? 59 : parts.tm_sec);
    st.wMilliseconds = milliseconds;
    return st;
}

}  // namespace osl
