// The "SysMonthCal32" window class: the selected date and the month shown,
// its messages, taps on the arrows and the days, the selection keys, and
// the day states it asks of its parent before it paints.
#include "calendar_dates_internal.h"
#include "control_state_internal.h"
#include "control_support_internal.h"
#include "controls_internal.h"
#include "month_calendar_internal.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/paint.h"

namespace osl::controls_detail {
namespace {

void NotifySelection(HWND hwnd, const SYSTEMTIME& date, UINT code) {
    NMSELCHANGE change;
    change.stSelStart = date;
    change.stSelEnd = date;
    NotifyParentWith(hwnd, change.nmhdr, code);
}

// The parent's bold days for the three months around the one shown; the
// states set before stay when the parent gives none.
void AskDayStates(HWND hwnd, MonthCalState& s) {
    if (!HasStyle(hwnd, MCS_DAYSTATE))
        return;
    NMDAYSTATE request;
    request.stStart = s.selected;
    request.stStart.wYear = static_cast<WORD>(s.shownYear);
    request.stStart.wMonth = static_cast<WORD>(s.shownMonth);
    request.stStart.wDay = 1;
    request.stStart = AddMonths(WithDayOfWeek(request.stStart), -1);
    request.cDayState = static_cast<int>(s.dayStates.size());
    NotifyParentWith(hwnd, request.nmhdr, MCN_GETDAYSTATE);
    if (request.prgDayState == nullptr)
        return;
    for (std::size_t i = 0; i < s.dayStates.size(); ++i)
        s.dayStates[i] = request.prgDayState[i];
}

void Show(HWND hwnd, MonthCalState& s, int year, int month) {
    s.shownYear = year;
    s.shownMonth = month;
    InvalidateRect(hwnd, nullptr, FALSE);
}

// Selects a date and shows its month; the parent hears of a changed date
// with MCN_SELCHANGE and, for a day the user picked, of the pick itself.
// The parent may end this window as it hears (a dropped calendar closes,
// or its script runs a loop in which it does), and the state with it: the
// date is held here and the pick goes out only while the window lives.
void Select(HWND hwnd, MonthCalState& s, const SYSTEMTIME& date, bool picked) {
    if (!IsValidDate(date))
        return;
    const bool changed = !SameDate(date, s.selected);
    s.selected = WithDayOfWeek(date);
    const SYSTEMTIME chosen = s.selected;
    Show(hwnd, s, date.wYear, date.wMonth);
    if (changed)
        NotifySelection(hwnd, chosen, MCN_SELCHANGE);
    if (picked && IsWindow(hwnd))
        NotifySelection(hwnd, chosen, MCN_SELECT);
}

void Tap(HWND hwnd, MonthCalState& s, int x, int y) {
    RECT client;
    GetClientRect(hwnd, &client);
    const MonthCalLayout l = LayoutMonthCal(client);
    if (Contains(l.previous, x, y) || Contains(l.next, x, y)) {
        Select(hwnd, s, AddMonths(s.selected, Contains(l.previous, x, y) ? -1 : 1), false);
        return;
    }
    if (y < l.gridTop || x < l.gridLeft)
        return;
    const int row = (y - l.gridTop) / l.rowHeight;
    const int column = (x - l.gridLeft) / l.cellWidth;
    if (row < 6 && column < 7)
        Select(hwnd, s, MonthCalCellDate(s, row, column), true);
}

bool Key(HWND hwnd, MonthCalState& s, int key) {
    int days = 0;
    switch (key) {
    case VK_LEFT: days = -1; break;
    case VK_RIGHT: days = 1; break;
    case VK_UP: days = -7; break;
    case VK_DOWN: days = 7; break;
    default: return false;
    }
    Select(hwnd, s, AddDays(s.selected, days), false);
    return true;
}

LRESULT SetColor(HWND hwnd, MonthCalState& s, WPARAM index, LPARAM colour) {
    if (index > MCSC_TRAILINGTEXT)
        return static_cast<LRESULT>(CLR_INVALID);
    const COLORREF previous = MonthCalColor(s, static_cast<int>(index));
    s.colors[index] = static_cast<COLORREF>(colour);
    InvalidateRect(hwnd, nullptr, FALSE);
    return static_cast<LRESULT>(previous);
}

LRESULT SetDayStates(HWND hwnd, MonthCalState& s, WPARAM count, LPARAM states) {
    const auto* given = reinterpret_cast<const MONTHDAYSTATE*>(states);
    if (given == nullptr)
        return FALSE;
    for (std::size_t i = 0; i < s.dayStates.size(); ++i)
        s.dayStates[i] = i < count ? given[i] : 0;
    InvalidateRect(hwnd, nullptr, FALSE);
    return TRUE;
}

LRESULT MonthCalProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (HandleStateLifetime<MonthCalState>(hwnd, message))
        return DefWindowProc(hwnd, message, wParam, lParam);
    const std::shared_ptr<MonthCalState> s = HeldStateOf<MonthCalState>(hwnd);
    if (!s)
        return DefWindowProc(hwnd, message, wParam, lParam);
    if (LRESULT answer = 0; HandleFontMessage(hwnd, message, wParam, lParam, s->font, answer))
        return answer;
    switch (message) {
    case WM_PAINT:
        AskDayStates(hwnd, *s);
        PaintMonthCal(hwnd, *s);
        return 0;
    case WM_ERASEBKGND: return TRUE;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
        if (GetFocus() != hwnd && HasStyle(hwnd, WS_TABSTOP))
            SetFocus(hwnd);
        Tap(hwnd, *s, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_KEYDOWN: return Key(hwnd, *s, static_cast<int>(wParam)) ? 0 : DefWindowProc(hwnd, message, wParam, lParam);
    case MCM_GETCURSEL: {
        auto* out = reinterpret_cast<SYSTEMTIME*>(lParam);
        if (out == nullptr)
            return FALSE;
        *out = s->selected;
        return TRUE;
    }
    case MCM_SETCURSEL: {
        const auto* date = reinterpret_cast<const SYSTEMTIME*>(lParam);
        if (date == nullptr || !IsValidDate(*date))
            return FALSE;
        s->selected = WithDayOfWeek(*date);
        Show(hwnd, *s, date->wYear, date->wMonth);
        return TRUE;
    }
    case MCM_SETDAYSTATE: return SetDayStates(hwnd, *s, wParam, lParam);
    case MCM_SETCOLOR: return SetColor(hwnd, *s, wParam, lParam);
    case MCM_GETCOLOR:
        return wParam > MCSC_TRAILINGTEXT ? static_cast<LRESULT>(CLR_INVALID)
                                          : static_cast<LRESULT>(MonthCalColor(*s, static_cast<int>(wParam)));
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

MonthCalState::MonthCalState() {
    GetLocalTime(&selected);
    selected = WithDayOfWeek(selected);
    shownYear = selected.wYear;
    shownMonth = selected.wMonth;
    colors.fill(CLR_INVALID);
}

WNDPROC MonthCalProcedure() {
    return MonthCalProc;
}

}  // namespace osl::controls_detail

namespace osl {

bool IsCalendarDate(const SYSTEMTIME& date) {
    return controls_detail::IsValidDate(date);
}

}  // namespace osl
