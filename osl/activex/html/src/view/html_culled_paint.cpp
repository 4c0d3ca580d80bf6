// The culled painting walk over litehtml's laid-out element tree.
#include "view/html_culled_paint_internal.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

namespace osl::html_detail {

namespace {

// Paints a laid-out element tree in litehtml's stacking order while skipping subtrees that cannot
// reach the clip. The constructor flattens the tree into an array, then folds extents upwards,
// builds search tables from them and lists the z-indexes; the extents must be folded before the
// tables are built. Paint only reads this index: StackingContext runs the layers of one box, and
// Children draws one layer and calls back into StackingContext where a child forms its own. Nodes
// hold plain element pointers and positions from the layout, so a changed tree or layout needs a
// new painter.
constexpr int kFar = INT_MAX / 4;

// Page coordinates come from style values of any size: sums of them are
// taken wide and kept within kFar, so that adding an origin cannot overflow.
using Wide = std::int64_t;

// The limit is 536870911, so the sum of two clamped values is at most 1073741822 and still fits in
// int.
int Clamped(Wide value) {
    return static_cast<int>(std::clamp<Wide>(value, -kFar, kFar));
}

// How far past its box an element may paint: glyphs above and below their
// line, list markers left of the item.
int Overhang(litehtml::element& element) {
    // A font size of 16 gives 16 pixels of allowance; sizes below 8 still get 8.
    return std::max(8, element.get_font_size());
}

// Tables and boxes whose overflow is not visible are left to litehtml's own drawing, so the walk
// does not descend into them. The comparison relies on visible being the lowest overflow value.
bool Delegated(const litehtml::element& element) {
    const litehtml::style_display display = element.get_display();
    return display == litehtml::display_table || display == litehtml::display_inline_table ||
           element.get_overflow() > litehtml::overflow_visible;
}

}  // namespace

// A null root leaves the node array empty, which Paint checks for.
CulledPainter::CulledPainter(const litehtml::element::ptr& root) : root_(root) {
    if (!root_)
        return;
    Index();
    FoldExtents();
    IndexReach();
    IndexZ();
}

void CulledPainter::Index() {
    nodes_.push_back(Node{root_.get()});
    // The array grows while it is walked, giving breadth-first order: children lie side by side
    // and after their parent. A root with A and B, where A holds C, is stored as root, A, B, C.
    // Nodes are reached by index because push_back may move them.
    for (std::size_t at = 0; at < nodes_.size(); ++at) {
        litehtml::element* element = nodes_[at].element;
        const auto count = static_cast<std::uint32_t>(element->get_children_count());
        nodes_[at].firstChild = static_cast<std::uint32_t>(nodes_.size());
        nodes_[at].childCount = count;
        nodes_[at].delegated = Delegated(*element);
        // A fixed element is drawn from the client position and not its parent's origin, so no
        // extent relative to the parent can describe where it lands.
        nodes_[at].unbounded = element->get_element_position() == litehtml::element_position_fixed;
        for (std::uint32_t child = 0; child < count; ++child)
            nodes_.push_back(Node{element->get_child(static_cast<int>(child)).get()});
    }
}

// Children come after their parent, so a walk from the end folds each
// subtree into its root before the root's parent needs it.
void CulledPainter::FoldExtents() {
    for (std::size_t at = nodes_.size(); at-- > 0;) {
        Node& node = nodes_[at];
        litehtml::element& element = *node.element;
        const litehtml::position& box = element.get_position();
        const Wide reach = Overhang(element);
        const litehtml::style_display display = element.get_display();
        // Markers hang to the left of the item, so that side gets four more overhangs: 64 pixels
        // at a font size of 16.
        const Wide markerReach = display == litehtml::display_list_item ? 4 * reach : 0;
        const bool inlineBox = display == litehtml::display_inline;
        const litehtml::margins padding = element.get_paddings();
        const litehtml::margins borders = element.get_borders();
        const Wide outsetLeft = Wide{padding.left} + borders.left + reach;
        const Wide outsetTop = Wide{padding.top} + borders.top + reach;
        const Wide outsetRight = Wide{padding.right} + borders.right + reach;
        const Wide outsetBottom = Wide{padding.bottom} + borders.bottom + reach;
        const Wide x = box.x;
        const Wide y = box.y;
        Wide left = x - outsetLeft - markerReach;
        Wide top = y - outsetTop;
        Wide right = x + box.width + outsetRight;
        Wide bottom = y + box.height + outsetBottom;
        // An inline element paints its padding and borders around the boxes
        // of its children.
        const Wide around = inlineBox ? 1 : 0;
        // A child's extent is relative to this box, so adding x and y moves it into the
        // coordinates this box is placed in: a child's left of 5 in a box at 20 becomes 25.
        for (std::uint32_t child = node.firstChild; child < node.firstChild + node.childCount; ++child) {
            const Node& below = nodes_[child];
            // Passed up to the ancestors; otherwise culling one of them would lose the fixed
            // element below it.
            node.unbounded = node.unbounded || below.unbounded;
            // Records positioned elements below this node, not the node itself. Children uses it
            // to skip subtrees that have nothing for a positioned layer.
            node.positionedBelow = node.positionedBelow || below.positionedBelow || below.element->is_positioned();
            left = std::min(left, below.extent.left + x - around * outsetLeft);
            top = std::min(top, below.extent.top + y - around * outsetTop);
            right = std::max(right, below.extent.right + x + around * outsetRight);
            bottom = std::max(bottom, below.extent.bottom + y + around * outsetBottom);
        }
        const Extent extent{Clamped(left), Clamped(top), Clamped(right), Clamped(bottom)};
        node.extent = node.unbounded ? Extent{-kFar, -kFar, kFar, kFar} : extent;
    }
}

// For each parent, stores the lowest bottom among its children up to each one and the highest top
// from each one onwards. Children at 0 to 10, 5 to 50 and 20 to 30 give bottoms 10, 50, 50 and
// tops 0, 5, 20. Both lists never decrease, even when the children are out of order, which makes
// binary search in ReachingRange valid.
void CulledPainter::IndexReach() {
    for (Node& node : nodes_) {
        if (node.childCount == 0)
            continue;
        node.firstBound = static_cast<std::uint32_t>(reach_.size());
        reach_.resize(reach_.size() + 2 * std::size_t{node.childCount});
        // Taken after the resize, which may move the array.
        int* lowestBottom = reach_.data() + node.firstBound;
        int* highestTop = lowestBottom + node.childCount;
        int bottom = -kFar;
        for (std::uint32_t child = 0; child < node.childCount; ++child)
            lowestBottom[child] = bottom = std::max(bottom, nodes_[node.firstChild + child].extent.bottom);
        int top = kFar;
        for (std::uint32_t child = node.childCount; child-- > 0;)
            highestTop[child] = top = std::min(top, nodes_[node.firstChild + child].extent.top);
    }
}

// A positioned element is painted by the stacking context of its nearest
// positioned ancestor (or the root), once per z-index found there.
void CulledPainter::IndexZ() {
    std::vector<std::uint32_t> context(nodes_.size(), 0);
    std::vector<std::pair<std::uint32_t, int>> found;
    for (std::uint32_t at = 0; at < nodes_.size(); ++at) {
        const Node& node = nodes_[at];
        // The root and positioned elements own a context; others pass on the one they were given.
        // Parents come first in the array, so context[at] is already set here.
        const std::uint32_t own = at == 0 || node.element->is_positioned() ? at : context[at];
        for (std::uint32_t child = node.firstChild; child < node.firstChild + node.childCount; ++child) {
            context[child] = own;
            if (nodes_[child].element->is_positioned())
                found.emplace_back(own, nodes_[child].element->get_zindex());
        }
    }
    // Sorting puts each owner's z-indexes together in ascending order, as the binary search in
    // StackingContext needs. Removing duplicates matters as much: a z-index listed twice would
    // paint its elements twice.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    for (const auto& [owner, z] : found) {
        Node& node = nodes_[owner];
        if (node.zCount == 0)
            node.firstZ = static_cast<std::uint32_t>(zIndexes_.size());
        zIndexes_.push_back(z);
        ++node.zCount;
    }
}

void CulledPainter::Paint(litehtml::uint_ptr hdc, int x, int y, const litehtml::position& clip,
                          const litehtml::position& client) const {
    if (nodes_.empty())
        return;
    const Walk walk{hdc, &clip, client};
    // The root has no parent in the walk to draw it, so its own box is drawn here before its
    // layers.
    root_->draw(hdc, x, y, &clip);
    StackingContext(walk, 0, x, y, true);
}

// With z-indexes -1, 0 and 2, the order is -1, blocks, floats, inlines, 0, 2. Floats and inline
// blocks pass withPositioned as false, because positioned elements inside them belong to the
// enclosing context's list and would otherwise be painted twice.
void CulledPainter::StackingContext(const Walk& walk, std::uint32_t at, int x, int y, bool withPositioned) const {
    const Node& node = nodes_[at];
    if (!node.element->is_visible())
        return;
    if (node.delegated) {
        node.element->draw_stacking_context(walk.hdc, x, y, walk.clip, withPositioned);
        return;
    }
    const int* zBegin = zIndexes_.data() + node.firstZ;
    const int* zEnd = withPositioned ? zBegin + node.zCount : zBegin;
    const int* zFirstNonNegative = std::lower_bound(zBegin, zEnd, 0);
    for (const int* z = zBegin; z != zFirstNonNegative; ++z)
        Children(walk, at, x, y, litehtml::draw_positioned, *z);
    Children(walk, at, x, y, litehtml::draw_block, 0);
    Children(walk, at, x, y, litehtml::draw_floats, 0);
    Children(walk, at, x, y, litehtml::draw_inlines, 0);
    for (const int* z = zFirstNonNegative; z != zEnd; ++z)
        Children(walk, at, x, y, litehtml::draw_positioned, *z);
}

void CulledPainter::ReachingRange(const Walk& walk, const Node& node, int originY, std::uint32_t& first,
                                  std::uint32_t& last) const {
    const int* lowestBottom = reach_.data() + node.firstBound;
    const int* highestTop = lowestBottom + node.childCount;
    // Children before first all end above the clip. With the bottoms 10, 50, 50 and a clip from 15
    // to 18, the first value not below 15 is at index 1.
    first = static_cast<std::uint32_t>(
        std::lower_bound(lowestBottom, lowestBottom + node.childCount, Clamped(Wide{walk.clip->top()} - originY)) -
        lowestBottom);
    // Children from last on all start below the clip. With the tops 0, 5, 20 the first value above
    // 18 is at index 2, so just the child at index 1 is visited.
    last = static_cast<std::uint32_t>(
        std::upper_bound(highestTop, highestTop + node.childCount, Clamped(Wide{walk.clip->bottom()} - originY)) -
        highestTop);
    last = std::max(first, last);
}

bool CulledPainter::Reaches(const Walk& walk, const Node& child, int originX, int originY) const {
    if (child.unbounded)
        return true;
    const litehtml::position& clip = *walk.clip;
    // Still needed after ReachingRange, which looks at the vertical direction alone and can keep a
    // child that misses the clip between two that reach it. Touching edges count as reaching.
    return Wide{child.extent.right} + originX >= clip.left() && Wide{child.extent.left} + originX <= clip.right() &&
           Wide{child.extent.bottom} + originY >= clip.top() && Wide{child.extent.top} + originY <= clip.bottom();
}

// litehtml's order of one layer of a box's children, visiting only those
// that reach the clip.
void CulledPainter::Children(const Walk& walk, std::uint32_t at, int x, int y, litehtml::draw_flag flag,
                             int zIndex) const {
    const Node& node = nodes_[at];
    if (node.childCount == 0)
        return;
    // The box itself was drawn by the caller; litehtml draws this layer of its children.
    if (node.delegated) {
        node.element->draw_children(walk.hdc, x, y, walk.clip, flag, zIndex);
        return;
    }
    const litehtml::position& box = node.element->get_position();
    // Positions are relative to the parent, so the children's origin is this box's position added
    // to its own origin.
    const int originX = Clamped(Wide{box.x} + x);
    const int originY = Clamped(Wide{box.y} + y);
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    ReachingRange(walk, node, originY, first, last);
    for (std::uint32_t index = node.firstChild + first; index < node.firstChild + last; ++index) {
        const Node& child = nodes_[index];
        if (!Reaches(walk, child, originX, originY))
            continue;
        litehtml::element& element = *child.element;
        if (!element.is_visible())
            continue;
        const bool positioned = element.is_positioned();
        const bool floating = element.get_float() != litehtml::float_none;
        bool descend = true;
        switch (flag) {
        case litehtml::draw_positioned:
            if (positioned && element.get_zindex() == zIndex) {
                // A fixed element, and its whole context with it, starts from the client position,
                // so it does not move with the page's origin.
                const bool fixed = element.get_element_position() == litehtml::element_position_fixed;
                const int drawX = fixed ? walk.client.x : originX;
                const int drawY = fixed ? walk.client.y : originY;
                element.draw(walk.hdc, drawX, drawY, walk.clip);
                StackingContext(walk, index, drawX, drawY, true);
                // StackingContext has already painted what lies below, so going down again would
                // paint it twice.
                descend = false;
            }
            break;
        case litehtml::draw_block:
            if (!element.is_inline_box() && !floating && !positioned)
                element.draw(walk.hdc, originX, originY, walk.clip);
            break;
        case litehtml::draw_floats:
            if (floating && !positioned) {
                element.draw(walk.hdc, originX, originY, walk.clip);
                StackingContext(walk, index, originX, originY, false);
                descend = false;
            }
            break;
        case litehtml::draw_inlines:
            if (element.is_inline_box() && !floating && !positioned) {
                element.draw(walk.hdc, originX, originY, walk.clip);
                // An inline block runs its own block, float and inline layers at once; other
                // inline elements are drawn and then searched for more inlines below.
                if (element.get_display() == litehtml::display_inline_block) {
                    StackingContext(walk, index, originX, originY, false);
                    descend = false;
                }
            }
            break;
        default: break;
        }
        if (!descend)
            continue;
        if (flag == litehtml::draw_positioned) {
            // A positioned child with another z-index is not entered: elements below it belong to
            // its own context, painted when its turn comes.
            if (!positioned && child.positionedBelow)
                Children(walk, index, originX, originY, flag, zIndex);
        } else if (!floating && !positioned && element.get_display() != litehtml::display_inline_block) {
            // The other layers pass through ordinary boxes but stop at floats, positioned elements
            // and inline blocks, whose contents are painted by their own StackingContext call.
            Children(walk, index, originX, originY, flag, zIndex);
        }
    }
}

}  // namespace osl::html_detail
