// Text output: Latin and Korean glyphs, background modes, alignment,
// metrics, extents, decorations and refused arguments.
#include <gtest/gtest.h>

#include <cstring>

#include "canvas.h"

namespace osl {
namespace {

using testing::Canvas;
using testing::kBlack;
using testing::kBlue;
using testing::kRed;
using testing::kWhite;

// The face name is copied without its terminator, so the function relies on LOGFONT starting out
// zeroed. The length is not checked: a face must leave room for a terminator in lfFaceName. A
// negative height sets the character height and a positive one the whole cell. The caller owns the
// font and deletes it once it is no longer selected.
HFONT MakeFont(LONG height, LONG weight = FW_NORMAL, const char16_t* face = u"", BYTE charSet = DEFAULT_CHARSET) {
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfCharSet = charSet;
    std::memcpy(lf.lfFaceName, face, std::char_traits<char16_t>::length(face) * sizeof(char16_t));
    return CreateFontIndirect(&lf);
}

TEST(Text, DrawsLatinAndKoreanInsideTheTextBox) {
    for (const char16_t* text : {u"Hello", u"\xD55C\xAD6D\xC5B4", u"\x65E5\x672C\x8A9E"}) {
        Canvas c(120, 40);
        SetBkMode(c.dc(), TRANSPARENT);
        SIZE extent{};
        // A length of -1 means that the text runs to its terminating zero.
        ASSERT_TRUE(GetTextExtentPoint32(c.dc(), text, -1, &extent));
        EXPECT_GT(extent.cx, 10);
        ASSERT_TRUE(TextOut(c.dc(), 10, 5, text, -1));
        const RECT box{10, 5, 10 + extent.cx, 5 + extent.cy};
        EXPECT_GT(c.CountNot(box, kWhite), 20);
        const RECT ink = c.InkBox(kWhite);
        // Ink may overhang the advance widths by a pixel at either side, so the horizontal limits
        // have slack. The vertical limits have none, because the cell height must hold every
        // glyph.
        EXPECT_GE(ink.left, box.left - 1);
        EXPECT_LE(ink.right, box.right + 1);
        EXPECT_GE(ink.top, box.top);
        EXPECT_LE(ink.bottom, box.bottom);
    }
}

// Glyphs the face lacks come from the CJK face, not as one box shape.
TEST(Text, KoreanCharactersLookDifferent) {
    Canvas a(40, 30);
    Canvas b(40, 30);
    TextOut(a.dc(), 2, 2, u"\xD55C", 1);
    TextOut(b.dc(), 2, 2, u"\xAE00", 1);
    // Each comparison adds 1 for a pixel that differs. A shared replacement box would draw the
    // same picture on both canvases and leave the count at 0.
    int differing = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            differing += GetPixel(a.dc(), x, y) != GetPixel(b.dc(), x, y);
    EXPECT_GT(differing, 10);
}

TEST(Text, OpaqueModeFillsBackgroundTransparentDoesNot) {
    for (int mode : {OPAQUE, TRANSPARENT}) {
        Canvas c(80, 30);
        SetBkMode(c.dc(), mode);
        SetBkColor(c.dc(), kBlue);
        SetTextColor(c.dc(), kRed);
        TextOut(c.dc(), 0, 0, u"ii", 2);
        SIZE extent{};
        GetTextExtentPoint32(c.dc(), u"ii", 2, &extent);
        // The cell's last row lies below every glyph of "ii".
        EXPECT_EQ(GetPixel(c.dc(), 0, extent.cy - 1), mode == OPAQUE ? kBlue : kWhite);
        // The background covers just the cell, so a pixel beyond the measured width stays white in
        // both modes.
        EXPECT_EQ(GetPixel(c.dc(), extent.cx + 1, 0), kWhite);
    }
}

TEST(Text, ExtTextOutOpaqueFillsRectAndClips) {
    Canvas c(60, 30);
    SetBkColor(c.dc(), kBlue);
    const RECT r{5, 5, 25, 20};
    // The text starts at (0,0), outside the rectangle, and eight wide letters run towards its
    // right side, so clipping is needed at more than one edge. The fill reaches (24,19), the last
    // pixel inside the exclusive edges 25 and 20.
    ASSERT_TRUE(ExtTextOut(c.dc(), 0, 0, ETO_OPAQUE | ETO_CLIPPED, &r, u"WWWWWWWW", 8, nullptr));
    EXPECT_EQ(GetPixel(c.dc(), 24, 19), kBlue);
    EXPECT_EQ(c.CountNot(RECT{0, 0, 60, 5}, kWhite), 0);
    EXPECT_EQ(c.CountNot(RECT{25, 0, 60, 30}, kWhite), 0);
    EXPECT_GT(c.CountNot(r, kBlue), 5);
    // No text at all: only the fill.
    Canvas d(10, 10);
    SetBkColor(d.dc(), kRed);
    const RECT all{0, 0, 10, 10};
    // A null text is accepted here because its count is 0.
    EXPECT_TRUE(ExtTextOut(d.dc(), 0, 0, ETO_OPAQUE, &all, nullptr, 0, nullptr));
    EXPECT_EQ(d.CountAll(kRed), 0);
}

TEST(Text, AlignmentMovesTheCell) {
    Canvas c(200, 60);
    SIZE extent{};
    GetTextExtentPoint32(c.dc(), u"Mm", 2, &extent);
    SetBkColor(c.dc(), kBlue);
    // With these flags the point (100,50) is the exclusive bottom right corner of the cell. The
    // cell covers columns 100 - cx to 99 and rows 50 - cy to 49, so the pixels checked at column
    // 100 and at row 50 stay white.
    SetTextAlign(c.dc(), TA_RIGHT | TA_BOTTOM);
    TextOut(c.dc(), 100, 50, u"Mm", 2);
    // The opaque cell ends at the reference point.
    EXPECT_EQ(GetPixel(c.dc(), 100 - extent.cx, 50 - extent.cy), kBlue);
    EXPECT_EQ(GetPixel(c.dc(), 100, 49), kWhite);
    EXPECT_EQ(GetPixel(c.dc(), 99, 50), kWhite);
    EXPECT_EQ(GetTextAlign(c.dc()), TA_RIGHT | TA_BOTTOM);
}

TEST(Text, MetricsFollowTheFontDescription) {
    Canvas c(10, 10);
    HFONT small = MakeFont(-10);
    HFONT large = MakeFont(-24);
    HFONT bold = MakeFont(-24, FW_BOLD);
    HFONT cell = MakeFont(30);
    TEXTMETRIC tm{};
    SIZE smallSize{}, largeSize{}, boldSize{};
    HGDIOBJ old = SelectObject(c.dc(), small);
    GetTextExtentPoint32(c.dc(), u"Sample", -1, &smallSize);
    SelectObject(c.dc(), large);
    GetTextExtentPoint32(c.dc(), u"Sample", -1, &largeSize);
    ASSERT_TRUE(GetTextMetrics(c.dc(), &tm));
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    // Height -24 asks for 24 pixels of character height. The cell adds any internal leading to
    // that, so it may be larger but not smaller.
    EXPECT_GE(tm.tmHeight, 24);
    EXPECT_EQ(tm.tmHeight, largeSize.cy);
    EXPECT_GT(tm.tmAveCharWidth, 0);
    SelectObject(c.dc(), bold);
    GetTextExtentPoint32(c.dc(), u"Sample", -1, &boldSize);
    EXPECT_EQ(GetTextMetrics(c.dc(), &tm), TRUE);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
    // The heights have a ratio of 24 to 10, or 2.4. Asking only for more than double leaves room
    // for widths being rounded to whole pixels.
    EXPECT_GT(largeSize.cx, smallSize.cx * 2);
    EXPECT_GT(boldSize.cx, largeSize.cx);
    // A positive height is the whole cell.
    SelectObject(c.dc(), cell);
    GetTextMetrics(c.dc(), &tm);
    EXPECT_NEAR(tm.tmHeight, 30, 2);
    // The old font goes back in first, so none of the four is still selected when it is deleted
    // and each deletion can be expected to succeed.
    SelectObject(c.dc(), old);
    for (HFONT f : {small, large, bold, cell})
        EXPECT_TRUE(DeleteObject(f));
}

TEST(Text, ExtentExReportsFitAndPartialWidths) {
    Canvas c(10, 10);
    SIZE whole{};
    GetTextExtentPoint32(c.dc(), u"abcdef", 6, &whole);
    int widths[6] = {};
    int fit = -1;
    SIZE size{};
    // Half the full width is the limit, so some but not all of the six characters fit. The widths
    // are running totals from the start of the text: entry fit - 1 is the width of everything that
    // fits, and each entry exceeds the one before.
    ASSERT_TRUE(GetTextExtentExPoint(c.dc(), u"abcdef", 6, whole.cx / 2, &fit, widths, &size));
    EXPECT_EQ(size.cx, whole.cx);
    EXPECT_GT(fit, 0);
    EXPECT_LT(fit, 6);
    EXPECT_LE(widths[fit - 1], whole.cx / 2);
    for (int i = 1; i < fit; ++i)
        EXPECT_GT(widths[i], widths[i - 1]);
    // Without a fit pointer the limit of 0 is not applied. All six widths are still filled in, and
    // the last equals the width of the whole text.
    ASSERT_TRUE(GetTextExtentExPoint(c.dc(), u"abcdef", 6, 0, nullptr, widths, nullptr));
    EXPECT_EQ(widths[5], whole.cx);
}

TEST(Text, UnderlineAndStrikeOutAddInk) {
    // Returns the number of pixels that are not white. Text, size and position are the same in
    // each call, so a higher count can come only from the decoration.
    auto ink = [](BYTE underline, BYTE strike) {
        Canvas c(100, 30);
        LOGFONT lf;
        lf.lfHeight = -14;
        lf.lfUnderline = underline;
        lf.lfStrikeOut = strike;
        HFONT f = CreateFontIndirect(&lf);
        HGDIOBJ old = SelectObject(c.dc(), f);
        TextOut(c.dc(), 2, 2, u"ace", 3);
        SelectObject(c.dc(), old);
        DeleteObject(f);
        return c.CountAll(kWhite);
    };
    const int plain = ink(0, 0);
    EXPECT_GT(ink(1, 0), plain);
    EXPECT_GT(ink(0, 1), plain);
}

TEST(Text, FontDescriptionReadsBack) {
    LOGFONT lf;
    lf.lfHeight = -13;
    lf.lfItalic = 1;
    // Seven units are the six letters and the terminator.
    std::memcpy(lf.lfFaceName, u"Tahoma", 7 * sizeof(char16_t));
    HFONT f = CreateFontIndirect(&lf);
    LOGFONT back;
    // For a font, GetObject returns the number of bytes it copied, here the whole structure.
    EXPECT_EQ(GetObject(f, sizeof(back), &back), static_cast<int>(sizeof(LOGFONT)));
    EXPECT_EQ(back.lfHeight, -13);
    EXPECT_EQ(back.lfItalic, 1);
    EXPECT_EQ(std::u16string(back.lfFaceName), u"Tahoma");
    EXPECT_EQ(GetObjectType(f), OBJ_FONT);
    DeleteObject(f);
}

// A count of -1 means terminated text, but -2 is refused, as is a null text with a count of 3.
// Empty text is valid and has width 0. In the surrogate string the x keeps the high and the low
// half from forming a pair, so both are unpaired.
TEST(Text, BadTextArgumentsAreRefused) {
    Canvas c(10, 10);
    SIZE s{};
    EXPECT_FALSE(TextOut(c.dc(), 0, 0, nullptr, 3));
    EXPECT_FALSE(TextOut(c.dc(), 0, 0, u"x", -2));
    EXPECT_FALSE(GetTextExtentPoint32(c.dc(), u"x", 1, nullptr));
    EXPECT_TRUE(GetTextExtentPoint32(c.dc(), u"", 0, &s));
    EXPECT_EQ(s.cx, 0);
    // Unpaired surrogates measure and draw like any other character.
    EXPECT_TRUE(TextOut(c.dc(), 0, 0, u"\xD800x\xDC00", 3));
    EXPECT_EQ(kBlack, GetTextColor(c.dc()));
}

}  // namespace
}  // namespace osl
