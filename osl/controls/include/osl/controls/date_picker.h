// The date picker: a field that shows a date in a picture of date letters
// (d, dd, ddd, dddd; M, MM, MMM, MMMM; y, yy, yyyy; text in single quotes
// as it stands), the user's short date unless DTS_LONGDATEFORMAT or
// DTM_SETFORMAT say otherwise. A drop button at its right opens a month
// calendar below it (DTN_DROPDOWN); the calendar's changes of selection
// become the picker's date, each reported as DTN_DATETIMECHANGE, and a
// tap on a day, Escape or a press outside closes it (DTN_CLOSEUP). With
// DTS_UPDOWN an up and a down arrow step the day instead; Up and Down keys
// step it in either kind. DTS_RIGHTALIGN drops the calendar aligned with
// the picker's right edge.
#pragma once

#include "osl/kernel/clock.h"
#include "osl/ui/messages.h"
#include "osl/ui/window.h"

namespace osl {

inline constexpr char16_t DATETIMEPICK_CLASS[] = u"SysDateTimePick32";

inline constexpr DWORD DTS_UPDOWN = 0x0001;
inline constexpr DWORD DTS_LONGDATEFORMAT = 0x0004;
inline constexpr DWORD DTS_RIGHTALIGN = 0x0020;

inline constexpr WPARAM GDT_VALID = 0;

// lParam a SYSTEMTIME that receives the date; answers GDT_VALID.
inline constexpr UINT DTM_GETSYSTEMTIME = 0x1001;
// wParam GDT_VALID, lParam the SYSTEMTIME; FALSE (nothing changed) for a
// date that does not exist.
inline constexpr UINT DTM_SETSYSTEMTIME = 0x1002;
// wParam the colour index (MCSC_) of the dropped calendar, lParam the
// colour; answers the previous one.
inline constexpr UINT DTM_SETMCCOLOR = 0x1006;
// lParam the picture, or null for the locale's default.
inline constexpr UINT DTM_SETFORMAT = 0x1032;

inline constexpr UINT DTN_CLOSEUP = static_cast<UINT>(-753);
inline constexpr UINT DTN_DROPDOWN = static_cast<UINT>(-754);
inline constexpr UINT DTN_DATETIMECHANGE = static_cast<UINT>(-759);

struct NMDATETIMECHANGE {
    NMHDR nmhdr;
    DWORD dwFlags = 0;
    SYSTEMTIME st;
};

}  // namespace osl
