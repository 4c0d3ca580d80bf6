// The "BUTTON" class: push buttons draw a raised face (pressed while the left
// button is held inside them, a dark frame when default); check boxes draw a
// box with a tick beside their text (left of it with BS_LEFTTEXT); an owner-drawn button asks its parent
// to paint it. A press and release inside the button, Space, or BM_CLICK
// clicks it: an automatic check box toggles, then the parent gets
// BN_CLICKED.
#include "osl/controls/button.h"
#include "control_state_internal.h"
#include "control_support_internal.h"
#include "controls_internal.h"
#include "osl/controls/radio_button.h"
#include "osl/ui/held_text.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "osl/ui/paint.h"
#include "owner_draw_internal.h"
#include "radio_button_internal.h"

namespace osl::controls_detail {
namespace {

// Side of the square in pixels. The tick in DrawCheckBox uses fixed offsets up to 10 from the
// box's corner, which fit this size, so the two have to change together.
constexpr int kCheckBoxSize = 13;
constexpr int kCheckTextGap = 4;

// One per window. ButtonProc holds it by shared pointer during a message and passes it to the
// helpers by reference.
struct ButtonState {
    int check = BST_UNCHECKED;
    // Follows the pointer during a press, so it turns false when the pointer leaves the button and
    // true again when it comes back, while `tracking` stays set until the release or the loss of
    // the capture.
    bool pushed = false;    // drawn pressed
    bool tracking = false;  // the left button went down on it
    bool focused = false;
    HFONT font = nullptr;
};

// The button types are values of one masked field, not separate flags, so callers compare the
// result with == instead of testing bits.
DWORD Kind(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & BS_TYPEMASK;
}

bool IsCheckBox(HWND hwnd) {
    DWORD kind = Kind(hwnd);
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX;
}

// The check changes before BN_CLICKED goes out, so a parent that asks BM_GETCHECK in its handler
// reads the new value. A plain BS_CHECKBOX keeps its check here and leaves the change to the
// parent; a radio button already checked just notifies.
void Click(HWND hwnd, ButtonState& state) {
    if (IsAutoRadioButton(hwnd) && state.check != BST_CHECKED) {
        // Clearing comes first, so that whatever it does to this button's own mark, the button
        // ends up checked.
        ClearRadioGroup(hwnd);
        state.check = BST_CHECKED;
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    if (Kind(hwnd) == BS_AUTOCHECKBOX) {
        state.check = state.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    NotifyParent(hwnd, BN_CLICKED);
}

// The early return spares a repaint on every mouse move and every repeated key, and makes a second
// call with the same value harmless.
void SetPushed(HWND hwnd, ButtonState& state, bool pushed) {
    if (state.pushed == pushed)
        return;
    state.pushed = pushed;
    InvalidateRect(hwnd, nullptr, FALSE);
}

void DrawPushButton(HWND hwnd, HDC hdc, const ButtonState& state, RECT client) {
    FillRect(hdc, &client, GetSysColorBrush(COLOR_BTNFACE));
    // The frame takes one pixel on each side, and the edge and caption are then laid out inside
    // it. The rectangle is a copy, so shrinking it does not reach the caller.
    if (Kind(hwnd) == BS_DEFPUSHBUTTON) {
        FrameRect(hdc, &client, GetSysColorBrush(COLOR_WINDOWFRAME));
        client.left += 1;
        client.top += 1;
        client.right -= 1;
        client.bottom -= 1;
    }
    RECT edge = client;
    DrawEdge(hdc, &edge, state.pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    RECT text = client;
    if (state.pushed)
        text = {text.left + 1, text.top + 1, text.right + 1, text.bottom + 1};
    const auto caption = HeldWindowText(hwnd);
    DrawTextW(hdc, caption->c_str(), static_cast<int>(caption->size()), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void DrawCheckBox(HWND hwnd, HDC hdc, const ButtonState& state, RECT client) {
    FillRect(hdc, &client, StaticBackground(hwnd, hdc));
    const bool leftText = HasStyle(hwnd, BS_LEFTTEXT);
    // Centres the box vertically: a client height of 21 gives (21 - 13) / 2 = 4 pixels above it.
    // In a client lower than 13 pixels the box sticks out.
    int top = client.top + (client.bottom - client.top - kCheckBoxSize) / 2;
    const int boxLeft = leftText ? client.right - kCheckBoxSize : client.left;
    RECT box{boxLeft, top, boxLeft + kCheckBoxSize, top + kCheckBoxSize};
    const bool greyBox = state.pushed || !IsWindowEnabled(hwnd);
    FillRect(hdc, &box, GetSysColorBrush(greyBox ? COLOR_BTNFACE : COLOR_WINDOW));
    FrameRect(hdc, &box, GetSysColorBrush(COLOR_WINDOWTEXT));
    if (state.check == BST_CHECKED) {
        HPEN pen = CreatePen(PS_SOLID, 2, GetSysColor(COLOR_WINDOWTEXT));
        HGDIOBJ oldPen = SelectObject(hdc, pen);
        POINT tick[] = {{box.left + 3, box.top + 6}, {box.left + 5, box.top + 9}, {box.left + 10, box.top + 3}};
        Polyline(hdc, tick, 3);
        // The pen has to leave the device context before DeleteObject, because GDI does not delete
        // an object that is still selected.
        SelectObject(hdc, oldPen);
        DeleteObject(pen);
    }
    // The text gets the width the box and gap leave. In a client 100 wide it runs from 17 to 100,
    // or, with the box on the right at 87, from 0 to 83.
    RECT text = client;
    if (leftText)
        text.right = box.left - kCheckTextGap;
    else
        text.left = box.right + kCheckTextGap;
    const auto caption = HeldWindowText(hwnd);
    DrawTextW(hdc, caption->c_str(), static_cast<int>(caption->size()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    // DrawFocusRect inverts pixels, so drawing it twice would remove it. The background is filled
    // afresh on each paint, which keeps one call per paint correct.
    if (state.focused)
        DrawFocusRect(hdc, &text);
}

void Paint(HWND hwnd, const ButtonState& state) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    HGDIOBJ oldFont = SelectObject(hdc, ControlFont(state.font));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    // Font, text colour and transparent mode are set before this choice, so each branch starts
    // from the same device context. Types that match no earlier test are drawn as push buttons.
    if (Kind(hwnd) == BS_OWNERDRAW)
        AskParentToDraw(hwnd, hdc, client, OwnerDrawState(hwnd, state.pushed, state.focused));
    else if (IsRadioButton(hwnd))
        DrawRadioButton(hwnd, hdc, state.check == BST_CHECKED, state.pushed, state.focused, client);
    else if (IsCheckBox(hwnd))
        DrawCheckBox(hwnd, hdc, state, client);
    else
        DrawPushButton(hwnd, hdc, state, client);
    SelectObject(hdc, oldFont);
    EndPaint(hwnd, &ps);
}

// Takes client coordinates from a mouse message. While the mouse is captured they can be negative,
// which the signed GET_X_LPARAM and GET_Y_LPARAM preserve.
bool Inside(HWND hwnd, LPARAM lParam) {
    RECT client;
    GetClientRect(hwnd, &client);
    return Contains(client, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (HandleStateLifetime<ButtonState>(hwnd, message))
        return DefWindowProc(hwnd, message, wParam, lParam);
    // Held for the whole message: a click notifies the parent, which may destroy the button in its
    // handler, and the state must outlive that call.
    const std::shared_ptr<ButtonState> state = HeldStateOf<ButtonState>(hwnd);
    if (!state)
        return DefWindowProc(hwnd, message, wParam, lParam);
    if (LRESULT answer = 0; HandleFontMessage(hwnd, message, wParam, lParam, state->font, answer))
        return answer;
    switch (message) {
    case WM_PAINT: Paint(hwnd, *state); return 0;
    // Claims the erase as done, since painting fills the whole client area itself; erasing first
    // would only flicker.
    case WM_ERASEBKGND: return TRUE;
    case WM_SETTEXT: return SetTextAndRepaint(hwnd, message, wParam, lParam);
    case WM_GETDLGCODE: {
        if (IsRadioButton(hwnd))
            return DLGC_RADIOBUTTON | DLGC_BUTTON;
        if (IsCheckBox(hwnd))
            return DLGC_BUTTON;
        return Kind(hwnd) == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        state->focused = message == WM_SETFOCUS;
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    // The second press of a quick pair can arrive as a double click; treating it as a press makes
    // fast clicking count each time.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        state->tracking = true;
        // With the capture, moves and the release reach the button even when the pointer has left
        // it.
        SetCapture(hwnd);
        SetFocus(hwnd);
        SetPushed(hwnd, *state, true);
        return 0;
    case WM_MOUSEMOVE:
        if (state->tracking)
            SetPushed(hwnd, *state, Inside(hwnd, lParam));
        return 0;
    case WM_LBUTTONUP: {
        if (!state->tracking)
            return 0;
        // The hit test and the state reset come before ReleaseCapture, which sends
        // WM_CAPTURECHANGED back into this procedure; that handler then finds nothing left to
        // change. The click is last because the parent's handler can do anything, even end the
        // button.
        bool inside = Inside(hwnd, lParam);
        state->tracking = false;
        SetPushed(hwnd, *state, false);
        ReleaseCapture();
        if (inside)
            Click(hwnd, *state);
        return 0;
    }
    // Losing the capture in mid-press cancels it: the face comes up and no click follows, because
    // the later release finds `tracking` false.
    case WM_CAPTURECHANGED:
        state->tracking = false;
        SetPushed(hwnd, *state, false);
        return 0;
    case WM_KEYDOWN:
        if (static_cast<int>(wParam) == VK_SPACE)
            SetPushed(hwnd, *state, true);
        return 0;
    case WM_KEYUP:
        // Requires the pushed state, so releasing a Space that was pressed while another window
        // had the focus does not click.
        if (static_cast<int>(wParam) == VK_SPACE && state->pushed) {
            SetPushed(hwnd, *state, false);
            Click(hwnd, *state);
        }
        return 0;
    case BM_GETCHECK: return static_cast<LRESULT>(state->check);
    case BM_SETCHECK:
        // Push buttons ignore the message. Any value other than BST_CHECKED is stored as
        // unchecked, and the parent is not notified, unlike after a click.
        if ((IsCheckBox(hwnd) || IsRadioButton(hwnd)) && state->check != static_cast<int>(wParam)) {
            state->check = wParam == static_cast<WPARAM>(BST_CHECKED) ? BST_CHECKED : BST_UNCHECKED;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    case BM_GETSTATE:
        // The parts occupy separate bits: a checked, focused button that is not pressed answers 1
        // | 8 = 9.
        return static_cast<LRESULT>(state->check) | (state->pushed ? BST_PUSHED : 0) | (state->focused ? BST_FOCUS : 0);
    case BM_SETSTATE: SetPushed(hwnd, *state, wParam != 0); return 0;
    case BM_SETSTYLE: {
        DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
        // Replaces the type bits alone; other style bits in wParam are dropped and those of the
        // window are kept.
        style = (style & ~BS_TYPEMASK) | (static_cast<DWORD>(wParam) & BS_TYPEMASK);
        SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG_PTR>(style));
        if (lParam)
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    case BM_CLICK:
        if (IsWindowEnabled(hwnd))
            Click(hwnd, *state);
        return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

WNDPROC ButtonProcedure() {
    return ButtonProc;
}

}  // namespace osl::controls_detail
