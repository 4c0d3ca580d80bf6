// Cairo contexts through a device context: logical coordinates, the DC's
// clip, and refusal of a stale handle.
#include <gtest/gtest.h>

#include "osl/gdi/cairo_dc.h"
#include "osl/gdi/gdi.h"

namespace osl {
namespace {

struct Canvas {
    Canvas() : dc(CreateCompatibleDC(nullptr)), bitmap(CreateBitmap(20, 20, 1, 32, nullptr)) {
        old = SelectObject(dc, bitmap);
        RECT all{0, 0, 20, 20};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~Canvas() {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old = nullptr;
};

void FillBlack(cairo_t* cr, double x, double y, double w, double h) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

TEST(CairoDc, DrawsInLogicalCoordinatesWithinTheClip) {
    Canvas canvas;
    SetViewportOrgEx(canvas.dc, 5, 3, nullptr);
    IntersectClipRect(canvas.dc, 0, 0, 4, 20);  // logical, so surface x 5..9
    {
        gdi::ContextPtr cr = CreateCairoContext(canvas.dc);
        ASSERT_TRUE(cr);
        FillBlack(cr.get(), 0, 0, 10, 2);
    }
    EXPECT_EQ(GetPixel(canvas.dc, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(canvas.dc, 3, 1), RGB(0, 0, 0));
    SetViewportOrgEx(canvas.dc, 0, 0, nullptr);
    SelectClipRgn(canvas.dc, nullptr);
    EXPECT_EQ(GetPixel(canvas.dc, 4, 3), RGB(255, 255, 255));  // left of the origin
    EXPECT_EQ(GetPixel(canvas.dc, 9, 3), RGB(255, 255, 255));  // past the clip
    EXPECT_EQ(GetPixel(canvas.dc, 5, 5), RGB(255, 255, 255));  // below the rectangle
}

TEST(CairoDc, StaleHandleGivesNothing) {
    HDC dc = CreateCompatibleDC(nullptr);
    DeleteDC(dc);
    EXPECT_FALSE(CreateCairoContext(dc));
}

}  // namespace
}  // namespace osl
