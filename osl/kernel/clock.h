// Time of day and elapsed time.
#pragma once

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

}  // namespace osl
