// The state of a tab control and the geometry of its row, shared by its
// window procedure (tab.cpp), its layout (tab_layout.cpp) and its painting
// (tab_paint.cpp).
#pragma once

#include <string>
#include <vector>

#include "osl/ui/window.h"

namespace osl::controls_detail {

// Where the row starts, from the control's left and top edges.
inline constexpr int kTabRowInset = 2;
// How far the display area lies inside the frame below the row.
inline constexpr int kTabFrame = 2;
// The selected tab stands out by this much on every side but the bottom.
inline constexpr int kTabSelectedGrowth = 2;
inline constexpr int kTabArrowsWidth = 32;
inline constexpr int kTabDefaultMinWidth = 24;
inline constexpr int kTabDefaultPaddingX = 6;
inline constexpr int kTabDefaultPaddingY = 3;

struct TabItem {
    std::u16string text;
    int image = -1;
    LPARAM param = 0;
};

struct TabState {
    std::vector<TabItem> items;
    int selected = -1;
    int first = 0;  // the first tab shown when the row is scrolled
    SIZE itemSize{0, 0};
    SIZE padding{kTabDefaultPaddingX, kTabDefaultPaddingY};
    int minWidth = -1;
    DWORD exStyle = 0;
    HFONT font = nullptr;
    HWND arrows = nullptr;  // the scroll arrows, null until first needed
};

TabState* TabStateOf(HWND tab);

// ---- geometry (tab_layout.cpp)
int TabRowHeight(HWND tab, const TabState& s);
// The widths of all tabs, in order.
std::vector<int> TabWidths(HWND tab, const TabState& s);
// The right end of the row's visible part: left of the arrows when shown.
int TabRowRight(HWND tab, const TabState& s);
// Every tab's rectangle, in order, in client coordinates.
std::vector<RECT> TabItemRects(HWND tab, const TabState& s);
// A tab's rectangle in client coordinates; empty for an index out of range.
RECT TabItemRect(HWND tab, const TabState& s, int index);
int TabHitTest(HWND tab, const TabState& s, POINT pt);
// The display area of a window rectangle (larger false) or back.
void TabAdjustRect(HWND tab, const TabState& s, bool larger, RECT& r);
// Shows, hides and places the arrows after the row changed, and keeps the
// first tab shown within what the arrows can reach.
void TabUpdateArrows(HWND tab, TabState& s);
// Scrolls the row so that the tab is shown whole where it can be.
void TabShowItem(HWND tab, TabState& s, int index);

// ---- painting (tab_paint.cpp)
void PaintTabs(HWND tab, const TabState& s);

}  // namespace osl::controls_detail
