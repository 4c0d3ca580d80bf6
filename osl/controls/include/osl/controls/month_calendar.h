// The month calendar: one month as a grid of days under a title with the
// month and year and an arrow at each side, the days of the neighbouring
// months filling the first and last week in the trailing colour. A tap on
// an arrow shows the month before or after and moves the selection with it
// (MCN_SELCHANGE); a tap on a day selects it (MCN_SELCHANGE when the date
// changed, then MCN_SELECT). Left, Right, Up and Down move the selection
// by a day or a week. With MCS_DAYSTATE the control asks its parent which
// days to draw bold (MCN_GETDAYSTATE) each time it paints, for three
// months starting with the month before the one shown in full.
#pragma once

#include "osl/kernel/clock.h"
#include "osl/ui/messages.h"
#include "osl/ui/window.h"

namespace osl {

inline constexpr char16_t MONTHCAL_CLASS[] = u"SysMonthCal32";

inline constexpr DWORD MCS_DAYSTATE = 0x0001;

// lParam a SYSTEMTIME that receives the selected date.
inline constexpr UINT MCM_GETCURSEL = 0x1001;
// lParam the SYSTEMTIME to select; FALSE (nothing changed) for a date that
// does not exist.
inline constexpr UINT MCM_SETCURSEL = 0x1002;
// wParam the number of months, lParam their MONTHDAYSTATE array, starting
// with the month before the one shown in full.
inline constexpr UINT MCM_SETDAYSTATE = 0x1008;
// wParam the colour index (MCSC_), lParam the colour; answers the previous
// colour, or CLR_INVALID for a bad index.
inline constexpr UINT MCM_SETCOLOR = 0x100A;
inline constexpr UINT MCM_GETCOLOR = 0x100B;

inline constexpr int MCSC_BACKGROUND = 0;
inline constexpr int MCSC_TEXT = 1;
inline constexpr int MCSC_TITLEBK = 2;
inline constexpr int MCSC_TITLETEXT = 3;
inline constexpr int MCSC_MONTHBK = 4;
inline constexpr int MCSC_TRAILINGTEXT = 5;

inline constexpr UINT MCN_SELCHANGE = static_cast<UINT>(-749);
inline constexpr UINT MCN_GETDAYSTATE = static_cast<UINT>(-747);
inline constexpr UINT MCN_SELECT = static_cast<UINT>(-746);

// Bit (day - 1) set: the day is drawn bold.
using MONTHDAYSTATE = DWORD;

// A day the month calendar and the date picker can select (a real date in
// the years 1601 to 9999); they refuse any other.
bool IsCalendarDate(const SYSTEMTIME& date);

// MCN_SELCHANGE and MCN_SELECT: the selected date.
struct NMSELCHANGE {
    NMHDR nmhdr;
    SYSTEMTIME stSelStart;
    SYSTEMTIME stSelEnd;
};

// MCN_GETDAYSTATE: the parent points prgDayState at cDayState month
// states, which must stay valid until SendMessage returns.
struct NMDAYSTATE {
    NMHDR nmhdr;
    SYSTEMTIME stStart;
    int cDayState = 0;
    MONTHDAYSTATE* prgDayState = nullptr;
};

}  // namespace osl
