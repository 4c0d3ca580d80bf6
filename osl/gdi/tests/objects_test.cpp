// Drawing objects: stale handles, selection, deletion while selected, stock
// objects, saved states, bitmaps and DIB sections.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "canvas.h"
#include "osl/gdi/png_writer.h"
#include "osl/gdi/screen.h"
#include "osl/gdi/surface_dc.h"

namespace osl {
namespace {

using testing::Canvas;
using testing::kBlue;
using testing::kRed;
using testing::kWhite;

// Follows handles through their life: creation, selection into a DC, replacement, deletion and use
// after deletion. Selecting returns the object that was there before, and most tests put that one
// back before deleting their own, since a DC may still be using it. Bitmap and DIB tests write
// bits in memory and read them back as pixels through a DC. The last two tests cover the screen
// size, taken from an environment variable, and a PNG written to the temporary directory and
// loaded again.
TEST(Objects, StaleHandlesAreRefused) {
    HBRUSH brush = CreateSolidBrush(kRed);
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_EQ(SelectObject(dc, brush), nullptr);
    EXPECT_EQ(GetObjectType(brush), 0u);
    // A new object may reuse the slot; the old handle still names nothing.
    HBRUSH next = CreateSolidBrush(kBlue);
    // The handle value itself must differ even when the slot is the same, or the old handle would
    // name the new brush.
    EXPECT_NE(next, brush);
    EXPECT_EQ(GetObjectType(brush), 0u);
    EXPECT_EQ(GetObjectType(next), OBJ_BRUSH);
    DeleteObject(next);

    ASSERT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
    const RECT r{0, 0, 1, 1};
    EXPECT_FALSE(FillRect(dc, &r, GetStockObject(BLACK_BRUSH)));
    // Each call reports a deleted DC with its own failure value: FALSE, CLR_INVALID or 0.
    EXPECT_EQ(SetTextColor(dc, kRed), CLR_INVALID);
    EXPECT_EQ(SaveDC(dc), 0);
    EXPECT_FALSE(DeleteObject(nullptr));
    // A made-up value that no create call returned must be refused like a stale one.
    EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(std::uintptr_t{0x12345678})));
}

TEST(Objects, SelectReturnsThePreviousObjectOfItsKind) {
    Canvas c(4, 4);
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    HBRUSH brush = CreateSolidBrush(kBlue);
    // A new DC starts with the stock black pen and white brush. Selecting a pen returns the former
    // pen and leaves the brush alone.
    EXPECT_EQ(SelectObject(c.dc(), pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(c.dc(), brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(c.dc(), GetStockObject(BLACK_PEN)), pen);
    EXPECT_EQ(SelectObject(c.dc(), GetStockObject(WHITE_BRUSH)), brush);
    DeleteObject(pen);
    DeleteObject(brush);
}

TEST(Objects, DeletingASelectedObjectKeepsDrawingSafe) {
    Canvas c(4, 4);
    HBRUSH brush = CreateSolidBrush(kRed);
    SelectObject(c.dc(), brush);
    // Deleted while still selected: the handle is gone, but the DC must go on filling with the
    // brush.
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(Rectangle(c.dc(), 0, 0, 4, 4));
    // (1, 1) lies inside the outline, which the black pen draws along the edge, so it shows the
    // brush.
    EXPECT_EQ(GetPixel(c.dc(), 1, 1), kRed);
}

TEST(Objects, StockObjectsSurviveDeletion) {
    HGDIOBJ black = GetStockObject(BLACK_BRUSH);
    // Deleting a stock object reports success but has no effect, as the next check shows.
    EXPECT_TRUE(DeleteObject(black));
    EXPECT_EQ(GetObjectType(black), OBJ_BRUSH);
    EXPECT_EQ(GetStockObject(HOLLOW_BRUSH), GetStockObject(NULL_BRUSH));
    EXPECT_EQ(GetStockObject(99), nullptr);
    EXPECT_EQ(GetObjectType(GetStockObject(SYSTEM_FONT)), OBJ_FONT);
}

TEST(Objects, SaveAndRestoreBringBackObjectsAndModes) {
    Canvas c(4, 4);
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    const int first = SaveDC(c.dc());
    SelectObject(c.dc(), pen);
    SetTextColor(c.dc(), kRed);
    SetBkMode(c.dc(), TRANSPARENT);
    SetViewportOrgEx(c.dc(), 3, 3, nullptr);
    // This state holds the red pen and red text, while the first one holds the defaults.
    const int second = SaveDC(c.dc());
    EXPECT_EQ(second, first + 1);
    SetTextColor(c.dc(), kBlue);
    // A positive number names a saved level, so this undoes just the change to blue.
    ASSERT_TRUE(RestoreDC(c.dc(), second));
    EXPECT_EQ(GetTextColor(c.dc()), kRed);
    ASSERT_TRUE(RestoreDC(c.dc(), first));
    EXPECT_EQ(GetTextColor(c.dc()), RGB(0, 0, 0));
    EXPECT_EQ(GetBkMode(c.dc()), OPAQUE);
    POINT org{};
    GetViewportOrgEx(c.dc(), &org);
    EXPECT_EQ(org.x, 0);
    // Selecting returns the pen in use, which shows that the restore brought back the black one.
    EXPECT_EQ(SelectObject(c.dc(), GetStockObject(BLACK_PEN)), GetStockObject(BLACK_PEN));
    // Restoring a level also discards it, so it cannot be restored twice.
    EXPECT_FALSE(RestoreDC(c.dc(), first));
    EXPECT_FALSE(RestoreDC(c.dc(), 0));
    DeleteObject(pen);
}

TEST(Objects, BitmapSelectsIntoOneMemoryDCOnly) {
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
    HDC a = CreateCompatibleDC(nullptr);
    HDC b = CreateCompatibleDC(nullptr);
    HGDIOBJ oldA = SelectObject(a, bitmap);
    ASSERT_NE(oldA, nullptr);
    EXPECT_EQ(SelectObject(b, bitmap), nullptr);
    // The bitmap has to leave the first DC before the second accepts it.
    SelectObject(a, oldA);
    HGDIOBJ oldB = SelectObject(b, bitmap);
    EXPECT_NE(oldB, nullptr);
    // Both DCs may hold the shared default bitmap at once.
    EXPECT_NE(SelectObject(a, oldB), nullptr);
    // Also releases the test's bitmap from the second DC, so that it can be deleted below.
    SelectObject(b, oldB);
    DeleteDC(a);
    DeleteDC(b);
    DeleteObject(bitmap);
}

TEST(Objects, BitmapsDescribeThemselves) {
    // On a little-endian machine the low byte comes first and its highest bit is the leftmost
    // pixel: 0xC0 is white, white, black and 0x40 is black, white, black.
    const std::uint16_t rows[2] = {0x00C0, 0x0040};  // mono, 16-bit aligned rows, top row first
    HBITMAP mono = CreateBitmap(3, 2, 1, 1, rows);
    BITMAP bm;
    ASSERT_EQ(GetObject(mono, sizeof(bm), &bm), static_cast<int>(sizeof(BITMAP)));
    EXPECT_EQ(bm.bmWidth, 3);
    EXPECT_EQ(bm.bmHeight, 2);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    // Three 1-bit pixels need one byte, which rounds up to 16 bits.
    EXPECT_EQ(bm.bmWidthBytes, 2);
    // A buffer too small for the structure gets nothing, and the result is 0.
    EXPECT_EQ(GetObject(mono, 4, &bm), 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, mono);
    EXPECT_EQ(GetPixel(dc, 0, 0), kWhite);
    EXPECT_EQ(GetPixel(dc, 1, 0), kWhite);
    EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 1, 1), kWhite);
    // Colour drawn into a mono bitmap becomes black or white.
    EXPECT_EQ(SetPixel(dc, 2, 1, RGB(200, 200, 0)), kWhite);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(mono);
    // Refused in turn: a width of zero, a size that would take 40,000,000,000 bytes, and more than
    // one plane.
    EXPECT_EQ(CreateBitmap(0, 4, 1, 32, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(100000, 100000, 1, 32, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(4, 4, 2, 32, nullptr), nullptr);
}

TEST(Objects, DibSectionBitsShowWhenSelected) {
    // The colour table must directly follow the header, as BITMAPINFO lays it out; entry 0 stays
    // zero, which is black.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[2];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = 2;
    info.header.biHeight = 2;  // bottom-up
    info.header.biPlanes = 1;
    info.header.biBitCount = 8;
    info.header.biClrUsed = 2;
    info.colors[1] = RGBQUAD{0, 0, 255, 0};  // red
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    ASSERT_NE(bits, nullptr);
    // Rows run bottom-up, so the first byte in memory is the pixel at (0, 1), not (0, 0).
    static_cast<std::uint8_t*>(bits)[0] = 1;  // bottom-left pixel
    BITMAP bm;
    GetObject(dib, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmBits, bits);
    // Two 8-bit pixels take 2 bytes, padded to the 4-byte row alignment of a DIB.
    EXPECT_EQ(bm.bmWidthBytes, 4);
    EXPECT_EQ(bm.bmBitsPixel, 8);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, dib);
    EXPECT_EQ(GetPixel(dc, 0, 1), kRed);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(dib);
    info.header.biBitCount = 7;
    EXPECT_EQ(CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0),
              nullptr);
    // The pointer still held the first section's bits, so the failed call must have cleared it.
    EXPECT_EQ(bits, nullptr);
}

TEST(Objects, CompatibleBitmapFollowsTheDC) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP mono = CreateCompatibleBitmap(dc, 2, 2);  // the DC holds the 1x1 mono bitmap
    BITMAP bm;
    GetObject(mono, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    Canvas colour(2, 2);
    HBITMAP rgb = CreateCompatibleBitmap(colour.dc(), 2, 2);
    GetObject(rgb, sizeof(bm), &bm);
    // The depth comes from the bitmap selected in the DC, 32 bits for a Canvas.
    EXPECT_EQ(bm.bmBitsPixel, 32);
    DeleteObject(mono);
    DeleteObject(rgb);
    DeleteDC(dc);
}

TEST(Objects, SystemColoursAndDeviceCaps) {
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), kWhite);
    // The flag marks a value as an index into the system colours, and the lookup must ignore it.
    EXPECT_EQ(GetSysColor(COLOR_MENU | SYS_COLOR_INDEX_FLAG), GetSysColor(COLOR_MENU));
    EXPECT_EQ(GetSysColor(200), 0u);
    EXPECT_EQ(GetSysColorBrush(200), nullptr);
    Canvas c(4, 4);
    const RECT r{0, 0, 4, 4};
    FillRect(c.dc(), &r, GetSysColorBrush(COLOR_INFOBK | SYS_COLOR_INDEX_FLAG));
    EXPECT_EQ(GetPixel(c.dc(), 0, 0), GetSysColor(COLOR_INFOBK));
    EXPECT_EQ(GetDeviceCaps(c.dc(), LOGPIXELSY), 96);
    // The device reports 24 bits even though the canvas bitmap has 32.
    EXPECT_EQ(GetDeviceCaps(c.dc(), BITSPIXEL), 24);
}

// A setting that is no size falls back to the default, and says so.
TEST(Screen, SizeComesFromTheSetting) {
    struct Case {
        const char* setting;
        LONG cx, cy;
        bool unreadable;
    };
    // An empty setting counts as unset and is no problem. Either case of x separates the numbers,
    // and 16384 per side is still accepted while 100000 is not.
    const Case cases[] = {
        {nullptr, 240, 320, false},        {"", 240, 320, false},
        {"480x640", 480, 640, false},      {"320X240", 320, 240, false},
        {"wide", 240, 320, true},          {"0x100", 240, 320, true},
        {"100x", 240, 320, true},          {"12x34x", 240, 320, true},
        {"100000x100000", 240, 320, true}, {"16384x16384", 16384, 16384, false},
    };
    for (const Case& k : cases) {
        if (k.setting)
            setenv("ZE_SCREEN", k.setting, 1);
        else
            unsetenv("ZE_SCREEN");
        // The variable changes on each pass, so the size has to follow its current value and not
        // one remembered from an earlier call.
        const SIZE s = ScreenSize();
        EXPECT_EQ(s.cx, k.cx) << (k.setting ? k.setting : "unset");
        EXPECT_EQ(s.cy, k.cy) << (k.setting ? k.setting : "unset");
        const std::string problem = ScreenSettingProblem();
        EXPECT_EQ(!problem.empty(), k.unreadable) << problem;
        if (k.unreadable)
            EXPECT_EQ(problem.rfind(std::string("ZE_SCREEN=") + k.setting + " is not a screen size", 0), 0u) << problem;
    }
    // The environment belongs to the whole process, so a leftover setting would reach later tests.
    unsetenv("ZE_SCREEN");
}

TEST(Png, WrittenSurfaceReadsBack) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 5, 3);
    HDC dc = CreateSurfaceDC(surface, 0, 0, RECT{0, 0, 5, 3});
    // The bottom-right pixel is used because a mix-up of width, height or row length would move
    // it.
    SetPixel(dc, 4, 2, kRed);
    ReleaseSurfaceDC(dc);
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "osl_gdi_png_test.png";
    ASSERT_TRUE(WriteSurfacePng(surface, path.c_str()));
    // No temporary file may stay beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
    cairo_surface_t* back = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(back), 5);
    const auto* data = cairo_image_surface_get_data(back);
    // Row 2, then 4 pixels of 4 bytes each, which is 16 bytes into the row.
    const auto pixel = *reinterpret_cast<const std::uint32_t*>(data + 2 * cairo_image_surface_get_stride(back) + 16);
    // The top byte is not part of the colour in cairo's 24-bit format, so it is masked off.
    EXPECT_EQ(pixel & 0xFFFFFF, 0xFF0000u);
    EXPECT_FALSE(WriteSurfacePng(surface, "/nonexistent-dir/x.png"));
    EXPECT_FALSE(WriteSurfacePng(nullptr, path.c_str()));
    cairo_surface_destroy(back);
    cairo_surface_destroy(surface);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace osl
