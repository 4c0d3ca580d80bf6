// Where the tiles of a background picture go along one axis, limited to the
// part that shows: a box of any length is filled once, over the stretch in
// view, from a tile origin within one tile of that stretch (so that the
// drawing layer's fixed-point pattern placement never meets large numbers).
#pragma once

#include <cstdint>
#include <optional>

namespace osl::html_detail {

// Tiles placed at origin, origin + step, ... cover [low, high).
struct TileRun {
    int origin;
    int low;
    int high;
};

// The tiles of a picture `step` pixels long placed at `start` within the
// visible stretch [low, high): repeated ones from the last tile origin at
// or before low, or the single one at start, clipped; nothing when none
// shows.
inline std::optional<TileRun> TilesAlong(std::int64_t start, int step, bool repeat, int low, int high) {
    if (low >= high || step <= 0)
        return std::nullopt;
    if (repeat) {
        const std::int64_t behind = ((low - start) % step + step) % step;
        return TileRun{static_cast<int>(low - behind), low, high};
    }
    const std::int64_t from = start > low ? start : low;
    const std::int64_t to = start + step < high ? start + step : high;
    if (from >= to)
        return std::nullopt;
    return TileRun{static_cast<int>(start), static_cast<int>(from), static_cast<int>(to)};
}

// The tiles of a background that show, across and down; repeated either
// way or drawn once.
struct TileArea {
    TileRun across;
    TileRun down;
    bool repeats;
};

}  // namespace osl::html_detail
