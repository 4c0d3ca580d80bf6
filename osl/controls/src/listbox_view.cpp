// How a list box shows its items: rows of one height from the first shown
// item, the selection in highlight colours with a focus frame while the
// list has the focus, colours asked of the parent (WM_CTLCOLORLISTBOX), and
// the two scroll bars kept in step with the first shown item and the
// sideways scroll.
#include <algorithm>

#include "control_support_internal.h"
#include "listbox_internal.h"
#include "osl/controls/listbox.h"
#include "osl/ui/input.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/paint.h"
#include "osl/ui/scroll.h"

namespace osl::controls_detail {
namespace {

// Maps items to pixels and back, and keeps the scroll position valid. Scroll messages compute a
// wished position, possibly out of range, and hand it to ListScrollTo, which clamps it, updates
// the bars and asks for a repaint. PaintList then draws from the stored position, and ListItemAt
// applies the same row arithmetic to a point. Vertical positions count items, while horizontal
// ones count pixels.
constexpr int kTextMargin = 3;
constexpr int kSidewaysStep = 8;

int Count(const ListBoxState& s) {
    return static_cast<int>(s.items.size());
}

int ClientWidth(HWND list) {
    RECT client;
    GetClientRect(list, &client);
    return client.right - client.left;
}

// Range and page are chosen so that the bars end where ListScrollTo does. With 20 items and 8 rows
// the range is 0 to 19 and the page 8, so the last thumb position is 19 - 8 + 1 = 12, which is
// also 20 - 8.
void UpdateBars(HWND list, const ListBoxState& s) {
    if (HasStyle(list, WS_VSCROLL)) {
        SCROLLINFO v;
        v.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        v.nMin = 0;
        v.nMax = std::max(0, Count(s) - 1);
        v.nPage = static_cast<UINT>(ListRows(list));
        v.nPos = s.top;
        SetScrollInfo(list, SB_VERT, &v, TRUE);
    }
    if (HasStyle(list, WS_HSCROLL)) {
        SCROLLINFO h;
        h.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        h.nMin = 0;
        // The range is inclusive, hence the minus one: an extent of 300 in a client 100 wide
        // scrolls up to 200.
        h.nMax = std::max(0, s.extent - 1);
        h.nPage = static_cast<UINT>(std::max(0, ClientWidth(list)));
        h.nPos = s.shifted;
        SetScrollInfo(list, SB_HORZ, &h, TRUE);
    }
}

// The result may lie below 0 or past the end, for instance when SB_BOTTOM returns the item count,
// and the callers rely on ListScrollTo to clamp it. Codes not listed leave the position as it was.
int ScrolledPosition(int current, WORD part, int step, int page, int track, int last) {
    switch (part) {
    case SB_LINEUP: return current - step;
    case SB_LINEDOWN: return current + step;
    case SB_PAGEUP: return current - page;
    case SB_PAGEDOWN: return current + page;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return track;
    case SB_TOP: return 0;
    case SB_BOTTOM: return last;
    default: return current;
    }
}

}  // namespace

int ListRows(HWND list) {
    RECT client;
    GetClientRect(list, &client);
    // Counts whole rows, so a height of 100 gives 6. The minimum of 1 keeps the row count usable
    // when the window is lower than a single item.
    return std::max(1, (client.bottom - client.top) / kListItemHeight);
}

int ListItemAt(HWND list, const ListBoxState& s, int x, int y) {
    RECT client;
    GetClientRect(list, &client);
    // Rejecting outside points first keeps a negative y from being divided into a row number.
    if (!Contains(client, x, y))
        return -1;
    // With item 5 at the top, y = 40 lies in row 2 and gives item 7. A partly visible bottom row
    // can be hit as well.
    const int index = s.top + y / kListItemHeight;
    return index < Count(s) ? index : -1;
}

// The messages and the other view functions change top and shifted through here, which keeps both
// in range. With 20 items and 8 rows, top ends between 0 and 12.
void ListScrollTo(HWND list, ListBoxState& s, int top, int shifted) {
    // The inner max keeps the upper limit from dropping below 0 when all items fit, as std::clamp
    // requires ordered limits.
    s.top = std::clamp(top, 0, std::max(0, Count(s) - ListRows(list)));
    s.shifted = std::clamp(shifted, 0, std::max(0, s.extent - ClientWidth(list)));
    UpdateBars(list, s);
    InvalidateRect(list, nullptr, FALSE);
}

// Moves no further than needed: a selection above the view becomes the first row, one below it the
// last. With top 0, 8 rows and item 10 selected, top becomes 3. Without a selection the position
// stays.
void ListShowSelection(HWND list, ListBoxState& s) {
    int top = s.top;
    if (s.selected >= 0 && s.selected < top)
        top = s.selected;
    else if (s.selected >= top + ListRows(list))
        top = s.selected - ListRows(list) + 1;
    ListScrollTo(list, s, top, s.shifted);
}

void ListVScroll(HWND list, ListBoxState& s, WORD part) {
    SCROLLINFO info;
    // The thumb position is read from the bar, since the message handler passes on just the low
    // word with the scroll code.
    info.fMask = SIF_TRACKPOS;
    GetScrollInfo(list, SB_VERT, &info);
    const int rows = ListRows(list);
    ListScrollTo(list, s, ScrolledPosition(s.top, part, 1, rows, info.nTrackPos, Count(s)), s.shifted);
}

// Works in pixels: a line is 8 and a page is the client width.
void ListHScroll(HWND list, ListBoxState& s, WORD part) {
    SCROLLINFO info;
    info.fMask = SIF_TRACKPOS;
    GetScrollInfo(list, SB_HORZ, &info);
    const int width = ClientWidth(list);
    ListScrollTo(list, s, s.top, ScrolledPosition(s.shifted, part, kSidewaysStep, width, info.nTrackPos, s.extent));
}

void PaintList(HWND list, const ListBoxState& s) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(list, &ps);
    RECT client;
    GetClientRect(list, &client);
    const bool enabled = IsWindowEnabled(list);
    // Set before the parent is asked, so the parent sees this colour as the default and may
    // replace it in the device context.
    SetTextColor(hdc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    HWND parent = GetParent(list);
    const LRESULT answer =
        parent ? SendMessage(parent, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(list))
               : 0;
    // Read back after the parent's answer, because the loop switches the text colour for the
    // selected row and needs the ordinary one again.
    const COLORREF textColour = GetTextColor(hdc);
    // A zero answer, or no parent, falls back to the window colour.
    FillRect(hdc, &client, answer ? reinterpret_cast<HBRUSH>(answer) : GetSysColorBrush(COLOR_WINDOW));
    HGDIOBJ oldFont = SelectObject(hdc, ControlFont(s.font));
    SetBkMode(hdc, TRANSPARENT);
    // One row more than fits is drawn to cover a cut-off row at the bottom: at height 100, 6 rows
    // fill 96 pixels and a seventh shows in the last 4.
    const int last = std::min(Count(s), s.top + ListRows(list) + 1);
    const bool focused = GetFocus() == list;
    for (int i = s.top; i < last; ++i) {
        const int y = (i - s.top) * kListItemHeight;
        RECT row{client.left, y, client.right, y + kListItemHeight};
        const bool selected = i == s.selected;
        if (selected)
            FillRect(hdc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(hdc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : textColour);
        // Shifts the text but not the highlight. With an extent of 300, a shift of 50 and a row
        // 100 wide, the text runs from 3 - 50 = -47 to 250.
        RECT text{row.left + kTextMargin - s.shifted, row.top, std::max(row.right, s.extent - s.shifted), row.bottom};
        const std::u16string& item = s.items[static_cast<std::size_t>(i)];
        DrawTextW(hdc, item.c_str(), static_cast<int>(item.size()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        if (selected && focused)
            DrawFocusRect(hdc, &row);
    }
    // The control's font must be out of the device context before painting ends.
    SelectObject(hdc, oldFont);
    EndPaint(list, &ps);
}

}  // namespace osl::controls_detail
