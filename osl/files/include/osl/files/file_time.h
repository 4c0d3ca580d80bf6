// File times: 100-nanosecond intervals since 1601-01-01 00:00 UTC.
#pragma once

#include <ctime>

#include "osl/kernel/clock.h"
#include "osl/types.h"

namespace osl {

struct FILETIME {
    DWORD dwLowDateTime = 0;
    DWORD dwHighDateTime = 0;
};

FILETIME FileTimeFromUnix(std::time_t seconds, long nanoseconds);

// The same moment in local time (the host's time zone at that moment).
BOOL FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* local);

// Calendar fields of a file time; FALSE (ERROR_INVALID_PARAMETER) for
// times beyond the year 30827.
BOOL FileTimeToSystemTime(const FILETIME* time, SYSTEMTIME* out);

}  // namespace osl
