// The state of a list box, shared by its messages (listbox.cpp) and its
// view (listbox_view.cpp): painting and scrolling.
#pragma once

#include <string>
#include <vector>

#include "osl/gdi/gdi_defs.h"
#include "osl/ui/window.h"

namespace osl::controls_detail {

inline constexpr int kListItemHeight = 16;

struct ListBoxState {
    std::vector<std::u16string> items;
    int selected = -1;
    int top = 0;      // first item shown
    int extent = 0;   // horizontal extent in pixels
    int shifted = 0;  // pixels scrolled out on the left
    HFONT font = nullptr;
};

// Items that fit in the client area (at least one).
int ListRows(HWND list);
// Item under a client point, -1 when none.
int ListItemAt(HWND list, const ListBoxState& s, int x, int y);
// Moves the first shown item (kept in range) and the sideways scroll,
// and updates the scroll bars.
void ListScrollTo(HWND list, ListBoxState& s, int top, int shifted);
// Scrolls so that the selection is shown.
void ListShowSelection(HWND list, ListBoxState& s);
void ListVScroll(HWND list, ListBoxState& s, WORD part);
void ListHScroll(HWND list, ListBoxState& s, WORD part);
void PaintList(HWND list, const ListBoxState& s);

}  // namespace osl::controls_detail
