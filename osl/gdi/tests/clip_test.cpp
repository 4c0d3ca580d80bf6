// Clipping: intersect and exclude, selected regions, visibility queries,
// origins, saved states and surface DCs.
#include <gtest/gtest.h>

#include "canvas.h"
#include "osl/gdi/surface_dc.h"

namespace osl {
namespace {

using testing::Canvas;
using testing::kRed;
using testing::kWhite;

// Floods a DC with red and then looks at which pixels changed, which shows what the clip let
// through. Coordinates passed to the drawing and clip calls are logical: the device position is
// the logical one minus the window origin plus the viewport origin. GetPixel obeys the clip as
// well, so tests usually remove the clip or reset the origins before they count pixels.
void FillAll(HDC dc, int w, int h) {
    HBRUSH red = CreateSolidBrush(kRed);
    const RECT all{0, 0, w, h};
    FillRect(dc, &all, red);
    DeleteObject(red);
}

TEST(Clip, IntersectAndExcludeLimitDrawing) {
    Canvas c(20, 20);
    EXPECT_EQ(IntersectClipRect(c.dc(), 2, 2, 12, 12), SIMPLEREGION);
    EXPECT_EQ(ExcludeClipRect(c.dc(), 5, 5, 8, 8), COMPLEXREGION);
    FillAll(c.dc(), 20, 20);
    EXPECT_EQ(GetPixel(c.dc(), 6, 6), CLR_INVALID);  // outside the clip
    // With the clip still set, pixels outside it would read as CLR_INVALID and be counted as not
    // white.
    SelectClipRgn(c.dc(), nullptr);
    // The clip is 10x10 with a 3x3 hole, so 91 pixels turn red.
    EXPECT_EQ(c.CountAll(kWhite), 100 - 9);
    EXPECT_EQ(GetPixel(c.dc(), 6, 6), kWhite);
    EXPECT_EQ(GetPixel(c.dc(), 3, 3), kRed);
    EXPECT_EQ(GetPixel(c.dc(), 1, 1), kWhite);
    EXPECT_EQ(IntersectClipRect(c.dc(), 30, 30, 40, 40), NULLREGION);
    RECT box{1, 1, 1, 1};
    EXPECT_EQ(GetClipBox(c.dc(), &box), NULLREGION);
}

TEST(Clip, RegionIsCopiedWhenSelected) {
    Canvas c(20, 20);
    HRGN region = CreateRectRgn(12, 14, 4, 6);  // corners in any order
    EXPECT_EQ(SelectClipRgn(c.dc(), region), SIMPLEREGION);
    // Selecting a region as an object selects it as the clip.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(SelectObject(c.dc(), region)), std::uintptr_t{SIMPLEREGION});
    // Deleted before anything is drawn, so the clip must live on without the region's handle.
    DeleteObject(region);
    RECT box{};
    EXPECT_EQ(GetClipBox(c.dc(), &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 4);
    EXPECT_EQ(box.top, 6);
    EXPECT_EQ(box.right, 12);
    EXPECT_EQ(box.bottom, 14);
    FillAll(c.dc(), 20, 20);
    EXPECT_EQ(SelectClipRgn(c.dc(), region), ERROR);  // deleted
    EXPECT_EQ(SelectClipRgn(c.dc(), nullptr), SIMPLEREGION);
    // The corners sort to 4, 6, 12, 14, an 8x8 area.
    EXPECT_EQ(c.CountAll(kWhite), 64);
}

TEST(Clip, RectVisibleAndClipBoxFollowOrigins) {
    Canvas c(20, 20);
    IntersectClipRect(c.dc(), 0, 0, 10, 10);
    SetViewportOrgEx(c.dc(), 5, 5, nullptr);
    RECT box{};
    GetClipBox(c.dc(), &box);
    // The clip stays put on the device at 0 to 10; with the origin at 5 that is -5 to 5 in logical
    // units.
    EXPECT_EQ(box.left, -5);
    EXPECT_EQ(box.right, 5);
    const RECT inside{0, 0, 2, 2};
    const RECT outside{6, 6, 8, 8};
    EXPECT_TRUE(RectVisible(c.dc(), &inside));
    EXPECT_FALSE(RectVisible(c.dc(), &outside));
    SetWindowOrgEx(c.dc(), 5, 5, nullptr);  // cancels the viewport offset
    // Device position 6 - 5 + 5 = 6 is inside the clip, where before it was 6 + 5 = 11.
    EXPECT_TRUE(RectVisible(c.dc(), &outside));
    POINT org{};
    GetViewportOrgEx(c.dc(), &org);
    EXPECT_EQ(org.x, 5);
}

TEST(Clip, OriginsMoveDrawing) {
    Canvas c(20, 20);
    SetViewportOrgEx(c.dc(), 8, 6, nullptr);
    SetWindowOrgEx(c.dc(), 2, 1, nullptr);
    HBRUSH red = CreateSolidBrush(kRed);
    const RECT r{2, 1, 4, 3};  // lands at (8, 6)
    FillRect(c.dc(), &r, red);
    DeleteObject(red);
    SetViewportOrgEx(c.dc(), 0, 0, nullptr);
    SetWindowOrgEx(c.dc(), 0, 0, nullptr);
    EXPECT_EQ(c.CountNot(RECT{8, 6, 10, 8}, kRed), 0);
    EXPECT_EQ(c.CountAll(kWhite), 4);
}

TEST(Clip, SaveAndRestoreBringBackTheClip) {
    Canvas c(10, 10);
    const int level = SaveDC(c.dc());
    EXPECT_EQ(level, 1);
    IntersectClipRect(c.dc(), 0, 0, 2, 2);
    // -1 names the most recently saved state.
    EXPECT_TRUE(RestoreDC(c.dc(), -1));
    FillAll(c.dc(), 10, 10);
    // Zero pixels differ from red, so the fill reached the whole canvas.
    EXPECT_EQ(c.CountAll(kRed), 0);
    EXPECT_FALSE(RestoreDC(c.dc(), -1));  // nothing saved any more
}

TEST(Clip, SurfaceDCDrawsAtItsOriginInsideItsClip) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 40);
    // The clip rectangle is in surface coordinates, while drawing is relative to the origin:
    // logical (0, 0) is surface (10, 20), and the clip spans 20 by 10 logical units.
    HDC dc = CreateSurfaceDC(surface, 10, 20, RECT{10, 20, 30, 30});
    ASSERT_NE(dc, nullptr);
    FillAll(dc, 100, 100);
    SetPixel(dc, 0, 0, kWhite);
    EXPECT_EQ(GetPixel(dc, 0, 0), kWhite);
    EXPECT_EQ(GetPixel(dc, 20, 0), CLR_INVALID);
    RECT box{};
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 20);
    EXPECT_EQ(box.bottom, 10);
    ReleaseSurfaceDC(dc);
    EXPECT_EQ(GetPixel(dc, 1, 1), CLR_INVALID);  // released
    // Cairo requires a flush before the pixel memory is read directly.
    cairo_surface_flush(surface);
    const auto* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    auto at = [&](int x, int y) {
        return *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
    };
    EXPECT_EQ(at(11, 20), 0xFFFF0000u);
    EXPECT_EQ(at(10, 20), 0xFFFFFFFFu);
    EXPECT_EQ(at(29, 29), 0xFFFF0000u);
    // Right and bottom of the clip are exclusive, so column 30 keeps the zeros the surface was
    // created with.
    EXPECT_EQ(at(30, 29), 0u);
    EXPECT_EQ(at(9, 25), 0u);
    cairo_surface_destroy(surface);
}

}  // namespace
}  // namespace osl
