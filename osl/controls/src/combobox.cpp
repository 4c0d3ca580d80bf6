// The "COMBOBOX" field: holds the items, answers the CB_ messages, draws the
// selected item (or the edit field's text) beside a drop arrow in colours
// asked of the parent, and moves the selection by keys: Up and Down step, a
// character jumps to the next item starting with it (in an edit field it is
// typed instead), F4 or Alt+Down drops the list. Keys go to the dropped list
// while it is open.
#include <algorithm>

#include "combo_internal.h"
#include "control_state_internal.h"
#include "control_support_internal.h"
#include "controls_internal.h"
#include "osl/controls/combobox.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/metrics.h"
#include "osl/ui/paint.h"

namespace osl::controls_detail {
namespace {

// The key that drops or closes the list.
constexpr int kDropKey = VK_F1 + 3;

int Count(const ComboState& s) {
    return static_cast<int>(s.items.size());
}

// The index arrives unsigned, so it is read as signed first: a wParam of -1 fails the lower bound
// here instead of passing as a huge number. An empty combo has no valid index.
bool Valid(const ComboState& s, WPARAM index) {
    return static_cast<std::intptr_t>(index) >= 0 && static_cast<std::intptr_t>(index) < Count(s);
}

// lParam is the item's text, or its data in a combo that keeps no texts.
LRESULT Insert(HWND hwnd, ComboState& s, int index, LPARAM lParam) {
    // The two kinds of combo read lParam differently. With texts it is a string pointer, and null
    // counts as an empty text; without texts it is a plain value that must not be dereferenced, so
    // the item's text stays empty.
    const bool keepsData = ComboKeepsData(hwnd);
    const auto* text = keepsData ? nullptr : reinterpret_cast<LPCWSTR>(lParam);
    std::u16string item = text ? text : u"";
    // CB_ADDSTRING passes -1 to append, and an index beyond the end appends as well. An index
    // equal to the count is the end itself and stays as given.
    if (index < 0 || index > Count(s))
        index = Count(s);
    // In a sorted combo the text decides the place and replaces the index from above. The upper
    // bound puts a text after those that compare equal without regard to case: adding "b" to "a",
    // "B", "c" gives index 2. Items without texts have nothing to sort by.
    if (HasStyle(hwnd, CBS_SORT) && !keepsData) {
        auto at = std::upper_bound(s.items.begin(), s.items.end(), item,
                                   [](const auto& a, const auto& b) { return CompareNoCase(a, b) < 0; });
        index = static_cast<int>(at - s.items.begin());
    }
    // items and data run in parallel, one entry per item, so both grow at the same index. DataOf
    // and the CB_ messages look into data after checking an index against one size alone.
    s.items.insert(s.items.begin() + index, std::move(item));
    s.data.insert(s.data.begin() + index, keepsData ? lParam : 0);
    // The selection and the highlight follow their items, not their positions. With item 2
    // selected, an insertion at 1 makes it 3, while one at 3 leaves it. A value of -1 stays -1,
    // since index is at least 0 here.
    if (s.selected >= index)
        ++s.selected;
    if (s.hot >= index)
        ++s.hot;
    if (s.list)
        InvalidateRect(s.list, nullptr, TRUE);
    return index;
}

// Answers the number of items left, or CB_ERR for an index out of range. Both parallel vectors
// shrink before the selection is mended, so ComboSelect already sees the new count.
LRESULT Delete(HWND hwnd, ComboState& s, WPARAM index) {
    if (!Valid(s, index))
        return CB_ERR;
    int at = static_cast<int>(index);
    s.items.erase(s.items.begin() + at);
    s.data.erase(s.data.begin() + at);
    if (s.hot == at)
        s.hot = -1;
    else if (s.hot > at)
        --s.hot;
    // Deleting the selected item goes through ComboSelect so that the field's text is cleared too,
    // without a notification. When an earlier item goes, the number alone shifts: the same item
    // stays selected and the shown text still holds.
    if (s.selected == at)
        ComboSelect(hwnd, -1, false);
    else if (s.selected > at)
        --s.selected;
    return Count(s);
}

// The first item after `after` (wrapping) that starts with the prefix in
// lParam, or whose data equals lParam in a combo that keeps no texts.
LRESULT Find(HWND hwnd, const ComboState& s, WPARAM after, LPARAM lParam) {
    const bool keepsData = ComboKeepsData(hwnd);
    const auto* prefix = keepsData ? nullptr : reinterpret_cast<LPCWSTR>(lParam);
    // A null prefix is a failed search, but an empty one is not: it goes on to the comparison. The
    // test for no items also keeps the modulo below from dividing by zero.
    if ((!keepsData && !prefix) || s.items.empty())
        return CB_ERR;
    const std::u16string wanted = prefix ? prefix : u"";
    // The search begins behind `after` and comes to that item last. With 3 items and after = 1,
    // start is 2 and the order is 2, 0, 1. An invalid `after`, such as -1, starts at item 0.
    int start = Valid(s, after) ? static_cast<int>(after) + 1 : 0;
    for (int i = 0; i < Count(s); ++i) {
        const auto index = static_cast<std::size_t>((start + i) % Count(s));
        if (keepsData ? s.data[index] == lParam : StartsWithNoCase(s.items[index], wanted))
            return static_cast<LRESULT>(index);
    }
    return CB_ERR;
}

// Answers the text's length without its terminator, and CB_GETLBTEXTLEN passes a null buffer to
// get that alone. The copy includes the terminator, so the caller's buffer needs room for the
// length plus one; nothing here checks its size.
LRESULT CopyItem(const ComboState& s, WPARAM index, LPWSTR buffer) {
    if (!Valid(s, index))
        return CB_ERR;
    const std::u16string& item = s.items[index];
    if (buffer)
        std::copy(item.c_str(), item.c_str() + item.size() + 1, buffer);
    return static_cast<LRESULT>(item.size());
}

// The field's background, as the parent answers WM_CTLCOLOREDIT (enabled)
// or WM_CTLCOLORSTATIC (disabled); the text colour is left in hdc.
HBRUSH FieldBackground(HWND hwnd, HDC hdc, bool enabled) {
    // The default colour is set before the parent is asked, so a parent that leaves the colour
    // alone still gets a readable text and one that sets its own overrides it.
    SetTextColor(hdc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    HWND parent = GetParent(hwnd);
    const LRESULT answer = parent ? SendMessage(parent, enabled ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC,
                                                reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd))
                                  : 0;
    // A disabled field stays grey whatever text colour the parent chose; its brush is still used.
    if (!enabled)
        SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    return answer ? reinterpret_cast<HBRUSH>(answer) : GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE);
}

void Paint(HWND hwnd, const ComboState& s) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    // The window may reach below the field, so painting is cut to the field's own height. The
    // arrow and the text are placed from this shortened rectangle.
    client.bottom = ComboFieldBottom(hwnd, s);
    const bool enabled = IsWindowEnabled(hwnd);
    FillRect(hdc, &client, FieldBackground(hwnd, hdc, enabled));
    // FieldBackground has just left the parent's text colour in hdc. It is kept here and set again
    // right before the text is drawn, so the order of these two lines matters.
    const COLORREF textColour = GetTextColor(hdc);
    RECT frame = client;
    DrawEdge(hdc, &frame, EDGE_SUNKEN, BF_RECT);
    RECT arrow{client.right - kComboArrowWidth - 2, client.top + 2, client.right - 2, client.bottom - 2};
    FillRect(hdc, &arrow, GetSysColorBrush(COLOR_BTNFACE));
    RECT arrowEdge = arrow;
    DrawEdge(hdc, &arrowEdge, s.list ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    int cx = (arrow.left + arrow.right) / 2;
    int cy = (arrow.top + arrow.bottom) / 2;
    // A small triangle pointing down, 8 wide and 4 high around the arrow's centre: a centre of
    // (100, 12) gives (96, 10), (104, 10) and (100, 14). The null pen below leaves it without an
    // outline.
    POINT triangle[] = {{cx - 4, cy - 2}, {cx + 4, cy - 2}, {cx, cy + 2}};
    HGDIOBJ oldBrush = SelectObject(hdc, GetSysColorBrush(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
    Polygon(hdc, triangle, 3);
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    // While the list is open the field shows no focus.
    const bool focused = GetFocus() == hwnd && !s.list;
    // An owner-drawn combo with an edit field falls to the next branch, since its field holds
    // typed text. Here index -1 asks for the field itself, and AskParentToDrawComboItem then hands
    // over the selected item's data.
    if (ComboOwnerDrawn(hwnd) && !ComboEditable(hwnd)) {
        const RECT field{client.left + 2, client.top + 2, arrow.left, client.bottom - 2};
        UINT state = ODS_COMBOBOXEDIT | (focused ? ODS_FOCUS | ODS_SELECTED : 0) | (enabled ? 0 : ODS_DISABLED);
        HGDIOBJ oldFont = SelectObject(hdc, ControlFont(s.font));
        AskParentToDrawComboItem(hwnd, hdc, s, -1, field, state);
        SelectObject(hdc, oldFont);
    } else if (ComboEditable(hwnd)) {
        HGDIOBJ oldFont = SelectObject(hdc, ControlFont(s.font));
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, textColour);
        PaintComboFieldText(hwnd, hdc, s, ComboTextRect(hwnd, s), focused);
        SelectObject(hdc, oldFont);
    } else if (s.selected >= 0) {
        RECT text{client.left + 4, client.top + 2, arrow.left - 2, client.bottom - 2};
        HGDIOBJ oldFont = SelectObject(hdc, ControlFont(s.font));
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, textColour);
        const std::u16string& item = s.items[static_cast<std::size_t>(s.selected)];
        DrawTextW(hdc, item.c_str(), static_cast<int>(item.size()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        SelectObject(hdc, oldFont);
        if (focused)
            DrawFocusRect(hdc, &text);
    }
    EndPaint(hwnd, &ps);
}

// Moves the selection as a key would and stops at both ends, without wrapping. With 5 items and
// item 3 selected, a delta of -5 gives -2, clamped to 0; this is how Home passes minus the count.
// With nothing selected the first item is taken whatever the delta.
void StepSelection(HWND hwnd, ComboState& s, int delta) {
    if (s.items.empty())
        return;
    int next = std::clamp(s.selected < 0 ? 0 : s.selected + delta, 0, Count(s) - 1);
    ComboSelect(hwnd, next, true);
}

void KeyWhileDropped(HWND hwnd, ComboState& s, int key) {
    switch (key) {
    case VK_UP:
    case VK_DOWN:
        if (!s.items.empty()) {
            // With the list open the arrows move the highlight and leave the selection alone, so
            // Escape can close the list without a change. From -1, no highlight, both arrows land
            // on item 0.
            s.hot = std::clamp(s.hot + (key == VK_DOWN ? 1 : -1), 0, Count(s) - 1);
            ComboShowHot(hwnd);
        }
        break;
    case VK_RETURN: ComboCloseUp(hwnd, true); break;
    case VK_ESCAPE:
    case kDropKey: ComboCloseUp(hwnd, false); break;
    default: break;
    }
}

// The order of the tests sets who gets a key. The drop keys come first, so an edit field cannot
// take F4 or Alt+Down; then the edit field may use the key, and what it declines steps the
// selection.
void KeyWhileClosed(HWND hwnd, ComboState& s, int key) {
    bool alt = GetKeyState(VK_MENU) < 0;
    if (key == kDropKey || (alt && key == VK_DOWN))
        ComboDropDown(hwnd);
    else if (ComboEditable(hwnd) && ComboFieldKey(hwnd, s, key))
        return;
    else if (key == VK_UP || key == VK_DOWN)
        StepSelection(hwnd, s, key == VK_DOWN ? 1 : -1);
    else if (key == VK_HOME || key == VK_END)
        StepSelection(hwnd, s, key == VK_END ? Count(s) : -Count(s));
}

void TypeCharacter(HWND hwnd, ComboState& s, char16_t c) {
    // An edit field takes typed characters while the list is closed. Once the list is open, the
    // character searches the items instead, even in an editable combo.
    if (ComboEditable(hwnd) && !s.list) {
        ComboFieldChar(hwnd, s, c);
        return;
    }
    if (c < u' ')
        return;
    std::u16string prefix(1, c);
    // Without texts, Find would compare the prefix's address with the items' data, so the search
    // must stop here.
    if (ComboKeepsData(hwnd))
        return;
    // The search starts behind the current item, so typing the same letter again walks through the
    // items that begin with it and wraps. With "Ann", "Bob", "Amy" and item 0 current, "a" finds
    // 2, and the next "a" finds 0.
    LRESULT found =
        Find(hwnd, s, static_cast<WPARAM>(s.list ? s.hot : s.selected), reinterpret_cast<LPARAM>(prefix.c_str()));
    if (found == CB_ERR)
        return;
    if (s.list) {
        s.hot = static_cast<int>(found);
        ComboShowHot(hwnd);
    } else {
        ComboSelect(hwnd, static_cast<int>(found), true);
    }
}

LRESULT ComboProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        // Scroll bar styles stand for the list's bars: the field has none.
        const auto style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
        SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG_PTR>(style & ~(WS_VSCROLL | WS_HSCROLL)));
    }
    if (HandleStateLifetime<ComboState>(hwnd, message))
        return DefWindowProc(hwnd, message, wParam, lParam);
    // The shared pointer keeps the state alive for the whole message. A notification sent to the
    // parent may destroy the combo, and the code after it still uses *s.
    const std::shared_ptr<ComboState> s = HeldStateOf<ComboState>(hwnd);
    if (!s)
        return DefWindowProc(hwnd, message, wParam, lParam);
    if (LRESULT answer = 0; HandleFontMessage(hwnd, message, wParam, lParam, s->font, answer))
        return answer;
    switch (message) {
    case WM_CREATE:
        if (ComboOwnerDrawn(hwnd))
            MeasureComboItems(hwnd, *s);
        return 0;
    case WM_PAINT: Paint(hwnd, *s); return 0;
    // Claims the erasing as done, because Paint fills the field's background itself; erasing first
    // would make it flicker.
    case WM_ERASEBKGND: return TRUE;
    case WM_DESTROY: ComboCloseUp(hwnd, false); return 0;
    case WM_SETTEXT: {
        LPCWSTR text = reinterpret_cast<LPCWSTR>(lParam);
        if (ComboEditable(hwnd)) {
            // A text other than the selected item's leaves no item selected.
            const std::u16string given = text ? text : u"";
            // The comparison is exact, including case, so setting "abc" over a selected "ABC"
            // drops the selection.
            if (s->selected >= 0 && s->items[static_cast<std::size_t>(s->selected)] != given)
                s->selected = -1;
            ComboSetFieldText(hwnd, *s, given, false);
            return TRUE;
        }
        if (ComboKeepsData(hwnd))
            return CB_ERR;
        // Without an edit field the text can only name an item. The match is exact and selects
        // that item without a notification; an unknown text changes nothing and answers CB_ERR.
        auto at = std::find(s->items.begin(), s->items.end(), std::u16string(text ? text : u""));
        if (at == s->items.end())
            return CB_ERR;
        ComboSelect(hwnd, static_cast<int>(at - s->items.begin()), false);
        return TRUE;
    }
    // An open list asks for all keys, so that in a dialog Return and Escape reach the combo and
    // close the list instead of pressing the dialog's buttons. Closed, it leaves those keys to the
    // dialog.
    case WM_GETDLGCODE: return s->list ? DLGC_WANTALLKEYS : DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
        InvalidateRect(hwnd, nullptr, FALSE);
        if (ComboEditable(hwnd)) {
            s->edit.Select(0, -1);
            NotifyParent(hwnd, CBN_SETFOCUS);
        }
        return 0;
    case WM_KILLFOCUS:
        ComboCloseUp(hwnd, false);
        InvalidateRect(hwnd, nullptr, FALSE);
        if (ComboEditable(hwnd))
            NotifyParent(hwnd, CBN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MOUSEMOVE:
        // Points below the field are not the field's own. With no dropped list they are offered to
        // ComboPassPointer first, and the default procedure gets what it does not take.
        if (!s->list && GET_Y_LPARAM(lParam) >= ComboFieldBottom(hwnd, *s))
            return ComboPassPointer(hwnd, message, wParam, lParam) ? 0 : DefWindowProc(hwnd, message, wParam, lParam);
        if (message != WM_LBUTTONDOWN)
            return DefWindowProc(hwnd, message, wParam, lParam);
        SetFocus(hwnd);
        if (s->list)
            ComboCloseUp(hwnd, false);
        else if (ComboEditable(hwnd) && GET_X_LPARAM(lParam) < ComboTextRect(hwnd, *s).right)
            ComboFieldTap(hwnd, *s, GET_X_LPARAM(lParam));
        else
            ComboDropDown(hwnd);
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (s->list)
            KeyWhileDropped(hwnd, *s, static_cast<int>(wParam));
        else
            KeyWhileClosed(hwnd, *s, static_cast<int>(wParam));
        return 0;
    case WM_CHAR: TypeCharacter(hwnd, *s, static_cast<char16_t>(wParam)); return 0;
    case CB_ADDSTRING: return Insert(hwnd, *s, -1, lParam);
    // The cast through the signed pointer-sized type keeps -1 as -1, which Insert takes as a
    // request to append.
    case CB_INSERTSTRING: return Insert(hwnd, *s, static_cast<int>(static_cast<std::intptr_t>(wParam)), lParam);
    case CB_GETITEMDATA: return Valid(*s, wParam) ? s->data[wParam] : CB_ERR;
    case CB_SETITEMDATA:
        if (!Valid(*s, wParam))
            return CB_ERR;
        s->data[wParam] = lParam;
        return TRUE;
    case CB_DELETESTRING: return Delete(hwnd, *s, wParam);
    case CB_RESETCONTENT:
        // The list is closed while the items still exist. ComboSelect comes last, to empty the
        // field's text and repaint it; it does not look up the old selection, which no longer has
        // an item.
        ComboCloseUp(hwnd, false);
        s->items.clear();
        s->data.clear();
        s->hot = -1;
        ComboSelect(hwnd, -1, false);
        return TRUE;
    case CB_GETCOUNT: return Count(*s);
    case CB_GETCURSEL: return s->selected;
    case CB_SETCURSEL:
        // An invalid index, -1 among them, clears the selection and answers CB_ERR. A caller that
        // clears on purpose therefore gets CB_ERR too.
        if (!Valid(*s, wParam)) {
            ComboSelect(hwnd, -1, false);
            return CB_ERR;
        }
        ComboSelect(hwnd, static_cast<int>(wParam), false);
        return s->selected;
    case CB_GETLBTEXT: return CopyItem(*s, wParam, reinterpret_cast<LPWSTR>(lParam));
    case CB_GETLBTEXTLEN: return CopyItem(*s, wParam, nullptr);
    case CB_FINDSTRING: return Find(hwnd, *s, wParam, lParam);
    case CB_SELECTSTRING: {
        LRESULT found = Find(hwnd, *s, wParam, lParam);
        if (found != CB_ERR)
            ComboSelect(hwnd, static_cast<int>(found), false);
        return found;
    }
    case CB_SHOWDROPDOWN:
        if (wParam)
            ComboDropDown(hwnd);
        else
            ComboCloseUp(hwnd, false);
        return TRUE;
    case CB_GETDROPPEDSTATE: return s->list ? TRUE : FALSE;
    case CB_SETEDITSEL:
        if (!ComboEditable(hwnd))
            return CB_ERR;
        // The two ends arrive as 16-bit halves of lParam. Reading them as signed shorts turns
        // 0xFFFF back into -1 instead of 65535.
        s->edit.Select(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        InvalidateRect(hwnd, nullptr, FALSE);
        return TRUE;
    case CB_GETEDITSEL: {
        if (!ComboEditable(hwnd))
            return CB_ERR;
        const auto start = static_cast<DWORD>(s->edit.SelStart());
        const auto end = static_cast<DWORD>(s->edit.SelEnd());
        // Either pointer may be null. The packed answer keeps just 16 bits of each end, so
        // positions above 65535 are complete only through the pointers.
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = start;
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = end;
        return static_cast<LRESULT>(MAKELONG(start, end));
    }
    case CB_SETITEMHEIGHT:
        if (lParam <= 0)
            return CB_ERR;
        // An index of -1 means the field. Any other index sets the one height that the rows share,
        // without being checked against the items.
        if (static_cast<std::intptr_t>(wParam) == -1)
            s->fieldHeight = static_cast<int>(lParam);
        else
            s->itemHeight = static_cast<int>(lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        if (s->list)
            InvalidateRect(s->list, nullptr, FALSE);
        return 0;
    case CB_GETITEMHEIGHT:
        // The field's height is reported without its upper and lower edge: a bottom at 24 with
        // edges of 2 gives 20.
        return static_cast<std::intptr_t>(wParam) == -1 ? ComboFieldBottom(hwnd, *s) - 2 * GetSystemMetrics(SM_CYEDGE)
                                                        : s->itemHeight;
    case CB_SETLOCALE: {
        const LPARAM old = s->locale;
        s->locale = static_cast<LPARAM>(wParam);
        return old;
    }
    case CB_GETLOCALE: return s->locale;
    case CB_SETDROPPEDWIDTH: s->droppedWidth = std::max(0, static_cast<int>(wParam)); return s->droppedWidth;
    case CB_GETDROPPEDWIDTH: {
        RECT window;
        GetWindowRect(hwnd, &window);
        // The list is at least as wide as the combo: a set width of 80 on a combo 120 wide answers
        // 120. The stored value 0 thus stands for the combo's own width.
        return std::max<LRESULT>(s->droppedWidth, window.right - window.left);
    }
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

ComboState* ComboStateOf(HWND combo) {
    return StateOf<ComboState>(combo);
}

// The common path for changing the selection: it keeps the number, the highlight of an open list
// and the shown text in step. An index out of range means no selection. CBN_SELCHANGE is sent only
// when the caller asks for it and the index really changed.
void ComboSelect(HWND combo, int index, bool notify) {
    ComboState* s = ComboStateOf(combo);
    if (!s)
        return;
    if (index < 0 || index >= Count(*s))
        index = -1;
    bool changed = s->selected != index;
    s->selected = index;
    // A dropped list highlights the selection, whoever set it: Enter picks
    // what the field shows, not an item the highlight stood on before.
    if (s->list) {
        s->hot = index;
        ComboShowHot(combo);
    }
    // The text is copied, so it does not depend on the item while the field is being set. No
    // selection gives an empty text, and so does a combo that keeps no texts.
    std::u16string text = index >= 0 ? s->items[static_cast<std::size_t>(index)] : std::u16string();
    if (ComboEditable(combo))
        ComboSetFieldText(combo, *s, text, true);
    else
        DefWindowProc(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    InvalidateRect(combo, nullptr, FALSE);
    // The notification comes last, when the state is consistent, because the parent may query or
    // change the combo from its handler. Nothing here touches s afterwards.
    if (changed && notify)
        NotifyParent(combo, CBN_SELCHANGE);
}

WNDPROC ComboBoxProcedure() {
    return ComboProc;
}

}  // namespace osl::controls_detail
