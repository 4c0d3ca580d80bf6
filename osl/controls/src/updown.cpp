// The up-down control: range, position and buddy; a press on either arrow
// notifies the parent and repeats on a timer while the button is held.
#include <algorithm>

#include "control_state_internal.h"
#include "control_support_internal.h"
#include "controls_internal.h"
#include "osl/controls/updown.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/dialog.h"
#include "osl/ui/input.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/paint.h"

namespace osl::controls_detail {
namespace {

// Draws two arrow halves and turns presses on them into steps of a position kept within a range. A
// press steps once and starts a timer, whose ticks step again until Release clears `pressed`. Each
// step first asks the parent through WM_NOTIFY, and that call can run arbitrary code, including
// the destruction of this window. For that reason the window procedure holds the state by shared
// pointer, and the window is checked again after a step before it is used.
constexpr int kArrowsWidth = 16;
constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kFirstRepeatMs = 400;
constexpr UINT kRepeatMs = 100;

// `lower` and `upper` may come in either order, as Step sorts them when it clamps. `repeating`
// stays false until the first tick, which marks the change from the long delay to the short one.
struct UpDownState {
    int lower = 0;
    int upper = 100;
    int position = 0;
    HWND buddy = nullptr;
    int pressed = 0;  // +1 the up arrow, -1 the down arrow, 0 none
    bool repeating = false;
};

bool Horizontal(HWND hwnd) {
    return HasStyle(hwnd, UDS_HORZ);
}

// The arrow of a direction: +1 up (or right), -1 down (or left).
RECT HalfOf(HWND hwnd, int direction) {
    RECT client;
    GetClientRect(hwnd, &client);
    if (Horizontal(hwnd)) {
        const int middle = (client.left + client.right) / 2;
        if (direction > 0)
            return RECT{middle, client.top, client.right, client.bottom};
        return RECT{client.left, client.top, middle, client.bottom};
    }
    // An odd pixel goes to the lower half: a height of 21 splits at 10, giving 10 rows of pixels
    // above and 11 below. The press test in UpDownProc uses the same edge.
    const int middle = (client.top + client.bottom) / 2;
    if (direction > 0)
        return RECT{client.left, client.top, client.right, middle};
    return RECT{client.left, middle, client.right, client.bottom};
}

// A filled triangle pointing up or down (or right or left), centred in r.
void DrawArrow(HDC hdc, const RECT& r, int direction, bool horizontal, HBRUSH brush) {
    const int across = horizontal ? r.bottom - r.top : r.right - r.left;
    const int along = horizontal ? r.right - r.left : r.bottom - r.top;
    // A quarter of the width keeps the base within the half, and the lower limit draws at least
    // one line. In a half 16 wide and 10 high this gives min(4, 5) = 4 lines.
    const int rows = std::max(1, std::min(across / 4, along / 2));
    const int centre = horizontal ? (r.top + r.bottom) / 2 : (r.left + r.right) / 2;
    const int start = horizontal ? (r.left + r.right - rows) / 2 : (r.top + r.bottom - rows) / 2;
    for (int i = 0; i < rows; ++i) {
        // Up and left arrows widen away from their tip at the start.
        const bool tipFirst = horizontal ? direction < 0 : direction > 0;
        // The line is 2 * half + 2 pixels long, so four lines of an up arrow measure 2, 4, 6 and
        // 8; a down arrow runs through them backwards.
        const int half = tipFirst ? i : rows - 1 - i;
        const RECT line = horizontal ? RECT{start + i, centre - half - 1, start + i + 1, centre + half + 1}
                                     : RECT{centre - half - 1, start + i, centre + half + 1, start + i + 1};
        FillRect(hdc, &line, brush);
    }
}

void Paint(HWND hwnd, const UpDownState& s) {
    PAINTSTRUCT ps;
    const HDC hdc = BeginPaint(hwnd, &ps);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    const HBRUSH arrow = GetSysColorBrush(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    for (int direction : {1, -1}) {
        RECT half = HalfOf(hwnd, direction);
        FillRect(hdc, &half, GetSysColorBrush(COLOR_BTNFACE));
        const bool pressed = enabled && s.pressed == direction;
        RECT edge = half;
        DrawEdge(hdc, &edge, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        // Shifts the arrow by one pixel right and down, so that it seems to sink with the sunken
        // edge.
        const int shift = pressed ? 1 : 0;
        const RECT inner{half.left + shift, half.top + shift, half.right + shift, half.bottom + shift};
        DrawArrow(hdc, inner, direction, Horizontal(hwnd), arrow);
    }
    EndPaint(hwnd, &ps);
}

// One step: the parent hears of it and may refuse it by answering non-zero.
void Step(HWND hwnd, UpDownState& s, int direction) {
    NMUPDOWN change;
    change.hdr.hwndFrom = hwnd;
    change.hdr.idFrom = static_cast<std::uintptr_t>(GetDlgCtrlID(hwnd));
    change.hdr.code = UDN_DELTAPOS;
    change.iPos = s.position;
    change.iDelta = direction;
    const HWND parent = GetParent(hwnd);
    const LRESULT refused =
        parent != nullptr ? SendMessage(parent, WM_NOTIFY, change.hdr.idFrom, reinterpret_cast<LPARAM>(&change)) : 0;
    // The parent may have destroyed the window while handling the notification; then the position
    // is left alone.
    if (refused == 0 && IsWindow(hwnd)) {
        // Reads iDelta back from the structure, so the parent can change the size of the step as
        // well as refuse it. The sum is made in 64 bits because a position near the limit of int
        // could overflow before it is clamped. In the range 0 to 100, a step of +1 from 100 gives
        // 101 and is clamped to 100.
        const long long next = static_cast<long long>(s.position) + change.iDelta;
        s.position =
            static_cast<int>(std::clamp<long long>(next, std::min(s.lower, s.upper), std::max(s.lower, s.upper)));
    }
}

// Can be called again without harm: button-up, loss of capture and disabling all end here, and the
// first to arrive does the work.
void Release(HWND hwnd, UpDownState& s) {
    if (s.pressed == 0)
        return;
    s.pressed = 0;
    s.repeating = false;
    KillTimer(hwnd, kRepeatTimer);
    InvalidateRect(hwnd, nullptr, FALSE);
}

// Takes the buddy's side: the buddy gives up the arrows' width there.
void Attach(HWND hwnd, const UpDownState& s) {
    const bool right = HasStyle(hwnd, UDS_ALIGNRIGHT);
    // Without an alignment style the buddy is only remembered, and neither window moves.
    if (s.buddy == nullptr || !IsWindow(s.buddy) || (!right && !HasStyle(hwnd, UDS_ALIGNLEFT)))
        return;
    RECT r;
    GetWindowRect(s.buddy, &r);
    const HWND parent = GetParent(s.buddy);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    if (parent != nullptr)
        MapWindowPoints(nullptr, parent, corners, 2);
    // A buddy from 10 to 110 with right alignment becomes 10 to 94, with the arrows at 94 to 110.
    // A buddy narrower than the arrows gives up all its width, but the width never turns negative.
    const int width = std::min<int>(kArrowsWidth, corners[1].x - corners[0].x);
    const int height = corners[1].y - corners[0].y;
    const int buddyLeft = right ? corners[0].x : corners[0].x + width;
    MoveWindow(s.buddy, buddyLeft, corners[0].y, corners[1].x - corners[0].x - width, height, TRUE);
    MoveWindow(hwnd, right ? corners[1].x - width : corners[0].x, corners[0].y, width, height, TRUE);
}

LRESULT UpDownProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (HandleStateLifetime<UpDownState>(hwnd, message))
        return DefWindowProc(hwnd, message, wParam, lParam);
    // Holding the pointer for the whole message keeps the state alive if the parent destroys the
    // window during Step.
    const std::shared_ptr<UpDownState> s = HeldStateOf<UpDownState>(hwnd);
    if (!s)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: Paint(hwnd, *s); return 0;
    // Nothing to erase, since Paint fills both halves, and together they cover the client area.
    case WM_ERASEBKGND: return TRUE;
    case WM_ENABLE:
        // Ends a press in progress, so a disabled control does not go on stepping.
        if (wParam == FALSE)
            Release(hwnd, *s);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_LBUTTONDOWN: {
        const int direction = Horizontal(hwnd) ? (GET_X_LPARAM(lParam) >= HalfOf(hwnd, 1).left ? 1 : -1)
                                               : (GET_Y_LPARAM(lParam) < HalfOf(hwnd, -1).top ? 1 : -1);
        s->pressed = direction;
        SetCapture(hwnd);
        InvalidateRect(hwnd, nullptr, FALSE);
        Step(hwnd, *s, direction);
        // Step may have let the parent destroy the window or take the capture away, which clears
        // `pressed`; a timer started then would have no press to serve.
        if (IsWindow(hwnd) && s->pressed != 0)
            SetTimer(hwnd, kRepeatTimer, kFirstRepeatMs, nullptr);
        return 0;
    }
    case WM_TIMER:
        if (wParam == kRepeatTimer && s->pressed != 0) {
            if (!s->repeating) {
                s->repeating = true;
                // Setting the same timer id again replaces the interval. A button held for 600 ms
                // steps at about 0, 400, 500 and 600 ms.
                SetTimer(hwnd, kRepeatTimer, kRepeatMs, nullptr);
            }
            Step(hwnd, *s, s->pressed);
        }
        return 0;
    case WM_LBUTTONUP:
        // Runs before the capture is given up, so the WM_CAPTURECHANGED that follows finds nothing
        // pressed and returns at once.
        Release(hwnd, *s);
        if (GetCapture() == hwnd)
            ReleaseCapture();
        return 0;
    // Covers a press that ends without a button-up here, as when another window takes the capture.
    case WM_CAPTURECHANGED: Release(hwnd, *s); return 0;
    case UDM_SETBUDDY: {
        const HWND previous = s->buddy;
        s->buddy = reinterpret_cast<HWND>(wParam);
        Attach(hwnd, *s);
        return reinterpret_cast<LRESULT>(previous);
    }
    case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(s->buddy);
    case UDM_SETRANGE32:
        s->lower = static_cast<int>(wParam);
        s->upper = static_cast<int>(lParam);
        return 0;
    case UDM_GETRANGE32:
        // Either pointer may be null, so a caller can ask for one limit alone.
        if (wParam != 0)
            *reinterpret_cast<int*>(wParam) = s->lower;
        if (lParam != 0)
            *reinterpret_cast<int*>(lParam) = s->upper;
        return 0;
    // Stores the value and returns the old one without sending UDN_DELTAPOS; that notification
    // comes from Step.
    case UDM_SETPOS32: {
        const int previous = s->position;
        s->position = static_cast<int>(lParam);
        return previous;
    }
    case UDM_GETPOS32: return s->position;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

WNDPROC UpDownProcedure() {
    return UpDownProc;
}

}  // namespace osl::controls_detail
