// The calendar window's messages: focus, keys and pointer events, the
// control's notifications, the user's changes with the bound column's
// permission, and the bold days of the month calendar.
#include "calendar.h"
#include "calendar_value.h"
#include "calendar_window.h"
#include "control_events.h"
#include "osl/controls/date_picker.h"

osl::LRESULT Ze_CalendarWin32::OnMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    const bool live = m_calendar->IsInit() == 0;
    switch (message) {
    case osl::WM_GETDLGCODE: return WantAllKeys(message, wParam, lParam);
    case osl::WM_SETFOCUS: {
        const osl::LRESULT answer = CallSystem(message, wParam, lParam);
        if (live && m_calendar->GetContext() != nullptr)
            Report(ZeControlFocusEntered(*m_calendar, m_window));
        return answer;
    }
    case osl::WM_KILLFOCUS: {
        const osl::LRESULT answer = CallSystem(message, wParam, lParam);
        if (live && m_calendar->GetContext() != nullptr) {
            Report(m_calendar->FireEvent(ZE_EVENT_ONKILLFOCUS, nullptr, nullptr));
            ZeControlFocusLeft(*m_calendar, reinterpret_cast<osl::HWND>(wParam));
        }
        return answer;
    }
    case osl::WM_KEYDOWN: return OnKeyDownMessage(*m_calendar, live, message, wParam, lParam);
    case osl::WM_MOUSEMOVE:
    case osl::WM_RBUTTONDOWN: return OnPointerMessage(*m_calendar, live, message, wParam, lParam);
    case osl::WM_NOTIFY:
    case osl::OCM_NOTIFY: {
        const osl::LRESULT answer = CallDefault(message, wParam, lParam);
        auto* header = reinterpret_cast<osl::NMHDR*>(lParam);
        if (live && header != nullptr)
            OnNotify(*header);
        return answer;
    }
    default: return CallDefault(message, wParam, lParam);
    }
}

void Ze_CalendarWin32::OnNotify(osl::NMHDR& header) {
    switch (header.code) {
    case osl::MCN_GETDAYSTATE: OnDayStates(reinterpret_cast<osl::NMDAYSTATE&>(header)); break;
    case osl::MCN_SELCHANGE:
        if (m_dropped != 0) {
            OnPairedChange(ZE_EVENT_ONCHANGED);
        } else {
            // The tap that changed the day also reports the pick (MCN_SELECT),
            // which then only arms: the user's one action fires once.
            Change(ZE_EVENT_ONCHANGED);
            m_armed = 0;
        }
        break;
    case osl::MCN_SELECT: OnPairedChange(ZE_EVENT_ONCHANGED); break;
    case osl::DTN_DROPDOWN: OnDropDown(); break;
    case osl::DTN_CLOSEUP: OnCloseUp(); break;
    case osl::DTN_DATETIMECHANGE:
        if (m_dropped != 0)
            OnPairedChange(ZE_EVENT_ONCHANGED);
        else
            Change(ZE_EVENT_ONCHANGED);
        break;
    default: break;
    }
}

void Ze_CalendarWin32::OnPairedChange(int eventId) {
    if (m_armed == 0) {
        m_armed = 1;
        return;
    }
    Change(eventId);
    m_armed = 0;
}

void Ze_CalendarWin32::OnDropDown() {
    m_dropped = 1;
    m_savedText = m_calendar->GetValueText();
    Report(m_calendar->FireEvent(ze_CalendarEventDropDown, nullptr, nullptr));
}

void Ze_CalendarWin32::OnCloseUp() {
    m_dropped = 0;
    Change(ze_CalendarEventCloseUp);
}

void Ze_CalendarWin32::Change(int eventId) {
    const Ze_WString before = m_calendar->GetValueText();
    Ze_WString now;
    GetText(now);
    // A tap on the day already selected changes nothing and reports nothing.
    if (eventId == ZE_EVENT_ONCHANGED && before.Compare(now.IsEmpty() ? u"" : static_cast<const char16_t*>(now)) == 0)
        return;
    // While the drop-down is open a refusal only sets the date back.
    const Ze_Result asked = m_calendar->AskToEdit(m_dropped == 0);
    if (asked.GetLastCode() != 0) {
        if (before.CompareNoCase(now.IsEmpty() ? u"" : static_cast<const char16_t*>(now)) != 0)
            SetText(before);
        Report(asked);
        return;
    }
    // Asked once, written once and fired once.
    m_calendar->StoreValueText(now);
    const Ze_Variant value(now);
    Ze_VariantList args;
    if (eventId == ze_CalendarEventCloseUp)
        args.Add(Ze_Variant(m_savedText));
    args.Add(value);
    Report(m_calendar->WriteBackAndFire(value, eventId, args));
}

void Ze_CalendarWin32::OnDayStates(osl::NMDAYSTATE& request) {
    m_dayStates.fill(0);
    // The request starts with the month before the one shown in full.
    const int shownMonth = request.stStart.wMonth % 12 + 1;
    m_dayStates[1] = ZeCalendarDayMask(m_calendar->GetSelectedDates(), shownMonth);
    request.prgDayState = m_dayStates.data();
}
