// The items of a tree view: insertion under a parent, deletion of one
// item with its descendants or of all of them, the moves between items,
// reading and writing an item, expansion, and the rows that are shown.
#include <algorithm>
#include <cstdint>

#include "treeview_internal.h"

namespace osl::controls_detail {
namespace {

// Keeps the tree as a vector of nodes joined by indices and turns it into the flat list of rows
// that drawing and hit testing read. Handles become indices through TreeIndex, and a change that
// can alter what is shown sets rowsStale, so that the next TreeRows call walks the tree and
// numbers the rows again. Deletion unlinks an item and marks its subtree dead but leaves the nodes
// in place, so other indices keep their meaning until TreeDeleteAll empties the vector. A
// reference from Node lasts only until the vector grows, as it does in TreeInsert.
TreeNode& Node(TreeViewState& s, int index) {
    return s.nodes[static_cast<std::size_t>(index)];
}
const TreeNode& Node(const TreeViewState& s, int index) {
    return s.nodes[static_cast<std::size_t>(index)];
}

// The next item of a pre-order walk of the subtree under `top` (the walk
// skips the children of collapsed items when `shownOnly`); -1 at its end.
int WalkStep(const TreeViewState& s, int index, int top, bool shownOnly) {
    const TreeNode& node = Node(s, index);
    if (node.firstChild >= 0 && (!shownOnly || node.expanded))
        return node.firstChild;
    // With no child to enter, climbs until an ancestor has a next sibling. The climb stops at
    // `top` before looking at its siblings, so the walk cannot leave the subtree; with `top` -1 it
    // runs on through all the roots.
    for (int at = index; at >= 0 && at != top; at = Node(s, at).parent)
        if (Node(s, at).next >= 0)
            return Node(s, at).next;
    return -1;
}

// The node must already be in the vector with its parent set, because `first` and `last` may refer
// into that vector and would dangle if it grew here. An `after` that is dead, unknown or under
// another parent leaves `previous` at the last child, so the item is appended.
void Link(TreeViewState& s, int index, int parent, HTREEITEM after) {
    int& first = parent >= 0 ? Node(s, parent).firstChild : s.firstRoot;
    int& last = parent >= 0 ? Node(s, parent).lastChild : s.lastRoot;
    int previous = last;
    if (after == TVI_FIRST) {
        previous = -1;
    } else if (after != TVI_LAST && after != nullptr) {
        const int sibling = TreeIndex(s, after);
        if (sibling >= 0 && Node(s, sibling).parent == parent)
            previous = sibling;
    }
    TreeNode& node = Node(s, index);
    node.prev = previous;
    // Read before the neighbours are changed. Inserting B after A in the list A, C gives B.prev =
    // A and B.next = C, then A.next and C.prev become B. In an empty list both are -1, so B
    // becomes first and last.
    node.next = previous >= 0 ? Node(s, previous).next : first;
    if (node.prev >= 0)
        Node(s, node.prev).next = index;
    else
        first = index;
    if (node.next >= 0)
        Node(s, node.next).prev = index;
    else
        last = index;
}

// The text, images and parameter that `item`'s mask names.
void ApplyFields(TreeNode& node, const TVITEMW& item) {
    // A null text under TVIF_TEXT clears the label; fields outside the mask keep their values.
    if ((item.mask & TVIF_TEXT) != 0)
        node.text = item.pszText != nullptr ? item.pszText : u"";
    if ((item.mask & TVIF_IMAGE) != 0)
        node.image = item.iImage;
    if ((item.mask & TVIF_SELECTEDIMAGE) != 0)
        node.selectedImage = item.iSelectedImage;
    if ((item.mask & TVIF_PARAM) != 0)
        node.param = item.lParam;
}

// Climbs the parent links, so an item counts as inside itself.
bool IsInside(const TreeViewState& s, int index, int top) {
    for (int at = index; at >= 0; at = Node(s, at).parent)
        if (at == top)
            return true;
    return false;
}

}  // namespace

// The added one keeps index 0 apart from the null handle: index 0 gives 1, and -1 gives null.
HTREEITEM TreeHandle(int index) {
    return index >= 0 ? reinterpret_cast<HTREEITEM>(static_cast<std::uintptr_t>(index) + 1) : nullptr;
}

int TreeIndex(const TreeViewState& s, HTREEITEM item) {
    const auto value = reinterpret_cast<std::uintptr_t>(item);
    // Also turns away the special TVI_ values, which as unsigned numbers lie far above the
    // vector's size.
    if (value == 0 || value > s.nodes.size())
        return -1;
    const int index = static_cast<int>(value - 1);
    return Node(s, index).alive ? index : -1;
}

bool TreeParentIndex(const TreeViewState& s, HTREEITEM item, int& index) {
    // The result -1 has two meanings here, the root's place or a bad handle; the return value
    // tells them apart.
    index = item == nullptr || item == TVI_ROOT ? -1 : TreeIndex(s, item);
    return item == nullptr || item == TVI_ROOT || index >= 0;
}

int TreeInsert(TreeViewState& s, const TVINSERTSTRUCTW& insert) {
    int parent = -1;
    if (!TreeParentIndex(s, insert.hParent, parent))
        return -1;
    TreeNode node;
    ApplyFields(node, insert.item);
    node.parent = parent;
    node.depth = parent >= 0 ? Node(s, parent).depth + 1 : 0;
    const int index = static_cast<int>(s.nodes.size());
    // May move the nodes to new storage, so the parent's depth is read before it and the linking
    // is done after it.
    s.nodes.push_back(std::move(node));
    Link(s, index, parent, insert.hInsertAfter);
    ++s.count;
    // Under a collapsed parent the new item takes no row, so the rows already made stay good.
    if (parent < 0 || Node(s, parent).expanded)
        s.rowsStale = true;
    return index;
}

void TreeDeleteAll(TreeViewState& s) {
    s.nodes.clear();
    s.rows.clear();
    s.firstRoot = s.lastRoot = -1;
    s.count = 0;
    s.selected = -1;
    s.top = 0;
    s.pendingVisible = -1;
    s.rowsStale = true;
}

// Takes the item out of its sibling list first, then clears the selection and the pending item if
// either lies in the subtree, and last marks the subtree dead.
bool TreeDelete(TreeViewState& s, int index) {
    if (index < 0)
        return false;
    TreeNode& node = Node(s, index);
    int& first = node.parent >= 0 ? Node(s, node.parent).firstChild : s.firstRoot;
    int& last = node.parent >= 0 ? Node(s, node.parent).lastChild : s.lastRoot;
    if (node.prev >= 0)
        Node(s, node.prev).next = node.next;
    else
        first = node.next;
    if (node.next >= 0)
        Node(s, node.next).prev = node.prev;
    else
        last = node.prev;
    node.next = -1;
    if (s.selected >= 0 && IsInside(s, s.selected, index))
        s.selected = -1;
    if (s.pendingVisible >= 0 && IsInside(s, s.pendingVisible, index))
        s.pendingVisible = -1;
    // The links inside the subtree are still whole, which lets the walk reach the children of
    // collapsed items too. For an item with two leaf children, count drops by three.
    for (int at = index; at >= 0; at = WalkStep(s, at, index, false)) {
        Node(s, at).alive = false;
        --s.count;
    }
    s.rowsStale = true;
    return true;
}

bool TreeHasChildren(const TreeViewState& s, int index) {
    return index >= 0 && Node(s, index).firstChild >= 0;
}

int TreeNext(const TreeViewState& s, UINT code, int index) {
    if (code == TVGN_ROOT)
        return s.firstRoot;
    if (code == TVGN_CARET)
        return s.selected;
    if (code == TVGN_FIRSTVISIBLE) {
        // May rebuild the rows despite the const state, since the row list is a cache of the
        // links.
        const std::vector<int>& rows = TreeRows(const_cast<TreeViewState&>(s));
        return s.top < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(s.top)] : -1;
    }
    if (code == TVGN_CHILD && index < 0)
        return s.firstRoot;
    if (index < 0)
        return -1;
    const TreeNode& node = Node(s, index);
    switch (code) {
    case TVGN_NEXT: return node.next;
    case TVGN_PREVIOUS: return node.prev;
    case TVGN_PARENT: return node.parent;
    case TVGN_CHILD: return node.firstChild;
    case TVGN_NEXTVISIBLE:
    case TVGN_PREVIOUSVISIBLE: {
        const std::vector<int>& rows = TreeRows(const_cast<TreeViewState&>(s));
        const int row = Node(s, index).row;
        // A hidden item keeps the row number of an earlier build, so the number counts only if
        // that row still holds the item. If item 5 had row 3 and rows[3] is now 7, the answer is
        // -1.
        if (row < 0 || row >= static_cast<int>(rows.size()) || rows[static_cast<std::size_t>(row)] != index)
            return -1;
        const int to = code == TVGN_NEXTVISIBLE ? row + 1 : row - 1;
        return to >= 0 && to < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(to)] : -1;
    }
    default: return -1;
    }
}

bool TreeGetItem(const TreeViewState& s, TVITEMW& item) {
    const int index = TreeIndex(s, item.hItem);
    if (index < 0)
        return false;
    const TreeNode& node = Node(s, index);
    if ((item.mask & TVIF_TEXT) != 0 && item.pszText != nullptr && item.cchTextMax > 0) {
        // Leaves space for the closing zero: a cchTextMax of 5 copies at most four characters, so
        // "Folder" comes back as "Fold".
        const std::size_t length = std::min(node.text.size(), static_cast<std::size_t>(item.cchTextMax - 1));
        std::copy_n(node.text.begin(), length, item.pszText);
        item.pszText[length] = 0;
    }
    if ((item.mask & TVIF_IMAGE) != 0)
        item.iImage = node.image;
    if ((item.mask & TVIF_SELECTEDIMAGE) != 0)
        item.iSelectedImage = node.selectedImage;
    if ((item.mask & TVIF_PARAM) != 0)
        item.lParam = node.param;
    if ((item.mask & TVIF_CHILDREN) != 0)
        item.cChildren = node.firstChild >= 0 ? 1 : 0;
    if ((item.mask & TVIF_STATE) != 0)
        item.state = (node.expanded ? TVIS_EXPANDED : 0) | (index == s.selected ? TVIS_SELECTED : 0);
    return true;
}

bool TreeSetItem(TreeViewState& s, const TVITEMW& item) {
    const int index = TreeIndex(s, item.hItem);
    if (index < 0)
        return false;
    ApplyFields(Node(s, index), item);
    return true;
}

bool TreeExpand(TreeViewState& s, int index, UINT code) {
    if (!TreeHasChildren(s, index))
        return false;
    TreeNode& node = Node(s, index);
    const bool open = code == TVE_TOGGLE ? !node.expanded : code == TVE_EXPAND;
    if (code != TVE_TOGGLE && code != TVE_EXPAND && code != TVE_COLLAPSE)
        return false;
    if (open == node.expanded)
        return false;
    node.expanded = open;
    s.rowsStale = true;
    // IsInside is true for the item itself, hence the separate test that leaves a selection on it
    // alone.
    if (!open && s.selected >= 0 && s.selected != index && IsInside(s, s.selected, index))
        s.selected = index;
    return true;
}

// Only marks the rows stale and records the wish; TreeScroll later finds the item's row and moves
// the view.
void TreeEnsureVisible(TreeViewState& s, int index) {
    if (index < 0)
        return;
    for (int at = Node(s, index).parent; at >= 0; at = Node(s, at).parent) {
        ++s.walkedItems;
        if (!Node(s, at).expanded) {
            Node(s, at).expanded = true;
            s.rowsStale = true;
        }
    }
    s.pendingVisible = index;
}

const std::vector<int>& TreeRows(TreeViewState& s) {
    if (!s.rowsStale)
        return s.rows;
    s.rows.clear();
    // For an open root 0 with children 1 and 2, followed by root 3, the rows are 0, 1, 2, 3; with
    // root 0 collapsed they are 0, 3.
    for (int at = s.firstRoot; at >= 0; at = WalkStep(s, at, -1, true)) {
        ++s.walkedItems;
        Node(s, at).row = static_cast<int>(s.rows.size());
        s.rows.push_back(at);
    }
    s.rowsStale = false;
    return s.rows;
}

}  // namespace osl::controls_detail
