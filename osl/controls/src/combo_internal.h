// The state of a drop-down list combo box, shared by the field
// (combobox.cpp) and the list it drops (combo_list.cpp).
#pragma once

#include <string>
#include <vector>

#include "osl/ui/window.h"

namespace osl::controls_detail {

inline constexpr int kComboItemHeight = 16;
inline constexpr int kComboVisibleItems = 8;
inline constexpr int kComboArrowWidth = 16;

struct ComboState {
    std::vector<std::u16string> items;
    int selected = -1;
    HWND list = nullptr;  // the dropped list, null while closed
    int hot = -1;         // the marked item of the dropped list
    int firstShown = 0;   // the list's first visible item
    HFONT font = nullptr;
};

ComboState* ComboStateOf(HWND combo);

// Selects an item (or none with -1) and shows its text; with `notify` the
// parent gets CBN_SELCHANGE when the selection changed.
void ComboSelect(HWND combo, int index, bool notify);
void ComboDropDown(HWND combo);
// Closes the list; with `pick` the marked item becomes the selection.
void ComboCloseUp(HWND combo, bool pick);
// Keeps the marked item of the dropped list in view.
void ComboShowHot(HWND combo);

}  // namespace osl::controls_detail
