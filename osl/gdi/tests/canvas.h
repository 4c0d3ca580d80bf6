// Test helpers: a memory DC over a colour bitmap, and pixel probes.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "leak_suppressions.h"
#include "osl/gdi/gdi.h"

namespace osl::testing {

// Gives a test a 32-bit bitmap selected into its own memory DC, cleared to a background, and
// counts or bounds the pixels that drawing changed. Clearing and probing go through the same DC as
// the drawing, so its current clip and origins affect them too. A test that changes those should
// reset them before it measures the whole canvas.
class Canvas {
public:
    Canvas(int width, int height, COLORREF background = RGB(255, 255, 255)) : width_(width), height_(height) {
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateBitmap(width, height, 1, 32, nullptr);
        previous_ = SelectObject(dc_, bitmap_);
        Clear(background);
    }
    ~Canvas() {
        // The old bitmap goes back first, so that the canvas bitmap is no longer selected when it
        // is deleted.
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    // A copy would delete the same handles a second time.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }

    void Clear(COLORREF color) {
        HBRUSH brush = CreateSolidBrush(color);
        const RECT all{0, 0, width_, height_};
        FillRect(dc_, &all, brush);
        DeleteObject(brush);
    }

    // Pixels inside r whose colour differs from the given one.
    int CountNot(const RECT& r, COLORREF color) const {
        int count = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (GetPixel(dc_, x, y) != color)
                    ++count;
        return count;
    }
    // Counts the pixels that are not this colour, despite the name: 0 means the whole canvas has
    // it.
    int CountAll(COLORREF color) const { return CountNot(RECT{0, 0, width_, height_}, color); }

    // Bounding box of the pixels that differ from the colour; empty when none.
    RECT InkBox(COLORREF background) const {
        // Starts inside out, so the first differing pixel sets all four sides.
        RECT box{width_, height_, 0, 0};
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (GetPixel(dc_, x, y) != background) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    // Right and bottom are exclusive: a single pixel at (3, 4) gives the box 3, 4,
                    // 4, 5.
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
        // A pixel found at x = 0 already makes right 1, so 0 means that none was found.
        if (box.right == 0)
            return RECT{};
        return box;
    }

private:
    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);
inline constexpr COLORREF kGreen = RGB(0, 255, 0);

}  // namespace osl::testing
