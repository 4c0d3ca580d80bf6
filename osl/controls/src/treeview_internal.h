// The state of a tree view, shared by its item operations
// (treeview_items.cpp), its drawing and hit testing (treeview_view.cpp)
// and its window procedure (treeview.cpp). Items live in one array and are
// linked by index, so no walk over them recurses however deep the tree
// goes; a handle is an item's index plus one, checked on every use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "osl/controls/treeview.h"
#include "osl/gdi/gdi_defs.h"

namespace osl::controls_detail {

inline constexpr int kTreeIndent = 16;
inline constexpr int kTreeMinItemHeight = 16;

struct TreeNode {
    std::u16string text;
    int image = 0;
    int selectedImage = 0;
    LPARAM param = 0;
    int parent = -1;
    int firstChild = -1;
    int lastChild = -1;
    int next = -1;
    int prev = -1;
    int depth = 0;
    int row = -1;  // place among the rows shown, valid while shown
    bool expanded = false;
    bool alive = true;
};

struct TreeViewState {
    std::vector<TreeNode> nodes;
    int firstRoot = -1;
    int lastRoot = -1;
    int count = 0;
    int selected = -1;
    HIMAGELIST images = nullptr;
    HFONT font = nullptr;
    bool redraw = true;
    // The items shown, in order, made again when stale.
    std::vector<int> rows;
    bool rowsStale = true;
    int top = 0;
    // An item to scroll into view once the rows are made again.
    int pendingVisible = -1;
    // The items stepped over since the control was made: each item laid
    // on a row when the rows are made again, each ancestor looked at when
    // an item is brought into view.
    std::int64_t walkedItems = 0;
};

HTREEITEM TreeHandle(int index);
// The index of a live item, -1 for anything else.
int TreeIndex(const TreeViewState& s, HTREEITEM item);
// The index of a live item or of the root's place (-1 with `root` true).
bool TreeParentIndex(const TreeViewState& s, HTREEITEM item, int& index);

// ---- items (treeview_items.cpp)
int TreeInsert(TreeViewState& s, const TVINSERTSTRUCTW& insert);
void TreeDeleteAll(TreeViewState& s);
bool TreeDelete(TreeViewState& s, int index);
int TreeNext(const TreeViewState& s, UINT code, int index);
bool TreeGetItem(const TreeViewState& s, TVITEMW& item);
bool TreeSetItem(TreeViewState& s, const TVITEMW& item);
// Expands or collapses; false when the item has no children or nothing
// changed. A collapse that hides the selection selects the item.
bool TreeExpand(TreeViewState& s, int index, UINT code);
// Opens every ancestor and asks for the item to be scrolled into view.
void TreeEnsureVisible(TreeViewState& s, int index);
// The rows shown, made again when stale.
const std::vector<int>& TreeRows(TreeViewState& s);
bool TreeHasChildren(const TreeViewState& s, int index);

// ---- view (treeview_view.cpp)
int TreeItemHeight(const TreeViewState& s);
int TreeVisibleRows(HWND tree, const TreeViewState& s);
// Keeps the first row in range and, with `show`, scrolls the selection
// (or the pending item) into view.
void TreeScroll(HWND tree, TreeViewState& s, int top);
void TreeShowRow(HWND tree, TreeViewState& s, int row);
void TreeInvalidate(HWND tree, const TreeViewState& s);
void TreeHitTest(HWND tree, TreeViewState& s, TVHITTESTINFO& info);
bool TreeItemRect(HWND tree, TreeViewState& s, int index, bool labelOnly, RECT& rect);
void PaintTree(HWND tree, TreeViewState& s);

}  // namespace osl::controls_detail
