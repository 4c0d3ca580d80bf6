// The state an edit window keeps, and its view: where the text sits in the
// window (alignment and scrolling), which character a point falls on, the
// caret's place and the painting, for single-line and multi-line edits.
#pragma once

#include <vector>

#include "control_support_internal.h"
#include "edit_layout_internal.h"
#include "edit_model_internal.h"
#include "osl/gdi/gdi.h"

namespace osl::controls_detail {

// Pixels between the edit's frame and its text.
inline constexpr int kEditMargin = 2;

struct EditState {
    EditModel model;
    // ---- single-line edits: the text shows from character firstShown,
    // whose left edge sits `lead` pixels left of the text area; both 0
    // when the text fits.
    int firstShown = 0;
    int lead = 0;
    // ---- multi-line edits: pixels of text scrolled out on the left
    int scroll = 0;
    HFONT font = nullptr;
    bool focused = false;
    bool tracking = false;  // the stylus went down in the edit
    // ---- multi-line edits only
    EditLayout layout;
    std::u16string laidOutStars;     // what a password edit's layout was built from
    long long laidOutRevision = -1;  // the model's revision the layout was built from
    bool laidOutPassword = false;
    int laidOutWidth = -1;
    HFONT laidOutFont = nullptr;
    int topLine = 0;  // the first visual line shown
};

// The part of a single-line edit's text that shows, as measured in the
// window: from character `first` (a little left of the text area) to a
// little past its right edge.
struct EditLine {
    int origin = 0;                 // x of character `first`
    int top = 0;                    // y of the text
    int height = 0;                 // height of a line
    int first = 0;                  // the first character measured
    std::vector<int> prefixWidths;  // width of the i characters from `first`, i = 0..n

    int Last() const { return first + static_cast<int>(prefixWidths.size()) - 1; }
    // x of a character, held to the measured part.
    int XOf(int index) const;
    // The character boundary of the measured part nearest to x.
    int IndexAt(int x) const;
};

// The width the text may take, and ES_LEFT, ES_CENTER or ES_RIGHT.
int VisibleWidth(HWND hwnd);
DWORD EditAlignment(HWND hwnd);

// Password edits show one '*' per character.
std::u16string DisplayText(HWND hwnd, const EditState& state);
// What shows of text[from, to).
std::u16string ShownPart(const EditState& state, bool password, int from, int to);
// Measures the part of a single-line edit's text that shows.
EditLine MeasureLine(HWND hwnd, const EditState& state);
// Scrolls so that the caret is inside the window, and moves the caret.
void ShowCaretPlace(HWND hwnd, EditState& state);
void PaintEdit(HWND hwnd, EditState& state);
// Gives hdc the edit's colours (as its parent answers them) and fills the
// client area with its background.
void PrepareEditDc(HWND hwnd, HDC hdc, const RECT& client);

// ---- multi-line edits (edit_multiline.cpp)
bool IsMultiline(HWND hwnd);
void ShowMultilineCaret(HWND hwnd, EditState& state);
void PaintMultiline(HWND hwnd, EditState& state);
// The character nearest to a client point.
int MultilineIndexAt(HWND hwnd, EditState& state, int x, int y);
// EM_CHARFROMPOS and EM_LINEFROMCHAR of either kind of edit.
LRESULT CharFromPos(HWND hwnd, EditState& state, LPARAM point);
int LineFromChar(HWND hwnd, EditState& state, int index);
int LineCount(HWND hwnd, EditState& state);
// WM_VSCROLL and WM_HSCROLL: the text scrolls, the caret stays.
void ScrollMultiline(HWND hwnd, EditState& state, bool vertical, WPARAM request);
// Up, Down, Home and End move by visual line; false for other keys.
bool MultilineKey(HWND hwnd, EditState& state, int key, bool extend);

}  // namespace osl::controls_detail
