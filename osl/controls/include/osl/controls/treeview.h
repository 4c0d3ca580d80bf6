// The tree view class "SysTreeView32": items with a text, an image and a
// selected image, each appended under a parent, shown one row each with
// the children of expanded items below them, indented by depth. With
// TVS_HASBUTTONS an item with children shows a box that a tap expands or
// collapses; TVS_HASLINES joins items to their parents; TVS_LINESATROOT
// gives the root items lines and buttons too. Up, Down, Home and End move
// the selection over the rows shown, Left collapses an expanded item or
// goes to its parent, Right expands a collapsed item or goes to its first
// child. The parent hears TVN_SELCHANGEDW and TVN_ITEMEXPANDEDW through
// WM_NOTIFY, only for what the user does (taps and keys), never for the
// messages a program sends. Items are drawn with the image list given by
// TVM_SETIMAGELIST, which the control does not own.
#pragma once

#include <cstdint>

#include "osl/controls/imagelist.h"
#include "osl/ui/messages.h"
#include "osl/ui/window.h"

namespace osl {

inline constexpr char16_t WC_TREEVIEW[] = u"SysTreeView32";

inline constexpr DWORD TVS_HASBUTTONS = 0x0001;
inline constexpr DWORD TVS_HASLINES = 0x0002;
inline constexpr DWORD TVS_LINESATROOT = 0x0004;
inline constexpr DWORD TVS_DISABLEDRAGDROP = 0x0010;
inline constexpr DWORD TVS_SHOWSELALWAYS = 0x0020;

struct TreeItemTag;
using HTREEITEM = TreeItemTag*;

// The places an item can be inserted under or after.
inline HTREEITEM TreeInsertPlace(std::intptr_t value) {
    return reinterpret_cast<HTREEITEM>(value);
}
inline const HTREEITEM TVI_ROOT = TreeInsertPlace(-0x10000);
inline const HTREEITEM TVI_FIRST = TreeInsertPlace(-0x0FFFF);
inline const HTREEITEM TVI_LAST = TreeInsertPlace(-0x0FFFE);

inline constexpr UINT TVIF_TEXT = 0x0001;
inline constexpr UINT TVIF_IMAGE = 0x0002;
inline constexpr UINT TVIF_PARAM = 0x0004;
inline constexpr UINT TVIF_STATE = 0x0008;
inline constexpr UINT TVIF_HANDLE = 0x0010;
inline constexpr UINT TVIF_SELECTEDIMAGE = 0x0020;
inline constexpr UINT TVIF_CHILDREN = 0x0040;

inline constexpr UINT TVIS_SELECTED = 0x0002;
inline constexpr UINT TVIS_EXPANDED = 0x0020;

struct TVITEMW {
    UINT mask = 0;
    HTREEITEM hItem = nullptr;
    UINT state = 0;
    UINT stateMask = 0;
    LPWSTR pszText = nullptr;
    int cchTextMax = 0;
    int iImage = 0;
    int iSelectedImage = 0;
    int cChildren = 0;
    LPARAM lParam = 0;
};

struct TVINSERTSTRUCTW {
    HTREEITEM hParent = nullptr;
    HTREEITEM hInsertAfter = nullptr;
    TVITEMW item;
};

inline constexpr UINT TVE_COLLAPSE = 0x0001;
inline constexpr UINT TVE_EXPAND = 0x0002;
inline constexpr UINT TVE_TOGGLE = 0x0003;

inline constexpr UINT TVGN_ROOT = 0x0000;
inline constexpr UINT TVGN_NEXT = 0x0001;
inline constexpr UINT TVGN_PREVIOUS = 0x0002;
inline constexpr UINT TVGN_PARENT = 0x0003;
inline constexpr UINT TVGN_CHILD = 0x0004;
inline constexpr UINT TVGN_FIRSTVISIBLE = 0x0005;
inline constexpr UINT TVGN_NEXTVISIBLE = 0x0006;
inline constexpr UINT TVGN_PREVIOUSVISIBLE = 0x0007;
inline constexpr UINT TVGN_CARET = 0x0009;

inline constexpr int TVSIL_NORMAL = 0;

inline constexpr UINT TVHT_NOWHERE = 0x0001;
inline constexpr UINT TVHT_ONITEMICON = 0x0002;
inline constexpr UINT TVHT_ONITEMLABEL = 0x0004;
inline constexpr UINT TVHT_ONITEMINDENT = 0x0008;
inline constexpr UINT TVHT_ONITEMBUTTON = 0x0010;
inline constexpr UINT TVHT_ONITEMRIGHT = 0x0020;
inline constexpr UINT TVHT_ONITEM = TVHT_ONITEMICON | TVHT_ONITEMLABEL;

struct TVHITTESTINFO {
    POINT pt;
    UINT flags = 0;
    HTREEITEM hItem = nullptr;
};

inline constexpr UINT TV_FIRST = 0x1100;
// lParam a TVINSERTSTRUCTW; answers the new item, null on failure.
inline constexpr UINT TVM_INSERTITEMW = TV_FIRST + 50;
// lParam the item, TVI_ROOT for all of them.
inline constexpr UINT TVM_DELETEITEM = TV_FIRST + 1;
// wParam TVE_EXPAND, TVE_COLLAPSE or TVE_TOGGLE, lParam the item; FALSE
// when the item has no children.
inline constexpr UINT TVM_EXPAND = TV_FIRST + 2;
// wParam TRUE for the label only, lParam a RECT whose first bytes hold the
// item (TreeView_GetItemRect); the rectangle of a row that is shown.
inline constexpr UINT TVM_GETITEMRECT = TV_FIRST + 4;
inline constexpr UINT TVM_GETCOUNT = TV_FIRST + 5;
inline constexpr UINT TVM_GETINDENT = TV_FIRST + 6;
// wParam TVSIL_NORMAL, lParam the list; answers the previous list.
inline constexpr UINT TVM_SETIMAGELIST = TV_FIRST + 9;
inline constexpr UINT TVM_GETIMAGELIST = TV_FIRST + 8;
// wParam a TVGN_ code, lParam the item it starts from.
inline constexpr UINT TVM_GETNEXTITEM = TV_FIRST + 10;
// wParam TVGN_CARET, lParam the item (null for none).
inline constexpr UINT TVM_SELECTITEM = TV_FIRST + 11;
// lParam a TVITEMW whose hItem and mask say what to read or write.
inline constexpr UINT TVM_GETITEMW = TV_FIRST + 62;
inline constexpr UINT TVM_SETITEMW = TV_FIRST + 63;
// lParam a TVHITTESTINFO; answers the item hit.
inline constexpr UINT TVM_HITTEST = TV_FIRST + 17;
// lParam the item: expands its ancestors and scrolls it into view.
inline constexpr UINT TVM_ENSUREVISIBLE = TV_FIRST + 20;
inline constexpr UINT TVM_GETITEMHEIGHT = TV_FIRST + 28;

inline constexpr UINT TVM_INSERTITEM = TVM_INSERTITEMW;
inline constexpr UINT TVM_GETITEM = TVM_GETITEMW;
inline constexpr UINT TVM_SETITEM = TVM_SETITEMW;

inline constexpr UINT TVN_SELCHANGEDW = static_cast<UINT>(-451);
inline constexpr UINT TVN_ITEMEXPANDEDW = static_cast<UINT>(-455);

// What TVN_SELCHANGEDW and TVN_ITEMEXPANDEDW carry: the action (TVE_ code
// for an expansion), the item before and the item concerned.
struct NMTREEVIEWW {
    NMHDR hdr;
    UINT action = 0;
    TVITEMW itemOld;
    TVITEMW itemNew;
    POINT ptDrag;
};

// TVM_GETITEMRECT with the item put where the control reads it.
BOOL TreeView_GetItemRect(HWND tree, HTREEITEM item, RECT* rect, BOOL labelOnly);
// How many items the control has stepped over since it was made: each item
// laid on a row when the rows are made again, each ancestor looked at when
// an item is brought into view. Tests read it to see that the work of a
// change grows with the items, not faster; -1 for a window that is no tree
// view.
std::int64_t TreeView_GetWalkedItems(HWND tree);

}  // namespace osl
