// Scroll bar state per window, kept within range and page, and the redraw
// of the frame when it changes.
#include "osl/ui/scroll.h"

#include <algorithm>

#include "osl/ui/message_loop.h"
#include "osl/ui/metrics.h"
#include "paint_internal.h"
#include "rect_util_internal.h"
#include "scroll_internal.h"

namespace osl {
namespace {

using ui_detail::Manager;
using ui_detail::ScrollBarState;
using ui_detail::Window;

// Keeps a range, page and position for each of a window's two bars and turns clicks on them into
// scroll messages. Setters write under the window lock, clamp the position and mark the frame
// dirty if asked; messages go out after the lock is released. A click moves nothing by itself: the
// window's handler has to store the new position through a setter.
ScrollBarState* BarOf(Window& w, int bar) {
    if (bar == SB_HORZ)
        return &w.hscroll;
    if (bar == SB_VERT)
        return &w.vscroll;
    return nullptr;
}

void Clamp(ScrollBarState& s) {
    if (s.max < s.min)
        s.max = s.min;
    // The last page must still fit: with range 0 to 99 and page 10 the highest position is 90, so
    // 95 becomes 90. A page of 0 takes nothing off.
    int highest = s.max - std::max(static_cast<int>(s.page) - 1, 0);
    // A page longer than the range puts highest below min; raising it to min keeps the bounds in
    // the order std::clamp requires, and the position ends at min.
    s.pos = std::clamp(s.pos, s.min, std::max(s.min, highest));
}

bool CanScroll(const ScrollBarState& s) {
    // Range 0 to 99 holds 100 positions: a page of 99 can scroll, a page of 100 cannot. Working in
    // long long keeps a full int range from overflowing.
    const long long positions = static_cast<long long>(s.max) - s.min + 1;
    return positions > std::max<long long>(1, s.page);
}

DWORD StyleBitOf(int bar) {
    return bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
}

void Redraw(Window& w, BOOL redraw) ZE_REQUIRES(Manager().Mutex()) {
    if (!redraw || !(w.style & (WS_HSCROLL | WS_VSCROLL)) || !(w.style & WS_VISIBLE))
        return;
    ui_detail::MarkFrameDirty(w);
}

// Stores what `info` names; with `mayShow` a bar that now has something to
// scroll (or is asked to stay with SIF_DISABLENOSCROLL) is shown.
int StoreScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw, bool mayShow) {
    int pos = 0;
    bool show = false;
    {
        ui_detail::WindowsLock lock;
        Window* w = Manager().Find(hwnd);
        if (!w || !info)
            return 0;
        ScrollBarState* s = BarOf(*w, bar);
        if (!s)
            return 0;
        // Clamping waits until every field named in fMask is in, so a new position is judged
        // against the range and page that came with it.
        if (info->fMask & SIF_RANGE) {
            s->min = info->nMin;
            s->max = info->nMax;
        }
        if (info->fMask & SIF_PAGE)
            s->page = info->nPage;
        if (info->fMask & SIF_POS)
            s->pos = info->nPos;
        Clamp(*s);
        Redraw(*w, redraw);
        pos = s->pos;
        show = mayShow && !(w->style & StyleBitOf(bar)) && ((info->fMask & SIF_DISABLENOSCROLL) || CanScroll(*s));
    }
    // ShowScrollBar sends WM_SIZE, so it is called only once the lock is released.
    if (show)
        ShowScrollBar(hwnd, bar, TRUE);
    return pos;
}

}  // namespace

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw) {
    return StoreScrollInfo(hwnd, bar, info, redraw, true);
}

BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info) {
    ui_detail::WindowsLock lock;
    Window* w = Manager().Find(hwnd);
    if (!w || !info)
        return FALSE;
    ScrollBarState* s = BarOf(*w, bar);
    if (!s)
        return FALSE;
    if (info->fMask & SIF_RANGE) {
        info->nMin = s->min;
        info->nMax = s->max;
    }
    if (info->fMask & SIF_PAGE)
        info->nPage = s->page;
    if (info->fMask & SIF_POS)
        info->nPos = s->pos;
    if (info->fMask & SIF_TRACKPOS)
        info->nTrackPos = s->trackPos;
    return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    ui_detail::WindowsLock lock;
    Window* w = Manager().Find(hwnd);
    if (!w)
        return 0;
    ScrollBarState* s = BarOf(*w, bar);
    if (!s)
        return 0;
    int old = s->pos;
    s->pos = pos;
    Clamp(*s);
    Redraw(*w, redraw);
    return old;
}

int GetScrollPos(HWND hwnd, int bar) {
    ui_detail::WindowsLock lock;
    Window* w = Manager().Find(hwnd);
    ScrollBarState* s = w ? BarOf(*w, bar) : nullptr;
    return s ? s->pos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw) {
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    info.nMin = min;
    info.nMax = max;
    // StoreScrollInfo returns 0 both for failure and for position 0, so bad arguments are caught
    // here first.
    if (!IsWindow(hwnd) || (bar != SB_HORZ && bar != SB_VERT))
        return FALSE;
    StoreScrollInfo(hwnd, bar, &info, redraw, false);
    return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* min, int* max) {
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    if (!GetScrollInfo(hwnd, bar, &info))
        return FALSE;
    if (min)
        *min = info.nMin;
    if (max)
        *max = info.nMax;
    return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    DWORD bits = bar == SB_HORZ   ? WS_HSCROLL
                 : bar == SB_VERT ? WS_VSCROLL
                 : bar == SB_BOTH ? (WS_HSCROLL | WS_VSCROLL)
                                  : 0;
    if (!bits)
        return FALSE;
    RECT client{};
    {
        ui_detail::WindowsLock lock;
        Window* w = Manager().Find(hwnd);
        if (!w)
            return FALSE;
        DWORD style = show ? (w->style | bits) : (w->style & ~bits);
        // An unchanged style ends here without WM_SIZE, which also stops a WM_SIZE handler that
        // asks for the same bar again from recursing.
        if (style == w->style)
            return TRUE;
        w->style = style;
        ui_detail::InvalidateWholeLocked(*w);
        RECT inWindow = ui_detail::ClientRectInWindow(*w);
        client = RECT{0, 0, ui_detail::Width(inWindow), ui_detail::Height(inWindow)};
    }
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    return TRUE;
}

namespace ui_detail {

bool ClickScrollBar(HWND hwnd, POINT screen) {
    UINT message = 0;
    WORD part = 0;
    {
        WindowsLock lock;
        Window* w = Manager().Find(hwnd);
        if (!w || !(w->style & (WS_HSCROLL | WS_VSCROLL)))
            return false;
        RECT client = ClientScreenRect(*w);
        const int size = GetSystemMetrics(SM_CXVSCROLL);
        // The bars lie just outside the client area, along its right and bottom edges; the square
        // where they would meet belongs to neither, so a click there returns false.
        RECT vbar{client.right, client.top, AddClamped(client.right, size), client.bottom};
        RECT hbar{client.left, client.bottom, client.right, AddClamped(client.bottom, size)};
        if ((w->style & WS_VSCROLL) && Contains(vbar, screen)) {
            message = WM_VSCROLL;
            part = ScrollPartAt(w->vscroll, SubClamped(screen.y, vbar.top), Height(vbar), size);
        } else if ((w->style & WS_HSCROLL) && Contains(hbar, screen)) {
            message = WM_HSCROLL;
            part = ScrollPartAt(w->hscroll, SubClamped(screen.x, hbar.left), Width(hbar), size);
        }
    }
    if (!message)
        return false;
    SendMessage(hwnd, message, MAKEWPARAM(part, 0), 0);
    SendMessage(hwnd, message, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
    return true;
}

WORD ScrollPartAt(const ScrollBarState& s, int offset, int length, int arrow) {
    // On a bar shorter than two arrows the arrow zones overlap, and this test, coming first, wins.
    if (offset < arrow)
        return SB_LINEUP;
    if (offset >= length - arrow)
        return SB_LINEDOWN;
    int track = length - 2 * arrow;
    int range = s.max - s.min + 1;
    int page = s.page ? static_cast<int>(s.page) : 1;
    int span = range - page;
    // The position's share of the track sets the dividing point: length 200, arrow 16, range 0 to
    // 99, page 10 and position 50 give 16 + 168 * 50 / 100 = 100, so offset 99 pages up and 100
    // pages down. With nothing to scroll it falls to arrow, and everything between the arrows
    // pages down.
    int thumbCentre =
        arrow + (span > 0 && track > 0 ? static_cast<int>(static_cast<long long>(track) * (s.pos - s.min) / range) : 0);
    return offset < thumbCentre ? SB_PAGEUP : SB_PAGEDOWN;
}

}  // namespace ui_detail

}  // namespace osl
