// The edit field of a CBS_DROPDOWN combo box, drawn inside the combo's own
// field: typing, Backspace, Delete and the caret keys act on an edit model
// whose text is the window text, and each change is told to the parent as
// CBN_EDITCHANGE. Also here: handing taps below a closed combo's field to
// the window underneath, since the combo's window covers its list's room.
#include <algorithm>

#include "combo_internal.h"
#include "control_support_internal.h"
#include "osl/controls/combobox.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/metrics.h"
#include "osl/ui/paint.h"
#include "osl/ui/styles.h"

namespace osl::controls_detail {
namespace {

constexpr char16_t kBackspace = 0x08;

// Goes straight to DefWindowProc, so the text is stored without passing through the combo's own
// window procedure.
void SyncWindowText(HWND combo, const ComboState& s) {
    DefWindowProc(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s.edit.Text().c_str()));
    InvalidateRect(combo, nullptr, FALSE);
}

// The window text is brought up to date first, so a parent that reads it while handling
// CBN_EDITCHANGE gets the edited text.
void Edited(HWND combo, const ComboState& s) {
    SyncWindowText(combo, s);
    NotifyParent(combo, CBN_EDITCHANGE);
}

bool Contains(HWND hwnd, POINT screen) {
    RECT r;
    // The qualified call is needed because this overload hides the rectangle version inside the
    // unnamed namespace.
    return IsWindowVisible(hwnd) && IsWindowEnabled(hwnd) && GetWindowRect(hwnd, &r) &&
           controls_detail::Contains(r, screen.x, screen.y);
}

// The deepest visible, enabled child of `hwnd` at the point.
HWND DeepestAt(HWND hwnd, POINT screen) {
    // Children are visited from the top of the z-order down, and the first one that contains the
    // point is followed. The window passed in is not tested itself; the caller has done that.
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (Contains(child, screen))
            return DeepestAt(child, screen);
    }
    return hwnd;
}

}  // namespace

bool ComboEditable(HWND combo) {
    return (static_cast<DWORD>(GetWindowLong(combo, GWL_STYLE)) & CBS_TYPEMASK) == CBS_DROPDOWN;
}

int ComboFieldBottom(HWND combo, const ComboState& s) {
    RECT client;
    GetClientRect(combo, &client);
    if (s.fieldHeight <= 0)
        return client.bottom;
    // The set height excludes the edges, so both are added: a height of 20 with edges of 2 ends at
    // 24, or at the client's bottom if that is higher up.
    return std::min<int>(client.bottom, s.fieldHeight + 2 * GetSystemMetrics(SM_CYEDGE));
}

RECT ComboTextRect(HWND combo, const ComboState& s) {
    RECT client;
    GetClientRect(combo, &client);
    const int bottom = ComboFieldBottom(combo, s);
    // In a client 100 wide with the 16-pixel arrow, the text runs from 4 to 80. Painting and taps
    // both use this left edge, so the caret lands where the letters are drawn.
    return RECT{client.left + 4, client.top + 2, client.right - kComboArrowWidth - 4, bottom - 2};
}

// Changes the window text without CBN_EDITCHANGE, which is kept for the user's own edits. Unless
// everything is selected, the caret goes behind the last character.
void ComboSetFieldText(HWND combo, ComboState& s, const std::u16string& text, bool selectAll) {
    s.edit.Reset(text);
    s.edit.Select(selectAll ? 0 : -1, -1);
    if (!selectAll)
        s.edit.MoveCaret(static_cast<int>(text.size()), false);
    SyncWindowText(combo, s);
}

bool ComboFieldKey(HWND combo, ComboState& s, int key) {
    // GetKeyState sets the sign bit while the key is down; Shift then extends the selection
    // instead of just moving the caret.
    const bool extend = GetKeyState(VK_SHIFT) < 0;
    const int end = static_cast<int>(s.edit.Text().size());
    switch (key) {
    case VK_LEFT: s.edit.MoveCaret(std::max(0, s.edit.Caret() - 1), extend); break;
    case VK_RIGHT: s.edit.MoveCaret(std::min(end, s.edit.Caret() + 1), extend); break;
    case VK_HOME: s.edit.MoveCaret(0, extend); break;
    case VK_END: s.edit.MoveCaret(end, extend); break;
    case VK_DELETE:
        // Delete counts as handled even when there is nothing to remove, but the parent hears of
        // it only when the text changed.
        if (s.edit.DeleteForward())
            Edited(combo, s);
        return true;
    default: return false;
    }
    InvalidateRect(combo, nullptr, FALSE);
    return true;
}

void ComboFieldChar(HWND combo, ComboState& s, char16_t c) {
    // Tested before the control characters below, since Backspace is one of them and would be
    // dropped with Tab, Enter and Escape.
    if (c == kBackspace) {
        if (s.edit.DeleteBackward())
            Edited(combo, s);
        return;
    }
    if (c < u' ')
        return;
    if (s.edit.ReplaceSelection(std::u16string(1, c), UndoStep::kTyping))
        Edited(combo, s);
}

void ComboFieldTap(HWND combo, ComboState& s, int x) {
    const RECT area = ComboTextRect(combo, s);
    MeasuringDc measuring(combo, s.font);
    const std::vector<int> widths = MeasurePrefixWidths(measuring.dc(), s.edit.Text());
    // Picks the character boundary nearest to x. With boundaries at 4, 12 and 20, a tap at 15 is
    // 11, 3 and 5 away and takes index 1. A tie keeps the left one, and a tap past the end takes
    // the last.
    int best = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        if (std::abs(area.left + widths[i] - x) < std::abs(area.left + widths[static_cast<std::size_t>(best)] - x))
            best = static_cast<int>(i);
    }
    s.edit.MoveCaret(best, false);
    InvalidateRect(combo, nullptr, FALSE);
}

// The caller must have selected the combo's font into `hdc`: the widths are measured with that
// font in a separate device context, and the caret and selection would miss the letters otherwise.
void PaintComboFieldText(HWND combo, HDC hdc, const ComboState& s, const RECT& area, bool focused) {
    const std::u16string& text = s.edit.Text();
    std::vector<int> widths;
    {
        MeasuringDc measuring(combo, s.font);
        widths = MeasurePrefixWidths(measuring.dc(), text);
    }
    SIZE line{0, 0};
    // A fixed sample gives the line height, so an empty field still gets a caret of full height.
    GetTextExtentPoint32W(hdc, u"Ay", 2, &line);
    // A line taller than the area starts at its top edge instead of above it.
    const int top = area.top + std::max(0, (area.bottom - area.top - line.cy) / 2);
    TextOutW(hdc, area.left, top, text.c_str(), static_cast<int>(text.size()));
    if (!focused)
        return;
    // Turns a character index into an x position; the clamp keeps an index outside the text from
    // reading past the widths.
    const auto at = [&](int index) {
        return area.left + widths[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(text.size())))];
    };
    // The whole text is already drawn, and the selected part is painted over it in highlight
    // colours. A caret one pixel wide is shown only when nothing is selected.
    if (s.edit.HasSelection()) {
        RECT selected{at(s.edit.SelStart()), top, at(s.edit.SelEnd()), top + line.cy};
        FillRect(hdc, &selected, GetSysColorBrush(COLOR_HIGHLIGHT));
        const COLORREF old = SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        TextOutW(hdc, selected.left, top, text.c_str() + s.edit.SelStart(), s.edit.SelEnd() - s.edit.SelStart());
        SetTextColor(hdc, old);
    } else {
        RECT caret{at(s.edit.Caret()), top, at(s.edit.Caret()) + 1, top + line.cy};
        FillRect(hdc, &caret, GetSysColorBrush(COLOR_WINDOWTEXT));
    }
}

bool ComboPassPointer(HWND combo, UINT message, WPARAM wParam, LPARAM lParam) {
    // The message carries the combo's client coordinates. They go through screen coordinates
    // because each window tried has its own origin: (10, 40) in a combo at (100, 200) is (110,
    // 240) on screen, and (20, 10) in a target at (90, 230).
    POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(combo, &screen);
    HWND target = nullptr;
    // Looks only at siblings beneath the combo in the z-order and stops at the first hit; the
    // parent receives the message when none is there.
    for (HWND below = GetWindow(combo, GW_HWNDNEXT); below && !target; below = GetWindow(below, GW_HWNDNEXT)) {
        if (Contains(below, screen))
            target = DeepestAt(below, screen);
    }
    if (!target)
        target = GetParent(combo);
    if (!target)
        return false;
    POINT local = screen;
    ScreenToClient(target, &local);
    // Sent, not posted, so the target has handled it before this returns. The result says that a
    // target existed, not what it answered.
    SendMessage(target, message, wParam, MAKELPARAM(local.x, local.y));
    return true;
}

}  // namespace osl::controls_detail
