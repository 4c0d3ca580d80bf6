// How a tree view shows its items: one row each from the first row shown,
// indented by depth, with the lines to the parent, the expand button, the
// item's image and its label, the selection in highlight colours; and
// where a point falls on a row.
#include <algorithm>

#include "control_support_internal.h"
#include "osl/ui/input.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/paint.h"
#include "treeview_internal.h"

namespace osl::controls_detail {
namespace {

// Maps the flat row list to pixels and back. PartsOf works out the columns of one row, and
// painting, hit testing and label rectangles all use it, so a click lands on what was drawn.
// Vertically, a row lies at its distance from `top` times TreeItemHeight, the same for each row.
// TreeScroll sets `top` after TreeRows has brought the rows up to date, and it also settles the
// pending item left by TreeEnsureVisible or TreeShowRow.
constexpr int kButtonHalf = 4;
constexpr int kLabelPadding = 2;
constexpr int kImageGap = 2;

// Where the parts of one row lie, from the left.
struct RowParts {
    int buttonLeft = 0;  // the column of the button (one indent wide)
    int itemLeft = 0;    // the image, or the label without images
    int labelLeft = 0;
    int labelRight = 0;
    bool hasButton = false;
};

// TVS_LINESATROOT alone moves nothing; lines or buttons must be on as well for the roots to get a
// column of their own.
bool RootsIndented(HWND tree) {
    return HasStyle(tree, TVS_LINESATROOT) && (HasStyle(tree, TVS_HASLINES) || HasStyle(tree, TVS_HASBUTTONS));
}

int ImageWidth(const TreeViewState& s) {
    int cx = 0;
    int cy = 0;
    return ImageList_GetIconSize(s.images, &cx, &cy) ? cx : 0;
}

// `measuring` must have the control's font selected, since the label's right edge comes from the
// text's width in it. With indented roots, an item at depth 1 has two levels: button at 16, image
// at 32, and with an image 16 wide the label starts at 50. A text 40 wide then ends the label at
// 94, padding included.
RowParts PartsOf(HWND tree, const TreeViewState& s, int index, HDC measuring) {
    const TreeNode& node = s.nodes[static_cast<std::size_t>(index)];
    const int levels = node.depth + (RootsIndented(tree) ? 1 : 0);
    RowParts parts;
    parts.itemLeft = levels * kTreeIndent;
    // Becomes -16 for a root that is not indented; such a row has no button, and DrawLines skips
    // its own lines.
    parts.buttonLeft = parts.itemLeft - kTreeIndent;
    parts.hasButton = levels > 0 && node.firstChild >= 0 && HasStyle(tree, TVS_HASBUTTONS);
    const int imageWidth = ImageWidth(s);
    parts.labelLeft = parts.itemLeft + (imageWidth > 0 ? imageWidth + kImageGap : 0);
    SIZE size{0, 0};
    GetTextExtentPoint32W(measuring, node.text.c_str(), static_cast<int>(node.text.size()), &size);
    parts.labelRight = parts.labelLeft + size.cx + 2 * kLabelPadding;
    return parts;
}

void DrawLines(HDC hdc, HWND tree, const TreeViewState& s, int index, const RowParts& parts, int y, int height) {
    const TreeNode& node = s.nodes[static_cast<std::size_t>(index)];
    const int middle = y + height / 2;
    if (parts.buttonLeft >= 0) {
        const int x = parts.buttonLeft + kTreeIndent / 2;
        // The very first root has nothing above it, so its vertical line starts at the middle of
        // the row.
        const bool first = node.prev < 0 && node.parent < 0;
        MoveToEx(hdc, x, first ? middle : y, nullptr);
        // LineTo leaves out its end point, so the added one makes the last sibling's line reach
        // the pixel where the horizontal line begins.
        LineTo(hdc, x, node.next >= 0 ? y + height : middle + 1);
        MoveToEx(hdc, x, middle, nullptr);
        LineTo(hdc, parts.itemLeft, middle);
    }
    // The ancestors that have siblings below keep their vertical line.
    RECT client;
    GetClientRect(tree, &client);
    for (int at = node.parent; at >= 0; at = s.nodes[static_cast<std::size_t>(at)].parent) {
        const TreeNode& ancestor = s.nodes[static_cast<std::size_t>(at)];
        // The middle of the ancestor's own button column, which makes the line meet those drawn in
        // the rows above and below. At depth 1 with indented roots it is 2 * 16 - 8 = 24.
        const int x = (ancestor.depth + (RootsIndented(tree) ? 1 : 0)) * kTreeIndent - kTreeIndent / 2;
        // Each further ancestor lies one indent more to the left, so none after this one can be in
        // view either.
        if (x < 0)
            break;
        if (ancestor.next >= 0 && x < client.right) {
            MoveToEx(hdc, x, y, nullptr);
            LineTo(hdc, x, y + height);
        }
    }
}

void DrawButton(HDC hdc, const TreeNode& node, const RowParts& parts, int y, int height) {
    const int cx = parts.buttonLeft + kTreeIndent / 2;
    const int cy = y + height / 2;
    // FillRect and FrameRect leave out the right and bottom edges, so the added one gives a box
    // nine pixels wide with cx in its centre.
    RECT box{cx - kButtonHalf, cy - kButtonHalf, cx + kButtonHalf + 1, cy + kButtonHalf + 1};
    // Covers the tree lines that cross the button, which is why DrawLines has to run first.
    FillRect(hdc, &box, GetSysColorBrush(COLOR_WINDOW));
    FrameRect(hdc, &box, GetSysColorBrush(COLOR_GRAYTEXT));
    MoveToEx(hdc, cx - kButtonHalf + 2, cy, nullptr);
    LineTo(hdc, cx + kButtonHalf - 1, cy);
    // The upright stroke turns the minus into a plus for a collapsed item.
    if (!node.expanded) {
        MoveToEx(hdc, cx, cy - kButtonHalf + 2, nullptr);
        LineTo(hdc, cx, cy + kButtonHalf - 1);
    }
}

}  // namespace

int TreeItemHeight(const TreeViewState& s) {
    int cx = 0;
    int cy = 0;
    if (ImageList_GetIconSize(s.images, &cx, &cy))
        return std::max(kTreeMinItemHeight, cy);
    return kTreeMinItemHeight;
}

// Counts whole rows: 100 pixels at a height of 16 give 6. The minimum of one keeps the scrolling
// sums sensible in a very low window.
int TreeVisibleRows(HWND tree, const TreeViewState& s) {
    RECT client;
    GetClientRect(tree, &client);
    return std::max(1, (client.bottom - client.top) / TreeItemHeight(s));
}

// Asks for no erasing, because PaintTree fills the whole client area itself.
void TreeInvalidate(HWND tree, const TreeViewState& s) {
    if (s.redraw)
        InvalidateRect(tree, nullptr, FALSE);
}

// Brings the rows up to date first, because the pending item's row number is read from them.
void TreeScroll(HWND tree, TreeViewState& s, int top) {
    const int count = static_cast<int>(TreeRows(s).size());
    if (s.pendingVisible >= 0) {
        const int row = s.nodes[static_cast<std::size_t>(s.pendingVisible)].row;
        const bool shownRow = row >= 0 && row < count && s.rows[static_cast<std::size_t>(row)] == s.pendingVisible;
        // Cleared even when the item has no row, so one request moves the view at most once.
        s.pendingVisible = -1;
        const int shown = TreeVisibleRows(tree, s);
        // Moves no further than needed. With top 0 and 6 rows in view, row 9 gives top 9 - 6 + 1 =
        // 4, so it becomes the last whole row; a row above the view becomes the first.
        if (shownRow && row < top)
            top = row;
        else if (shownRow && row >= top + shown)
            top = row - shown + 1;
    }
    // Stops the view from running past the end: 10 rows with 6 in view allow a top of at most 4,
    // and fewer rows than fit force 0.
    s.top = std::clamp(top, 0, std::max(0, count - TreeVisibleRows(tree, s)));
    TreeInvalidate(tree, s);
}

// Hands the row to TreeScroll as the pending item. A row out of range sets nothing, but the
// current top is still brought into range.
void TreeShowRow(HWND tree, TreeViewState& s, int row) {
    const std::vector<int>& rows = TreeRows(s);
    if (row >= 0 && row < static_cast<int>(rows.size()))
        s.pendingVisible = rows[static_cast<std::size_t>(row)];
    TreeScroll(tree, s, s.top);
}

void TreeHitTest(HWND tree, TreeViewState& s, TVHITTESTINFO& info) {
    info.hItem = nullptr;
    info.flags = TVHT_NOWHERE;
    RECT client;
    GetClientRect(tree, &client);
    if (!Contains(client, info.pt.x, info.pt.y))
        return;
    const std::vector<int>& rows = TreeRows(s);
    // With top 4 and a height of 16, y = 40 falls on row 4 + 2 = 6.
    const int row = s.top + info.pt.y / TreeItemHeight(s);
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return;
    const int index = rows[static_cast<std::size_t>(row)];
    MeasuringDc measuring(tree, s.font);
    const RowParts parts = PartsOf(tree, s, index, measuring.dc());
    info.hItem = TreeHandle(index);
    const int x = info.pt.x;
    // The tests run from left to right and each relies on the ones before. The button comes ahead
    // of the indent because its column is part of it; without images labelLeft equals itemLeft, so
    // the icon case cannot arise.
    if (parts.hasButton && x >= parts.buttonLeft && x < parts.itemLeft)
        info.flags = TVHT_ONITEMBUTTON;
    else if (x < parts.itemLeft)
        info.flags = TVHT_ONITEMINDENT;
    else if (x < parts.labelLeft)
        info.flags = TVHT_ONITEMICON;
    else if (x < parts.labelRight)
        info.flags = TVHT_ONITEMLABEL;
    else
        info.flags = TVHT_ONITEMRIGHT;
}

// Fails for an item that has no row, such as one under a collapsed parent. A row scrolled out of
// view still succeeds: row 2 with top 4 and height 16 runs from -32 to -16.
bool TreeItemRect(HWND tree, TreeViewState& s, int index, bool labelOnly, RECT& rect) {
    const std::vector<int>& rows = TreeRows(s);
    if (index < 0)
        return false;
    const int row = s.nodes[static_cast<std::size_t>(index)].row;
    if (row < 0 || row >= static_cast<int>(rows.size()) || rows[static_cast<std::size_t>(row)] != index)
        return false;
    RECT client;
    GetClientRect(tree, &client);
    const int height = TreeItemHeight(s);
    rect = RECT{client.left, (row - s.top) * height, client.right, (row - s.top + 1) * height};
    if (labelOnly) {
        MeasuringDc measuring(tree, s.font);
        const RowParts parts = PartsOf(tree, s, index, measuring.dc());
        rect.left = parts.labelLeft;
        rect.right = parts.labelRight;
    }
    return true;
}

void PaintTree(HWND tree, TreeViewState& s) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(tree, &ps);
    RECT client;
    GetClientRect(tree, &client);
    FillRect(hdc, &client, GetSysColorBrush(COLOR_WINDOW));
    HGDIOBJ oldFont = SelectObject(hdc, ControlFont(s.font));
    HPEN linePen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_GRAYTEXT));
    HGDIOBJ oldPen = SelectObject(hdc, linePen);
    SetBkMode(hdc, TRANSPARENT);
    const bool enabled = IsWindowEnabled(tree) != FALSE;
    const bool focused = GetFocus() == tree;
    const std::vector<int>& rows = TreeRows(s);
    const int height = TreeItemHeight(s);
    // One row more than fits whole, so that a row cut off by the bottom edge is drawn too.
    const int last = std::min(static_cast<int>(rows.size()), s.top + TreeVisibleRows(tree, s) + 1);
    for (int row = s.top; row < last; ++row) {
        const int index = rows[static_cast<std::size_t>(row)];
        const TreeNode& node = s.nodes[static_cast<std::size_t>(index)];
        const int y = (row - s.top) * height;
        const RowParts parts = PartsOf(tree, s, index, hdc);
        if (HasStyle(tree, TVS_HASLINES))
            DrawLines(hdc, tree, s, index, parts, y, height);
        if (parts.hasButton)
            DrawButton(hdc, node, parts, y, height);
        // Governs the label's colours only; the selected image below is used for the selected item
        // whether or not the tree has the focus.
        const bool selected = index == s.selected && (focused || HasStyle(tree, TVS_SHOWSELALWAYS));
        int cx = 0;
        int cy = 0;
        if (ImageList_GetIconSize(s.images, &cx, &cy))
            ImageList_Draw(s.images, index == s.selected ? node.selectedImage : node.image, hdc, parts.itemLeft,
                           y + (height - cy) / 2, ILD_NORMAL);
        RECT label{parts.labelLeft, y, parts.labelRight, y + height};
        if (selected)
            FillRect(hdc, &label, GetSysColorBrush(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
        SetTextColor(hdc, GetSysColor(!enabled              ? COLOR_GRAYTEXT
                                      : selected && focused ? COLOR_HIGHLIGHTTEXT
                                                            : COLOR_WINDOWTEXT));
        RECT text{label.left + kLabelPadding, label.top, label.right, label.bottom};
        DrawTextW(hdc, node.text.c_str(), static_cast<int>(node.text.size()), &text,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        if (selected && focused)
            DrawFocusRect(hdc, &label);
    }
    // The pen must be out of the device context before it is deleted, and the old font goes back
    // before EndPaint gives the context up.
    SelectObject(hdc, oldPen);
    DeleteObject(linePen);
    SelectObject(hdc, oldFont);
    EndPaint(tree, &ps);
}

}  // namespace osl::controls_detail
