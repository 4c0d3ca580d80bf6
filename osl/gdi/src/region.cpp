// Regions as lists of disjoint rectangles: enough for clip areas, and
// simple to intersect and subtract.
#include "region_internal.h"

#include <algorithm>

#include "osl/gdi/gdi_defs.h"

namespace osl::gdi_detail {

// Does set arithmetic on half-open rectangles: left and top belong to a rectangle, right and
// bottom do not. A Region starts with at most one non-empty rectangle, and intersecting and
// subtracting keep its pieces disjoint and non-empty, so Contains and Touches can test them one by
// one. Both operations build a new list and then replace the old one. Touching pieces are not
// merged, so Kind goes by the number of stored pieces.
bool IsEmptyRect(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

RECT IntersectRects(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (IsEmptyRect(r))
        return RECT{};
    return r;
}

RECT NormalizedRect(const RECT& r) {
    return RECT{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                std::max(r.top, r.bottom)};
}

Region::Region(const RECT& r) {
    if (!IsEmptyRect(r))
        rects_.push_back(r);
}

RECT Region::BoundingBox() const {
    if (rects_.empty())
        return RECT{};
    // The box starts from a real piece, because starting from a zero rectangle would pull the
    // origin into it.
    RECT box = rects_.front();
    for (const RECT& r : rects_) {
        box.left = std::min(box.left, r.left);
        box.top = std::min(box.top, r.top);
        box.right = std::max(box.right, r.right);
        box.bottom = std::max(box.bottom, r.bottom);
    }
    return box;
}

int Region::Kind() const {
    if (rects_.empty())
        return NULLREGION;
    return rects_.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

void Region::Intersect(const RECT& clip) {
    std::vector<RECT> kept;
    for (const RECT& r : rects_) {
        RECT part = IntersectRects(r, clip);
        if (!IsEmptyRect(part))
            kept.push_back(part);
    }
    rects_ = std::move(kept);
}

// Intersects every pair of pieces. As the pieces within each region are disjoint, the results are
// disjoint too.
void Region::Intersect(const Region& other) {
    std::vector<RECT> kept;
    for (const RECT& a : rects_) {
        for (const RECT& b : other.rects_) {
            RECT part = IntersectRects(a, b);
            if (!IsEmptyRect(part))
                kept.push_back(part);
        }
    }
    rects_ = std::move(kept);
}

void Region::Subtract(const RECT& hole) {
    if (IsEmptyRect(hole))
        return;
    std::vector<RECT> kept;
    for (const RECT& r : rects_) {
        // The hole is first limited to this piece, so the bands below cannot reach outside it.
        // Cutting {2, 3, 5, 6} from {0, 0, 10, 10} leaves {0, 0, 10, 3}, {0, 6, 10, 10}, {0, 3, 2,
        // 6} and {5, 3, 10, 6}; a hole on an edge makes some of these empty, and they are dropped.
        RECT cut = IntersectRects(r, hole);
        if (IsEmptyRect(cut)) {
            kept.push_back(r);
            continue;
        }
        // Up to four pieces around the hole: full-width bands above and below,
        // and the two sides of the band the hole occupies.
        const RECT pieces[] = {
            {r.left, r.top, r.right, cut.top},
            {r.left, cut.bottom, r.right, r.bottom},
            {r.left, cut.top, cut.left, cut.bottom},
            {cut.right, cut.top, r.right, cut.bottom},
        };
        for (const RECT& p : pieces)
            if (!IsEmptyRect(p))
                kept.push_back(p);
    }
    rects_ = std::move(kept);
}

void Region::Offset(int dx, int dy) {
    for (RECT& r : rects_) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
}

bool Region::Contains(int x, int y) const {
    return std::any_of(rects_.begin(), rects_.end(),
                       [&](const RECT& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; });
}

bool Region::Touches(const RECT& rect) const {
    return std::any_of(rects_.begin(), rects_.end(),
                       [&](const RECT& r) { return !IsEmptyRect(IntersectRects(r, rect)); });
}

}  // namespace osl::gdi_detail
