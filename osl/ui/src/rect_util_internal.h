// Small rectangle helpers shared by the window system. Coordinates and
// sizes come from applications and may lie anywhere in the range of LONG,
// so sums and differences are worked out wide and clamped to that range:
// a window at the edge of the range stays there instead of wrapping.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "osl/types.h"

namespace osl::ui_detail {

inline LONG ClampToLong(std::int64_t v) {
    return static_cast<LONG>(
        std::clamp<std::int64_t>(v, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
}

inline LONG AddClamped(LONG a, LONG b) {
    return ClampToLong(std::int64_t{a} + b);
}

inline LONG SubClamped(LONG a, LONG b) {
    return ClampToLong(std::int64_t{a} - b);
}

// The rectangle of a size at a place; a size past the end of the range ends there.
inline RECT RectAt(LONG x, LONG y, LONG width, LONG height) {
    return RECT{x, y, AddClamped(x, width), AddClamped(y, height)};
}

inline bool IsEmptyRect(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

inline RECT Intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (IsEmptyRect(r))
        return RECT{};
    return r;
}

inline RECT Union(const RECT& a, const RECT& b) {
    if (IsEmptyRect(a))
        return b;
    if (IsEmptyRect(b))
        return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

inline RECT Offset(RECT r, LONG dx, LONG dy) {
    return RECT{AddClamped(r.left, dx), AddClamped(r.top, dy), AddClamped(r.right, dx), AddClamped(r.bottom, dy)};
}

// Moves back by an offset, as into the coordinates of a window at (dx, dy).
inline RECT OffsetBack(RECT r, LONG dx, LONG dy) {
    return RECT{SubClamped(r.left, dx), SubClamped(r.top, dy), SubClamped(r.right, dx), SubClamped(r.bottom, dy)};
}

inline POINT OffsetPoint(POINT p, LONG dx, LONG dy) {
    return POINT{AddClamped(p.x, dx), AddClamped(p.y, dy)};
}

inline bool Contains(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

inline bool ContainsRect(const RECT& outer, const RECT& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

inline LONG Width(const RECT& r) {
    return SubClamped(r.right, r.left);
}
inline LONG Height(const RECT& r) {
    return SubClamped(r.bottom, r.top);
}

}  // namespace osl::ui_detail
