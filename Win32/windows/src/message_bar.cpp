// The status bar: a raised strip with its pane's text on the menu colour,
// in the dialog font; the progress bar is its child.
#include "message_bar.h"

#include "osl/gdi/gdi.h"
#include "osl/ui/messages.h"
#include "osl/ui/paint.h"
#include "osl/ui/styles.h"

using namespace osl;

namespace {
constexpr int kTextInset = 3;
}  // namespace

// Places the strip along the bottom of the parent's client area, or at zero width without a
// parent. WS_CLIPCHILDREN keeps the fill in OnPaint from covering the child progress bar. The
// style has no WS_VISIBLE, so the bar starts hidden.
BOOL CMessageBar::Create(HWND parent, UINT id) {
    RECT rect{0, 0, 0, kHeight};
    if (parent != nullptr)
        osl::GetClientRect(parent, &rect);
    rect.top = rect.bottom - kHeight;
    return CreateEx(0, u"", WS_CHILD | WS_CLIPCHILDREN, rect, parent, id);
}

// Pane 0 is the only pane and spans the whole client area. On false the caller's rectangle is left
// as it was.
bool CMessageBar::GetItemRect(int pane, RECT* rect) const {
    if (pane != 0 || rect == nullptr || m_hWnd == nullptr)
        return false;
    GetClientRect(rect);
    return true;
}

Ze_WString CMessageBar::GetPaneText(int pane) const {
    return pane == 0 ? m_text : Ze_WString();
}

// The text is kept even before the window exists and then appears at its first paint. With update
// set the change is drawn before the call returns, otherwise at the next WM_PAINT.
void CMessageBar::SetPaneText(int pane, const Ze_WString& text, bool update) {
    if (pane != 0)
        return;
    m_text = text;
    if (m_hWnd == nullptr)
        return;
    InvalidateRect(m_hWnd, nullptr, TRUE);
    if (update)
        UpdateWindow(m_hWnd);
}

LRESULT CMessageBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        OnPaint();
        return 0;
    }
    // OnPaint fills the whole client area itself, so erasing first would only add flicker.
    if (message == WM_ERASEBKGND)
        return 1;
    return CWnd::WindowProc(message, wParam, lParam);
}

void CMessageBar::OnPaint() {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(m_hWnd, &ps);
    RECT client{};
    GetClientRect(&client);
    FillRect(hdc, &client, GetSysColorBrush(COLOR_MENU));
    DrawEdge(hdc, &client, BDR_RAISEDINNER, BF_TOP);
    HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    RECT text = client;
    text.left += kTextInset;
    const char16_t* chars = m_text;
    DrawText(hdc, chars != nullptr ? chars : u"", -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    SelectObject(hdc, oldFont);
    EndPaint(m_hWnd, &ps);
}
