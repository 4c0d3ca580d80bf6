// The tab row's geometry: tab sizes from the labels, the item size, the
// padding and the narrowest width; the row scrolled from its first shown
// tab; the arrows that appear when the tabs do not fit.
#include <algorithm>
#include <numeric>

#include "control_support_internal.h"
#include "osl/controls/tab.h"
#include "osl/controls/updown.h"
#include "osl/ui/message_loop.h"
#include "tab_internal.h"

namespace osl::controls_detail {
namespace {

int ClientWidth(HWND tab) {
    RECT client;
    GetClientRect(tab, &client);
    // A client rectangle starts at 0, so its right edge is the width.
    return client.right;
}

// The room the tabs have when the arrows are shown.
int RoomBesideArrows(HWND tab) {
    // This is an x coordinate, not a width: a client 200 wide gives 200 - 32 - 2 = 166.
    return ClientWidth(tab) - kTabArrowsWidth - kTabRowInset;
}

// Measured against the full width, as if there were no arrows, so that showing them cannot change
// the answer. A client 200 wide holds tabs of up to 196 in total.
bool Fits(HWND tab, const std::vector<int>& widths) {
    const int total = std::accumulate(widths.begin(), widths.end(), 0);
    return kTabRowInset + total <= ClientWidth(tab) - kTabRowInset;
}

// The highest first tab the arrows scroll to: the row then ends with the
// last tab shown whole where it can be.
int LastFirst(HWND tab, const std::vector<int>& widths) {
    if (widths.empty() || Fits(tab, widths))
        return 0;
    // The row starts at the inset, so it is taken off once more to turn the coordinate into a
    // width. With a client of 200 and three tabs of 80, the room is 164; the last two tabs use
    // 160, and the result is 1.
    const int room = RoomBesideArrows(tab) - kTabRowInset;
    int used = 0;
    int first = static_cast<int>(widths.size());
    while (first > 0 && used + widths[static_cast<std::size_t>(first - 1)] <= room) {
        --first;
        used += widths[static_cast<std::size_t>(first)];
    }
    // If even the last tab is wider than the room, the loop ends at once with first one past the
    // end; this brings it back to the last tab.
    return std::min(first, static_cast<int>(widths.size()) - 1);
}

}  // namespace

int TabRowHeight(HWND tab, const TabState& s) {
    if (s.itemSize.cy > 0)
        return s.itemSize.cy;
    // A fixed sample text is measured instead of the labels, so an empty control has a row height
    // too.
    MeasuringDc measuring(tab, s.font);
    SIZE size{0, 0};
    GetTextExtentPoint32W(measuring.dc(), u"Ay", 2, &size);
    return size.cy + 2 * s.padding.cy;
}

// Measured anew on each call, so changes of label, font or padding need no cache to be cleared.
std::vector<int> TabWidths(HWND tab, const TabState& s) {
    std::vector<int> widths;
    widths.reserve(s.items.size());
    // The style alone does not fix the widths: until a positive item width is set, tabs are still
    // sized by their labels.
    const bool fixed = HasStyle(tab, TCS_OWNERDRAWFIXED) || HasStyle(tab, TCS_FIXEDWIDTH);
    const int narrowest = s.minWidth < 0 ? kTabDefaultMinWidth : s.minWidth;
    MeasuringDc measuring(tab, s.font);
    for (const TabItem& item : s.items) {
        int width = 0;
        if (fixed && s.itemSize.cx > 0) {
            width = s.itemSize.cx;
        } else {
            SIZE size{0, 0};
            GetTextExtentPoint32W(measuring.dc(), item.text.c_str(), static_cast<int>(item.text.size()), &size);
            width = size.cx + 2 * s.padding.cx;
        }
        // The minimum applies to fixed widths as well: an item width of 10 with the default
        // minimum gives 24.
        widths.push_back(std::max(width, narrowest));
    }
    return widths;
}

int TabRowRight(HWND tab, const TabState& s) {
    // The answer follows the arrows' present visibility, so TabUpdateArrows has to run first after
    // a change to the row.
    const bool arrowsShown = s.arrows && IsWindowVisible(s.arrows);
    return arrowsShown ? RoomBesideArrows(tab) : ClientWidth(tab) - kTabRowInset;
}

std::vector<RECT> TabItemRects(HWND tab, const TabState& s) {
    const std::vector<int> widths = TabWidths(tab, s);
    const int height = TabRowHeight(tab, s);
    // Tabs before the first shown one lie left of the row, at negative x.
    const auto shownFrom = widths.begin() + std::clamp<std::ptrdiff_t>(s.first, 0, std::ssize(widths));
    // With three tabs of 80 and first 1, x starts at 2 - 80 = -78, which puts tab 1 at the inset.
    int x = kTabRowInset - std::accumulate(widths.begin(), shownFrom, 0);
    std::vector<RECT> rects;
    rects.reserve(widths.size());
    for (int width : widths) {
        rects.push_back(RECT{x, kTabRowInset, x + width, kTabRowInset + height});
        x += width;
    }
    return rects;
}

RECT TabItemRect(HWND tab, const TabState& s, int index) {
    if (index < 0 || index >= static_cast<int>(s.items.size()))
        return RECT{0, 0, 0, 0};
    return TabItemRects(tab, s)[static_cast<std::size_t>(index)];
}

int TabHitTest(HWND tab, const TabState& s, POINT pt) {
    if (pt.x >= TabRowRight(tab, s))
        return -1;
    const std::vector<RECT> rects = TabItemRects(tab, s);
    // The tab just before the first shown one ends at the inset, so its rectangle still covers the
    // client's leftmost pixels. Starting at s.first keeps a click there from choosing it.
    for (int i = s.first; i < static_cast<int>(rects.size()); ++i) {
        const RECT& r = rects[static_cast<std::size_t>(i)];
        if (pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom)
            return i;
    }
    return -1;
}

void TabAdjustRect(HWND tab, const TabState& s, bool larger, RECT& r) {
    // With a row height of 20 this is 24, so a window rectangle of 0, 0, 200, 100 gives the
    // display area 2, 24, 198, 98. The larger direction reverses exactly that.
    const int above = kTabRowInset + TabRowHeight(tab, s) + kTabFrame;
    const int sign = larger ? -1 : 1;
    r.left += sign * kTabFrame;
    r.top += sign * above;
    r.right -= sign * kTabFrame;
    r.bottom -= sign * kTabFrame;
}

void TabUpdateArrows(HWND tab, TabState& s) {
    const std::vector<int> widths = TabWidths(tab, s);
    const int last = LastFirst(tab, widths);
    // When all tabs fit, last is 0 and the row returns to its start.
    s.first = std::clamp(s.first, 0, last);
    const bool needed = !widths.empty() && !Fits(tab, widths);
    if (!needed) {
        if (s.arrows)
            ShowWindow(s.arrows, SW_HIDE);
        return;
    }
    const int height = TabRowHeight(tab, s);
    const int x = ClientWidth(tab) - kTabArrowsWidth;
    if (!s.arrows) {
        s.arrows = CreateWindowEx(0, UPDOWN_CLASS, u"", WS_CHILD | UDS_HORZ, x, kTabRowInset, kTabArrowsWidth, height,
                                  tab, nullptr, nullptr, nullptr);
        // On failure the handle stays null, and the next update tries again.
        if (!s.arrows)
            return;
    }
    MoveWindow(s.arrows, x, kTabRowInset, kTabArrowsWidth, height, TRUE);
    // The arrows' position mirrors s.first, and their range ends where LastFirst does.
    SendMessage(s.arrows, UDM_SETRANGE32, 0, last);
    SendMessage(s.arrows, UDM_SETPOS32, 0, s.first);
    ShowWindow(s.arrows, SW_SHOWNA);
}

void TabShowItem(HWND tab, TabState& s, int index) {
    if (index < 0 || index >= static_cast<int>(s.items.size()))
        return;
    // Brings s.first and the arrows' visibility up to date before TabRowRight depends on them.
    TabUpdateArrows(tab, s);
    if (index < s.first) {
        s.first = index;
    } else {
        // Shown whole: the tabs from the first one to it fit the row.
        const std::vector<int> widths = TabWidths(tab, s);
        const int right = TabRowRight(tab, s);
        const auto end = widths.begin() + index + 1;
        // With three tabs of 80, index 2 and a right end of 166, first 0 reaches 242 and first 1
        // reaches 162, so the row stops at 1. A tab wider than the row ends the loop by becoming
        // the first itself.
        while (s.first < index && kTabRowInset + std::accumulate(widths.begin() + s.first, end, 0) > right)
            ++s.first;
    }
    // Passes the new first tab on to the arrows and clamps it to their range.
    TabUpdateArrows(tab, s);
}

}  // namespace osl::controls_detail
