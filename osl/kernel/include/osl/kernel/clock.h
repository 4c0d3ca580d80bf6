// Time of day and elapsed time.
#pragma once

#include <ctime>

#include "osl/types.h"

namespace osl {

struct SYSTEMTIME {
    WORD wYear = 0;
    WORD wMonth = 0;      // 1..12
    WORD wDayOfWeek = 0;  // 0 = Sunday
    WORD wDay = 0;        // 1..31
    WORD wHour = 0;
    WORD wMinute = 0;
    WORD wSecond = 0;
    WORD wMilliseconds = 0;
};

// Milliseconds from a fixed point in the past; never goes backwards and
// wraps around after about 49.7 days.
DWORD GetTickCount();

// The current local date and time.
void GetLocalTime(SYSTEMTIME* st);

// The fields of a broken-down C time with the given milliseconds; a leap
// second (tm_sec 60) reads as 59.
SYSTEMTIME SystemTimeFromTm(const std::tm& parts, WORD milliseconds);

}  // namespace osl
