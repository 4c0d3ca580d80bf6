// The "LISTBOX" window procedure: the LB_ messages on the items, the
// selection by tap, double tap and keys with the parent told through
// LBN_SELCHANGE and LBN_DBLCLK, and the scroll messages. Drawing and
// scrolling live in listbox_view.cpp.
#include <algorithm>

#include "control_state_internal.h"
#include "control_support_internal.h"
#include "controls_internal.h"
#include "listbox_internal.h"
#include "osl/controls/listbox.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/paint.h"

namespace osl::controls_detail {
namespace {

// Turns window messages into changes of a shared ListBoxState and leaves painting and scroll
// limits to the view functions. ListProc holds the state for the length of a message and passes
// the work to small helpers. Each change of items or selection ends in ListScrollTo or
// ListShowSelection, which bring the first shown item, the scroll bars and the picture back in
// step. Taps and keys select through SelectByUser, which tells the parent, whereas LB_SETCURSEL
// calls Select directly and sends no notification.
constexpr int kSidewaysKeyStep = 8;

int Count(const ListBoxState& s) {
    return static_cast<int>(s.items.size());
}

// The signed cast turns a WPARAM of -1 into a negative number, so it is refused and not read as a
// huge index.
bool Valid(const ListBoxState& s, WPARAM index) {
    return static_cast<std::intptr_t>(index) >= 0 && static_cast<std::intptr_t>(index) < Count(s);
}

// The parent hears nothing unless the list was created with LBS_NOTIFY.
void Notify(HWND list, WORD code) {
    if (HasStyle(list, LBS_NOTIFY))
        NotifyParent(list, code);
}

// The index must lie between 0 and the item count, which both callers ensure. Null text is stored
// as an empty item.
LRESULT Insert(HWND list, ListBoxState& s, int index, LPCWSTR text) {
    std::u16string item = text ? text : u"";
    s.items.insert(s.items.begin() + index, std::move(item));
    // Keeps the selection on the same item: with item 2 selected, an insert at 1 moves it to 3. A
    // selection of -1 is never raised, as the index is not negative.
    if (s.selected >= index)
        ++s.selected;
    // Passing the present position looks idle but recomputes the limits, updates the bars and
    // repaints.
    ListScrollTo(list, s, s.top, s.shifted);
    return index;
}

LRESULT Add(HWND list, ListBoxState& s, LPCWSTR text) {
    int index = Count(s);
    if (HasStyle(list, LBS_SORT)) {
        const std::u16string item = text ? text : u"";
        // Finds the place after equal items, ignoring case: "b" added to "a", "B", "c" goes to
        // index 2. The binary search relies on the items already being in this order.
        auto at = std::upper_bound(s.items.begin(), s.items.end(), item,
                                   [](const auto& a, const auto& b) { return CompareNoCase(a, b) < 0; });
        index = static_cast<int>(at - s.items.begin());
    }
    return Insert(list, s, index, text);
}

// Returns the number of items left. The selection is adjusted without telling the parent.
LRESULT Delete(HWND list, ListBoxState& s, WPARAM index) {
    if (!Valid(s, index))
        return LB_ERR;
    const int at = static_cast<int>(index);
    s.items.erase(s.items.begin() + at);
    s.selected = SelectionAfterErase(s.selected, at);
    ListScrollTo(list, s, s.top, s.shifted);
    return Count(s);
}

// Returns the length without the terminator but writes the terminator too, so "Open" answers 4 and
// needs room for 5 characters. LB_GETTEXTLEN passes a null buffer to get the length alone.
LRESULT CopyItem(const ListBoxState& s, WPARAM index, LPWSTR buffer) {
    if (!Valid(s, index))
        return LB_ERR;
    const std::u16string& item = s.items[index];
    if (buffer)
        std::copy(item.c_str(), item.c_str() + item.size() + 1, buffer);
    return static_cast<LRESULT>(item.size());
}

// Selects `index` (or none); true when the selection changed.
bool Select(HWND list, ListBoxState& s, int index) {
    if (index < 0 || index >= Count(s))
        index = -1;
    const bool changed = index != s.selected;
    s.selected = index;
    // Runs even when the selection is unchanged, so choosing the same item again scrolls it back
    // into view.
    ListShowSelection(list, s);
    return changed;
}

// A negative index, as from a tap below the last item, keeps the present selection. The parent is
// told only of a real change.
void SelectByUser(HWND list, ListBoxState& s, int index) {
    if (index >= 0 && Select(list, s, index))
        Notify(list, LBN_SELCHANGE);
}

void Key(HWND list, ListBoxState& s, int key) {
    if (s.items.empty())
        return;
    const int rows = ListRows(list);
    // Without a selection the keys count from item 0, and Up and Down then use a step of 0, so the
    // first press selects item 0 itself.
    const int from = s.selected < 0 ? 0 : s.selected;
    switch (key) {
    case VK_UP: SelectByUser(list, s, std::max(0, from - (s.selected < 0 ? 0 : 1))); break;
    case VK_DOWN: SelectByUser(list, s, std::min(Count(s) - 1, from + (s.selected < 0 ? 0 : 1))); break;
    // A page moves by one row less than fits, which keeps one row in common: with 10 rows, Page
    // Down from 4 goes to 13, or to the last item if that comes first.
    case VK_PRIOR: SelectByUser(list, s, std::max(0, from - rows + 1)); break;
    case VK_NEXT: SelectByUser(list, s, std::min(Count(s) - 1, from + rows - 1)); break;
    case VK_HOME: SelectByUser(list, s, 0); break;
    case VK_END: SelectByUser(list, s, Count(s) - 1); break;
    // Sideways keys leave the selection alone. ListScrollTo clamps the result, so no check is
    // needed here.
    case VK_LEFT: ListScrollTo(list, s, s.top, s.shifted - kSidewaysKeyStep); break;
    case VK_RIGHT: ListScrollTo(list, s, s.top, s.shifted + kSidewaysKeyStep); break;
    default: break;
    }
}

void TypeCharacter(HWND list, ListBoxState& s, char16_t c) {
    // Control characters such as Enter, Tab and Backspace also arrive as WM_CHAR and are dropped
    // here.
    if (c < u' ' || s.items.empty())
        return;
    const std::u16string prefix(1, c);
    // Starts after the selection and wraps round, so repeating a letter walks through its matches.
    // With 5 items and 3 selected the order is 4, 0, 1, 2, 3; the current item comes last.
    const int start = s.selected + 1;
    for (int i = 0; i < Count(s); ++i) {
        const int index = (start + i) % Count(s);
        if (StartsWithNoCase(s.items[static_cast<std::size_t>(index)], prefix)) {
            SelectByUser(list, s, index);
            return;
        }
    }
}

LRESULT ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    if (HandleStateLifetime<ListBoxState>(list, message))
        return DefWindowProc(list, message, wParam, lParam);
    // The shared pointer keeps the state alive until this call returns, even if the parent
    // destroys the list while handling a notification.
    const std::shared_ptr<ListBoxState> s = HeldStateOf<ListBoxState>(list);
    if (!s)
        return DefWindowProc(list, message, wParam, lParam);
    if (LRESULT answer = 0; HandleFontMessage(list, message, wParam, lParam, s->font, answer))
        return answer;
    switch (message) {
    case WM_PAINT: PaintList(list, *s); return 0;
    // Claims the erase as done, because PaintList fills the whole client area itself.
    case WM_ERASEBKGND: return TRUE;
    // A new size changes how many rows and pixels fit, so the old position may now be out of
    // range.
    case WM_SIZE: ListScrollTo(list, *s, s->top, s->shifted); return 0;
    // Asks the dialog keyboard handling to leave arrows and characters to the list.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    // The focus frame depends on who has the focus, so both changes need a repaint.
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(list, nullptr, FALSE); return 0;
    case WM_LBUTTONDOWN:
        SetFocus(list);
        SelectByUser(list, *s, ListItemAt(list, *s, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    case WM_LBUTTONDBLCLK: {
        const int index = ListItemAt(list, *s, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        // Selecting first means the parent gets LBN_SELCHANGE, if the selection changed, before
        // LBN_DBLCLK.
        SelectByUser(list, *s, index);
        if (index >= 0)
            Notify(list, LBN_DBLCLK);
        return 0;
    }
    case WM_KEYDOWN: Key(list, *s, static_cast<int>(wParam)); return 0;
    case WM_CHAR: TypeCharacter(list, *s, static_cast<char16_t>(wParam)); return 0;
    case WM_VSCROLL: ListVScroll(list, *s, LOWORD(wParam)); return 0;
    case WM_HSCROLL: ListHScroll(list, *s, LOWORD(wParam)); return 0;
    case LB_ADDSTRING: return Add(list, *s, reinterpret_cast<LPCWSTR>(lParam));
    case LB_INSERTSTRING: {
        const auto index = static_cast<std::intptr_t>(wParam);
        // The count itself is a valid place and appends, as does -1. The LBS_SORT style is not
        // consulted here.
        if (index > Count(*s) || index < -1)
            return LB_ERR;
        return Insert(list, *s, index == -1 ? Count(*s) : static_cast<int>(index), reinterpret_cast<LPCWSTR>(lParam));
    }
    case LB_DELETESTRING: return Delete(list, *s, wParam);
    case LB_RESETCONTENT:
        s->items.clear();
        // The old index would point past the emptied items. The font and horizontal extent are
        // kept.
        s->selected = -1;
        ListScrollTo(list, *s, 0, s->shifted);
        return 0;
    case LB_SETCURSEL:
        // An invalid index such as -1 clears the selection, and the answer is then LB_ERR even
        // though the request was carried out.
        Select(list, *s, Valid(*s, wParam) ? static_cast<int>(wParam) : -1);
        InvalidateRect(list, nullptr, FALSE);
        return s->selected >= 0 ? s->selected : LB_ERR;
    case LB_GETCURSEL: return s->selected >= 0 ? s->selected : LB_ERR;
    case LB_GETTEXT: return CopyItem(*s, wParam, reinterpret_cast<LPWSTR>(lParam));
    case LB_GETTEXTLEN: return CopyItem(*s, wParam, nullptr);
    case LB_GETCOUNT: return Count(*s);
    case LB_GETTOPINDEX: return s->top;
    case LB_SETTOPINDEX:
        if (!Valid(*s, wParam))
            return LB_ERR;
        // The last page limits the result: with 10 items and 4 rows, asking for 9 makes 6 the
        // first shown item.
        ListScrollTo(list, *s, static_cast<int>(wParam), s->shifted);
        return 0;
    case LB_GETITEMHEIGHT: return kListItemHeight;
    case LB_GETHORIZONTALEXTENT: return s->extent;
    case LB_SETHORIZONTALEXTENT:
        s->extent = std::max(0, static_cast<int>(wParam));
        // A smaller extent may leave the list shifted too far, so the sideways position is clamped
        // again.
        ListScrollTo(list, *s, s->top, s->shifted);
        return 0;
    default: return DefWindowProc(list, message, wParam, lParam);
    }
}

}  // namespace

WNDPROC ListBoxProcedure() {
    return ListProc;
}

}  // namespace osl::controls_detail
