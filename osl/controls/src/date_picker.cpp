// The "SysDateTimePick32" field: the date and its picture, the DTM_
// messages, painting beside the drop button (or the up and down arrows),
// and the taps and keys that drop the calendar or step the day.
#include <vector>

#include "calendar_dates_internal.h"
#include "control_state_internal.h"
#include "control_support_internal.h"
#include "controls_internal.h"
#include "date_picker_internal.h"
#include "osl/controls/month_calendar.h"
#include "osl/gdi/gdi.h"
#include "osl/nls/locale.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/metrics.h"
#include "osl/ui/paint.h"

namespace osl::controls_detail {
namespace {

// The key that drops or closes the calendar.
constexpr int kDropKey = VK_F1 + 3;

int ButtonWidth() {
    return GetSystemMetrics(SM_CXVSCROLL);
}

// The inset of 2 leaves the sunken frame visible. With a 100 by 20 client and a button width of 13
// the rectangle is 85, 2, 98, 18. Painting and Tap both use it, so what is drawn is what reacts.
RECT ButtonRect(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    return RECT{client.right - 2 - ButtonWidth(), client.top + 2, client.right - 2, client.bottom - 2};
}

// The first call asks for the size, terminating zero included, and the second fills the buffer. If
// either fails, or the size has changed between them, a fixed month-first picture is used.
std::u16string LocalePicture(LCTYPE item) {
    const int needed = GetLocaleInfoW(LOCALE_USER_DEFAULT, item, nullptr, 0);
    std::vector<char16_t> text(static_cast<std::size_t>(needed > 0 ? needed : 1), u'\0');
    if (needed <= 0 || GetLocaleInfoW(LOCALE_USER_DEFAULT, item, text.data(), needed) != needed)
        return u"M/d/yyyy";
    return std::u16string(text.data());
}

// A picture set through DTM_SETFORMAT wins over the style. Without one the locale is asked at each
// paint, so no copy of its picture is kept.
std::u16string Picture(HWND hwnd, const DatePickState& s) {
    if (!s.picture.empty())
        return s.picture;
    return LocalePicture(HasStyle(hwnd, DTS_LONGDATEFORMAT) ? LOCALE_SLONGDATE : LOCALE_SSHORTDATE);
}

// `direction` is 1 for a triangle pointing down and -1 for up. In a rectangle 16 high, `half` is
// min(4, 5) = 4: pointing down, the base lies at cy - 2 and the tip at cy + 3.
void Triangle(HDC hdc, const RECT& r, int direction, HBRUSH brush) {
    const int cx = (r.left + r.right) / 2;
    const int cy = (r.top + r.bottom) / 2;
    const int half = std::max(1, std::min(4, (r.bottom - r.top) / 3));
    const POINT points[] = {{cx - half, cy - direction * half / 2},
                            {cx + half, cy - direction * half / 2},
                            {cx, cy + direction * (half / 2 + 1)}};
    const HGDIOBJ oldBrush = SelectObject(hdc, brush);
    // The null pen leaves out the outline, so only the brush colours the shape. Both old objects
    // are selected back below, as the DC belongs to the caller.
    const HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
    Polygon(hdc, points, 3);
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
}

void PaintButtons(HWND hwnd, HDC hdc, const DatePickState& s, bool enabled) {
    const RECT button = ButtonRect(hwnd);
    const HBRUSH arrow = GetSysColorBrush(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    if (HasStyle(hwnd, DTS_UPDOWN)) {
        // The same midpoint as in Tap, so the drawn halves match the halves that step the day.
        const int middle = (button.top + button.bottom) / 2;
        for (const RECT& half : {RECT{button.left, button.top, button.right, middle},
                                 RECT{button.left, middle, button.right, button.bottom}}) {
            FillRect(hdc, &half, GetSysColorBrush(COLOR_BTNFACE));
            RECT edge = half;
            DrawEdge(hdc, &edge, EDGE_RAISED, BF_RECT);
            // The half that starts at the button's top gets the arrow up, the other the arrow
            // down.
            Triangle(hdc, half, half.top == button.top ? -1 : 1, arrow);
        }
        return;
    }
    FillRect(hdc, &button, GetSysColorBrush(COLOR_BTNFACE));
    RECT edge = button;
    // The button looks pressed for as long as the calendar is open; opening and closing both
    // invalidate the field for this.
    DrawEdge(hdc, &edge, s.drop != nullptr ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    Triangle(hdc, button, 1, arrow);
}

void Paint(HWND hwnd, const DatePickState& s) {
    PAINTSTRUCT ps;
    const HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    // The whole client area is filled here because WM_ERASEBKGND is answered without erasing
    // anything.
    FillRect(hdc, &client, GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    RECT frame = client;
    DrawEdge(hdc, &frame, EDGE_SUNKEN, BF_RECT);
    PaintButtons(hwnd, hdc, s, enabled);
    const std::u16string text = FormatDatePicture(Picture(hwnd, s), s.date);
    // The text ends 2 pixels short of the button, and the same rectangle later takes the focus
    // frame.
    RECT area{client.left + 4, client.top + 2, ButtonRect(hwnd).left - 2, client.bottom - 2};
    const HGDIOBJ oldFont = SelectObject(hdc, ControlFont(s.font));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &area, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    SelectObject(hdc, oldFont);
    // While the calendar is open the field keeps the focus but shows no frame.
    if (GetFocus() == hwnd && s.drop == nullptr)
        DrawFocusRect(hdc, &area);
    EndPaint(hwnd, &ps);
}

// Goes through DatePickSetDate with `notify` set, so a step by key or arrow reaches the parent
// like a choice in the calendar.
void StepDay(HWND hwnd, DatePickState& s, int days) {
    DatePickSetDate(hwnd, AddDays(s.date, days), true);
}

void Tap(HWND hwnd, DatePickState& s, int x, int y) {
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    const RECT button = ButtonRect(hwnd);
    // With the calendar open, a tap anywhere in the field only closes it. The button thus does not
    // open it again with the same tap.
    if (s.drop != nullptr) {
        DatePickCloseUp(hwnd);
        return;
    }
    if (!Contains(button, x, y))
        return;
    // The upper half adds a day, the lower takes one off. For a button from 2 to 18 the middle is
    // 10: y = 9 steps forward, y = 10 steps back.
    if (HasStyle(hwnd, DTS_UPDOWN))
        StepDay(hwnd, s, y < (button.top + button.bottom) / 2 ? 1 : -1);
    else
        DatePickDropDown(hwnd);
}

// The focus stays in the field while the calendar is open, so keys arrive here and those that do
// not close it are passed on to the calendar.
void Key(HWND hwnd, DatePickState& s, int key) {
    if (s.drop != nullptr) {
        if (key == VK_ESCAPE || key == VK_RETURN || key == kDropKey)
            DatePickCloseUp(hwnd);
        else
            SendMessage(s.calendar, WM_KEYDOWN, static_cast<WPARAM>(key), 0);
        return;
    }
    // Down with Alt held comes as WM_SYSKEYDOWN, which is why the window procedure sends both key
    // messages here. It must be tested before the plain arrows, or it would step the day.
    const bool alt = GetKeyState(VK_MENU) < 0;
    if (key == kDropKey || (alt && key == VK_DOWN))
        DatePickDropDown(hwnd);
    else if (key == VK_UP || key == VK_DOWN)
        StepDay(hwnd, s, key == VK_UP ? 1 : -1);
}

// The colour is kept in the state even when no calendar exists, and DatePickDropDown hands it to
// each one it creates. The index is unsigned, so the one upper bound also turns away negative
// values.
LRESULT SetCalendarColor(DatePickState& s, WPARAM index, LPARAM colour) {
    if (index > MCSC_TRAILINGTEXT)
        return static_cast<LRESULT>(CLR_INVALID);
    const COLORREF previous = s.calendarColors[index];
    s.calendarColors[index] = static_cast<COLORREF>(colour);
    if (s.calendar != nullptr)
        SendMessage(s.calendar, MCM_SETCOLOR, index, colour);
    return static_cast<LRESULT>(previous);
}

// Works on a shared hold of the state, so a parent that destroys the picker from within a
// notification does not take the state away from the code still running.
LRESULT DatePickProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (HandleStateLifetime<DatePickState>(hwnd, message))
        return DefWindowProc(hwnd, message, wParam, lParam);
    const std::shared_ptr<DatePickState> s = HeldStateOf<DatePickState>(hwnd);
    // Some messages reach a window before WM_NCCREATE has made its state; they get the default
    // handling.
    if (!s)
        return DefWindowProc(hwnd, message, wParam, lParam);
    if (LRESULT answer = 0; HandleFontMessage(hwnd, message, wParam, lParam, s->font, answer))
        return answer;
    if (IsDatePickCloseUpLater(message)) {
        DatePickCloseUp(hwnd);
        return 0;
    }
    switch (message) {
    case WM_PAINT: Paint(hwnd, *s); return 0;
    case WM_ERASEBKGND: return TRUE;
    // The state lasts until WM_NCDESTROY, which comes later, so DatePickCloseUp can still find the
    // popup and take it down here.
    case WM_DESTROY: DatePickCloseUp(hwnd); return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    // With the calendar open the picker claims all keys, so a dialog leaves Enter and Escape to
    // Key instead of acting on them. Closed, it claims just the arrows.
    case WM_GETDLGCODE: return s->drop != nullptr ? DLGC_WANTALLKEYS : DLGC_WANTARROWS;
    case WM_LBUTTONDOWN: Tap(hwnd, *s, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: Key(hwnd, *s, static_cast<int>(wParam)); return 0;
    case DTM_GETSYSTEMTIME: {
        auto* out = reinterpret_cast<SYSTEMTIME*>(lParam);
        if (out != nullptr)
            *out = s->date;
        return static_cast<LRESULT>(GDT_VALID);
    }
    case DTM_SETSYSTEMTIME: {
        const auto* date = reinterpret_cast<const SYSTEMTIME*>(lParam);
        // GDT_NONE is refused as well: the field has no empty state, and DTM_GETSYSTEMTIME relies
        // on there being a date.
        if (wParam != GDT_VALID || date == nullptr || !IsValidDate(*date))
            return FALSE;
        // Takes the whole structure, time of day included, unlike DatePickSetDate. The parent is
        // not notified, since the change came from the program. The day of the week is worked out
        // anew, whatever the caller put there.
        s->date = WithDayOfWeek(*date);
        if (s->calendar != nullptr)
            SendMessage(s->calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&s->date));
        InvalidateRect(hwnd, nullptr, FALSE);
        return TRUE;
    }
    case DTM_SETMCCOLOR: return SetCalendarColor(*s, wParam, lParam);
    case DTM_SETFORMAT: {
        const auto* picture = reinterpret_cast<LPCWSTR>(lParam);
        // The string is copied, so the caller may free its own. Null leaves the picture empty,
        // which brings the locale's date back.
        s->picture = picture != nullptr ? picture : u"";
        InvalidateRect(hwnd, nullptr, FALSE);
        return TRUE;
    }
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

// Starts at today's local date. CLR_INVALID marks a colour as not set, so a dropped calendar keeps
// its own for that index.
DatePickState::DatePickState() {
    GetLocalTime(&date);
    date = WithDayOfWeek(date);
    calendarColors.fill(CLR_INVALID);
}

DatePickState* DatePickStateOf(HWND picker) {
    return StateOf<DatePickState>(picker);
}

// An invalid date is dropped silently, which keeps the state's date valid for AddDays and for
// formatting.
void DatePickSetDate(HWND picker, const SYSTEMTIME& date, bool notify) {
    DatePickState* s = DatePickStateOf(picker);
    if (s == nullptr || !IsValidDate(date))
        return;
    const SYSTEMTIME old = s->date;
    // Just year, month and day are taken over: a time of 14:30 remains 14:30 when the day changes.
    // The day of the week then has to follow from the new date.
    s->date.wYear = date.wYear;
    s->date.wMonth = date.wMonth;
    s->date.wDay = date.wDay;
    s->date = WithDayOfWeek(s->date);
    // The calendar is told only when the day differs, so a repeated report of the same day is not
    // sent back to it.
    if (s->calendar != nullptr && !SameDate(old, s->date))
        SendMessage(s->calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&s->date));
    InvalidateRect(picker, nullptr, FALSE);
    if (!notify)
        return;
    NMDATETIMECHANGE change;
    change.st = s->date;
    // Sent last, when field and calendar already hold the new date, so a handler that asks for the
    // date reads the new one. `s` is a bare pointer and must not be used after this, as the
    // handler may destroy the picker.
    NotifyParentWith(picker, change.nmhdr, DTN_DATETIMECHANGE);
}

WNDPROC DatePickProcedure() {
    return DatePickProc;
}

}  // namespace osl::controls_detail
