// CScrollHotStatic: fonts made at the first paint that finds the window's
// font, lines laid out one line height apart (a wrapped line may overlap the
// next), and the scroll mode drawn off screen and copied in one blit so the
// rising text leaves no trail.
#include "scroll_hot_static.h"

#include <algorithm>

#include "gdi_owned_internal.h"
#include "osl/ui/input.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/paint.h"

using namespace osl;
using ze_windows_detail::OwnedGdiObject;

namespace {

// The text enters this far above the bottom of the control.
constexpr int kScrollEntry = 10;

}  // namespace

CScrollHotStatic::CScrollHotStatic(Ze_ShellOpener* opener)
    : m_opener(opener),
      m_linkFont(std::make_unique<OwnedGdiObject>()),
      m_plainFont(std::make_unique<OwnedGdiObject>()) {
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
}

CScrollHotStatic::~CScrollHotStatic() {
    m_lines.Clear();
}

void CScrollHotStatic::AddItem(const char16_t* text, const char16_t* link, const char16_t* offset) {
    AddItem(text, link, Ze_WString(offset ? offset : u"").ToInteger());
}

// Null pointers become empty strings. The offset is the line's left edge in pixels, and the last
// value holds the active and visited flags, none of them set at first.
void CScrollHotStatic::AddItem(const char16_t* text, const char16_t* link, int offset) {
    m_lines.Add(Ze_StaticItem(Ze_WString(text ? text : u""), Ze_WString(link ? link : u""), offset, 0));
}

// The rectangles come from the latest DrawLines. Before the first paint there are none, so every
// index gives false.
bool CScrollHotStatic::GetLineRect(int index, RECT* rect) const {
    if (index < 0 || index >= static_cast<int>(m_lineRects.size()) || !rect)
        return false;
    *rect = m_lineRects[static_cast<std::size_t>(index)];
    return true;
}

// Where a wrapped line overlaps the next one, the upper line wins, as the search stops at the
// first hit. In scroll mode the rectangles move with the text, so a tap is matched against the
// lines as last drawn.
int CScrollHotStatic::HitTest(int x, int y) const {
    for (std::size_t i = 0; i < m_lineRects.size(); ++i) {
        const RECT& r = m_lineRects[i];
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return static_cast<int>(i);
    }
    return -1;
}

// A negative m_lineHeight means that no paint has measured it yet; the height is then measured
// here but not stored. Every item counts as one line, wrapped or not: 3 items at a height of 13
// give 39.
int CScrollHotStatic::LinesHeight() const {
    int lineHeight = m_lineHeight;
    if (lineHeight < 0 && m_hWnd) {
        HDC hdc = GetDC(m_hWnd);
        SIZE size{};
        if (GetTextExtentPoint32W(hdc, u"A", 1, &size))
            lineHeight = size.cy;
        ReleaseDC(m_hWnd, hdc);
    }
    return std::max(lineHeight, 0) * m_lines.Count();
}

// Active goes before visited. A line without a link has the plain text colour whatever its flags
// say.
COLORREF CScrollHotStatic::LineColour(const Ze_StaticItem& line) const {
    if (line.Link().IsEmpty())
        return m_textColour;
    if (line.Value2() & kFlagActive)
        return m_activeColour;
    if (line.Value2() & kFlagVisited)
        return m_visitedColour;
    return m_linkColour;
}

// A holder stays empty when the window has no font yet, and the next paint tries again. The line
// height is measured together with the making of the link font.
void CScrollHotStatic::MakeFonts(HDC hdc) {
    if (!*m_linkFont) {
        m_linkFont->Reset(ze_windows_detail::CopyWindowFont(m_hWnd, true));
        SIZE size{};
        if (GetTextExtentPoint32W(hdc, u"A", 1, &size))
            m_lineHeight = size.cy;
    }
    if (!*m_plainFont)
        m_plainFont->Reset(ze_windows_detail::CopyWindowFont(m_hWnd, false));
}

void CScrollHotStatic::DrawLines(HDC hdc, const RECT& area, int top) {
    // One rectangle per item, so that an index from HitTest is also the index of the item in
    // m_lines.
    m_lineRects.assign(static_cast<std::size_t>(m_lines.Count()), RECT{});
    RECT rect = area;
    rect.top = top;
    SetBkMode(hdc, TRANSPARENT);
    for (int i = 0; i < m_lines.Count(); ++i) {
        const Ze_StaticItem& line = m_lines.GetItemNN(i);
        const OwnedGdiObject& font = line.Link().IsEmpty() ? *m_plainFont : *m_linkFont;
        if (font)
            SelectObject(hdc, font.Get());
        SetTextColor(hdc, LineColour(line));
        // Only the left edge moves with the item's offset. The right edge stays at the area's
        // border, so an indented line has less room before it wraps.
        rect.left = line.Value1();
        // DT_CALCRECT changes the rectangle it is given to the size of the text, so it works on a
        // copy. The copy becomes the tap area, while the drawing keeps the full width.
        RECT drawn = rect;
        DrawTextW(hdc, line.Text(), line.Text().GetLength(), &drawn, DT_WORDBREAK | DT_CALCRECT);
        m_lineRects[static_cast<std::size_t>(i)] = drawn;
        DrawTextW(hdc, line.Text(), line.Text().GetLength(), &rect, DT_WORDBREAK);
        rect.top += m_lineHeight;
    }
}

// Every paint moves the text up by one pixel. With a height of 100 and 3 lines of 13, top starts
// at 90 and falls with the offset. At offset 130 it is -40, the text of 39 has left the control,
// and the run starts again at 90.
void CScrollHotStatic::PaintScrolling(HDC hdc, const RECT& client) {
    int height = client.bottom - client.top;
    // Both factors are at least 1, so an empty list or an unmeasured height still gives a text
    // that can leave the control and start over.
    int textHeight = std::max(1, m_lineHeight) * std::max(1, m_lines.Count());
    int top = height - kScrollEntry - m_scrollOffset;
    if (top + textHeight < 0) {
        m_scrollOffset = 0;
        top = height - kScrollEntry;
    }
    ++m_scrollOffset;
    HDC memory = CreateCompatibleDC(hdc);
    OwnedGdiObject picture(CreateCompatibleBitmap(hdc, client.right, client.bottom));
    HGDIOBJ oldBitmap = SelectObject(memory, picture.Get());
    OwnedGdiObject brush(CreateSolidBrush(m_background));
    FillRect(memory, &client, brush.Get());
    DrawLines(memory, client, top);
    BitBlt(hdc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
    // The bitmap is deselected before the context is deleted; its holder then deletes it at the
    // end of the scope.
    SelectObject(memory, oldBitmap);
    DeleteDC(memory);
}

void CScrollHotStatic::OnPaint() {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(m_hWnd, &ps);
    // WM_ERASEBKGND is answered without painting, so the first paint lays the background. The
    // parent's colour is kept for the off-screen picture that each scroll step fills.
    if (!m_erased) {
        ze_windows_detail::FillWithParentBackground(m_hWnd, hdc);
        HWND parent = osl::GetParent(m_hWnd);
        HDC parentDc = GetDC(parent);
        m_background = GetBkColor(parentDc);
        ReleaseDC(parent, parentDc);
        m_erased = 1;
    }
    // The value -1 means that no timer runs. The first paint in scroll mode starts it, and later
    // paints find it running.
    if (!m_staticMode && m_timerId == static_cast<UINT_PTR>(-1))
        m_timerId = SetTimer(m_hWnd, kScrollTimerId, kScrollPeriodMs, nullptr);
    MakeFonts(hdc);
    RECT client;
    GetClientRect(&client);
    if (m_staticMode)
        DrawLines(hdc, client, client.top);
    else
        PaintScrolling(hdc, client);
    EndPaint(m_hWnd, &ps);
}

void CScrollHotStatic::OnTap(int x, int y) {
    int index = HitTest(x, y);
    const Ze_StaticItem* tapped = m_lines.GetItem(index);
    if (!tapped || tapped->Link().IsEmpty())
        return;
    // Turns the line that was active into a visited one before the tapped line becomes active.
    // That leaves one active line, so the search below opens the link that was just tapped.
    for (int i = 0; i < m_lines.Count(); ++i) {
        Ze_StaticItem* line = m_lines.GetSafeItem(i);
        if (line && (line->Value2() & kFlagActive))
            line->SetValue2((line->Value2() & ~kFlagActive) | kFlagVisited);
    }
    // Replaces all the flags, so a visited line that is tapped again shows as active.
    if (Ze_StaticItem* line = m_lines.GetSafeItem(index))
        line->SetValue2(kFlagActive);
    InvalidateRect(m_hWnd, nullptr, FALSE);
    // Opens the link of the first active line.
    for (int i = 0; i < m_lines.Count(); ++i) {
        const Ze_StaticItem& line = m_lines.GetItemNN(i);
        if ((line.Value2() & kFlagActive) && m_opener) {
            m_opener->Open(line.Link());
            break;
        }
    }
}

LRESULT CScrollHotStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: OnPaint(); return 0;
    // Claims the erase as done; erasing between scroll steps would make the text flicker.
    case WM_ERASEBKGND: return TRUE;
    case WM_SETCURSOR: return TRUE;
    case WM_MOUSEMOVE: return 0;
    case WM_LBUTTONDOWN: OnTap(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); break;
    case WM_TIMER:
        // Each tick forces a paint at once, and PaintScrolling advances the text in it.
        if (wParam == m_timerId) {
            InvalidateRect(m_hWnd, nullptr, FALSE);
            UpdateWindow(m_hWnd);
        }
        break;
    // The id goes back to -1 so that a later window of this object can start its own timer.
    case WM_DESTROY:
        if (m_timerId != static_cast<UINT_PTR>(-1)) {
            KillTimer(m_hWnd, m_timerId);
            m_timerId = static_cast<UINT_PTR>(-1);
        }
        break;
    default: break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
