// Scrolling: the bars follow the total and client sizes, and the position
// moves the painting origin and the child windows together.
#include "osl/appfw/scroll_view.h"

#include <algorithm>

#include "osl/gdi/gdi.h"
#include "osl/ui/paint.h"
#include "osl/ui/scroll.h"

namespace osl {
namespace {

// A value of zero or less means "not set" and takes the fallback, raised to at least 1 so that a
// scroll step moves even in a very small window.
LONG OrDefault(LONG value, LONG fallback) {
    return value > 0 ? value : std::max<LONG>(fallback, 1);
}

// The largest position of one axis: total less the visible part.
LONG MaxPosition(LONG total, LONG visible) {
    // A total of 500 with 200 visible gives 300. Content smaller than the window gives 0, so the
    // result can serve as the upper bound of a clamp from 0.
    return std::max<LONG>(0, total - visible);
}

}  // namespace

void CScrollView::SetScrollSizes(SIZE total, SIZE page, SIZE line) {
    // Negative totals become 0 here. Page and line are stored as given, because OnScroll replaces
    // unusable values when it needs them.
    m_total = SIZE{std::max<LONG>(0, total.cx), std::max<LONG>(0, total.cy)};
    m_page = page;
    m_line = line;
    UpdateBars();
}

void CScrollView::ScrollToPosition(POINT position) {
    RECT client{};
    GetClientRect(&client);
    // The request is limited to what the current client size allows, so callers may pass a
    // position past the end to reach the end.
    position.x = std::clamp<LONG>(position.x, 0, MaxPosition(m_total.cx, client.right));
    position.y = std::clamp<LONG>(position.y, 0, MaxPosition(m_total.cy, client.bottom));
    MoveTo(position);
    // MoveTo shifts the content but leaves the bars alone, so they are brought up to date
    // afterwards.
    UpdateBars();
}

void CScrollView::OnPrepareDC(HDC hdc) {
    // The negated origin puts the document point at m_position in the client's top left corner, so
    // OnDraw can use document coordinates. At position (0, 100), what is drawn at y 100 appears at
    // y 0.
    SetViewportOrgEx(hdc, -m_position.x, -m_position.y, nullptr);
}

void CScrollView::OnSize(UINT kind, int cx, int cy) {
    CView::OnSize(kind, cx, cy);
    UpdateBars();
}

LRESULT CScrollView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_VSCROLL || message == WM_HSCROLL) {
        // Just the scroll code is taken from wParam. The thumb's position is asked from the bar in
        // OnScroll.
        OnScroll(message == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam));
        return 0;
    }
    return CView::WindowProc(message, wParam, lParam);
}

void CScrollView::UpdateBars() {
    // Showing or hiding a bar changes the client area and sends WM_SIZE, which comes back here
    // through OnSize. The flag stops that recursion.
    if (!m_hWnd || m_updatingBars)
        return;
    m_updatingBars = true;
    RECT client{};
    GetClientRect(&client);
    // A larger window or a smaller total can leave the position past the end. With total 500 and
    // position 300, growing the visible part from 200 to 300 pulls the position back to 200.
    POINT wanted{std::min<LONG>(m_position.x, MaxPosition(m_total.cx, client.right)),
                 std::min<LONG>(m_position.y, MaxPosition(m_total.cy, client.bottom))};
    MoveTo(wanted);
    for (int bar : {SB_HORZ, SB_VERT}) {
        LONG total = bar == SB_HORZ ? m_total.cx : m_total.cy;
        LONG visible = bar == SB_HORZ ? client.right : client.bottom;
        bool needed = total > visible;
        SCROLLINFO info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        // The range is inclusive and the page shortens the thumb's travel. For total 500 and 200
        // visible, nMax 499 and nPage 200 let the thumb reach 499 - 200 + 1 = 300, the same limit
        // as MaxPosition.
        info.nMax = needed ? total - 1 : 0;
        info.nPage = needed ? static_cast<UINT>(visible) : 0;
        info.nPos = bar == SB_HORZ ? m_position.x : m_position.y;
        SetScrollInfo(m_hWnd, bar, &info, TRUE);
        ShowScrollBar(m_hWnd, bar, needed ? TRUE : FALSE);
    }
    m_updatingBars = false;
}

void CScrollView::OnScroll(int bar, WORD code) {
    RECT client{};
    GetClientRect(&client);
    bool horizontal = bar == SB_HORZ;
    LONG visible = horizontal ? client.right : client.bottom;
    // Without a page size, a page is the visible part, and without a line size, a line is a tenth
    // of a page: 200 visible pixels give steps of 200 and 20.
    LONG page = OrDefault(horizontal ? m_page.cx : m_page.cy, visible);
    LONG line = OrDefault(horizontal ? m_line.cx : m_line.cy, page / 10);
    LONG position = horizontal ? m_position.x : m_position.y;
    LONG last = MaxPosition(horizontal ? m_total.cx : m_total.cy, visible);
    switch (code) {
    case SB_LINEUP: position -= line; break;
    case SB_LINEDOWN: position += line; break;
    case SB_PAGEUP: position -= page; break;
    case SB_PAGEDOWN: position += page; break;
    case SB_TOP: position = 0; break;
    case SB_BOTTOM: position = last; break;
    case SB_THUMBPOSITION:
    // The bar reports the tracked position in full, while the message itself has room for just 16
    // bits of it.
    case SB_THUMBTRACK: {
        SCROLLINFO info;
        info.fMask = SIF_TRACKPOS;
        GetScrollInfo(m_hWnd, bar, &info);
        position = info.nTrackPos;
        break;
    }
    // Codes such as SB_ENDSCROLL carry no movement, so the position and the bar stay as they are.
    default: return;
    }
    // Starting from the current position keeps the other axis where it is.
    POINT target = m_position;
    (horizontal ? target.x : target.y) = std::clamp<LONG>(position, 0, last);
    MoveTo(target);
    SetScrollPos(m_hWnd, bar, horizontal ? m_position.x : m_position.y, TRUE);
}

void CScrollView::MoveTo(POINT position) {
    // The shift is old minus new: scrolling down from 0 to 20 gives dy = -20, which moves the
    // children up with the content.
    LONG dx = m_position.x - position.x;
    LONG dy = m_position.y - position.y;
    if (dx == 0 && dy == 0)
        return;
    // Stored before the repaint is requested, since OnPrepareDC reads it while painting.
    m_position = position;
    for (HWND child = GetWindow(m_hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // The child's rectangle comes in screen coordinates, but SetWindowPos places a child
        // relative to its parent's client area, hence the conversion.
        RECT r{};
        osl::GetWindowRect(child, &r);
        POINT topLeft{r.left, r.top};
        ScreenToClient(m_hWnd, &topLeft);
        SetWindowPos(child, nullptr, topLeft.x + dx, topLeft.y + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

}  // namespace osl
