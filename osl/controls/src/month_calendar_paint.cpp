// The month calendar's layout and painting: title band with the month, the
// year and two arrows, the weekday letters, and six weeks of days, bold
// where the day states say so and the selected day filled.
#include <algorithm>
#include <string>

#include "calendar_dates_internal.h"
#include "control_support_internal.h"
#include "month_calendar_internal.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/paint.h"

namespace osl::controls_detail {
namespace {

// Lays out and paints the month calendar, and answers which date a cell shows. LayoutMonthCal cuts
// the client area into a title row, a weekday row and six week rows of seven cells; taps are
// matched against the same layout, so a change there moves drawing and hit testing together.
// PaintMonthCal takes each cell's date from MonthCalCellDate, its colours from MonthCalColor and
// its weight from IsBold. Painting only reads the state, so the day states have to be asked for
// before it starts.
constexpr int kWeekRows = 6;

// The font bold, released with this object.
class BoldFont {
public:
    explicit BoldFont(HFONT base) {
        LOGFONTW lf;
        // When the base font can't be read, m_font stays null and Or() gives the caller's fallback
        // instead.
        if (GetObjectW(base, sizeof(lf), &lf) != 0) {
            lf.lfWeight = FW_BOLD;
            m_font = CreateFontIndirectW(&lf);
        }
    }
    ~BoldFont() {
        if (m_font != nullptr)
            DeleteObject(m_font);
    }
    // A copy would delete the same font handle a second time.
    BoldFont(const BoldFont&) = delete;
    BoldFont& operator=(const BoldFont&) = delete;
    HFONT Or(HFONT fallback) const { return m_font != nullptr ? m_font : fallback; }

private:
    HFONT m_font = nullptr;
};

void Fill(HDC hdc, const RECT& r, COLORREF colour) {
    const HBRUSH brush = CreateSolidBrush(colour);
    FillRect(hdc, &r, brush);
    DeleteObject(brush);
}

void Text(HDC hdc, const std::u16string& text, RECT r, COLORREF colour) {
    SetTextColor(hdc, colour);
    DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// A filled triangle pointing left (direction -1) or right, centred in r.
void Arrow(HDC hdc, const RECT& r, int direction, COLORREF colour) {
    // A quarter of the smaller side, but at least 2, so the arrow stays visible in a tiny cell. A
    // cell 30 wide and 20 high gives min(5, 7) = 5.
    const int half = std::max(2, std::min((r.bottom - r.top) / 4, (r.right - r.left) / 4));
    const int cx = (r.left + r.right) / 2;
    const int cy = (r.top + r.bottom) / 2;
    // The base is a vertical edge and the tip lies on the other side of the centre. With half 5
    // and direction -1 the base is at cx + 2, from cy - 5 to cy + 5, and the tip is at cx - 3.
    const POINT points[] = {{cx - direction * half / 2, cy - half},
                            {cx - direction * half / 2, cy + half},
                            {cx + direction * half / 2 + direction, cy}};
    const HBRUSH brush = CreateSolidBrush(colour);
    const HGDIOBJ oldBrush = SelectObject(hdc, brush);
    // Without a pen the triangle gets no outline, so only the brush colour shows.
    const HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
    Polygon(hdc, points, 3);
    // The old pen and brush go back first, because a brush must not be deleted while a DC still
    // has it selected.
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(brush);
}

int StateIndex(const MonthCalState& s, const SYSTEMTIME& date) {
    // Counting in whole months makes the turn of the year an ordinary step: December 2023 is 24288
    // and January 2024 is 24289, so December gives -1 and index 0 when January is shown.
    const int months = (date.wYear * 12 + date.wMonth) - (s.shownYear * 12 + s.shownMonth);
    return months + 1;
}

bool IsBold(const MonthCalState& s, const SYSTEMTIME& date) {
    const int index = StateIndex(s, date);
    // Only the month before (0), the month shown (1) and the month after (2) have an entry in
    // dayStates.
    if (index < 0 || index > 2)
        return false;
    // Bit 0 stands for day 1, so day 15 is read from bit 14. The shift binds tighter than the &.
    return (s.dayStates[static_cast<std::size_t>(index)] >> (date.wDay - 1) & 1U) != 0;
}

}  // namespace

MonthCalLayout LayoutMonthCal(const RECT& client) {
    MonthCalLayout l;
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    // Eight rows: title, weekday letters and six weeks. The minimum of 1 here and for cellWidth
    // matters beyond painting, since a tap is divided by both to find its cell.
    l.rowHeight = std::max(1, height / (kWeekRows + 2));
    l.cellWidth = std::max(1, width / 7);
    // Pixels left over by the division are split between both sides: a width of 200 gives cells of
    // 28, 196 in all, and a grid that starts 2 pixels in.
    l.gridLeft = client.left + (width - 7 * l.cellWidth) / 2;
    l.title = RECT{client.left, client.top, client.right, client.top + l.rowHeight};
    // The arrows sit at the edges of the client area, not at gridLeft, so they need not line up
    // exactly with the outer columns.
    l.previous = RECT{client.left, client.top, client.left + l.cellWidth, l.title.bottom};
    l.next = RECT{client.right - l.cellWidth, client.top, client.right, l.title.bottom};
    l.header = RECT{client.left, l.title.bottom, client.right, l.title.bottom + l.rowHeight};
    l.gridTop = l.header.bottom;
    return l;
}

COLORREF MonthCalColor(const MonthCalState& s, int index) {
    // The order follows the MCSC_ indices, as does the colors array; a new index needs an entry in
    // both.
    static constexpr int kSystem[] = {COLOR_WINDOW,      COLOR_WINDOWTEXT, COLOR_ACTIVECAPTION,
                                      COLOR_CAPTIONTEXT, COLOR_WINDOW,     COLOR_GRAYTEXT};
    if (index < 0 || index > MCSC_TRAILINGTEXT)
        return CLR_INVALID;
    const COLORREF set = s.colors[static_cast<std::size_t>(index)];
    return set != CLR_INVALID ? set : GetSysColor(kSystem[index]);
}

SYSTEMTIME MonthCalCellDate(const MonthCalState& s, int row, int column) {
    // Starts as a copy of the selected date so that the remaining fields are filled; the day of
    // the week is worked out again below, once the date is the first.
    SYSTEMTIME first = s.selected;
    first.wYear = static_cast<WORD>(s.shownYear);
    first.wMonth = static_cast<WORD>(s.shownMonth);
    first.wDay = 1;
    const int offset = DayOfWeek(s.shownYear, s.shownMonth, 1);
    // The offset is the column of the first of the month. With offset 3, row 0 column 3 is the
    // first itself, column 0 is three days earlier and row 1 column 0 is four days later.
    return AddDays(WithDayOfWeek(first), row * 7 + column - offset);
}

void PaintMonthCal(HWND hwnd, const MonthCalState& s) {
    PAINTSTRUCT ps;
    const HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    const MonthCalLayout l = LayoutMonthCal(client);
    // WM_ERASEBKGND paints nothing, so this fill has to cover the whole client area. The bands
    // below go over it, which leaves it visible only under the sixth week: at height 100 the rows
    // are 12 high and 4 pixels remain.
    Fill(hdc, client, MonthCalColor(s, MCSC_BACKGROUND));
    Fill(hdc, l.title, MonthCalColor(s, MCSC_TITLEBK));
    const RECT month{client.left, l.header.top, client.right, l.gridTop + kWeekRows * l.rowHeight};
    Fill(hdc, month, MonthCalColor(s, MCSC_MONTHBK));

    const HFONT normal = ControlFont(s.font);
    // Lives until the function returns, so its font outlasts each selection into the DC.
    const BoldFont bold(normal);
    const HGDIOBJ oldFont = SelectObject(hdc, bold.Or(normal));
    SetBkMode(hdc, TRANSPARENT);
    const COLORREF titleText = MonthCalColor(s, MCSC_TITLETEXT);
    Text(hdc, std::u16string(MonthName(s.shownMonth)) + u" " + DecimalText(s.shownYear), l.title, titleText);
    Arrow(hdc, l.previous, -1, titleText);
    Arrow(hdc, l.next, 1, titleText);

    SelectObject(hdc, normal);
    for (int column = 0; column < 7; ++column) {
        const RECT cell{l.gridLeft + column * l.cellWidth, l.header.top, l.gridLeft + (column + 1) * l.cellWidth,
                        l.header.bottom};
        // The letters take the title's background colour as their text colour, on the month's
        // background.
        Text(hdc, std::u16string(DayName(column).substr(0, 1)), cell, MonthCalColor(s, MCSC_TITLEBK));
    }
    for (int row = 0; row < kWeekRows; ++row) {
        for (int column = 0; column < 7; ++column) {
            const SYSTEMTIME date = MonthCalCellDate(s, row, column);
            const RECT cell{l.gridLeft + column * l.cellWidth, l.gridTop + row * l.rowHeight,
                            l.gridLeft + (column + 1) * l.cellWidth, l.gridTop + (row + 1) * l.rowHeight};
            // Comparing the month alone is enough, because 42 days never reach the same month of
            // another year.
            const bool trailing = date.wMonth != s.shownMonth;
            COLORREF colour = MonthCalColor(s, trailing ? MCSC_TRAILINGTEXT : MCSC_TEXT);
            // A selected date that falls among the trailing days is not filled. The filled cell
            // swaps colours: title background behind, month background for the digits.
            if (SameDate(date, s.selected) && !trailing) {
                Fill(hdc, cell, MonthCalColor(s, MCSC_TITLEBK));
                colour = MonthCalColor(s, MCSC_MONTHBK);
            }
            // Chosen anew for each cell, since the previous one may have left the other font
            // selected.
            SelectObject(hdc, IsBold(s, date) ? bold.Or(normal) : normal);
            Text(hdc, DecimalText(date.wDay), cell, colour);
        }
    }
    // Has to come before EndPaint gives up the DC and before the destructor of bold deletes a font
    // that may still be selected.
    SelectObject(hdc, oldFont);
    EndPaint(hwnd, &ps);
}

}  // namespace osl::controls_detail
