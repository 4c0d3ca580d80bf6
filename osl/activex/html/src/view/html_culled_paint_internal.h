// Painting of a laid-out page that visits only what the clip rectangle can
// show. litehtml's own drawing walks every element of the page on each paint
// (once per layer), so scrolling a long page costs in proportion to its
// length. This walk keeps litehtml's painting order (blocks, floats, inlines,
// then positioned boxes by z-index, each stacking context in turn) but skips
// every subtree whose painted extent lies outside the clip, finding the first
// and last child that can reach the clip by binary search.
#pragma once

#include <litehtml/litehtml.h>

#include <cstdint>
#include <vector>

namespace osl::html_detail {

class CulledPainter {
public:
    // Indexes the page as it is laid out now; build a new one after every
    // layout. The document must outlive the painter.
    explicit CulledPainter(const litehtml::element::ptr& root);

    // Paints the page with its origin at (x, y) like litehtml::document::draw,
    // drawing nothing that lies wholly outside `clip`. `client` is the
    // window's rectangle, where fixed boxes are placed.
    void Paint(litehtml::uint_ptr hdc, int x, int y, const litehtml::position& clip,
               const litehtml::position& client) const;

private:
    // An extent in the coordinates an element's own position is given in.
    struct Extent {
        int left;
        int top;
        int right;
        int bottom;
    };

    struct Node {
        litehtml::element* element = nullptr;
        Extent extent{};  // of the element and everything below it
        std::uint32_t firstChild = 0;
        std::uint32_t childCount = 0;
        std::uint32_t firstBound = 0;  // into reach_, two entries per child
        std::uint32_t firstZ = 0;      // into zIndexes_
        std::uint32_t zCount = 0;
        bool delegated = false;  // tables and clipping boxes are drawn by litehtml
        bool unbounded = false;  // placed against the window, never culled
        bool positionedBelow = false;
    };

    struct Walk {
        litehtml::uint_ptr hdc;
        const litehtml::position* clip;
        litehtml::position client;
    };

    void Index();
    void FoldExtents();
    void IndexReach();
    void IndexZ();

    void StackingContext(const Walk& walk, std::uint32_t node, int x, int y, bool withPositioned) const;
    void Children(const Walk& walk, std::uint32_t node, int x, int y, litehtml::draw_flag flag, int zIndex) const;
    // The children of `node` that can reach the clip, as [first, last).
    void ReachingRange(const Walk& walk, const Node& node, int originY, std::uint32_t& first,
                       std::uint32_t& last) const;
    bool Reaches(const Walk& walk, const Node& child, int originX, int originY) const;

    litehtml::element::ptr root_;
    std::vector<Node> nodes_;  // breadth first: the children of a node lie side by side
    // Per child, the lowest bottom of it and the children before it, and the
    // highest top of it and the children after it.
    std::vector<int> reach_;
    std::vector<int> zIndexes_;  // per stacking context, ascending
};

}  // namespace osl::html_detail
