// A set of pixels as disjoint rectangles: clip areas and rectangle regions.
#pragma once

#include <vector>

#include "osl/types.h"

namespace osl::gdi_detail {

bool IsEmptyRect(const RECT& r);
RECT IntersectRects(const RECT& a, const RECT& b);
RECT NormalizedRect(const RECT& r);

class Region {
public:
    Region() = default;
    explicit Region(const RECT& r);

    const std::vector<RECT>& rects() const { return rects_; }
    bool empty() const { return rects_.empty(); }
    RECT BoundingBox() const;
    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int Kind() const;

    void Intersect(const RECT& r);
    void Intersect(const Region& other);
    void Subtract(const RECT& r);
    void Offset(int dx, int dy);
    bool Contains(int x, int y) const;
    bool Touches(const RECT& r) const;

private:
    std::vector<RECT> rects_;
};

}  // namespace osl::gdi_detail
