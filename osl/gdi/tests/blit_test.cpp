// Blits: copies, raster operations, stretching, colour keys, masks,
// overlapping copies and refused arguments.
#include <gtest/gtest.h>

#include "canvas.h"

namespace osl {
namespace {

using testing::Canvas;
using testing::kBlack;
using testing::kBlue;
using testing::kGreen;
using testing::kRed;
using testing::kWhite;

// The brush is never selected into the DC, so it can be deleted straight after the fill.
void Fill(HDC dc, const RECT& r, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

TEST(Blit, CopyPlacesSourcePixels) {
    Canvas src(8, 8, kBlue);
    SetPixel(src.dc(), 1, 1, kRed);
    Canvas dst(16, 16);
    ASSERT_TRUE(BitBlt(dst.dc(), 5, 6, 4, 4, src.dc(), 1, 1, SRCCOPY));
    EXPECT_EQ(GetPixel(dst.dc(), 5, 6), kRed);
    EXPECT_EQ(GetPixel(dst.dc(), 8, 9), kBlue);
    // Both counts are of pixels that differ from the given colour, the first within the rectangle
    // and the second over the whole canvas. Equal results of 16 show that the 4x4 copy landed in
    // place and nothing outside it changed.
    EXPECT_EQ(dst.CountNot(RECT{5, 6, 9, 10}, kWhite), 16);
    EXPECT_EQ(dst.CountAll(kWhite), 16);
}

TEST(Blit, RasterOperationsCombinePixels) {
    // Source, destination and pattern in distinct bits, so each operation
    // leaves its own trace.
    const COLORREF s = RGB(0xF0, 0x0F, 0xCC);
    const COLORREF d = RGB(0xAA, 0x55, 0xF0);
    const COLORREF p = RGB(0x0F, 0xFF, 0x33);
    struct Case {
        DWORD rop;
        COLORREF expected;
    };
    // The expected values follow channel by channel. For red, source F0 and destination AA give A0
    // with SRCAND, FA with SRCPAINT and 5A with SRCINVERT; pattern 0F against AA gives A5 with
    // PATINVERT.
    const Case cases[] = {
        {SRCCOPY, s},
        {SRCAND, RGB(0xA0, 0x05, 0xC0)},
        {SRCPAINT, RGB(0xFA, 0x5F, 0xFC)},
        {SRCINVERT, RGB(0x5A, 0x5A, 0x3C)},
        {PATINVERT, RGB(0xA5, 0xAA, 0xC3)},
        {PATCOPY, p},
        {DSTINVERT, RGB(0x55, 0xAA, 0x0F)},
        {BLACKNESS, kBlack},
        {WHITENESS, kWhite},
    };
    for (const Case& k : cases) {
        // Fresh canvases for each case keep one operation's result from becoming the next one's
        // destination.
        Canvas src(2, 2, s);
        Canvas dst(2, 2, d);
        HBRUSH brush = CreateSolidBrush(p);
        HGDIOBJ old = SelectObject(dst.dc(), brush);
        EXPECT_TRUE(BitBlt(dst.dc(), 0, 0, 2, 2, src.dc(), 0, 0, k.rop));
        EXPECT_EQ(GetPixel(dst.dc(), 1, 1), k.expected) << std::hex << k.rop;
        // The brush has to be out of the DC before it is deleted, so the old one goes back first.
        SelectObject(dst.dc(), old);
        DeleteObject(brush);
    }
}

TEST(Blit, PatBltInvertsTwiceBackAndRefusesSourceOperations) {
    Canvas c(8, 8, kRed);
    SelectObject(c.dc(), GetStockObject(WHITE_BRUSH));
    ASSERT_TRUE(PatBlt(c.dc(), 2, 0, 1, 8, PATINVERT));
    EXPECT_EQ(GetPixel(c.dc(), 2, 3), RGB(0, 255, 255));
    // XOR with white flips every bit, so a second pass restores the first: red becomes (0, 255,
    // 255) and then red again. The zero below means that no pixel differs from red.
    PatBlt(c.dc(), 2, 0, 1, 8, PATINVERT);
    EXPECT_EQ(c.CountAll(kRed), 0);
    // PatBlt has no source to read, so an operation that needs one must fail.
    EXPECT_FALSE(PatBlt(c.dc(), 0, 0, 8, 8, SRCCOPY));
}

TEST(Blit, StretchDoublesEachPixel) {
    Canvas src(2, 1);
    SetPixel(src.dc(), 0, 0, kRed);
    SetPixel(src.dc(), 1, 0, kBlue);
    Canvas dst(4, 2);
    // Scaling 2x1 to 4x2 turns each source pixel into a 2x2 block, red on the left and blue on the
    // right.
    ASSERT_TRUE(StretchBlt(dst.dc(), 0, 0, 4, 2, src.dc(), 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(dst.CountNot(RECT{0, 0, 2, 2}, kRed), 0);
    EXPECT_EQ(dst.CountNot(RECT{2, 0, 4, 2}, kBlue), 0);
}

TEST(Blit, ColourKeyedBlitLeavesKeyOut) {
    Canvas src(4, 4, RGB(0, 128, 128));
    const RECT mid{1, 1, 3, 3};
    Fill(src.dc(), mid, kRed);
    Canvas dst(4, 4, kGreen);
    ASSERT_TRUE(TransparentBlt(dst.dc(), 0, 0, 4, 4, src.dc(), 0, 0, 4, 4, RGB(0, 128, 128)));
    EXPECT_EQ(dst.CountNot(mid, kRed), 0);
    // The right and bottom edges of mid are exclusive, so it covers 2x2 pixels, and those 4 are
    // the only ones that may differ from green.
    EXPECT_EQ(dst.CountAll(kGreen), 4);
}

// The mask route a caller takes to leave a colour out with plain blits: a
// monochrome mask made against the source's background colour, SRCAND of
// the mask, then SRCPAINT of the source with its keyed pixels blackened.
TEST(Blit, MonochromeMaskRouteLeavesKeyOut) {
    const COLORREF key = RGB(0, 128, 128);
    Canvas image(4, 4, key);
    const RECT mid{1, 1, 3, 3};
    Fill(image.dc(), mid, kRed);
    Canvas dst(4, 4, kBlue);

    HDC maskDC = CreateCompatibleDC(dst.dc());
    HBITMAP mask = CreateBitmap(4, 4, 1, 1, nullptr);
    HGDIOBJ oldMask = SelectObject(maskDC, mask);
    ASSERT_NE(oldMask, nullptr);
    EXPECT_EQ(GetDeviceCaps(maskDC, BITSPIXEL), 1);
    // Copying colour to monochrome turns pixels equal to the source DC's background colour white
    // and the others black, so the key must be set before this blit.
    SetBkColor(image.dc(), key);
    BitBlt(maskDC, 0, 0, 4, 4, image.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(maskDC, 0, 0), kWhite);
    EXPECT_EQ(GetPixel(maskDC, 1, 1), kBlack);

    // Blacken the key in the image: mask white maps to black, black to white.
    SetBkColor(image.dc(), kBlack);
    SetTextColor(image.dc(), kWhite);
    // ANDing with black clears the keyed pixels, and ANDing with white keeps the red ones.
    BitBlt(image.dc(), 0, 0, 4, 4, maskDC, 0, 0, SRCAND);
    EXPECT_EQ(GetPixel(image.dc(), 0, 0), kBlack);
    EXPECT_EQ(GetPixel(image.dc(), 1, 1), kRed);

    // The colours are now the other way round: white keeps the blue surroundings and black cuts a
    // hole at mid. SRCPAINT then ORs red into the hole, while the blackened key adds nothing
    // elsewhere.
    SetBkColor(dst.dc(), kWhite);
    SetTextColor(dst.dc(), kBlack);
    BitBlt(dst.dc(), 0, 0, 4, 4, maskDC, 0, 0, SRCAND);
    BitBlt(dst.dc(), 0, 0, 4, 4, image.dc(), 0, 0, SRCPAINT);
    EXPECT_EQ(dst.CountNot(mid, kRed), 0);
    EXPECT_EQ(dst.CountAll(kBlue), 4);

    // The mask must leave its DC before it is deleted.
    SelectObject(maskDC, oldMask);
    DeleteObject(mask);
    DeleteDC(maskDC);
}

TEST(Blit, OverlappingCopyWithinOneSurface) {
    Canvas c(6, 1);
    for (int x = 0; x < 3; ++x)
        SetPixel(c.dc(), x, 0, RGB(x * 50, 0, 0));
    // Source and destination share x 1 and 2. A plain left-to-right copy would overwrite pixels
    // before reading them and spread the first value, 0, over all three; 50 and 100 arriving
    // intact rule that out.
    ASSERT_TRUE(BitBlt(c.dc(), 1, 0, 3, 1, c.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(c.dc(), 1, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(c.dc(), 2, 0), RGB(50, 0, 0));
    EXPECT_EQ(GetPixel(c.dc(), 3, 0), RGB(100, 0, 0));
}

TEST(Blit, BadArgumentsAreRefused) {
    Canvas a(4, 4);
    Canvas b(4, 4);
    EXPECT_FALSE(BitBlt(a.dc(), 0, 0, 2, 2, nullptr, 0, 0, SRCCOPY));
    EXPECT_FALSE(StretchBlt(a.dc(), 0, 0, -2, 2, b.dc(), 0, 0, 2, 2, SRCCOPY));
    // An empty size is a successful call that draws nothing, unlike the negative width above.
    EXPECT_TRUE(BitBlt(a.dc(), 0, 0, 0, 0, b.dc(), 0, 0, SRCCOPY));
    // Source positions outside the source leave the destination alone.
    Canvas red(4, 4, kRed);
    // Starting at (2, 2) in a 4x4 source leaves only 2x2 pixels to read. They land at the
    // destination's top left, and the other 12 pixels stay white.
    EXPECT_TRUE(BitBlt(a.dc(), 0, 0, 4, 4, red.dc(), 2, 2, SRCCOPY));
    EXPECT_EQ(a.CountNot(RECT{0, 0, 2, 2}, kRed), 0);
    EXPECT_EQ(a.CountAll(kWhite), 4);
}

}  // namespace
}  // namespace osl
