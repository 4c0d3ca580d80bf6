// Where a screenshot shows drawing inside a rectangle: the box around the
// pixels that differ from the background, and the colour farthest from it.
#pragma once

#include <algorithm>
#include <cstdlib>

#include "screenshot_test_support.h"

namespace ink_testing {

inline int ColourDistance(osl::COLORREF a, osl::COLORREF b) {
    int sum = 0;
    for (int shift : {0, 8, 16})
        sum += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    return sum;
}

struct Ink {
    osl::RECT box{};
    osl::COLORREF strongest = 0;
    bool any = false;
    int Width() const { return static_cast<int>(box.right - box.left); }
    int Height() const { return static_cast<int>(box.bottom - box.top); }
};

// Pixels farther than `threshold` from `background` count as ink.
inline Ink InkIn(const Screenshot& shot, const osl::RECT& area, osl::COLORREF background, int threshold = 60) {
    Ink ink;
    ink.box = {area.right, area.bottom, area.left, area.top};
    int strongest = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const int d = ColourDistance(shot.At(x, y), background);
            if (d < threshold)
                continue;
            ink.any = true;
            ink.box = {std::min<int>(ink.box.left, x), std::min<int>(ink.box.top, y),
                       std::max<int>(ink.box.right, x + 1), std::max<int>(ink.box.bottom, y + 1)};
            if (d > strongest) {
                strongest = d;
                ink.strongest = shot.At(x, y);
            }
        }
    return ink;
}

}  // namespace ink_testing
