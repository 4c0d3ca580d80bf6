// 1-pixel component borders in six styles, optionally with a gap in the top
// rows for a caption. Every stroke goes through ZeDrawLine with a solid
// 1-pixel pen; "A -> B" leaves B unpainted, "A <-> B" paints both ends.
#include <utility>

#include "ze_helper_block.h"

namespace {

// Draws component borders from 1-pixel strokes in numbered styles. The two entry functions build a
// BorderPainter from the rectangle and a gap, and DrawBorderWith then chooses the short stroke for
// a tiny box, the style's strokes, or nothing for a style out of range. Stroke direction matters
// throughout: the end pixel stays unpainted, and Line breaks only strokes running right to left.
constexpr int kMaxBorderStyle = 5;
constexpr int kMaxGapBorderStyle = 4;

struct BorderColors {
    osl::COLORREF white = ZeStringToColor(u"#FFFFFF");
    osl::COLORREF grey = ZeStringToColor(u"#8C8E8C");
    osl::COLORREF dark = ZeStringToColor(u"#524D52");
    osl::COLORREF black = ZeStringToColor(u"#000000");
};

struct Gap {
    bool open = false;
    int x = 0;
    int width = 0;
};

// Draws the strokes of one border on the inclusive pixel box x0..x1, y0..y1.
class BorderPainter {
public:
    BorderPainter(osl::HDC hdc, osl::RECT rect, Gap gap) : hdc_(hdc), gap_(gap) {
        if (rect.left > rect.right)
            std::swap(rect.left, rect.right);
        if (rect.top > rect.bottom)
            std::swap(rect.top, rect.bottom);
        x0 = rect.left;
        y0 = rect.top;
        // Right and bottom are exclusive: left 10 and right 20 give x0 = 10 and x1 = 19. The swaps
        // come first so that this holds for a reversed rectangle too.
        x1 = rect.right - 1;
        y1 = rect.bottom - 1;
    }

    bool Degenerate() const { return x1 - x0 < 1 || y1 - y0 < 1; }

    // An empty rectangle has x1 = x0 - 1; the clamp to x0 and y0 keeps the stroke from running
    // backwards out of the box.
    void DrawDegenerate() const { Stroke(colors_.black, x0, y0, x1 - x0 >= 1 ? x1 : x0, y1 - y0 >= 1 ? y1 : y0); }

    void Draw(int style, osl::COLORREF color) const {
        switch (style) {
        case 0: Etched(); break;
        case 1: Frame(color); break;
        case 2:
            Frame(colors_.black);
            InnerFrame(colors_.white);
            break;
        case 3: ThinSunken(); break;
        case 4: Raised(); break;
        case 5:
            Frame(colors_.white);
            InnerFrame(colors_.black);
            break;
        default: break;
        }
    }

private:
    // A line as drawn by ZeDrawLine.
    void Stroke(osl::COLORREF c, int ax, int ay, int bx, int by) const { ZeDrawLine(hdc_, ax, ay, bx, by, c, 1, 0); }
    // The stroke back paints the end pixel that the first one leaves out.
    void StrokeBoth(osl::COLORREF c, int ax, int ay, int bx, int by) const {
        Stroke(c, ax, ay, bx, by);
        Stroke(c, bx, by, ax, ay);
    }
    // A line of the outline: one running right to left along the top rows
    // breaks around the gap.
    void Line(osl::COLORREF c, int ax, int ay, int bx, int by) const {
        // With a gap at x 30, 20 wide, a top line from 99 to 0 becomes 99 -> 49 and 29 -> 0, which
        // leaves pixels 30 to 49 open.
        if (gap_.open && ay == by && (ay == y0 || ay == y0 + 1) && ax > bx) {
            Stroke(c, ax, ay, gap_.x + gap_.width - 1, ay);
            Stroke(c, gap_.x - 1, ay, bx, by);
            return;
        }
        Stroke(c, ax, ay, bx, by);
    }

    void Frame(osl::COLORREF c) const {
        // The strokes run head to tail, each starting on the corner the one before left unpainted;
        // reversing one would leave a corner open.
        Line(c, x1, y0, x0, y0);
        Line(c, x0, y0, x0, y1);
        Line(c, x0, y1, x1, y1);
        Line(c, x1, y1, x1, y0);
    }

    void InnerFrame(osl::COLORREF c) const {
        // A side needs at least 4 pixels; at 3 the inner frame would collapse onto a single line.
        if (x1 - x0 <= 2 || y1 - y0 <= 2)
            return;
        Line(c, x1 - 1, y0 + 1, x0 + 1, y0 + 1);
        Line(c, x0 + 1, y0 + 1, x0 + 1, y1 - 1);
        Line(c, x0 + 1, y1 - 1, x1 - 1, y1 - 1);
        Line(c, x1 - 1, y1 - 1, x1 - 1, y0 + 1);
    }

    void Etched() const {
        const osl::COLORREF g = colors_.grey;
        const osl::COLORREF w = colors_.white;
        // The grey frame stops one pixel short on the right and at the bottom, where the white
        // lines go.
        Line(g, x1 - 1, y0, x0, y0);
        Line(g, x0, y0, x0, y1 - 1);
        Line(g, x0, y1 - 1, x1 - 1, y1 - 1);
        Line(g, x1 - 1, y1 - 1, x1 - 1, y0);
        const int w0 = x1 - x0;
        const int h0 = y1 - y0;
        // w0 and h0 are pixel counts less one: a 2-pixel side takes the single grey stroke, a
        // 3-pixel side the double one, and white lines need 4 pixels both ways.
        if (w0 == 1 || h0 == 1)
            NarrowInnerLine(false);
        else if (w0 == 2 || h0 == 2)
            NarrowInnerLine(true);
        else
            WhiteInnerLines();
        Line(w, x0, y1, x1, y1);
        // Both ends are needed: the grey frame never reaches the top right corner, and the bottom
        // stroke leaves out the bottom right one.
        StrokeBoth(w, x1, y0, x1, y1);
    }

    // The grey inner top line of a border one or two pixels from side to side.
    void NarrowInnerLine(bool bothEnds) const {
        const osl::COLORREF g = colors_.grey;
        const int y = y0 + 1;
        if (!gap_.open) {
            if (bothEnds)
                StrokeBoth(g, x0 + 1, y, x1 - 2, y);
            else
                Stroke(g, x0 + 1, y, x1 - 2, y);
            return;
        }
        Stroke(g, x0 + 1, y, gap_.x + gap_.width - 1, y);
        Stroke(g, gap_.x - 1, y, x1 - 2, y);
        if (bothEnds) {
            Stroke(g, x1 - 2, y, gap_.x - 1, y);
            Stroke(g, gap_.x + gap_.width - 1, y, x0 + 1, y);
        }
    }

    void WhiteInnerLines() const {
        const osl::COLORREF w = colors_.white;
        const int y = y0 + 1;
        if (gap_.open) {
            // Painting both ends at 29 and 50 for a gap at 30, 20 wide, opens the same pixels as
            // Line does.
            StrokeBoth(w, x0 + 1, y, gap_.x - 1, y);
            StrokeBoth(w, x1 - 2, y, gap_.x + gap_.width, y);
        } else {
            StrokeBoth(w, x0 + 1, y, x1 - 2, y);
        }
        StrokeBoth(w, x0 + 1, y, x0 + 1, y1 - 2);
    }

    void ThinSunken() const {
        Line(colors_.grey, x1, y0, x0, y0);
        Line(colors_.grey, x0, y0, x0, y1);
        Line(colors_.white, x0, y1, x1, y1);
        Line(colors_.white, x1, y1, x1, y0);
    }

    void Raised() const {
        if (x1 - x0 <= 1 || y1 - y0 <= 1) {
            Etched();
            return;
        }
        const osl::COLORREF g = colors_.grey;
        // The light edges turn grey when a side has only 3 pixels.
        const osl::COLORREF c = x1 - x0 >= 3 && y1 - y0 >= 3 ? colors_.white : g;
        Line(c, x1 - 1, y0 + 1, x0 + 1, y0 + 1);
        Line(c, x0 + 1, y0 + 1, x0 + 1, y1 - 1);
        Line(g, x0 + 1, y1 - 1, x1 - 1, y1 - 1);
        // Painting both ends turns the inner top right pixel grey, over the light stroke that
        // began there.
        StrokeBoth(g, x1 - 1, y1 - 1, x1 - 1, y0 + 1);
        Line(colors_.dark, x1, y0, x1, y1);
        // Ends one pixel beyond the box so that x0 itself is painted.
        Line(colors_.dark, x1, y1, x0 - 1, y1);
    }

    osl::HDC hdc_;
    Gap gap_;
    BorderColors colors_;
    int x0, y0, x1, y1;
};

void DrawBorderWith(const BorderPainter& painter, int style, int maxStyle, osl::COLORREF color) {
    // Tested before the style, so a tiny box gets its black stroke even for a style out of range.
    if (painter.Degenerate())
        painter.DrawDegenerate();
    else if (style >= 0 && style <= maxStyle)
        painter.Draw(style, color);
}

}  // namespace

void ZeDrawBorder(osl::HDC hdc, osl::RECT rect, int style, osl::COLORREF color) {
    DrawBorderWith(BorderPainter(hdc, rect, Gap{}), style, kMaxBorderStyle, color);
}

void ZeDrawGapBorder(osl::HDC hdc, osl::RECT rect, int style, int gapX, int gapWidth, osl::COLORREF color) {
    DrawBorderWith(BorderPainter(hdc, rect, Gap{true, gapX, gapWidth}), style, kMaxGapBorderStyle, color);
}
