// The state an edit window keeps, and its view: where the text sits in the
// window (alignment and horizontal scroll), which character a point falls
// on, the caret's place and the painting.
#pragma once

#include <vector>

#include "edit_model_internal.h"
#include "osl/gdi/gdi.h"

namespace osl::controls_detail {

struct EditState {
    EditModel model;
    int scroll = 0;  // pixels of text scrolled out on the left
    HFONT font = nullptr;
    bool focused = false;
    bool tracking = false;  // the stylus went down in the edit
};

// The text as measured in the window: where it starts and the width of
// each of its prefixes.
struct EditLine {
    int origin = 0;                 // x of the first character
    int top = 0;                    // y of the text
    int height = 0;                 // height of a line
    std::vector<int> prefixWidths;  // width of the first i characters, i = 0..n

    int XOf(int index) const;
    // The character boundary nearest to x.
    int IndexAt(int x) const;
};

// Password edits show one '*' per character.
std::u16string DisplayText(HWND hwnd, const EditState& state);
EditLine MeasureLine(HWND hwnd, const EditState& state);
// Scrolls so that the caret is inside the window, and moves the caret.
void ShowCaretPlace(HWND hwnd, EditState& state);
void PaintEdit(HWND hwnd, EditState& state);

}  // namespace osl::controls_detail
