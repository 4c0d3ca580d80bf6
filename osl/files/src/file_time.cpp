// File times as 100-nanosecond counts since 1601, converted to and from
// Unix times and calendar dates through the C library.
#include "osl/files/file_time.h"

#include <cstdint>

#include "osl/kernel/event_errors.h"
#include "osl/kernel/last_error.h"

namespace osl {
namespace {

// Converts file times by joining the two 32-bit halves of a FILETIME into one 64-bit tick count,
// doing the arithmetic there and splitting the result again. Calendar and time zone work is left
// to the C library, which needs Unix seconds. The two BOOL conversions set the last error and
// leave the output untouched when they fail.
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kSecondsFrom1601To1970 = 11'644'473'600;

std::uint64_t ticksOf(const FILETIME& t) {
    return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

FILETIME fromTicks(std::uint64_t ticks) {
    return FILETIME{static_cast<DWORD>(ticks & 0xFFFFFFFF), static_cast<DWORD>(ticks >> 32)};
}

}  // namespace

FILETIME FileTimeFromUnix(std::time_t seconds, long nanoseconds) {
    // Unix time 0 with 150 nanoseconds gives 116444736000000001 ticks, as the odd 50 are dropped.
    const std::int64_t ticks =
        (static_cast<std::int64_t>(seconds) + kSecondsFrom1601To1970) * kTicksPerSecond + nanoseconds / 100;
    // Times before 1601 become 0, since the count is unsigned.
    return fromTicks(ticks < 0 ? 0 : static_cast<std::uint64_t>(ticks));
}

BOOL FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* local) {
    if (utc == nullptr || local == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::uint64_t ticks = ticksOf(*utc);
    // Signed before the subtraction, so that dates before 1970 come out negative: 0 ticks gives
    // -11644473600.
    const std::time_t seconds =
        static_cast<std::time_t>(static_cast<std::int64_t>(ticks / kTicksPerSecond) - kSecondsFrom1601To1970);
    std::tm parts{};
    if (::localtime_r(&seconds, &parts) == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The offset is the one in force at that moment, summer time included. One hour east adds
    // 36000000000 ticks, and fractions of a second survive.
    const std::int64_t shifted = static_cast<std::int64_t>(ticks) + parts.tm_gmtoff * kTicksPerSecond;
    *local = fromTicks(shifted < 0 ? 0 : static_cast<std::uint64_t>(shifted));
    return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* time, SYSTEMTIME* out) {
    if (time == nullptr || out == nullptr || ticksOf(*time) >= 0x8000000000000000ULL) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::uint64_t ticks = ticksOf(*time);
    const std::time_t seconds =
        static_cast<std::time_t>(static_cast<std::int64_t>(ticks / kTicksPerSecond) - kSecondsFrom1601To1970);
    std::tm parts{};
    // Counts just below the limit above still reach year 30828, past the last year SYSTEMTIME
    // allows.
    if (::gmtime_r(&seconds, &parts) == nullptr || parts.tm_year + 1900 > 30827) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *out = SystemTimeFromTm(parts, static_cast<WORD>((ticks % kTicksPerSecond) / 10'000));
    return TRUE;
}

}  // namespace osl
