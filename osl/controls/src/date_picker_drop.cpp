// The calendar a date picker drops: a topmost popup below the field that
// holds the mouse capture while open and never takes the focus. A press
// inside goes to the calendar, a press outside closes it unchanged; the
// calendar's notifications go on to the picker, which owns the popup.
#include <algorithm>

#include "calendar_dates_internal.h"
#include "control_state_internal.h"
#include "control_support_internal.h"
#include "controls_internal.h"
#include "date_picker_internal.h"
#include "osl/controls/month_calendar.h"
#include "osl/ui/input.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/metrics.h"
#include "osl/ui/styles.h"

namespace osl::controls_detail {
namespace {

// The calendar's size in pixels, 154 by 144. The popup is made larger by its border on both sides,
// so its client area fits the calendar exactly.
constexpr int kDropWidth = 7 * 22;
constexpr int kDropHeight = 8 * 18;
// Posted to the picker: close the calendar.
constexpr UINT kCloseUpLater = WM_USER + 0x300;

// Null until WM_NCCREATE has stored the picker's handle.
HWND PickerOf(HWND drop) {
    return reinterpret_cast<HWND>(GetWindowLong(drop, GWL_USERDATA));
}

bool IsPointer(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_MOUSEMOVE ||
           message == WM_LBUTTONDBLCLK;
}

// Serves as a go-between: pointer messages go down to the calendar, its notifications go up to the
// picker. The popup holds no state of its own beyond the picker's handle.
LRESULT DropProc(HWND drop, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCT*>(lParam);
        // DatePickDropDown passes the picker as the creation parameter. Storing it this early lets
        // the later messages find the picker's state.
        SetWindowLong(drop, GWL_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        return DefWindowProc(drop, message, wParam, lParam);
    }
    const HWND picker = PickerOf(drop);
    // The picker's state, kept while this message is handled.
    const std::shared_ptr<DatePickState> s = picker != nullptr ? HeldStateOf<DatePickState>(picker) : nullptr;
    // This fails while the popup is still being created and again once DatePickCloseUp has cleared
    // `drop`. Messages sent during creation or teardown thus get the default handling and cannot
    // ask for another close.
    if (s == nullptr || s->drop != drop)
        return DefWindowProc(drop, message, wParam, lParam);
    if (IsPointer(message)) {
        RECT client;
        GetClientRect(drop, &client);
        // The capture brings presses from outside too, with coordinates relative to the popup. The
        // calendar fills the client area from 0, 0, so a point inside needs no conversion before
        // it is passed on.
        if (Contains(client, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)))
            return SendMessage(s->calendar, message, wParam, lParam);
        // Only a press closes; moves and releases outside are swallowed. The opening tap's own
        // release therefore does not close the calendar at once.
        if (message == WM_LBUTTONDOWN)
            DatePickCloseUpLater(picker);
        return 0;
    }
    switch (message) {
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header != nullptr && header->hwndFrom == s->calendar)
            DatePickCalendarNotified(picker, *header);
        return 0;
    }
    // The default handling would give the popup the focus, which has to stay in the field.
    case WM_ACTIVATE: return 0;
    case WM_CAPTURECHANGED:
        // lParam names the window that gains the capture. Without the capture a press outside
        // would go unnoticed, so the calendar closes.
        if (reinterpret_cast<HWND>(lParam) != drop)
            DatePickCloseUpLater(picker);
        return 0;
    default: return DefWindowProc(drop, message, wParam, lParam);
    }
}

}  // namespace

// Creates both windows before it touches the state, then sets the calendar up while it is still
// hidden, and tells the parent last.
void DatePickDropDown(HWND picker) {
    DatePickState* s = DatePickStateOf(picker);
    if (s == nullptr || s->drop != nullptr || !IsWindowEnabled(picker))
        return;
    RECT window;
    GetWindowRect(picker, &window);
    const int border = GetSystemMetrics(SM_CXBORDER);
    const int width = kDropWidth + 2 * border;
    // Right alignment lines up the right edges: with a field ending at 200 and a border of 1 the
    // width is 156 and the popup starts at 44.
    const int left = HasStyle(picker, DTS_RIGHTALIGN) ? window.right - width : window.left;
    const HWND drop =
        CreateWindowEx(WS_EX_TOPMOST | WS_EX_NOACTIVATE, kDatePickDropClass, u"", WS_POPUP | WS_BORDER, left,
                       window.bottom, width, kDropHeight + 2 * border, picker, nullptr, nullptr, picker);
    if (drop == nullptr)
        return;
    const HWND calendar = CreateWindowEx(0, MONTHCAL_CLASS, u"", WS_CHILD | WS_VISIBLE, 0, 0, kDropWidth, kDropHeight,
                                         drop, nullptr, nullptr, nullptr);
    // Nothing has been recorded in the state yet, so destroying the popup is all there is to undo.
    if (calendar == nullptr) {
        DestroyWindow(drop);
        return;
    }
    // From here on DropProc accepts messages for this popup; it needs `drop` and `calendar` both
    // set.
    s->drop = drop;
    s->calendar = calendar;
    SendMessage(calendar, WM_SETFONT, reinterpret_cast<WPARAM>(s->font), 0);
    for (std::size_t i = 0; i < s->calendarColors.size(); ++i)
        if (s->calendarColors[i] != CLR_INVALID)
            SendMessage(calendar, MCM_SETCOLOR, i, static_cast<LPARAM>(s->calendarColors[i]));
    SendMessage(calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&s->date));
    // Shown without activation, so keys still reach the field. The capture can then report presses
    // outside the popup.
    ShowWindow(drop, SW_SHOWNOACTIVATE);
    SetCapture(drop);
    InvalidateRect(picker, nullptr, FALSE);
    NMHDR header;
    NotifyParentWith(picker, header, DTN_DROPDOWN);
}

void DatePickCloseUp(HWND picker) {
    DatePickState* s = DatePickStateOf(picker);
    if (s == nullptr || s->drop == nullptr)
        return;
    // The handles are cleared before anything is torn down, because ReleaseCapture and
    // DestroyWindow send messages at once. DropProc then no longer takes the popup for the open
    // one, and a nested call of this function returns early.
    const HWND drop = s->drop;
    s->drop = nullptr;
    s->calendar = nullptr;
    // Another window may have taken the capture meanwhile; it must keep it.
    if (GetCapture() == drop)
        ReleaseCapture();
    DestroyWindow(drop);
    InvalidateRect(picker, nullptr, FALSE);
    NMHDR header;
    NotifyParentWith(picker, header, DTN_CLOSEUP);
}

// Posting lets the popup or calendar return from its own message before it is destroyed. A post
// that arrives with the calendar already closed does nothing.
void DatePickCloseUpLater(HWND picker) {
    PostMessage(picker, kCloseUpLater, 0, 0);
}

bool IsDatePickCloseUpLater(UINT message) {
    return message == kCloseUpLater;
}

// MCN_SELCHANGE moves the date and leaves the calendar open; MCN_SELECT also closes it. The close
// is posted, as the calendar is still inside the send that brought this notification.
void DatePickCalendarNotified(HWND picker, const NMHDR& header) {
    if (header.code != MCN_SELCHANGE && header.code != MCN_SELECT)
        return;
    // Valid only for the two codes let through above, whose header is the first member of an
    // NMSELCHANGE.
    const auto& change = reinterpret_cast<const NMSELCHANGE&>(header);
    DatePickSetDate(picker, change.stSelStart, true);
    if (header.code == MCN_SELECT)
        DatePickCloseUpLater(picker);
}

WNDPROC DatePickDropProcedure() {
    return DropProc;
}

}  // namespace osl::controls_detail
