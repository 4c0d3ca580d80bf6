// CHotLinkStatic: paints with an underlined copy of its font made at the
// first paint that finds one, measures its text at the first tap after a
// change, and opens its target for a tap inside the text.
#include "hot_link_static.h"

#include "gdi_owned_internal.h"
#include "osl/controls/static.h"
#include "osl/ui/paint.h"

using namespace osl;
using ze_windows_detail::OwnedGdiObject;

namespace {

constexpr COLORREF kLinkColour = RGB(0, 0, 255);

}  // namespace

CHotLinkStatic::CHotLinkStatic(Ze_ShellOpener* opener)
    : m_opener(opener), m_linkFont(std::make_unique<OwnedGdiObject>()) {}

CHotLinkStatic::~CHotLinkStatic() = default;

BOOL CHotLinkStatic::SubclassWindow(HWND hwnd) {
    if (!IsWindow(hwnd))
        return FALSE;
    // Without SS_NOTIFY a static control lets mouse messages through to its parent, and OnTap
    // would never be reached.
    SetWindowLong(hwnd, GWL_STYLE, GetWindowLong(hwnd, GWL_STYLE) | static_cast<LONG_PTR>(SS_NOTIFY));
    // A temporary wrapper reads the window's text. It is detached before it goes out of scope, so
    // the handle is free for this object to subclass.
    CWnd view;
    view.Attach(hwnd);
    std::u16string text = view.GetWindowText();
    view.Detach();
    SetText(Ze_WString(text.c_str()));
    return CWnd::SubclassWindow(hwnd);
}

// Only marks the measured size as outdated; the next tap measures the new text. No repaint is
// requested here.
void CHotLinkStatic::SetText(const Ze_WString& text) {
    m_text = text;
    m_extentValid = false;
}

void CHotLinkStatic::OnPaint() {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(m_hWnd, &ps);
    // While the window has no font to copy, every paint fills the background and tries again.
    // After the first success both steps are skipped.
    if (!m_fontMade) {
        ze_windows_detail::FillWithParentBackground(m_hWnd, hdc);
        if (HFONT font = ze_windows_detail::CopyWindowFont(m_hWnd, true)) {
            m_linkFont->Reset(font);
            m_fontMade = true;
        }
    }
    HGDIOBJ oldFont = m_fontMade ? SelectObject(hdc, m_linkFont->Get()) : nullptr;
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, kLinkColour);
    RECT client;
    GetClientRect(&client);
    DrawTextW(hdc, m_text, m_text.GetLength(), &client, DT_SINGLELINE);
    // The link font must not stay selected in the context, since m_linkFont deletes it later.
    if (oldFont)
        SelectObject(hdc, oldFont);
    EndPaint(m_hWnd, &ps);
}

void CHotLinkStatic::OnTap(int x, int y) {
    // Measures with the same underlined font that OnPaint draws with. Before a paint has made that
    // font the extent stays invalid and a tap opens nothing.
    if (!m_extentValid && m_fontMade) {
        HDC hdc = GetDC(m_hWnd);
        HGDIOBJ oldFont = SelectObject(hdc, m_linkFont->Get());
        m_extentValid = GetTextExtentPoint32W(hdc, m_text, m_text.GetLength(), &m_textExtent) != FALSE;
        SelectObject(hdc, oldFont);
        ReleaseDC(m_hWnd, hdc);
    }
    // The right and bottom edges are outside: a text 80 wide and 16 high accepts x from 0 to 79
    // and y from 0 to 15.
    bool inside = x >= 0 && x < m_textExtent.cx && y >= 0 && y < m_textExtent.cy;
    if (m_extentValid && inside && m_opener)
        m_opener->Open(m_url);
}

LRESULT CHotLinkStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: OnPaint(); return 0;
    case WM_LBUTTONDOWN: OnTap(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); break;
    case WM_DESTROY: {
        // The base class handles the message first, then the font goes. Clearing the flag lets a
        // window subclassed later make its own copy.
        LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        m_linkFont->Reset();
        m_fontMade = false;
        return result;
    }
    default: break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
