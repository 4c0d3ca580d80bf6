// The sorted lists' search for an entry equal to a key, kept in one place so
// that searches made without a list (over another container's entries, with
// the key compared in place) find the same index a list finds.
#pragma once

#include <optional>

// Searches entries lo .. hi. orderAt(i) compares entry i with the key
// (negative: the entry orders before it) or gives no value for an empty
// entry, which ends the search as not found where a probe meets it.
// Returns the index found, or -1.
template <class OrderAt>
int ZeFindInSortedRange(int lo, int hi, OrderAt orderAt) {
    if (hi < lo)
        return -1;
    while (hi >= lo) {
        const int mid = (lo + hi) / 2;
        if (mid == lo)
            break;
        const std::optional<int> order = orderAt(mid);
        if (!order)
            return -1;
        if (*order == 0)
            return mid;
        if (*order < 0)
            lo = mid + 1;
        else
            hi = mid - 1;
        if (hi < lo)
            return -1;
    }
    if (const std::optional<int> order = orderAt(lo); order && *order == 0)
        return lo;
    if (hi != lo) {
        if (const std::optional<int> order = orderAt(hi); order && *order == 0)
            return hi;
    }
    return -1;
}
