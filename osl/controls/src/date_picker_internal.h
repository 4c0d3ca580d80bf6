// The date picker's state, shared by its field (date_picker.cpp) and the
// calendar it drops (date_picker_drop.cpp).
#pragma once

#include <array>
#include <string>

#include "osl/controls/date_picker.h"
#include "osl/gdi/gdi_defs.h"
#include "osl/ui/window.h"

namespace osl::controls_detail {

struct DatePickState {
    DatePickState();

    SYSTEMTIME date;         // always a valid date
    std::u16string picture;  // empty: the locale's short or long date
    // The dropped calendar's colours by MCSC_ index; CLR_INVALID: its own.
    std::array<COLORREF, 6> calendarColors;
    HFONT font = nullptr;
    HWND drop = nullptr;      // the popup holding the dropped calendar
    HWND calendar = nullptr;  // the calendar inside it
};

DatePickState* DatePickStateOf(HWND picker);

// A new date (the time of day kept from the old one); the parent hears of
// it with DTN_DATETIMECHANGE when `notify`.
void DatePickSetDate(HWND picker, const SYSTEMTIME& date, bool notify);
// Opens the calendar below the field (DTN_DROPDOWN); nothing when open.
void DatePickDropDown(HWND picker);
// Closes it (DTN_CLOSEUP); nothing when closed.
void DatePickCloseUp(HWND picker);
// Closes it once the message that asked has been handled.
void DatePickCloseUpLater(HWND picker);
// The message DatePickCloseUpLater posts.
bool IsDatePickCloseUpLater(UINT message);
// The calendar's notifications, passed on by the popup.
void DatePickCalendarNotified(HWND picker, const NMHDR& header);

}  // namespace osl::controls_detail
