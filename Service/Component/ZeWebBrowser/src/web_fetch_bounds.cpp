// A web page fetch's bounds from the settings (see web_fetch_bounds.h).
#include "web_fetch_bounds.h"

#include <algorithm>
#include <cstdint>

#include "osl/kernel/number_setting.h"

namespace {
long long Setting(const char* name, long long fallback) {
    constexpr std::uint64_t kLargest = 1ull << 40;
    // Clamped while still unsigned: 2^40 fits a long long, so a huge setting cannot turn negative
    // in the cast.
    return static_cast<long long>(std::min(osl::PositiveNumberSetting(name).value_or(fallback), kLargest));
}
}  // namespace

Ze_WebFetchBounds Ze_WebFetchBounds::FromEnvironment() {
    // Starts with the struct's own defaults, and each is passed as its fallback, so an unset
    // deadline stays 30000.
    Ze_WebFetchBounds bounds;
    bounds.deadlineMs = Setting("ZE_HTML_FETCH_DEADLINE_MS", bounds.deadlineMs);
    bounds.minBytesPerSecond = Setting("ZE_HTML_FETCH_MIN_RATE", bounds.minBytesPerSecond);
    bounds.rateGraceMs = Setting("ZE_HTML_FETCH_RATE_GRACE_MS", bounds.rateGraceMs);
    return bounds;
}
