// The shared viewer position and its clamping.
#include "image_viewer.h"

// Keeps one position for all callers and clamps it in place, so that asking for it may also change
// it.
Ze_ImageViewer& ZeImageViewer() {
    static Ze_ImageViewer viewer;
    return viewer;
}

osl::POINT ZeClampImageViewer(Ze_ImageViewer& viewer, const osl::RECT& rect, int pictureWidth, int pictureHeight) {
    const long width = static_cast<long>(rect.right) - rect.left;
    const long height = static_cast<long>(rect.bottom) - rect.top;
    long x = viewer.x;
    long y = viewer.y;
    if (rect.left < x)
        x = rect.left;
    if (rect.top < y)
        y = rect.top;
    // With a rectangle from 0 to 100, a picture 150 wide and x at -80, x becomes -50 and the
    // answer is 50.
    if (x + pictureWidth < width)
        x = width - pictureWidth;
    if (y + pictureHeight < height)
        y = height - pictureHeight;
    viewer.x = static_cast<int>(x);
    viewer.y = static_cast<int>(y);
    return osl::POINT{static_cast<int>(-x), static_cast<int>(-y)};
}
