// The state of a combo box, shared by the field (combobox.cpp), its edit
// part (combo_field.cpp) and the list it drops (combo_list.cpp).
#pragma once

#include <string>
#include <vector>

#include "edit_model_internal.h"
#include "osl/gdi/gdi_defs.h"
#include "osl/ui/window.h"

namespace osl::controls_detail {

inline constexpr int kComboItemHeight = 16;
inline constexpr int kComboVisibleItems = 8;
inline constexpr int kComboArrowWidth = 16;
// The locale a combo starts with (the neutral one).
inline constexpr int kComboDefaultLocale = 0x0400;

struct ComboState {
    std::vector<std::u16string> items;
    std::vector<LPARAM> data;           // one value per item, beside `items`
    int itemHeight = kComboItemHeight;  // of the dropped list's rows
    int selected = -1;
    HWND list = nullptr;  // the dropped list, null while closed
    int hot = -1;         // the marked item of the dropped list; it follows its item
    int firstShown = 0;   // the list's first visible item
    int shownRows = kComboVisibleItems;
    HFONT font = nullptr;
    int fieldHeight = 0;  // from CB_SETITEMHEIGHT(-1); 0: the whole window is the field
    int droppedWidth = 0;
    LPARAM locale = kComboDefaultLocale;
    EditModel edit;  // the edit field of a CBS_DROPDOWN combo
};

ComboState* ComboStateOf(HWND combo);

// A CBS_DROPDOWN combo: one with an edit field.
bool ComboEditable(HWND combo);
// The bottom of the field in client coordinates.
int ComboFieldBottom(HWND combo, const ComboState& s);
// The field's rectangle left of the drop arrow, where its text sits.
RECT ComboTextRect(HWND combo, const ComboState& s);

// Selects an item (or none with -1) and shows its text; with `notify` the
// parent gets CBN_SELCHANGE when the selection changed.
void ComboSelect(HWND combo, int index, bool notify);
void ComboDropDown(HWND combo);
// Closes the list; with `pick` the marked item becomes the selection.
void ComboCloseUp(HWND combo, bool pick);
// Keeps the marked item of the dropped list in view.
void ComboShowHot(HWND combo);

// ---- owner-drawn combos (combo_owner_draw.cpp)
bool ComboOwnerDrawn(HWND combo);
// Owner-drawn without CBS_HASSTRINGS: items are data, not texts.
bool ComboKeepsData(HWND combo);
// Asks the parent the heights of the field and of the list's items.
void MeasureComboItems(HWND combo, ComboState& s);
// Asks the parent to draw the field (index -1) or an item of the list.
void AskParentToDrawComboItem(HWND combo, HDC hdc, const ComboState& s, int index, const RECT& rect, UINT state);

// ---- the edit field (combo_field.cpp)
// A text put into the field from outside; the window text follows.
void ComboSetFieldText(HWND combo, ComboState& s, const std::u16string& text, bool selectAll);
// Caret keys and Delete; false for any other key.
bool ComboFieldKey(HWND combo, ComboState& s, int key);
// A typed character or Backspace.
void ComboFieldChar(HWND combo, ComboState& s, char16_t c);
// A tap at x (client coordinates) puts the caret there.
void ComboFieldTap(HWND combo, ComboState& s, int x);
// Draws the field's text, with the selection and caret while focused.
void PaintComboFieldText(HWND combo, HDC hdc, const ComboState& s, const RECT& area, bool focused);
// A pointer message below the field of a closed combo goes to the window
// underneath at that point; false when there is none.
bool ComboPassPointer(HWND combo, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace osl::controls_detail
