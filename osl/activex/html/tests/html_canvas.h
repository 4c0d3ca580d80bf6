// A white canvas of 200 x 300 pixels the view paints on, and counts of its
// pixels, for the view's tests.
#pragma once

#include "osl/gdi/gdi.h"

namespace osl {

class Canvas {
public:
    Canvas() : dc_(CreateCompatibleDC(nullptr)), bitmap_(CreateBitmap(200, 300, 1, 32, nullptr)) {
        old_ = SelectObject(dc_, bitmap_);
    }
    ~Canvas() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    RECT area() const { return RECT{0, 0, 200, 300}; }
    int CountPixels(const RECT& box, COLORREF color) const {
        int count = 0;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                count += GetPixel(dc_, x, y) == color;
        return count;
    }
    // Pixels whose every channel is below `level`: ink, not a grey frame.
    int CountDarker(const RECT& box, int level) const {
        int count = 0;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) {
                const auto c = static_cast<int>(GetPixel(dc_, x, y));
                count += (c & 0xFF) < level && ((c >> 8) & 0xFF) < level && ((c >> 16) & 0xFF) < level;
            }
        return count;
    }
    int CountNonWhite(const RECT& box) const {
        return (box.right - box.left) * (box.bottom - box.top) - CountPixels(box, RGB(255, 255, 255));
    }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_ = nullptr;
};

}  // namespace osl
