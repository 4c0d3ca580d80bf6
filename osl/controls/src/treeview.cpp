// The "SysTreeView32" window procedure: the TVM_ messages on the items,
// the selection and expansion by taps and keys with the parent told
// through WM_NOTIFY, and the redraw switch. The items live in
// treeview_items.cpp, drawing and hit testing in treeview_view.cpp.
#include <algorithm>
#include <cstring>

#include "control_state_internal.h"
#include "control_support_internal.h"
#include "controls_internal.h"
#include "osl/controls/treeview.h"
#include "osl/ui/dialog.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "treeview_internal.h"

namespace osl::controls_detail {
namespace {

// Tells the parent; the state may have changed (or gone) when this returns.
void Notify(HWND tree, const TreeViewState& s, UINT code, UINT action, int index) {
    HWND parent = GetParent(tree);
    if (parent == nullptr)
        return;
    // The note is filled before sending and lives on the stack, so the parent may use it only
    // during the call.
    NMTREEVIEWW note;
    note.hdr.hwndFrom = tree;
    note.hdr.idFrom = static_cast<std::uintptr_t>(GetDlgCtrlID(tree));
    note.hdr.code = code;
    note.action = action;
    // No text is requested, so no label buffer has to be supplied.
    note.itemNew.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
    note.itemNew.hItem = TreeHandle(index);
    (void)TreeGetItem(s, note.itemNew);
    SendMessage(parent, WM_NOTIFY, note.hdr.idFrom, reinterpret_cast<LPARAM>(&note));
}

// Used for the program's and the user's selections alike; it sends no notification. A negative
// index clears the selection and has no item to bring into view.
void Select(HWND tree, TreeViewState& s, int index) {
    if (index >= 0)
        TreeEnsureVisible(s, index);
    s.selected = index;
    // s.top is read only now, after TreeEnsureVisible has worked on the state.
    TreeScroll(tree, s, s.top);
}

void SelectByUser(HWND tree, TreeViewState& s, int index) {
    // Key passes parent and child indexes on without testing them, so a negative one has to end
    // here. Choosing the selected item again sends nothing.
    if (index < 0 || index == s.selected)
        return;
    Select(tree, s, index);
    // The parent is told after the change and is not asked for consent. Nothing touches the state
    // after this call, because the handler may have changed it.
    Notify(tree, s, TVN_SELCHANGEDW, 0, index);
}

void ExpandByUser(HWND tree, TreeViewState& s, int index, UINT code) {
    if (!TreeExpand(s, index, code))
        return;
    TreeScroll(tree, s, s.top);
    // The result is read back from the node because TVE_TOGGLE does not say which way the item
    // went.
    const bool open = s.nodes[static_cast<std::size_t>(index)].expanded;
    Notify(tree, s, TVN_ITEMEXPANDEDW, open ? TVE_EXPAND : TVE_COLLAPSE, index);
}

void Key(HWND tree, TreeViewState& s, int key) {
    // Bound by reference, so the cases below pick their item as an argument, before the call that
    // may change the tree.
    const std::vector<int>& rows = TreeRows(s);
    if (rows.empty())
        return;
    const int count = static_cast<int>(rows.size());
    const int current = s.selected;
    // Without a selection the row is -1, and the down key then reaches row 0 through row + 1.
    const int row = current >= 0 ? s.nodes[static_cast<std::size_t>(current)].row : -1;
    const int page = TreeVisibleRows(tree, s);
    auto rowItem = [&](int r) {
        // Clamping makes a step past either end land on the outermost row. If that row is already
        // selected, SelectByUser does nothing.
        return rows[static_cast<std::size_t>(std::clamp(r, 0, count - 1))];
    };
    switch (key) {
    case VK_UP: SelectByUser(tree, s, rowItem(row < 0 ? 0 : row - 1)); break;
    case VK_DOWN: SelectByUser(tree, s, rowItem(row + 1)); break;
    // Paging moves one row less than a page, so the old row can stay in view: with 8 visible rows,
    // row 10 goes to 3 here and to 17 with VK_NEXT.
    case VK_PRIOR: SelectByUser(tree, s, rowItem(row - page + 1)); break;
    case VK_NEXT: SelectByUser(tree, s, rowItem(row + page - 1)); break;
    case VK_HOME: SelectByUser(tree, s, rowItem(0)); break;
    case VK_END: SelectByUser(tree, s, rowItem(count - 1)); break;
    // An open item is closed first; the next press, or a press on a closed or childless item, goes
    // to the parent.
    case VK_LEFT:
        if (current < 0)
            SelectByUser(tree, s, rowItem(0));
        else if (TreeHasChildren(s, current) && s.nodes[static_cast<std::size_t>(current)].expanded)
            ExpandByUser(tree, s, current, TVE_COLLAPSE);
        else
            SelectByUser(tree, s, s.nodes[static_cast<std::size_t>(current)].parent);
        break;
    // The counterpart of the left key: a closed item opens, an open one passes the selection to
    // its first child, and a childless one ignores the key.
    case VK_RIGHT:
        if (current < 0)
            SelectByUser(tree, s, rowItem(0));
        else if (!TreeHasChildren(s, current))
            break;
        else if (!s.nodes[static_cast<std::size_t>(current)].expanded)
            ExpandByUser(tree, s, current, TVE_EXPAND);
        else
            SelectByUser(tree, s, s.nodes[static_cast<std::size_t>(current)].firstChild);
        break;
    default: break;
    }
}

void Tap(HWND tree, TreeViewState& s, LPARAM lParam, bool twice) {
    TVHITTESTINFO hit;
    hit.pt = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    TreeHitTest(tree, s, hit);
    const int index = TreeIndex(s, hit.hItem);
    if (index < 0)
        return;
    // The button is tested before the double click, so quick clicks on it toggle the item each
    // time.
    if ((hit.flags & TVHT_ONITEMBUTTON) != 0)
        ExpandByUser(tree, s, index, TVE_TOGGLE);
    else if ((hit.flags & TVHT_ONITEM) != 0 && twice)
        ExpandByUser(tree, s, index, TVE_TOGGLE);
    else if ((hit.flags & TVHT_ONITEM) != 0)
        SelectByUser(tree, s, index);
}

LRESULT ItemMessage(HWND tree, TreeViewState& s, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case TVM_INSERTITEMW: {
        const auto* insert = reinterpret_cast<const TVINSERTSTRUCTW*>(lParam);
        // A missing structure is treated as a failed insertion, with index -1.
        const int index = insert != nullptr ? TreeInsert(s, *insert) : -1;
        TreeInvalidate(tree, s);
        return reinterpret_cast<LRESULT>(TreeHandle(index));
    }
    case TVM_DELETEITEM: {
        const auto item = reinterpret_cast<HTREEITEM>(lParam);
        // The root or a null handle means the whole tree. Both are sorted out before TreeIndex,
        // which is asked only about single items.
        if (item == TVI_ROOT || item == nullptr)
            TreeDeleteAll(s);
        else if (!TreeDelete(s, TreeIndex(s, item)))
            return FALSE;
        TreeScroll(tree, s, s.top);
        return TRUE;
    }
    case TVM_EXPAND: {
        // While painting is off the rows are laid out again once it is back.
        const bool changed =
            TreeExpand(s, TreeIndex(s, reinterpret_cast<HTREEITEM>(lParam)), static_cast<UINT>(wParam));
        // The expansion itself takes effect at once; only the scroll update waits for
        // WM_SETREDRAW.
        if (changed && s.redraw)
            TreeScroll(tree, s, s.top);
        // The answer tells whether the item has children, not whether anything changed: expanding
        // an open parent still returns TRUE.
        return TreeHasChildren(s, TreeIndex(s, reinterpret_cast<HTREEITEM>(lParam))) ? TRUE : FALSE;
    }
    case TVM_ENSUREVISIBLE: {
        const int index = TreeIndex(s, reinterpret_cast<HTREEITEM>(lParam));
        if (index < 0)
            return FALSE;
        TreeEnsureVisible(s, index);
        if (s.redraw)
            TreeScroll(tree, s, s.top);
        return TRUE;
    }
    case TVM_SELECTITEM: {
        const auto item = reinterpret_cast<HTREEITEM>(lParam);
        const int index = TreeIndex(s, item);
        // A null handle is let through even with a negative index, which clears the selection. An
        // unknown handle is refused, as it would otherwise clear it too.
        if (wParam != TVGN_CARET || (item != nullptr && index < 0))
            return FALSE;
        Select(tree, s, index);
        return TRUE;
    }
    case TVM_GETNEXTITEM: {
        const auto item = reinterpret_cast<HTREEITEM>(lParam);
        // The root has no node of its own, so the walk starts from -1. An unknown handle also
        // gives a negative index and is therefore told apart by the next test.
        const int from = item == TVI_ROOT ? -1 : TreeIndex(s, item);
        if (item != nullptr && item != TVI_ROOT && from < 0)
            return 0;
        return reinterpret_cast<LRESULT>(TreeHandle(TreeNext(s, static_cast<UINT>(wParam), from)));
    }
    case TVM_GETITEMW: {
        auto* item = reinterpret_cast<TVITEMW*>(lParam);
        return item != nullptr && TreeGetItem(s, *item) ? TRUE : FALSE;
    }
    case TVM_SETITEMW: {
        const auto* item = reinterpret_cast<const TVITEMW*>(lParam);
        const bool done = item != nullptr && TreeSetItem(s, *item);
        TreeInvalidate(tree, s);
        return done ? TRUE : FALSE;
    }
    case TVM_GETCOUNT: return s.count;
    case TVM_GETINDENT: return kTreeIndent;
    case TVM_GETITEMHEIGHT: return TreeItemHeight(s);
    case TVM_SETIMAGELIST: {
        const HIMAGELIST previous = s.images;
        // For other kinds of list nothing is stored, and the answer is still the normal list. A
        // replaced list is handed back to the caller, not destroyed here.
        if (wParam == static_cast<WPARAM>(TVSIL_NORMAL)) {
            s.images = reinterpret_cast<HIMAGELIST>(lParam);
            TreeScroll(tree, s, s.top);
        }
        return reinterpret_cast<LRESULT>(previous);
    }
    case TVM_GETIMAGELIST: return reinterpret_cast<LRESULT>(s.images);
    case TVM_HITTEST: {
        auto* hit = reinterpret_cast<TVHITTESTINFO*>(lParam);
        if (hit == nullptr)
            return 0;
        TreeHitTest(tree, s, *hit);
        return reinterpret_cast<LRESULT>(hit->hItem);
    }
    case TVM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (rect == nullptr)
            return FALSE;
        HTREEITEM item = nullptr;
        // On entry the first bytes of the caller's rectangle hold the item handle. It is copied
        // out before TreeItemRect writes to the same memory, and bytewise because a RECT is not a
        // handle object.
        std::memcpy(&item, rect, sizeof(item));
        return TreeItemRect(tree, s, TreeIndex(s, item), wParam != 0, *rect) ? TRUE : FALSE;
    }
    default: return DefWindowProc(tree, message, wParam, lParam);
    }
}

LRESULT TreeProc(HWND tree, UINT message, WPARAM wParam, LPARAM lParam) {
    if (HandleStateLifetime<TreeViewState>(tree, message))
        return DefWindowProc(tree, message, wParam, lParam);
    // Keeps the state alive through the notifications sent below, even if the parent destroys the
    // tree in one of them.
    const std::shared_ptr<TreeViewState> s = HeldStateOf<TreeViewState>(tree);
    if (!s)
        return DefWindowProc(tree, message, wParam, lParam);
    if (LRESULT answer = 0; HandleFontMessage(tree, message, wParam, lParam, s->font, answer))
        return answer;
    switch (message) {
    case WM_PAINT:
        // If an item is still waiting to be shown, the scroll update comes before painting, so
        // that the drawing uses its result.
        if (s->pendingVisible >= 0)
            TreeScroll(tree, *s, s->top);
        PaintTree(tree, *s);
        return 0;
    // Reported as erased without drawing; the background is left to WM_PAINT.
    case WM_ERASEBKGND: return TRUE;
    case WM_SIZE: TreeScroll(tree, *s, s->top); return 0;
    case WM_SETREDRAW:
        s->redraw = wParam != 0;
        // Turning painting back on makes up for the scroll updates that TVM_EXPAND and
        // TVM_ENSUREVISIBLE skipped meanwhile.
        if (s->redraw)
            TreeScroll(tree, *s, s->top);
        return 0;
    // Asks a dialog to leave the arrow keys to the tree instead of moving the focus with them.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: TreeInvalidate(tree, *s); return 0;
    case WM_LBUTTONDOWN:
        SetFocus(tree);
        Tap(tree, *s, lParam, false);
        return 0;
    case WM_LBUTTONDBLCLK: Tap(tree, *s, lParam, true); return 0;
    case WM_KEYDOWN: Key(tree, *s, static_cast<int>(wParam)); return 0;
    default: return ItemMessage(tree, *s, message, wParam, lParam);
    }
}

}  // namespace

WNDPROC TreeViewProcedure() {
    return TreeProc;
}

}  // namespace osl::controls_detail

namespace osl {

BOOL TreeView_GetItemRect(HWND tree, HTREEITEM item, RECT* rect, BOOL labelOnly) {
    if (rect == nullptr)
        return FALSE;
    // TVM_GETITEMRECT expects the handle in the rectangle's own memory. After a FALSE answer the
    // rectangle may still hold those bytes, so its contents are not coordinates.
    std::memcpy(static_cast<void*>(rect), &item, sizeof(item));
    return SendMessage(tree, TVM_GETITEMRECT, labelOnly, reinterpret_cast<LPARAM>(rect)) != 0 ? TRUE : FALSE;
}

std::int64_t TreeView_GetWalkedItems(HWND tree) {
    char16_t name[32] = {};
    // The class is checked first because StateOf is asked for a TreeViewState whatever window was
    // passed. A window of another class, or one whose name cannot be read, gives -1.
    if (!GetClassName(tree, name, 32) || controls_detail::CompareNoCase(name, WC_TREEVIEW) != 0)
        return -1;
    const auto* state = controls_detail::StateOf<controls_detail::TreeViewState>(tree);
    // A tree without state also answers -1, which keeps it distinct from a count of 0.
    return state != nullptr ? state->walkedItems : -1;
}

}  // namespace osl
