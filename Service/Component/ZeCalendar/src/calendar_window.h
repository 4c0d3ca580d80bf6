// Ze_CalendarWin32: the calendar's native part, a child window of the
// system class "SysDateTimePick32" (a picker with a drop-down calendar)
// or, with MonthOnly, "SysMonthCal32", subclassed so that its
// notifications (reflected to it by the window that shows the form) become
// the calendar's events and value changes.
#pragma once

#include <array>

#include "calendar_native.h"
#include "control_subclass.h"
#include "osl/controls/month_calendar.h"
#include "osl/ui/messages.h"
#include "ze_result.h"

class Ze_Calendar;

class Ze_CalendarWin32 : public Ze_CalendarNative, private Ze_ControlSubclass {
public:
    explicit Ze_CalendarWin32(Ze_Calendar* calendar) noexcept : m_calendar(calendar) {}
    ~Ze_CalendarWin32() override;
    Ze_CalendarWin32(const Ze_CalendarWin32&) = delete;
    Ze_CalendarWin32& operator=(const Ze_CalendarWin32&) = delete;

    osl::HWND Create(const osl::RECT& rect, osl::HWND parent, int id) override;
    void SetText(const Ze_WString& text) override;
    void GetText(Ze_WString& text) override;
    void SetAlign(int oldRight, int newRight) override;
    void SetSpinStyle(int flag) override;
    void SetDateFormat(const Ze_WString& format) override;
    void SetBKColor(int color) override;
    void SetMonthBkColor(int color) override;
    void SetTextColor(int color) override;
    void SetTitleBkColor(int color) override;
    void SetTitleTextColor(int color) override;
    void SetTrailingTextColor(int color) override;
    void DropDown() override;
    void Enable(int flag) override;

    using Ze_ControlSubclass::GetHandle;

private:
    // The colour of a control index: a month calendar's own, a picker's
    // dropped calendar's; -1 (not set) gives the control its own back.
    void SendColor(int index, int color);
    // The style with `bits` set or cleared; written only when it changes.
    void ChangeStyle(osl::DWORD bits, bool on);
    void Report(Ze_Result result);

    // ---- the messages and the user's changes (calendar_window_events.cpp)
    osl::LRESULT OnMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) override;
    void OnNotify(osl::NMHDR& header);
    void OnDayStates(osl::NMDAYSTATE& request);
    // A notification that comes twice for one action while armed.
    void OnPairedChange(int eventId);
    void OnDropDown();
    void OnCloseUp();
    void Change(int eventId);

    Ze_Calendar* m_calendar;
    bool m_monthCalendar = false;
    int m_dropped = 0;
    int m_armed = 1;
    Ze_WString m_savedText;
    // The day states handed to the control; it reads them before the
    // notification returns, and they stay until the next request.
    std::array<osl::MONTHDAYSTATE, 12> m_dayStates{};
};
