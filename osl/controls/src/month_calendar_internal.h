// The month calendar's state and layout, shared by its messages
// (month_calendar.cpp) and its painting (month_calendar_paint.cpp).
#pragma once

#include <array>

#include "osl/controls/month_calendar.h"
#include "osl/gdi/gdi_defs.h"
#include "osl/ui/window.h"

namespace osl::controls_detail {

struct MonthCalState {
    MonthCalState();

    SYSTEMTIME selected;  // always a valid date
    int shownYear = 0;
    int shownMonth = 0;  // the month shown in full
    // Colours by MCSC_ index; CLR_INVALID: the system colour.
    std::array<COLORREF, 6> colors;
    // The bold days of the month before, the month shown and the one after.
    std::array<MONTHDAYSTATE, 3> dayStates{};
    HFONT font = nullptr;
};

struct MonthCalLayout {
    RECT title;
    RECT previous;  // the arrow to the month before
    RECT next;      // the arrow to the month after
    RECT header;    // the row of weekday letters
    int gridLeft = 0;
    int gridTop = 0;
    int cellWidth = 1;
    int rowHeight = 1;
};

MonthCalLayout LayoutMonthCal(const RECT& client);
// The colour of an MCSC_ index, the system's where none was set.
COLORREF MonthCalColor(const MonthCalState& s, int index);
// The date shown in a cell of the six weeks (row 0..5, column 0..6).
SYSTEMTIME MonthCalCellDate(const MonthCalState& s, int row, int column);
void PaintMonthCal(HWND hwnd, const MonthCalState& s);

}  // namespace osl::controls_detail
