// Where the tiles of a background picture go along one axis, limited to the
// part that shows: a box of any length costs only the tiles in view.
#pragma once

#include <cstdint>

namespace osl::html_detail {

// Tiles start at first, first + step, ... while below end.
struct TileSpan {
    int first;
    int end;
};

// The tiles of a picture `step` pixels long placed at `start` that meet
// [low, high): repeated ones from the last tile origin at or before low, a
// single one at start.
inline TileSpan TilesWithin(int start, int step, bool repeat, int low, int high) {
    if (!repeat)
        return {start, start + 1};
    if (low >= high || step <= 0)
        return {0, 0};
    const std::int64_t behind = ((std::int64_t{low} - start) % step + step) % step;
    return {static_cast<int>(low - behind), high};
}

}  // namespace osl::html_detail
