// The tab control's window procedure: its items, the selection, the
// notifications a user's choice sends, and the scroll arrows' steps.
#include <algorithm>
#include <cstring>

#include "control_state_internal.h"
#include "control_support_internal.h"
#include "controls_internal.h"
#include "osl/controls/tab.h"
#include "osl/controls/updown.h"
#include "osl/ui/dialog.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/scroll.h"
#include "tab_internal.h"

namespace osl::controls_detail {
namespace {

// Signed, so that it compares correctly with a selection of -1.
int Count(const TabState& s) {
    return static_cast<int>(s.items.size());
}

bool Valid(const TabState& s, WPARAM index) {
    // WPARAM is unsigned; read as signed, a caller's -1 becomes negative and is refused instead of
    // looking like a huge index.
    const auto i = static_cast<std::intptr_t>(index);
    return i >= 0 && i < Count(s);
}

// The row changed: arrows and painting follow.
void RowChanged(HWND hwnd, TabState& s) {
    // This also clamps s.first to the changed row, which the repaint then starts from.
    TabUpdateArrows(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Returns the parent's answer, or 0 without a parent, which ChooseByUser takes as consent. The
// message is sent, not posted, so the header may live on the stack.
LRESULT Notify(HWND hwnd, UINT code) {
    const HWND parent = GetParent(hwnd);
    if (!parent)
        return 0;
    NMHDR header;
    header.hwndFrom = hwnd;
    header.idFrom = static_cast<std::uintptr_t>(GetDlgCtrlID(hwnd));
    header.code = code;
    return SendMessage(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

// The step shared by TCM_SETCURSEL and the user's choice. It notifies nobody; ChooseByUser adds
// the notifications around it.
void Select(HWND hwnd, TabState& s, int index) {
    s.selected = index;
    TabShowItem(hwnd, s, index);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// A selection the user makes: the parent may refuse it, and hears of it.
void ChooseByUser(HWND hwnd, TabState& s, int index) {
    // Key relies on this test at the row's ends: with three tabs and the last selected, the right
    // arrow asks for index 3 and nothing is sent.
    if (index < 0 || index >= Count(s) || index == s.selected)
        return;
    // A nonzero answer refuses the change. The parent's handler may also have destroyed the
    // control, so the window is checked before anything else is touched.
    if (Notify(hwnd, TCN_SELCHANGING) != 0 || !IsWindow(hwnd))
        return;
    // The handler may have deleted tabs, so the state is fetched anew and the index is checked
    // against the present count.
    TabState* still = TabStateOf(hwnd);
    if (!still || index >= Count(*still))
        return;
    Select(hwnd, *still, index);
    // Sent after the selection is stored, so a parent that asks for TCM_GETCURSEL in its handler
    // gets the new tab.
    Notify(hwnd, TCN_SELCHANGE);
}

void CopyText(const std::u16string& text, TCITEM& item) {
    if (!item.pszText || item.cchTextMax <= 0)
        return;
    // cchTextMax includes the terminator: a label of eight characters and a cchTextMax of 5 give n
    // = 4, and the null goes to index 4.
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(item.cchTextMax - 1));
    std::copy_n(text.c_str(), n, item.pszText);
    item.pszText[n] = u'\0';
}

// Fields outside the mask stay as they are: the defaults of TabItem on insertion, the old values
// on TCM_SETITEM. A null text pointer with TCIF_TEXT empties the label.
void Apply(const TCITEM& given, TabItem& item) {
    if (given.mask & TCIF_TEXT)
        item.text = given.pszText ? given.pszText : u"";
    if (given.mask & TCIF_IMAGE)
        item.image = given.iImage;
    if (given.mask & TCIF_PARAM)
        item.param = given.lParam;
}

LRESULT Insert(HWND hwnd, TabState& s, WPARAM position, const TCITEM* given) {
    if (!given)
        return -1;
    TabItem item;
    Apply(*given, item);
    const auto wanted = static_cast<std::intptr_t>(position);
    // A negative position or one past the end appends: with three tabs, position 7 becomes index
    // 3.
    const int index = wanted < 0 || wanted > Count(s) ? Count(s) : static_cast<int>(wanted);
    s.items.insert(s.items.begin() + index, std::move(item));
    // The selection stays on the same tab: with tab 2 selected, an insertion at 1 moves it to 3.
    // The first tab put into an empty control becomes selected, without a notification.
    if (s.selected >= index)
        ++s.selected;
    else if (Count(s) == 1)
        s.selected = 0;
    RowChanged(hwnd, s);
    return index;
}

LRESULT Delete(HWND hwnd, TabState& s, WPARAM index) {
    if (!Valid(s, index))
        return FALSE;
    const int at = static_cast<int>(index);
    s.items.erase(s.items.begin() + at);
    s.selected = SelectionAfterErase(s.selected, at);
    RowChanged(hwnd, s);
    return TRUE;
}

// The mask in out is input and says which fields to fill. For the text the caller also supplies
// the buffer and its size.
LRESULT GetItem(const TabState& s, WPARAM index, TCITEM* out) {
    if (!Valid(s, index) || !out)
        return FALSE;
    const TabItem& item = s.items[index];
    if (out->mask & TCIF_TEXT)
        CopyText(item.text, *out);
    if (out->mask & TCIF_IMAGE)
        out->iImage = item.image;
    if (out->mask & TCIF_PARAM)
        out->lParam = item.param;
    return TRUE;
}

LRESULT SetCurSel(HWND hwnd, TabState& s, WPARAM index) {
    const int previous = s.selected;
    // -1 clears the selection and has to be handled before Valid, which would refuse it.
    if (static_cast<std::intptr_t>(index) == -1) {
        s.selected = -1;
        InvalidateRect(hwnd, nullptr, TRUE);
        return previous;
    }
    if (!Valid(s, index))
        return -1;
    Select(hwnd, s, static_cast<int>(index));
    return previous;
}

LRESULT SetItemSize(HWND hwnd, TabState& s, LPARAM size) {
    // The old size is worked out before itemSize is overwritten, since it is the answer. Where no
    // width was set, the first tab's width stands for it, or 0 without tabs.
    const std::vector<int> widths = TabWidths(hwnd, s);
    const int oldWidth = s.itemSize.cx > 0 ? s.itemSize.cx : (widths.empty() ? 0 : widths.front());
    const int oldHeight = TabRowHeight(hwnd, s);
    // Each half is read as signed. The layout uses a size only when it is above zero, so zero or a
    // negative half returns that dimension to measuring.
    s.itemSize = SIZE{static_cast<short>(LOWORD(size)), static_cast<short>(HIWORD(size))};
    RowChanged(hwnd, s);
    return MAKELONG(static_cast<WORD>(oldWidth), static_cast<WORD>(oldHeight));
}

// The arrows asked to scroll one tab: the row moves as a thumb position.
LRESULT ArrowStep(HWND hwnd, const TabState& s, const NMHDR* header) {
    if (!header || header->hwndFrom != s.arrows || header->code != UDN_DELTAPOS)
        return 0;
    // The cast is valid only after the code check: an NMUPDOWN begins with the NMHDR that was
    // passed.
    const auto* change = reinterpret_cast<const NMUPDOWN*>(header);
    // Only the lower end is limited here; the upper one is clamped by TabUpdateArrows when
    // WM_HSCROLL is handled. From first tab 2, a delta of 1 gives 3.
    const int target = std::max(0, s.first + change->iDelta);
    SendMessage(hwnd, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, target), reinterpret_cast<LPARAM>(s.arrows));
    return 0;
}

// With nothing selected, both keys choose tab 0: left gives max(0, -2) and right gives -1 + 1.
void Key(HWND hwnd, TabState& s, WPARAM key) {
    if (key == VK_LEFT)
        ChooseByUser(hwnd, s, std::max(0, s.selected - 1));
    else if (key == VK_RIGHT)
        ChooseByUser(hwnd, s, s.selected + 1);
}

LRESULT ItemMessage(HWND hwnd, TabState& s, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case TCM_GETITEMCOUNT: return Count(s);
    case TCM_INSERTITEM: return Insert(hwnd, s, wParam, reinterpret_cast<const TCITEM*>(lParam));
    case TCM_DELETEITEM: return Delete(hwnd, s, wParam);
    case TCM_DELETEALLITEMS:
        s.items.clear();
        // Both indexes are reset with the items, as neither may point into the emptied list.
        s.selected = -1;
        s.first = 0;
        RowChanged(hwnd, s);
        return TRUE;
    case TCM_GETITEM: return GetItem(s, wParam, reinterpret_cast<TCITEM*>(lParam));
    case TCM_SETITEM: {
        const auto* given = reinterpret_cast<const TCITEM*>(lParam);
        if (!Valid(s, wParam) || !given)
            return FALSE;
        Apply(*given, s.items[wParam]);
        RowChanged(hwnd, s);
        return TRUE;
    }
    case TCM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!Valid(s, wParam) || !rect)
            return FALSE;
        *rect = TabItemRect(hwnd, s, static_cast<int>(wParam));
        return TRUE;
    }
    case TCM_HITTEST: {
        auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
        if (!info)
            return -1;
        const int index = TabHitTest(hwnd, s, info->pt);
        info->flags = index < 0 ? TCHT_NOWHERE : TCHT_ONITEMLABEL;
        return index;
    }
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

LRESULT RowMessage(HWND hwnd, TabState& s, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case TCM_GETCURSEL: return s.selected;
    case TCM_SETCURSEL: return SetCurSel(hwnd, s, wParam);
    case TCM_ADJUSTRECT:
        if (lParam)
            TabAdjustRect(hwnd, s, wParam != 0, *reinterpret_cast<RECT*>(lParam));
        return 0;
    case TCM_SETITEMSIZE: return SetItemSize(hwnd, s, lParam);
    case TCM_SETPADDING:
        s.padding = SIZE{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        RowChanged(hwnd, s);
        return 0;
    case TCM_SETMINTABWIDTH: {
        // The effective width is reported, so the default is returned while none is set. A
        // negative value restores the default: after 40, sending -1 returns 40 and the next call
        // returns 24.
        const int previous = s.minWidth < 0 ? kTabDefaultMinWidth : s.minWidth;
        s.minWidth = static_cast<int>(lParam) < 0 ? -1 : static_cast<int>(lParam);
        RowChanged(hwnd, s);
        return previous;
    }
    case TCM_SETEXTENDEDSTYLE: {
        const DWORD previous = s.exStyle;
        // A zero mask means that all bits are replaced. Otherwise bits outside the mask survive:
        // style 1 with mask 2 and value 2 becomes 3.
        const auto mask = wParam ? static_cast<DWORD>(wParam) : ~DWORD{0};
        s.exStyle = (s.exStyle & ~mask) | (static_cast<DWORD>(lParam) & mask);
        return previous;
    }
    case TCM_GETEXTENDEDSTYLE: return s.exStyle;
    default: return ItemMessage(hwnd, s, message, wParam, lParam);
    }
}

LRESULT TabProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (HandleStateLifetime<TabState>(hwnd, message))
        return DefWindowProc(hwnd, message, wParam, lParam);
    // Notifications sent from the handlers below can destroy the window; this reference keeps the
    // state valid until they have returned.
    const std::shared_ptr<TabState> s = HeldStateOf<TabState>(hwnd);
    if (!s)
        return DefWindowProc(hwnd, message, wParam, lParam);
    if (LRESULT answer = 0; HandleFontMessage(hwnd, message, wParam, lParam, s->font, answer)) {
        // A new font changes the label widths and the row height, so whether the tabs fit is
        // decided again.
        if (message == WM_SETFONT)
            TabUpdateArrows(hwnd, *s);
        return answer;
    }
    switch (message) {
    case WM_PAINT: PaintTabs(hwnd, *s); return 0;
    case WM_ERASEBKGND: return TRUE;
    case WM_SIZE: TabUpdateArrows(hwnd, *s); return 0;
    // Keeps a dialog from using the arrow keys for moving the focus, so that they reach Key.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    // The focus rectangle on the selected tab comes or goes with the focus.
    case WM_KILLFOCUS: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_LBUTTONDOWN: {
        const int index = TabHitTest(hwnd, *s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (index < 0)
            return 0;
        SetFocus(hwnd);
        // SetFocus sends messages before it returns, and their handlers may change or end the
        // control, so the state is looked up again.
        if (TabState* still = TabStateOf(hwnd))
            ChooseByUser(hwnd, *still, index);
        return 0;
    }
    case WM_KEYDOWN: Key(hwnd, *s, wParam); return 0;
    case WM_NOTIFY: return ArrowStep(hwnd, *s, reinterpret_cast<const NMHDR*>(lParam));
    case WM_HSCROLL:
        if (LOWORD(wParam) == SB_THUMBPOSITION) {
            // The position is stored unchecked; RowChanged clamps it before it is painted.
            s->first = static_cast<short>(HIWORD(wParam));
            RowChanged(hwnd, *s);
        }
        return 0;
    default: return RowMessage(hwnd, *s, message, wParam, lParam);
    }
}

}  // namespace

// The raw pointer does not keep the state alive. Fetch it again after a call that may destroy the
// window.
TabState* TabStateOf(HWND tab) {
    return StateOf<TabState>(tab);
}

WNDPROC TabControlProcedure() {
    return TabProc;
}

}  // namespace osl::controls_detail
