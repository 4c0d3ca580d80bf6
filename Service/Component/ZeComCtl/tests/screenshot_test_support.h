// The screen as a test sees it: the display's screenshot written as PNG
// and read back pixel by pixel.
#pragma once

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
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
