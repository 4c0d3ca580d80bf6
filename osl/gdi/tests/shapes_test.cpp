// Shapes: the exact pixels of rectangles, lines, dashed pens, ellipses and
// polygons, and what null pens and brushes leave out.
#include <gtest/gtest.h>

#include "canvas.h"

namespace osl {
namespace {

using testing::Canvas;
using testing::kBlack;
using testing::kBlue;
using testing::kRed;
using testing::kWhite;

// The right and bottom edges of a RECT are exclusive, so {3, 4, 9, 12} covers columns 3 to 8 and
// rows 4 to 11, which makes 6 * 8 = 48 pixels. The two GetPixel checks probe the first column and
// the first row beyond it.
TEST(Shapes, FillRectCoversExactlyTheRectangle) {
    Canvas c(20, 20);
    HBRUSH red = CreateSolidBrush(kRed);
    const RECT r{3, 4, 9, 12};
    ASSERT_TRUE(FillRect(c.dc(), &r, red));
    EXPECT_EQ(c.CountNot(r, kRed), 0);
    EXPECT_EQ(c.CountAll(kWhite), 6 * 8);
    EXPECT_EQ(GetPixel(c.dc(), 9, 4), kWhite);
    EXPECT_EQ(GetPixel(c.dc(), 3, 12), kWhite);
    DeleteObject(red);
}

// A small integer cast to HBRUSH stands for a system colour. The index is passed plus one because
// index 0 would otherwise be the same as a null handle.
TEST(Shapes, FillRectTakesSystemColourIndexPlusOne) {
    Canvas c(4, 4);
    const RECT r{0, 0, 4, 4};
    ASSERT_TRUE(FillRect(c.dc(), &r, reinterpret_cast<HBRUSH>(std::uintptr_t{COLOR_HIGHLIGHT + 1})));
    EXPECT_EQ(GetPixel(c.dc(), 2, 2), GetSysColor(COLOR_HIGHLIGHT));
}

TEST(Shapes, LinesLeaveOutTheirEndPoint) {
    struct Case {
        POINT from, to;
        int pixels;
    };
    const Case cases[] = {
        {{2, 5}, {12, 5}, 10},  // horizontal
        {{5, 2}, {5, 9}, 7},    // vertical
        {{1, 1}, {9, 9}, 8},    // diagonal
        {{12, 5}, {2, 5}, 10},  // right to left
        {{3, 3}, {3, 3}, 0},    // a point
    };
    // Each case gets a fresh canvas, so the count belongs to one line alone. The expected count is
    // the larger of the two coordinate distances: (1,1) to (9,9) gives 8, since the pixel at (9,9)
    // is left out.
    for (const Case& k : cases) {
        Canvas c(16, 16);
        MoveToEx(c.dc(), k.from.x, k.from.y, nullptr);
        ASSERT_TRUE(LineTo(c.dc(), k.to.x, k.to.y));
        EXPECT_EQ(c.CountAll(kWhite), k.pixels) << k.from.x << "," << k.from.y;
        EXPECT_EQ(GetPixel(c.dc(), k.to.x, k.to.y), kWhite);
        // For the zero-length case the start is also the end point, which must stay white, so the
        // start pixel is checked only when something is drawn.
        if (k.pixels) {
            EXPECT_EQ(GetPixel(c.dc(), k.from.x, k.from.y), kBlack);
        }
        // MoveToEx hands back the position it replaces, which is how the test reads where LineTo
        // left the pen. The position must be the end point even though that pixel was not drawn.
        POINT position{};
        MoveToEx(c.dc(), 0, 0, &position);
        EXPECT_EQ(position.x, k.to.x);
        EXPECT_EQ(position.y, k.to.y);
    }
}

TEST(Shapes, FarAwayLinesDrawTheirVisiblePart) {
    Canvas c(16, 16);
    MoveToEx(c.dc(), -200000000, 5, nullptr);
    ASSERT_TRUE(LineTo(c.dc(), 200000000, 5));
    EXPECT_EQ(c.CountNot(RECT{0, 5, 16, 6}, kBlack), 0);
    // The vertical distance here is 4,000,000,000, more than a signed 32-bit integer can hold, so
    // clipping must not compute it in that type. The horizontal line above spans 400,000,000,
    // which still fits.
    MoveToEx(c.dc(), 3, -2000000000, nullptr);
    LineTo(c.dc(), 3, 2000000000);
    EXPECT_EQ(c.CountNot(RECT{3, 0, 4, 16}, kBlack), 0);
    // Two full lines of 16 pixels cross at (3,5), and the shared pixel counts once: 16 + 16 - 1 =
    // 31.
    EXPECT_EQ(c.CountAll(kWhite), 31);
}

TEST(Shapes, DashedPenLeavesGapsFilledOnlyWhenOpaque) {
    for (int mode : {TRANSPARENT, OPAQUE}) {
        Canvas c(40, 4);
        HPEN dash = CreatePen(PS_DASH, 1, kRed);
        HGDIOBJ old = SelectObject(c.dc(), dash);
        SetBkMode(c.dc(), mode);
        SetBkColor(c.dc(), kBlue);
        MoveToEx(c.dc(), 0, 1, nullptr);
        LineTo(c.dc(), 36, 1);
        // The line covers columns 0 to 35, as column 36 is its end point. CountNot gives the
        // pixels that are not red, so the subtraction leaves the number of dash pixels.
        const int red = 36 - c.CountNot(RECT{0, 1, 36, 2}, kRed);
        EXPECT_GT(red, 0);
        EXPECT_LT(red, 36);
        const int gaps = 36 - red;
        // Pixels that are not white are the dashes plus any filled gaps. Taking the dashes away
        // leaves all the gaps in opaque mode and 0 in transparent mode.
        EXPECT_EQ(c.CountNot(RECT{0, 1, 36, 2}, kWhite) - red, mode == OPAQUE ? gaps : 0);
        SelectObject(c.dc(), old);
        DeleteObject(dash);
    }
}

TEST(Shapes, RectangleFramesWithPenAndFillsWithBrush) {
    Canvas c(20, 20);
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    HBRUSH brush = CreateSolidBrush(kBlue);
    SelectObject(c.dc(), pen);
    SelectObject(c.dc(), brush);
    // The box takes in columns 2 to 11 and rows 3 to 9, or 10 * 7 pixels. The one-pixel frame uses
    // up the outer ring, which leaves {3, 4, 11, 9} for the brush.
    ASSERT_TRUE(Rectangle(c.dc(), 2, 3, 12, 10));
    // Frame on the outermost pixels inside the rectangle, fill within.
    for (int x = 2; x < 12; ++x) {
        EXPECT_EQ(GetPixel(c.dc(), x, 3), kRed);
        EXPECT_EQ(GetPixel(c.dc(), x, 9), kRed);
    }
    for (int y = 3; y < 10; ++y) {
        EXPECT_EQ(GetPixel(c.dc(), 2, y), kRed);
        EXPECT_EQ(GetPixel(c.dc(), 11, y), kRed);
    }
    EXPECT_EQ(c.CountNot(RECT{3, 4, 11, 9}, kBlue), 0);
    EXPECT_EQ(c.CountAll(kWhite), 10 * 7);
    // GDI objects must be out of the device context before they are deleted, so stock objects,
    // which need no deletion, take their places first.
    SelectObject(c.dc(), GetStockObject(BLACK_PEN));
    SelectObject(c.dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(pen);
    DeleteObject(brush);
}

TEST(Shapes, NullPenAndNullBrushDrawNothing) {
    Canvas c(20, 20);
    SelectObject(c.dc(), GetStockObject(NULL_PEN));
    SelectObject(c.dc(), GetStockObject(NULL_BRUSH));
    Rectangle(c.dc(), 1, 1, 15, 15);
    Ellipse(c.dc(), 1, 1, 15, 15);
    RoundRect(c.dc(), 1, 1, 15, 15, 4, 4);
    const POINT tri[] = {{1, 1}, {14, 1}, {7, 12}};
    Polygon(c.dc(), tri, 3);
    EXPECT_EQ(c.CountAll(kWhite), 0);
}

TEST(Shapes, FilledShapesStayInsideTheirBox) {
    using ShapeFn = void (*)(HDC);
    // Lambdas without captures convert to plain function pointers, so one array can hold all three
    // shapes. The polygon names its corner pixels themselves, hence 23 and 19 where the other two
    // calls pass the exclusive edges 24 and 20.
    const ShapeFn shapes[] = {
        [](HDC dc) { Ellipse(dc, 4, 6, 24, 20); },
        [](HDC dc) { RoundRect(dc, 4, 6, 24, 20, 6, 6); },
        [](HDC dc) {
            const POINT pts[] = {{4, 6}, {23, 6}, {23, 19}, {4, 19}};
            Polygon(dc, pts, 4);
        },
    };
    for (ShapeFn draw : shapes) {
        Canvas c(32, 32);
        HBRUSH brush = CreateSolidBrush(kBlue);
        SelectObject(c.dc(), brush);
        draw(c.dc());
        const RECT ink = c.InkBox(kWhite);
        EXPECT_GE(ink.left, 4);
        EXPECT_GE(ink.top, 6);
        EXPECT_LE(ink.right, 24);
        EXPECT_LE(ink.bottom, 20);
        EXPECT_EQ(GetPixel(c.dc(), 14, 13), kBlue);  // the centre is filled
        SelectObject(c.dc(), GetStockObject(WHITE_BRUSH));
        DeleteObject(brush);
    }
}

// The box fills the whole canvas, so (0,0) and (31,31) are its extreme corner pixels, which the
// curve must not reach. No pen is selected, so the black outline is that of the default pen.
TEST(Shapes, EllipseLeavesCornersAlone) {
    Canvas c(32, 32);
    Ellipse(c.dc(), 0, 0, 32, 32);
    EXPECT_EQ(GetPixel(c.dc(), 0, 0), kWhite);
    EXPECT_EQ(GetPixel(c.dc(), 31, 31), kWhite);
    EXPECT_EQ(GetPixel(c.dc(), 16, 0), kBlack);  // outline at the top
}

TEST(Shapes, PolylineNeedsTwoPoints) {
    Canvas c(8, 8);
    const POINT one[] = {{1, 1}};
    EXPECT_FALSE(Polyline(c.dc(), one, 1));
    EXPECT_FALSE(Polyline(c.dc(), nullptr, 3));
    const POINT path[] = {{1, 1}, {5, 1}, {5, 5}};
    EXPECT_TRUE(Polyline(c.dc(), path, 3));
    // Each of the two segments gives 4 pixels. The corner (5,1) is left out by the first and drawn
    // as the start of the second, while the last point (5,5) stays white.
    EXPECT_EQ(c.CountAll(kWhite), 8);
}

TEST(Shapes, WidePenDrawsThickLines) {
    Canvas c(32, 32);
    HPEN wide = CreatePen(PS_SOLID, 5, kRed);
    SelectObject(c.dc(), wide);
    MoveToEx(c.dc(), 4, 16, nullptr);
    LineTo(c.dc(), 28, 16);
    // A width of 5 centred on row 16 reaches two rows to either side, 14 to 18. Column 16 is
    // mid-line, away from whatever shape the line ends have.
    for (int y = 14; y <= 18; ++y)
        EXPECT_EQ(GetPixel(c.dc(), 16, y), kRed) << y;
    EXPECT_EQ(GetPixel(c.dc(), 16, 11), kWhite);
    SelectObject(c.dc(), GetStockObject(BLACK_PEN));
    DeleteObject(wide);
}

TEST(Shapes, InvertAndFocusRectUndoThemselves) {
    Canvas c(16, 16);
    HBRUSH red = CreateSolidBrush(kRed);
    const RECT half{0, 0, 8, 16};
    FillRect(c.dc(), &half, red);
    const RECT r{2, 2, 12, 12};
    // The rectangle straddles both halves, so one call inverts red (255, 0, 0) to (0, 255, 255)
    // and white to black. The second call must bring back the first picture.
    InvertRect(c.dc(), &r);
    EXPECT_EQ(GetPixel(c.dc(), 3, 3), RGB(0, 255, 255));
    EXPECT_EQ(GetPixel(c.dc(), 10, 10), kBlack);
    InvertRect(c.dc(), &r);
    DrawFocusRect(c.dc(), &r);
    // The red half alone gives 8 * 16 pixels that are not white, and inverting them does not make
    // them white. A larger count therefore shows that the focus rectangle also marked the white
    // half.
    EXPECT_GT(c.CountNot(RECT{0, 0, 16, 16}, kWhite), 8 * 16);
    DrawFocusRect(c.dc(), &r);
    EXPECT_EQ(c.CountNot(half, kRed), 0);
    EXPECT_EQ(c.CountNot(RECT{8, 0, 16, 16}, kWhite), 0);
    DeleteObject(red);
}

TEST(Shapes, SetPixelAndGetPixel) {
    Canvas c(4, 4);
    EXPECT_EQ(SetPixel(c.dc(), 1, 2, kRed), kRed);
    EXPECT_EQ(GetPixel(c.dc(), 1, 2), kRed);
    // Valid coordinates on this canvas are 0 to 3. Beyond them both calls report CLR_INVALID
    // rather than a colour.
    EXPECT_EQ(SetPixel(c.dc(), 4, 0, kRed), CLR_INVALID);
    EXPECT_EQ(GetPixel(c.dc(), -1, 0), CLR_INVALID);
}

TEST(Shapes, DrawEdgeUsesSystemColoursAndAdjusts) {
    Canvas c(20, 20);
    RECT r{2, 2, 18, 18};
    ASSERT_TRUE(DrawEdge(c.dc(), &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST));
    // BF_ADJUST writes the remaining inner area back into r. The edge is two pixels thick, so left
    // goes from 2 to 4 and bottom from 18 to 16; the outer ring lies at columns 2 and 17, the
    // inner one at 3 and 16.
    EXPECT_EQ(r.left, 4);
    EXPECT_EQ(r.bottom, 16);
    EXPECT_EQ(GetPixel(c.dc(), 2, 5), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(GetPixel(c.dc(), 17, 5), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(GetPixel(c.dc(), 3, 5), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(GetPixel(c.dc(), 16, 5), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(GetPixel(c.dc(), 10, 10), kWhite);  // no middle asked for
}

TEST(Shapes, FrameControlsDiffer) {
    // The canvas is returned on the heap so that its pixels outlive the call and the pictures can
    // be examined side by side. EXPECT_TRUE is used because the ASSERT macros work only in
    // functions that return void.
    auto render = [](UINT state) {
        auto c = std::make_unique<Canvas>(16, 16);
        RECT r{0, 0, 16, 16};
        EXPECT_TRUE(DrawFrameControl(c->dc(), &r, DFC_BUTTON, state));
        return c;
    };
    auto check = render(DFCS_BUTTONCHECK);
    auto checked = render(DFCS_BUTTONCHECK | DFCS_CHECKED);
    auto push = render(DFCS_BUTTONPUSH);
    auto radio = render(DFCS_BUTTONRADIO | DFCS_CHECKED);
    EXPECT_EQ(GetPixel(check->dc(), 8, 8), GetSysColor(COLOR_WINDOW));
    EXPECT_GT(checked->CountNot(RECT{2, 2, 14, 14}, GetSysColor(COLOR_WINDOW)), 6);
    EXPECT_EQ(GetPixel(push->dc(), 8, 8), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(GetPixel(radio->dc(), 8, 8), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(GetPixel(radio->dc(), 0, 0), kWhite);  // round, corners untouched
    RECT r{0, 0, 4, 4};
    EXPECT_FALSE(DrawFrameControl(check->dc(), &r, 1, 0));
}

}  // namespace
}  // namespace osl
