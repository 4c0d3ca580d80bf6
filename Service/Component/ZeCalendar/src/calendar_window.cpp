// The calendar window: creation and the operations the calendar asks for.
// The messages and the user's changes live in calendar_window_events.cpp.
#include "calendar_window.h"

#include <cstdint>
#include <vector>

#include "calendar.h"
#include "calendar_value.h"
#include "osl/controls/controls.h"
#include "osl/nls/locale.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"
#include "osl/ui/metrics.h"
#include "osl/ui/paint.h"
#include "osl/ui/styles.h"

namespace {
// The user's date picture of a locale item.
Ze_WString LocalePicture(osl::LCTYPE item) {
    // With no buffer the call returns the length needed, terminator included; 0 means failure. The
    // second call must return the same length, or the picture counts as missing and comes back
    // empty.
    const int needed = osl::GetLocaleInfoW(osl::LOCALE_USER_DEFAULT, item, nullptr, 0);
    if (needed <= 0)
        return {};
    std::vector<char16_t> text(static_cast<std::size_t>(needed), u'\0');
    if (osl::GetLocaleInfoW(osl::LOCALE_USER_DEFAULT, item, text.data(), needed) != needed)
        return {};
    return Ze_WString(text.data());
}
}  // namespace

Ze_CalendarWin32::~Ze_CalendarWin32() {
    // The handle is copied first so that the destruction below does not depend on what Unsubclass
    // leaves in m_window. Subclassing ends before DestroyWindow, whose messages should no longer
    // reach this object while it is being torn down. IsWindow covers a child that has already gone
    // with its parent.
    const osl::HWND window = m_window;
    Unsubclass();
    if (window != nullptr && osl::IsWindow(window))
        osl::DestroyWindow(window);
}

// Works in a fixed order: styles from the calendar's state, the window, the subclassing, then
// format, colours and date. The later steps use the ordinary setters, which do nothing while
// m_window is null, so they must follow Subclass.
osl::HWND Ze_CalendarWin32::Create(const osl::RECT& rect, osl::HWND parent, int id) {
    if (parent == nullptr || !osl::InitCommonControls())
        return nullptr;
    // Fixed here for the life of the window: the other methods choose their messages by this flag,
    // so a later change of MonthOnly shows only in a newly created window.
    m_monthCalendar = m_calendar->GetMonthOnly() != 0;
    osl::DWORD style = osl::WS_CHILD | osl::WS_CLIPSIBLINGS | osl::WS_TABSTOP;
    if (!m_monthCalendar)
        style |= osl::WS_BORDER;
    // On a month calendar this is the same bit as MCS_DAYSTATE, which is set further down in any
    // case.
    if (m_calendar->GetSpinStyle() != 0)
        style |= osl::DTS_UPDOWN;
    if (!m_monthCalendar && m_calendar->GetRightAligned() != 0)
        style |= osl::DTS_RIGHTALIGN;
    if (m_calendar->GetEnable() == 0)
        style |= osl::WS_DISABLED;
    const std::u16string_view format = ZeCalendarView(m_calendar->GetDateFormat());
    if (ZeCalendarIsNamedFormat(format, u"LONGDATE"))
        style |= osl::DTS_LONGDATEFORMAT;
    // LONGDATE is covered by its style bit and SHORTDATE by the picker's default; any other
    // picture needs a message once the window exists. An empty format also counts as custom, but
    // SetDateFormat returns early on it and the default stays.
    const bool custom = !ZeCalendarIsNamedFormat(format, u"LONGDATE") && !ZeCalendarIsNamedFormat(format, u"SHORTDATE");
    if (m_monthCalendar)
        style |= osl::MCS_DAYSTATE;
    // For a child window the menu argument carries the control id. The rectangle holds edges, so
    // width and height are worked out from them. WS_VISIBLE is not among the styles, so the window
    // starts hidden.
    const osl::HWND window =
        osl::CreateWindowEx(0, m_monthCalendar ? osl::MONTHCAL_CLASS : osl::DATETIMEPICK_CLASS, u"", style, rect.left,
                            rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                            reinterpret_cast<osl::HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
    if (window == nullptr)
        return nullptr;
    Subclass(window);
    if (custom)
        SetDateFormat(m_calendar->GetDateFormat());
    const std::pair<int, Ze_CalendarColor> colors[] = {
        {osl::MCSC_TRAILINGTEXT, ZE_CALENDAR_TRAILINGTEXT}, {osl::MCSC_TITLETEXT, ZE_CALENDAR_TITLETEXT},
        {osl::MCSC_TITLEBK, ZE_CALENDAR_TITLEBK},           {osl::MCSC_TEXT, ZE_CALENDAR_TEXT},
        {osl::MCSC_MONTHBK, ZE_CALENDAR_MONTHBK},
    };
    // -1 means not set; a new control already has its own colours, so nothing is sent for it.
    for (const auto& [index, which] : colors)
        if (m_calendar->GetColor(which) != -1)
            SendColor(index, m_calendar->GetColor(which));
    if (m_monthCalendar)
        SendColor(osl::MCSC_BACKGROUND, m_calendar->GetRealBKColor());
    // Also needed for an empty value: the control is then set to today, and today's date becomes
    // the calendar's value text.
    SetText(m_calendar->GetValueText());
    return window;
}

// Neither asks the bound column nor fires an event; Ze_Calendar::SetText and Change take care of
// that around this call.
void Ze_CalendarWin32::SetText(const Ze_WString& text) {
    if (m_window == nullptr)
        return;
    osl::SYSTEMTIME now;
    osl::GetLocalTime(&now);
    osl::SYSTEMTIME date = ZeCalendarDateOfText(ZeCalendarView(text), now);
    // GDT_VALID is 0, which is also the wParam that MCM_SETCURSEL expects, so one call serves both
    // controls.
    osl::SendMessage(m_window, m_monthCalendar ? osl::MCM_SETCURSEL : osl::DTM_SETSYSTEMTIME, osl::GDT_VALID,
                     reinterpret_cast<osl::LPARAM>(&date));
    // Repainted so that the month calendar asks for its bold days again.
    if (m_calendar->GetRedraw() == 1)
        osl::InvalidateRect(m_window, nullptr, osl::FALSE);
    // The date is read back instead of storing the given text, so the value follows what the
    // control shows even if it did not take the date.
    Ze_WString shown;
    GetText(shown);
    m_calendar->StoreValueText(shown);
}

void Ze_CalendarWin32::GetText(Ze_WString& text) {
    osl::SYSTEMTIME date;
    if (m_window != nullptr)
        osl::SendMessage(m_window, m_monthCalendar ? osl::MCM_GETCURSEL : osl::DTM_GETSYSTEMTIME, 0,
                         reinterpret_cast<osl::LPARAM>(&date));
    text = ZeCalendarTextOfDate(date);
}

void Ze_CalendarWin32::ChangeStyle(osl::DWORD bits, bool on) {
    if (m_window == nullptr)
        return;
    const auto style = static_cast<osl::DWORD>(osl::GetWindowLong(m_window, osl::GWL_STYLE));
    // Only the given bits change; the rest of the style is carried over.
    const osl::DWORD wanted = on ? style | bits : style & ~bits;
    if (wanted != style)
        osl::SetWindowLong(m_window, osl::GWL_STYLE, static_cast<osl::LONG_PTR>(wanted));
    // The repaint is requested even when the style was already as wanted.
    osl::InvalidateRect(m_window, nullptr, osl::FALSE);
}

void Ze_CalendarWin32::SetAlign(int oldRight, int newRight) {
    // The old alignment is cleared before the new one is set, so going from 1 to 1 ends with the
    // bit on, and from 1 to 0 with it off.
    if (oldRight == 1)
        ChangeStyle(osl::DTS_RIGHTALIGN, false);
    if (newRight == 1)
        ChangeStyle(osl::DTS_RIGHTALIGN, true);
}

// A month calendar has no spin style: its style bit 1 is the day-state
// bit, which it keeps for its bold days.
void Ze_CalendarWin32::SetSpinStyle(int flag) {
    if (!m_monthCalendar)
        ChangeStyle(osl::DTS_UPDOWN, flag != 0);
}

void Ze_CalendarWin32::SetDateFormat(const Ze_WString& format) {
    const std::u16string_view given = ZeCalendarView(format);
    // A named format is replaced by the user's own locale picture, which then loses its time
    // letters like any other.
    Ze_WString picture = format;
    if (ZeCalendarIsNamedFormat(given, u"LONGDATE"))
        picture = LocalePicture(osl::LOCALE_SLONGDATE);
    else if (ZeCalendarIsNamedFormat(given, u"SHORTDATE"))
        picture = LocalePicture(osl::LOCALE_SSHORTDATE);
    // An empty picture, given or left by a failed locale lookup, keeps the format the control
    // already has.
    if (picture.IsEmpty() || m_window == nullptr)
        return;
    const Ze_WString kept = ZeCalendarWithoutTimeLetters(ZeCalendarView(picture));
    // A picture made only of time letters, such as "Hm", is sent as an empty string and not as
    // null, because null would reset the control to its default format.
    osl::SendMessage(m_window, osl::DTM_SETFORMAT, 0,
                     reinterpret_cast<osl::LPARAM>(kept.IsEmpty() ? u"" : static_cast<const char16_t*>(kept)));
}

void Ze_CalendarWin32::SendColor(int index, int color) {
    if (m_window == nullptr)
        return;
    // Both messages take the same MCSC index, so callers need not know which control is in use.
    // The cast turns -1 into 0xFFFFFFFF.
    osl::SendMessage(m_window, m_monthCalendar ? osl::MCM_SETCOLOR : osl::DTM_SETMCCOLOR,
                     static_cast<osl::WPARAM>(index), static_cast<osl::LPARAM>(static_cast<osl::COLORREF>(color)));
}

void Ze_CalendarWin32::SetBKColor(int color) {
    if (m_window != nullptr)
        osl::SendMessage(m_window, osl::MCM_SETCOLOR, osl::MCSC_BACKGROUND,
                         static_cast<osl::LPARAM>(static_cast<osl::COLORREF>(color)));
}

// Unlike the loop in Create, this setter and the four after it pass -1 on, since a colour set
// earlier may have to be undone.
void Ze_CalendarWin32::SetMonthBkColor(int color) {
    SendColor(osl::MCSC_MONTHBK, color);
}

void Ze_CalendarWin32::SetTextColor(int color) {
    SendColor(osl::MCSC_TEXT, color);
}

void Ze_CalendarWin32::SetTitleBkColor(int color) {
    SendColor(osl::MCSC_TITLEBK, color);
}

void Ze_CalendarWin32::SetTitleTextColor(int color) {
    SendColor(osl::MCSC_TITLETEXT, color);
}

void Ze_CalendarWin32::SetTrailingTextColor(int color) {
    SendColor(osl::MCSC_TRAILINGTEXT, color);
}

// A month calendar has nothing to drop: the tap would land on its
// next-month arrow and move the date.
void Ze_CalendarWin32::DropDown() {
    if (m_window == nullptr || m_monthCalendar)
        return;
    osl::RECT client{};
    osl::GetClientRect(m_window, &client);
    // The tap lands half a scroll bar's width in from the right edge and as far down from the top:
    // with a client width of 200 and a scroll bar of 17, a is 8 and the point is (192, 8).
    const int a = osl::GetSystemMetrics(osl::SM_CXVSCROLL) / 2;
    const osl::LPARAM at = osl::MAKELPARAM(client.right - client.left - a, a);
    // Posted, not sent, so this returns before the calendar opens; the DTN_DROPDOWN notification
    // follows when the queue is processed. The press must go in before the release to make a tap.
    osl::PostMessage(m_window, osl::WM_LBUTTONDOWN, osl::MK_LBUTTON, at);
    osl::PostMessage(m_window, osl::WM_LBUTTONUP, 0, at);
}

void Ze_CalendarWin32::Enable(int flag) {
    if (m_window != nullptr)
        osl::EnableWindow(m_window, flag != 0 ? osl::TRUE : osl::FALSE);
}

// Message handlers have no caller to hand a Ze_Result to, so a failure is passed to the calendar's
// error event; code 0 is dropped.
void Ze_CalendarWin32::Report(Ze_Result result) {
    if (result.GetLastCode() != 0)
        m_calendar->FireOnError(result);
}
