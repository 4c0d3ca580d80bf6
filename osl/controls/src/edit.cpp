// The "EDIT" class's window procedure: keys, characters, the stylus, the
// clipboard and the EM_ messages act on the edit's text model (a multi-line
// edit also takes Enter and moves by visual line); the model holds the
// text, answers for the window text, and every change of it is told to the
// parent with EN_CHANGE.
#include <algorithm>

#include "control_state_internal.h"
#include "control_support_internal.h"
#include "controls_internal.h"
#include "edit_internal.h"
#include "edit_line_measure_internal.h"
#include "osl/controls/edit.h"
#include "osl/ui/clipboard.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "osl/ui/paint.h"

namespace osl::controls_detail {
namespace {

// Control characters that stand for commands (Ctrl+letter).
constexpr char16_t kSelectAll = 0x01;
// Ctrl with a letter gives the letter's place in the alphabet: C is the 3rd (0x03), V the 22nd
// (0x16), X the 24th (0x18), Z the 26th (0x1A).
constexpr char16_t kCopy = 0x03;
constexpr char16_t kPaste = 0x16;
constexpr char16_t kCut = 0x18;
constexpr char16_t kUndo = 0x1A;
constexpr char16_t kBackspace = 0x08;

DWORD Style(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

// Read from the window style at each use, so EM_SETREADONLY takes effect at once.
bool ReadOnly(HWND hwnd) {
    return HasStyle(hwnd, ES_READONLY);
}

bool KeyHeld(int vk) {
    // The high bit of the result means the key is down, which makes the value negative.
    return GetKeyState(vk) < 0;
}

// The text the window was created with, taken from the default procedure
// (which keeps none afterwards): the edit's model holds its one copy and
// answers WM_GETTEXT itself, so a change never copies the whole text.
std::u16string TakeCreationText(HWND hwnd) {
    // The length leaves out the terminating zero, hence one unit more in the buffer. The final
    // resize cuts the text to what was really copied.
    const LRESULT length = DefWindowProc(hwnd, WM_GETTEXTLENGTH, 0, 0);
    std::u16string text(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, u'\0');
    const LRESULT copied =
        DefWindowProc(hwnd, WM_GETTEXT, static_cast<WPARAM>(text.size()), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(std::max<LRESULT>(copied, 0)));
    DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u""));
    return text;
}

// `maxCount` includes the terminating zero: "hello" with a count of 4 gives "hel" and the answer
// 3. A count of 0 must return early, as subtracting 1 from it would wrap round to a huge number.
LRESULT CopyText(const EditModel& model, WPARAM maxCount, LPARAM buffer) {
    auto* out = reinterpret_cast<char16_t*>(buffer);
    if (out == nullptr || maxCount == 0)
        return 0;
    const std::size_t count = std::min(model.Text().size(), static_cast<std::size_t>(maxCount) - 1);
    model.Text().copy(out, count);
    out[count] = u'\0';
    return static_cast<LRESULT>(count);
}

// After the caret or selection moved.
void Moved(HWND hwnd, EditState& state) {
    ShowCaretPlace(hwnd, state);
    InvalidateRect(hwnd, nullptr, FALSE);
}

// After the text changed: the parent is told.
void Changed(HWND hwnd, EditState& state) {
    Moved(hwnd, state);
    NotifyParent(hwnd, EN_CHANGE);
}

// Shared by typing, pasting and EM_REPLACESEL. Empty input returns before the selection is
// touched, so a character or paste the rules refuse does not delete selected text.
void Insert(HWND hwnd, EditState& state, const std::u16string& filtered, UndoStep step) {
    if (filtered.empty())
        return;
    bool truncated = false;
    if (state.model.ReplaceSelection(filtered, step, &truncated))
        Changed(hwnd, state);
    // Comes after EN_CHANGE and does not depend on it: text cut to the limit can send both, text
    // with no room at all just this one.
    if (truncated)
        NotifyParent(hwnd, EN_MAXTEXT);
}

// A password edit copies nothing. OpenClipboard stands last in the test, so the clipboard is
// opened only when there is something to put there, and each path past the test closes it again.
void Copy(HWND hwnd, const EditState& state) {
    const EditModel& model = state.model;
    if (!model.HasSelection() || HasStyle(hwnd, ES_PASSWORD) || !OpenClipboard(hwnd))
        return;
    EmptyClipboard();
    SetClipboardText(model.Text().substr(static_cast<std::size_t>(model.SelStart()),
                                         static_cast<std::size_t>(model.SelEnd() - model.SelStart())));
    CloseClipboard();
}

// Replaces the selection with nothing. Without a selection the text stays as it is and the parent
// hears nothing.
void Clear(HWND hwnd, EditState& state) {
    if (!ReadOnly(hwnd) && state.model.HasSelection() && state.model.ReplaceSelection({}, UndoStep::kOwn))
        Changed(hwnd, state);
}

void Cut(HWND hwnd, EditState& state) {
    if (ReadOnly(hwnd))
        return;
    // The copy has to come first, because Clear removes the selection it reads.
    Copy(hwnd, state);
    Clear(hwnd, state);
}

// A paste keeps the clipboard's first line and obeys the input rules and
// the limit; a paste the rules refuse changes nothing.
void Paste(HWND hwnd, EditState& state) {
    // The filter gets the current style, so the edit's input rules hold for pasted text as they do
    // for typed characters.
    if (!ReadOnly(hwnd))
        Insert(hwnd, state, FilterInput(GetClipboardText(), Style(hwnd)), UndoStep::kOwn);
}

void Undo(HWND hwnd, EditState& state) {
    // The parent is told only if the model had something to undo.
    if (!ReadOnly(hwnd) && state.model.Undo())
        Changed(hwnd, state);
}

// Command characters are handled first and return. What is left is either Enter in a multi-line
// edit or text that goes through the input filter.
void OnChar(HWND hwnd, EditState& state, char16_t ch) {
    switch (ch) {
    case kSelectAll:
        // The pair 0 and -1 selects the whole text, as with EM_SETSEL.
        state.model.Select(0, -1);
        Moved(hwnd, state);
        return;
    case kCopy: Copy(hwnd, state); return;
    case kPaste: Paste(hwnd, state); return;
    case kCut: Cut(hwnd, state); return;
    case kUndo: Undo(hwnd, state); return;
    case kBackspace:
        if (!ReadOnly(hwnd) && state.model.DeleteBackward())
            Changed(hwnd, state);
        return;
    default: break;
    }
    constexpr char16_t kReturn = 0x0D;
    // Enter becomes a carriage return and a line feed, inserted in one step. In a single-line or
    // read-only edit this test fails and the character is dropped just below.
    if (ch == kReturn && IsMultiline(hwnd) && !ReadOnly(hwnd)) {
        Insert(hwnd, state, u"\r\n", UndoStep::kTyping);
        return;
    }
    // Tab, Enter, Escape and the other control characters insert nothing.
    if (ch < 0x20 || ReadOnly(hwnd))
        return;
    Insert(hwnd, state, FilterInput(std::u16string(1, ch), Style(hwnd)), UndoStep::kTyping);
}

// Left and Right with a selection and no Shift go to its edge.
int StepTarget(const EditModel& model, int step, bool extend) {
    // With characters 3 to 7 selected, Left goes to 3 and Right to 7, wherever the caret stood.
    // With Shift held the caret moves one place from where it is and the selection follows.
    if (model.HasSelection() && !extend)
        return step < 0 ? model.SelStart() : model.SelEnd();
    // At either end of the text this lies one place outside it; keeping the caret within the text
    // is left to MoveCaret.
    return model.Caret() + step;
}

// Keys that move the caret leave the switch and reach Moved at the end. Keys that edit or copy
// return from their case, since Changed already calls Moved.
void OnKeyDown(HWND hwnd, EditState& state, int key) {
    const bool shift = KeyHeld(VK_SHIFT);
    EditModel& model = state.model;
    // A multi-line edit gets the first say, as Home, End and the like can mean the visual line
    // there; keys it does not take fall through to the common handling.
    if (IsMultiline(hwnd) && MultilineKey(hwnd, state, key, shift)) {
        Moved(hwnd, state);
        return;
    }
    switch (key) {
    case VK_LEFT: model.MoveCaret(StepTarget(model, -1, shift), shift); break;
    case VK_RIGHT: model.MoveCaret(StepTarget(model, 1, shift), shift); break;
    case VK_HOME: model.MoveCaret(0, shift); break;
    case VK_END: model.MoveCaret(static_cast<int>(model.Text().size()), shift); break;
    case VK_DELETE:
        // Shift+Delete cuts; Delete alone removes the selection or the next character through the
        // model.
        if (shift)
            Cut(hwnd, state);
        else if (!ReadOnly(hwnd) && model.DeleteForward())
            Changed(hwnd, state);
        return;
    case VK_INSERT:
        // Ctrl+Insert copies and Shift+Insert pastes; Insert alone does nothing, as there is no
        // overtype mode.
        if (KeyHeld(VK_CONTROL))
            Copy(hwnd, state);
        else if (shift)
            Paste(hwnd, state);
        return;
    default: return;
    }
    Moved(hwnd, state);
}

// The system caret is shared by the thread's windows, so it is created on gaining the focus and
// destroyed on losing it.
void OnFocus(HWND hwnd, EditState& state, bool gained) {
    state.focused = gained;
    if (gained) {
        // The caret must exist before it can be placed, and a new one stays hidden until
        // ShowCaret. Placing it in between avoids a flash at the old spot.
        CreateCaret(hwnd, nullptr, 1, LineMeasure(hwnd, state).LineHeight());
        ShowCaretPlace(hwnd, state);
        ShowCaret(hwnd);
    } else {
        // A drag under way ends with the focus, so later moves no longer change the selection.
        state.tracking = false;
        DestroyCaret();
    }
    InvalidateRect(hwnd, nullptr, FALSE);
    NotifyParent(hwnd, gained ? EN_SETFOCUS : EN_KILLFOCUS);
}

// A press places the caret and starts a drag, moves stretch the selection, and the release ends
// it. The capture keeps moves coming when the stylus leaves the window.
void OnStylus(HWND hwnd, EditState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN) {
        if (!state.focused)
            SetFocus(hwnd);
        // Set after SetFocus, whose focus messages are handled before it returns.
        state.tracking = true;
        SetCapture(hwnd);
    } else if (!state.tracking) {
        // Moves and releases that do not belong to a press in this edit are ignored.
        return;
    }
    // Only a press without Shift starts a new selection; a press with Shift, each move and the
    // release extend the one there is.
    const bool extend = message != WM_LBUTTONDOWN || (wParam & MK_SHIFT) != 0;
    const int index = IsMultiline(hwnd) ? MultilineIndexAt(hwnd, state, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))
                                        : MeasureLine(hwnd, state).IndexAt(GET_X_LPARAM(lParam));
    state.model.MoveCaret(index, extend);
    Moved(hwnd, state);
    if (message == WM_LBUTTONUP) {
        // Cleared before the capture goes, because ReleaseCapture sends WM_CAPTURECHANGED at once.
        state.tracking = false;
        ReleaseCapture();
    }
}

// Either pointer may be null. The packed answer keeps only 16 bits of each position, so 70000
// comes out as 4464; long texts need the pointers.
LRESULT OnGetSel(const EditModel& model, WPARAM wParam, LPARAM lParam) {
    if (wParam != 0)
        *reinterpret_cast<int*>(wParam) = model.SelStart();
    if (lParam != 0)
        *reinterpret_cast<int*>(lParam) = model.SelEnd();
    return MAKELONG(model.SelStart(), model.SelEnd());
}

// Changes the one bit and leaves the rest of the style alone; the repaint lets the new style show.
void SetStyleBit(HWND hwnd, DWORD bit, bool on) {
    const DWORD style = Style(hwnd);
    SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG_PTR>(on ? style | bit : style & ~bit));
    InvalidateRect(hwnd, nullptr, FALSE);
}

// Holds a share of the state for the whole message, so the helpers may go on using it after a
// notification whose handler destroyed the edit.
LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (HandleStateLifetime<EditState>(hwnd, message))
        return DefWindowProc(hwnd, message, wParam, lParam);
    const std::shared_ptr<EditState> state = HeldStateOf<EditState>(hwnd);
    if (!state)
        return DefWindowProc(hwnd, message, wParam, lParam);
    EditModel& model = state->model;
    switch (message) {
    // The default procedure stored the creation text during WM_NCCREATE, so it is there to be
    // taken over. The 0 lets the creation go on.
    case WM_CREATE: model.Reset(TakeCreationText(hwnd)); return 0;
    case WM_PAINT: PaintEdit(hwnd, *state); return 0;
    case WM_ERASEBKGND: return TRUE;
    case WM_SIZE:
    // A new size can leave the caret outside the visible part, so its place is worked out again
    // before the default handling.
    case WM_ENABLE: Moved(hwnd, *state); return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_SETFONT:
        state->font = reinterpret_cast<HFONT>(wParam);
        Moved(hwnd, *state);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(state->font);
    case WM_SETTEXT:
        // A null pointer counts as empty text. The view covers the caller's buffer, so the buffer
        // need only last for this call.
        model.Reset(lParam != 0 ? std::u16string_view(reinterpret_cast<LPCWSTR>(lParam)) : std::u16string_view());
        // The scroll positions belong to the old text and must be reset before Moved brings the
        // caret into view.
        state->firstShown = state->lead = state->scroll = 0;
        Moved(hwnd, *state);
        // Sent for each WM_SETTEXT, even with equal text. A parent that sets the text from its
        // EN_CHANGE handler needs a guard of its own, or it calls itself without end.
        NotifyParent(hwnd, EN_CHANGE);
        return TRUE;
    case WM_GETTEXT: return CopyText(model, wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(model.Text().size());
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: OnFocus(hwnd, *state, message == WM_SETFOCUS); return 0;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: OnStylus(hwnd, *state, message, wParam, lParam); return 0;
    // Another window took the capture, so the release may not arrive here; the drag ends now.
    case WM_CAPTURECHANGED: state->tracking = false; return 0;
    case WM_KEYDOWN: OnKeyDown(hwnd, *state, static_cast<int>(wParam)); return 0;
    case WM_CHAR: OnChar(hwnd, *state, static_cast<char16_t>(wParam)); return 0;
    case WM_CUT: Cut(hwnd, *state); return 0;
    case WM_COPY: Copy(hwnd, *state); return 0;
    case WM_PASTE: Paste(hwnd, *state); return 0;
    case WM_CLEAR: Clear(hwnd, *state); return 0;
    case WM_UNDO:
    case EM_UNDO: Undo(hwnd, *state); return TRUE;
    case EM_CANUNDO: return model.CanUndo() ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER: model.ForgetUndo(); return 0;
    case EM_GETSEL: return OnGetSel(model, wParam, lParam);
    case EM_SETSEL:
        // The values go to the model as signed numbers, so the customary -1 arrives as -1.
        model.Select(static_cast<int>(wParam), static_cast<int>(lParam));
        Moved(hwnd, *state);
        return 0;
    case EM_REPLACESEL:
        // ES_NUMBER is masked out, so a program can put in text a user could not type. The
        // read-only style is not tested either: it binds the user, not the program. A nonzero
        // wParam asks for a step that can be undone.
        if (lParam != 0)
            Insert(hwnd, *state, FilterInput(reinterpret_cast<LPCWSTR>(lParam), Style(hwnd) & ~ES_NUMBER),
                   wParam != 0 ? UndoStep::kOwn : UndoStep::kNone);
        return 0;
    case EM_LIMITTEXT: model.SetLimit(static_cast<int>(wParam)); return 0;
    case EM_GETLIMITTEXT: return model.Limit();
    case EM_SETREADONLY: SetStyleBit(hwnd, ES_READONLY, wParam != 0); return TRUE;
    // Moved does the scrolling through ShowCaretPlace; caret and selection stay as they are.
    case EM_SCROLLCARET: Moved(hwnd, *state); return TRUE;
    case WM_VSCROLL:
    case WM_HSCROLL:
        // A single-line edit ignores scroll messages; its view follows the caret alone.
        if (IsMultiline(hwnd))
            ScrollMultiline(hwnd, *state, message == WM_VSCROLL, wParam);
        return 0;
    case EM_CHARFROMPOS: return CharFromPos(hwnd, *state, lParam);
    case EM_LINEFROMCHAR: return LineFromChar(hwnd, *state, static_cast<int>(wParam));
    case EM_GETLINECOUNT: return LineCount(hwnd, *state);
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

WNDPROC EditProcedure() {
    return EditProc;
}

}  // namespace osl::controls_detail
