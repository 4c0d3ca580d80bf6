// A line with several points to a pixel column, thinned: the first, lowest,
// highest and last value of each column stand for all of its points, so the
// drawn line keeps every extreme at a few points a column.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace osl::chart_detail {

// Visits points 0 .. count-1: valueOf(p, v) puts point p's value in v and is
// false for a point left out, xOf(p) is its pixel column as a coordinate.
// emit(x, v) receives four values a column, at the column's centre.
template <class ValueOf, class XOf, class Emit>
void ForEachColumnExtreme(std::int64_t count, ValueOf valueOf, XOf xOf, Emit emit) {
    long column = -1;
    double first = 0, low = 0, high = 0, last = 0;
    const auto flush = [&] {
        if (column < 0)
            return;
        const double x = static_cast<double>(column) + 0.5;
        for (double v : {first, low, high, last})
            emit(x, v);
    };
    for (std::int64_t p = 0; p < count; ++p) {
        double v = 0;
        if (!valueOf(p, v))
            continue;
        const long at = static_cast<long>(std::floor(xOf(p)));
        if (at != column) {
            flush();
            column = at;
            first = low = high = v;
        }
        low = std::min(low, v);
        high = std::max(high, v);
        last = v;
    }
    flush();
}

}  // namespace osl::chart_detail
