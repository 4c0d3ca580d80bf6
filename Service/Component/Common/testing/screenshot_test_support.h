// The screen as a test sees it: the display's screenshot written as PNG
// and read back pixel by pixel.
#pragma once

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "osl/display/display.h"
#include "osl/gdi/gdi_defs.h"

// The screen, read back through its PNG.
class Screenshot {
public:
    explicit Screenshot(const std::string& prefix) {
        path_ = ::testing::TempDir() + prefix + std::to_string(counter_++) + ".png";
        EXPECT_TRUE(osl::display::WriteScreenshot(path_));
        surface_ = cairo_image_surface_create_from_png(path_.c_str());
    }
    ~Screenshot() {
        cairo_surface_destroy(surface_);
        std::remove(path_.c_str());
    }
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;
    osl::COLORREF At(int x, int y) const {
        cairo_surface_flush(surface_);
        const unsigned char* row =
            cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
        std::uint32_t argb;
        std::memcpy(&argb, row + 4 * x, sizeof(argb));
        return osl::RGB(static_cast<osl::BYTE>(argb >> 16), static_cast<osl::BYTE>(argb >> 8),
                        static_cast<osl::BYTE>(argb));
    }

private:
    static inline int counter_ = 0;
    std::string path_;
    cairo_surface_t* surface_ = nullptr;
};

// How far apart two colours are: the sum of the channel differences.
inline int ColourDistance(osl::COLORREF a, osl::COLORREF b) {
    int sum = 0;
    for (int shift : {0, 8, 16})
        sum += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    return sum;
}

// The box around the pixels of `area` that stand out from `background`;
// empty (right <= left) when none does.
inline osl::RECT InkBox(const Screenshot& shot, const osl::RECT& area, osl::COLORREF background) {
    osl::RECT box{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (ColourDistance(shot.At(x, y), background) >= 60) {
                box.left = std::min<int>(box.left, x);
                box.top = std::min<int>(box.top, y);
                box.right = std::max<int>(box.right, x + 1);
                box.bottom = std::max<int>(box.bottom, y + 1);
            }
    return box;
}
