// Paints the frames the layer owns onto the screen surface with the
// window table locked, so the frame matches the window's state.
#include "frame_painter_internal.h"

#include "menu_internal.h"
#include "osl/gdi/gdi.h"
#include "osl/gdi/surface_dc.h"
#include "osl/ui/metrics.h"
#include "osl/ui/screen_state.h"
#include "rect_util_internal.h"

namespace osl::ui_detail {
namespace {

// Draws a window's frame from the outside in. PaintFrameLocked makes a surface DC whose origin is
// the window's corner and keeps a rectangle that shrinks past the border, caption, menu bar and
// client edge in turn, leaving the scroll bars the edges of what remains. Changing that order
// moves the later parts. PaintScrollBar turns a range, page and position into a thumb between two
// end buttons. The screen is marked changed once the DC is released.
void PaintScrollBar(HDC hdc, RECT bar, const ScrollBarState& state, bool vertical) {
    FillRect(hdc, &bar, GetSysColorBrush(COLOR_SCROLLBAR));
    int length = vertical ? Height(bar) : Width(bar);
    int thickness = vertical ? Width(bar) : Height(bar);
    RECT first = bar;
    RECT last = bar;
    if (vertical) {
        first.bottom = first.top + thickness;
        last.top = last.bottom - thickness;
    } else {
        first.right = first.left + thickness;
        last.left = last.right - thickness;
    }
    DrawFrameControl(hdc, &first, DFC_BUTTON, DFCS_BUTTONPUSH);
    DrawFrameControl(hdc, &last, DFC_BUTTON, DFCS_BUTTONPUSH);
    int track = length - 2 * thickness;
    // Both ends count, so min 0 and max 99 make 100. The wide type keeps the arithmetic from
    // overflowing int.
    const long long range = static_cast<long long>(state.max) - state.min + 1;
    const long long page = state.page ? static_cast<long long>(state.page) : 1;
    // No thumb is drawn when the track has no room to move it or the page covers the whole range.
    if (track <= thickness || range <= page)
        return;
    // The thumb takes the page's share of the track: a track of 168, a page of 25 and a range of
    // 100 give 42. It is never shorter than the bar is thick.
    int thumb = std::max(thickness, static_cast<int>(track * page / range));
    thumb = std::min(thumb, track);
    const long long span = range - page;
    const long long pos = static_cast<long long>(state.pos) - state.min;
    // The last reachable position is range - page. With the numbers above, span is 75 and the
    // thumb can move 126, so pos 30 gives 126 * 30 / 75 = 50 and pos 75 puts it at the end.
    int offset = span > 0 ? static_cast<int>(std::clamp<long long>((track - thumb) * pos / span, 0, track)) : 0;
    offset = std::clamp(offset, 0, track - thumb);
    RECT box = bar;
    if (vertical) {
        box.top = bar.top + thickness + offset;
        box.bottom = box.top + thumb;
    } else {
        box.left = bar.left + thickness + offset;
        box.right = box.left + thumb;
    }
    FillRect(hdc, &box, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(hdc, &box, EDGE_RAISED, BF_RECT);
}

}  // namespace

void PaintFrameLocked(const Window& w) {
    RECT clip = VisibleScreenClip(w, true);
    if (IsEmptyRect(clip))
        return;
    POINT origin = WindowScreenOrigin(w);
    HDC hdc = CreateSurfaceDC(ui::ScreenSurface(), origin.x, origin.y, clip);
    RECT r{0, 0, Width(w.rect), Height(w.rect)};

    if ((w.style & WS_DLGFRAME) || (w.exStyle & WS_EX_DLGMODALFRAME)) {
        RECT frame = r;
        FrameRect(hdc, &frame, GetSysColorBrush(COLOR_WINDOWFRAME));
        // One pixel smaller on each side, so that the raised edge lies inside the frame line.
        frame = Offset(RECT{frame.left, frame.top, frame.right - 2, frame.bottom - 2}, 1, 1);
        DrawEdge(hdc, &frame, EDGE_RAISED, BF_RECT);
        int inset = GetSystemMetrics(SM_CXDLGFRAME);
        r = RECT{r.left + inset, r.top + inset, r.right - inset, r.bottom - inset};
    } else if (w.style & WS_BORDER) {
        FrameRect(hdc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
    // WS_CAPTION is made of the WS_BORDER and WS_DLGFRAME bits, so both must be set; a plain &
    // would also match a window with just a border.
    if ((w.style & WS_CAPTION) == WS_CAPTION) {
        RECT caption{r.left, r.top, r.right, r.top + GetSystemMetrics(SM_CYCAPTION)};
        bool active = Manager().active == w.handle;
        FillRect(hdc, &caption, GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        RECT textRect{caption.left + 4, caption.top, caption.right - 2, caption.bottom};
        const std::u16string title = w.text ? *w.text : std::u16string();
        DrawTextW(hdc, title.c_str(), static_cast<int>(title.size()), &textRect,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        r.top = caption.bottom;
    }
    if (w.menu && !(w.style & WS_CHILD)) {
        RECT bar{r.left, r.top, r.right, r.top + GetSystemMetrics(SM_CYMENU)};
        DrawMenuBar(hdc, w.menu, bar);
        r.top = bar.bottom;
    }
    if (w.exStyle & WS_EX_CLIENTEDGE) {
        DrawEdge(hdc, &r, EDGE_SUNKEN, BF_RECT);
        int edge = GetSystemMetrics(SM_CXEDGE);
        r = RECT{r.left + edge, r.top + edge, r.right - edge, r.bottom - edge};
    }
    const int barSize = GetSystemMetrics(SM_CXVSCROLL);
    if (w.style & WS_VSCROLL) {
        // Each bar stops short of the other so that they do not overlap; the square left between
        // them is filled below.
        RECT bar{r.right - barSize, r.top, r.right, r.bottom - ((w.style & WS_HSCROLL) ? barSize : 0)};
        PaintScrollBar(hdc, bar, w.vscroll, true);
    }
    if (w.style & WS_HSCROLL) {
        RECT bar{r.left, r.bottom - barSize, r.right - ((w.style & WS_VSCROLL) ? barSize : 0), r.bottom};
        PaintScrollBar(hdc, bar, w.hscroll, false);
    }
    if ((w.style & WS_HSCROLL) && (w.style & WS_VSCROLL)) {
        RECT corner{r.right - barSize, r.bottom - barSize, r.right, r.bottom};
        FillRect(hdc, &corner, GetSysColorBrush(COLOR_BTNFACE));
    }
    ReleaseSurfaceDC(hdc);
    ui::MarkScreenChanged();
}

}  // namespace osl::ui_detail
