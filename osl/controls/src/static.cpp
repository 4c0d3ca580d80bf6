// The "STATIC" class: draws its text over the parent's static background,
// wrapped and aligned by its style. A click on a notify-style static tells
// the parent STN_CLICKED.
#include "osl/controls/static.h"
#include "control_state_internal.h"
#include "control_support_internal.h"
#include "controls_internal.h"
#include "osl/ui/held_text.h"
#include "osl/ui/paint.h"

namespace osl::controls_detail {
namespace {

// A null font is a valid state: the choice is then left to ControlFont when painting.
struct StaticState {
    HFONT font = nullptr;
};

UINT Alignment(HWND hwnd) {
    // The type field holds one value, not separate flags, so it is masked out and compared whole.
    // Types without a case here are drawn left-aligned.
    switch (static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & SS_TYPEMASK) {
    case SS_CENTER: return DT_CENTER;
    case SS_RIGHT: return DT_RIGHT;
    default: return DT_LEFT;
    }
}

void Paint(HWND hwnd, const StaticState& state) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    // WM_ERASEBKGND is answered without drawing, so this fill is what removes the old text.
    FillRect(hdc, &client, StaticBackground(hwnd, hdc));
    HGDIOBJ oldFont = SelectObject(hdc, ControlFont(state.font));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    // The held text stays in a local so that the pointer and length passed to DrawTextW remain
    // valid during the call.
    const auto text = HeldWindowText(hwnd);
    DrawTextW(hdc, text->c_str(), static_cast<int>(text->size()), &client, Alignment(hwnd) | DT_WORDBREAK);
    SelectObject(hdc, oldFont);
    EndPaint(hwnd, &ps);
}

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (HandleStateLifetime<StaticState>(hwnd, message))
        return DefWindowProc(hwnd, message, wParam, lParam);
    // The shared pointer keeps the state alive until this call returns, even if a parent's handler
    // destroys the window.
    const std::shared_ptr<StaticState> state = HeldStateOf<StaticState>(hwnd);
    if (!state)
        return DefWindowProc(hwnd, message, wParam, lParam);
    if (LRESULT answer = 0; HandleFontMessage(hwnd, message, wParam, lParam, state->font, answer))
        return answer;
    switch (message) {
    case WM_PAINT: Paint(hwnd, *state); return 0;
    case WM_ERASEBKGND: return TRUE;
    case WM_SETTEXT: return SetTextAndRepaint(hwnd, message, wParam, lParam);
    case WM_LBUTTONDOWN:
        // Without SS_NOTIFY the click is still consumed, but the parent hears nothing.
        if (HasStyle(hwnd, SS_NOTIFY))
            NotifyParent(hwnd, STN_CLICKED);
        return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

WNDPROC StaticProcedure() {
    return StaticProc;
}

}  // namespace osl::controls_detail
