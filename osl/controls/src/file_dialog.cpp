// The file dialogs: answered by the display when it answers unshown, else a
// modal window with the folder's names painted as a list, an edit field for
// the name and OK and Cancel buttons. A click on a listed name puts it into
// the field.
#include "osl/controls/file_dialog.h"

#include <algorithm>

#include "osl/controls/button.h"
#include "osl/controls/controls.h"
#include "osl/controls/edit.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/dialog.h"
#include "osl/ui/input.h"
#include "osl/ui/loop_hooks.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"
#include "osl/ui/metrics.h"
#include "osl/ui/msgbox.h"
#include "osl/ui/paint.h"
#include "osl/ui/styles.h"

namespace osl {
namespace {

// Runs a modal open or save choice and writes the result into the caller's OPENFILENAMEW. Both
// entry points meet in ShowDialog, which first asks for an answer without a window and otherwise
// builds the window, runs the modal loop and turns its result into TRUE or FALSE. The window
// procedure finds its DialogState through GWL_USERDATA. A click on a row fills the field, and OK
// leads through Accept, which splits the field's text into file and fileTitle before it ends the
// loop.
constexpr char16_t kDialogClass[] = u"ZeFileDialogWindow";
constexpr int kEditId = 100;
constexpr int kLineHeight = 16;
constexpr int kMargin = 4;
constexpr int kButtonWidth = 60;
constexpr int kButtonHeight = 22;

// Lives on ShowDialog's stack while the window points at it, so the window has to be destroyed
// before that function returns. The OPENFILENAMEW belongs to the caller.
struct DialogState {
    OPENFILENAMEW* ofn;
    bool save;
    std::vector<std::u16string> listed;
};

// The first pattern of the filter ("*.*" when there is none).
std::u16string FirstPattern(const std::u16string& filter) {
    // A filter alternates descriptions and patterns between bars. For "Text|*.txt|All|*.*" the
    // bars are at 4 and 10, so the pattern is the 5 characters from index 5, "*.txt".
    const std::size_t bar = filter.find(u'|');
    if (bar == std::u16string::npos)
        return u"*.*";
    // Without a second bar the pattern runs to the end of the filter.
    const std::size_t end = filter.find(u'|', bar + 1);
    return filter.substr(bar + 1, end == std::u16string::npos ? std::u16string::npos : end - bar - 1);
}

// "*" and "*.*" match every name, "*.ext" names ending in ".ext" (any case).
bool Matches(const std::u16string& name, const std::u16string& pattern) {
    if (pattern == u"*" || pattern == u"*.*" || pattern.empty())
        return true;
    // The length test keeps name.end() minus the tail's size inside the name. "*.txt" needs a name
    // of at least 4 characters.
    if (pattern.size() < 2 || pattern[0] != u'*' || pattern.size() - 1 > name.size())
        return false;
    const std::u16string tail = pattern.substr(1);
    return std::equal(tail.begin(), tail.end(), name.end() - static_cast<long>(tail.size()),
                      [](char16_t a, char16_t b) {
                          // Folds the letters A to Z and leaves other characters as they are, so
                          // "NOTES.TXT" matches "*.txt" but accented letters must agree in case.
                          const auto lower = [](char16_t c) {
                              return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
                          };
                          return lower(a) == lower(b);
                      });
}

// The chosen path below the folder and the name in it, from what the field
// holds ("a.txt" or "\My Documents\a.txt").
void SplitChoice(const std::u16string& typed, OPENFILENAMEW& ofn) {
    std::u16string path = typed;
    std::replace(path.begin(), path.end(), u'/', u'\\');
    // Guarantees a leading backslash, which the search below relies on to find one and which
    // Accept strips again. "a.txt" becomes "\a.txt" with the title "a.txt".
    if (path.empty() || path[0] != u'\\')
        path.insert(path.begin(), u'\\');
    ofn.file = path;
    ofn.fileTitle = path.substr(path.find_last_of(u'\\') + 1);
}

// Null until ShowDialog has stored the pointer, so messages that arrive while the window is being
// created must cope without a state.
DialogState* StateOf(HWND hwnd) {
    return reinterpret_cast<DialogState*>(GetWindowLong(hwnd, GWL_USERDATA));
}

// Reads at most 1023 characters and the terminator. The zeroed buffer makes the result an empty
// string if nothing is written.
std::u16string FieldText(HWND dialog) {
    char16_t buffer[1024] = {};
    GetWindowText(GetDlgItem(dialog, kEditId), buffer, 1024);
    return buffer;
}

// Ends the modal loop with IDOK once a name is settled. An empty field or a refused overwrite
// returns early, which leaves the dialog open for another try.
void Accept(HWND dialog, DialogState& state) {
    const std::u16string typed = FieldText(dialog);
    if (typed.empty())
        return;
    SplitChoice(typed, *state.ofn);
    if (state.save && (state.ofn->flags & OFN_OVERWRITEPROMPT) != 0) {
        // Drops the leading backslash that SplitChoice put there, because the entries are bare
        // names.
        const std::u16string name = state.ofn->file.substr(1);
        // Looks in the full entries and not in the listed names, so a file hidden by the filter
        // still brings up the question.
        if (std::find(state.ofn->entries.begin(), state.ofn->entries.end(), name) != state.ofn->entries.end() &&
            MessageBox(dialog, (name + u" already exists. Replace it?").c_str(), u"Save As", MB_YESNO) != IDYES)
            return;
    }
    EndModalLoop(dialog, IDOK);
}

void Paint(HWND hwnd, const DialogState& state) {
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(hwnd, &ps);
    SetBkMode(dc, TRANSPARENT);
    const std::u16string folder = state.ofn->initialDir.empty() ? u"\\" : state.ofn->initialDir;
    TextOutW(dc, kMargin, kMargin, folder.c_str(), static_cast<int>(folder.size()));
    // The first name starts at y = 4 + 16 + 4 = 24. The hit test in WM_LBUTTONDOWN repeats this
    // offset and the row height, so a change to the layout must be made in both places.
    int y = kMargin + kLineHeight + kMargin;
    for (const std::u16string& name : state.listed) {
        TextOutW(dc, kMargin * 3, y, name.c_str(), static_cast<int>(name.size()));
        y += kLineHeight;
    }
    EndPaint(hwnd, &ps);
}

LRESULT DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogState* state = StateOf(hwnd);
    switch (message) {
    case WM_PAINT:
        if (state != nullptr) {
            Paint(hwnd, *state);
            return 0;
        }
        break;
    case WM_LBUTTONDOWN: {
        // Undoes the layout of Paint: a click at y = 40 gives (40 - 24) / 16 = 1, the second name.
        // The cast to short keeps the sign of the coordinate.
        const int row = (static_cast<short>(HIWORD(lParam)) - 2 * kMargin - kLineHeight) / kLineHeight;
        if (state != nullptr && row >= 0 && row < static_cast<int>(state->listed.size()))
            SetWindowText(GetDlgItem(hwnd, kEditId), state->listed[static_cast<std::size_t>(row)].c_str());
        return 0;
    }
    // The child controls report here with their id in the low word. Ids other than OK and Cancel,
    // such as the edit field's, are swallowed.
    case WM_COMMAND:
        if (state != nullptr && LOWORD(wParam) == IDOK)
            Accept(hwnd, *state);
        else if (LOWORD(wParam) == IDCANCEL)
            EndModalLoop(hwnd, IDCANCEL);
        return 0;
    // Closing counts as Cancel. The window is not destroyed here, since ShowDialog does that after
    // the loop has returned.
    case WM_CLOSE: EndModalLoop(hwnd, IDCANCEL); return 0;
    default: break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The class stays registered after the first dialog, so later calls find it and return early.
void EnsureClass() {
    WNDCLASS existing{};
    if (GetClassInfo(nullptr, kDialogClass, &existing))
        return;
    WNDCLASS wc{};
    wc.lpfnWndProc = &DialogProc;
    wc.lpszClassName = kDialogClass;
    // A class background may be a system colour index plus one, which keeps colour 0 apart from a
    // null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1));
    RegisterClass(&wc);
}

// Turns the rectangle's edges into the position and size that CreateWindowEx takes. For a child
// window the menu argument carries the control id, which GetDlgItem and WM_COMMAND use.
HWND MakeChild(HWND parent, const char16_t* cls, const char16_t* text, DWORD style, const RECT& r, int id) {
    return CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, r.left, r.top, r.right - r.left,
                          r.bottom - r.top, parent, reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr,
                          nullptr);
}

BOOL ShowDialog(OPENFILENAMEW& ofn, bool save) {
    const std::u16string title = save ? u"Save As" : u"Open";
    // The answer has two levels. An empty outer value means the window must be shown, an empty
    // inner one means the choice was cancelled, and a string is the chosen path. This route asks
    // no overwrite question.
    if (auto answer = ui::AnswerFileDialogUnshown(title, ofn.filter, ofn.file)) {
        if (!answer->has_value())
            return FALSE;
        SplitChoice(**answer, ofn);
        return TRUE;
    }
    InitCommonControls();
    EnsureClass();
    DialogState state{&ofn, save, {}};
    const std::u16string pattern = FirstPattern(ofn.filter);
    // Filters once, before the window exists. The order of the entries is kept, and row numbers
    // index this filtered list.
    for (const std::u16string& name : ofn.entries)
        if (Matches(name, pattern))
            state.listed.push_back(name);

    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    const HWND dialog =
        CreateWindowEx(WS_EX_DLGMODALFRAME | WS_EX_TOPMOST, kDialogClass, title.c_str(), WS_POPUP | WS_CAPTION, 0, 0,
                       width, height, ofn.hwndOwner, nullptr, nullptr, nullptr);
    if (dialog == nullptr)
        return FALSE;
    // Must come before the window is shown, as painting and clicks need the state.
    SetWindowLong(dialog, GWL_USERDATA, reinterpret_cast<LONG_PTR>(&state));
    RECT client;
    GetClientRect(dialog, &client);
    // Lays out from the bottom up. With a client area 320 high the buttons start at 320 - 4 - 22 =
    // 294 and the field at 294 - 4 - 22 = 268.
    const int buttonsTop = client.bottom - kMargin - kButtonHeight;
    const int fieldTop = buttonsTop - kMargin - kButtonHeight;
    const HWND field = MakeChild(dialog, WC_EDIT, ofn.file.c_str(), WS_BORDER | ES_AUTOHSCROLL,
                                 RECT{kMargin, fieldTop, client.right - kMargin, fieldTop + kButtonHeight}, kEditId);
    // With a client width of 240, OK spans 112 to 172 and Cancel 176 to 236, so one margin lies
    // between them and one at the right edge.
    MakeChild(dialog, WC_BUTTON, u"OK", BS_DEFPUSHBUTTON,
              RECT{client.right - 2 * (kButtonWidth + kMargin), buttonsTop, client.right - kButtonWidth - 2 * kMargin,
                   buttonsTop + kButtonHeight},
              IDOK);
    MakeChild(
        dialog, WC_BUTTON, u"Cancel", 0,
        RECT{client.right - kButtonWidth - kMargin, buttonsTop, client.right - kMargin, buttonsTop + kButtonHeight},
        IDCANCEL);
    // Remembered before the field takes the focus, so that it can be given back after the dialog
    // is gone.
    const HWND previousFocus = GetFocus();
    ShowWindow(dialog, SW_SHOW);
    SetFocus(field);
    const auto answer = RunModalLoop(dialog);
    DestroyWindow(dialog);
    // The window that had the focus may have been destroyed while the modal loop was dispatching
    // messages.
    if (previousFocus != nullptr && IsWindow(previousFocus))
        SetFocus(previousFocus);
    return answer == IDOK ? TRUE : FALSE;
}

}  // namespace

// A null structure gives FALSE, the same result as a cancelled dialog.
BOOL GetOpenFileNameW(OPENFILENAMEW* ofn) {
    return ofn != nullptr ? ShowDialog(*ofn, false) : FALSE;
}

BOOL GetSaveFileNameW(OPENFILENAMEW* ofn) {
    return ofn != nullptr ? ShowDialog(*ofn, true) : FALSE;
}

}  // namespace osl
