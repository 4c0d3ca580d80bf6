// The scrolling and resizing arithmetic of the grid view.
#include "layout/grid_scroll.h"

#include <algorithm>

namespace {

// Works out where the columns and rows scroll to and how a resized column run shares its new
// width. ZeGridSetLeftCol and ZeGridScrollRows write the view, keeping leftCol with scrollX and
// topRow with topLine in step; the target functions leave the view alone and return a column. The
// bounds they are held to come from ZeGridRecalcLayout, so after ZeGridResizeColumn the layout
// must be worked out again before scrolling.
int ToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, -0x7fffffffLL - 1, 0x7fffffffLL));
}

long long LeftOf(const Ze_GridColList& cols, long long index) {
    if (index >= cols.Count())
        return cols.TotalWidth();
    const Ze_GridCol* col = cols.GetItem(static_cast<int>(std::max<long long>(index, 0)));
    return col != nullptr ? col->left : 0;
}

long long WidthOf(const Ze_GridColList& cols, int index) {
    const Ze_GridCol* col = cols.GetItem(index);
    return col != nullptr ? col->width : 0;
}

bool Tied(const Ze_GridColList& cols, int index) {
    const Ze_GridCol* col = cols.GetItem(index);
    return col != nullptr && col->fix != 0;
}

// The room beside the fixed columns.
long long Room(const Ze_GridView& view) {
    return static_cast<long long>(view.clientWidth) - view.fixedWidth;
}

}  // namespace

void ZeGridSetLeftCol(Ze_GridView& view, const Ze_GridColList& cols, int col) {
    if (col < view.minLeftCol) {
        view.leftCol = view.minLeftCol;
        view.scrollX = 0;
        return;
    }
    view.leftCol = std::min(col, view.maxLeftCol);
    long long offset = std::max<long long>(0, LeftOf(cols, view.leftCol) - view.fixedWidth);
    // With a client of 300, 600 in all and the highest column at 370 behind 50 fixed pixels, the
    // offset of 320 would leave a 20 pixel gap on the right, so it drops to 300 and part of the
    // column before stays in view.
    if (col == view.maxLeftCol && cols.TotalWidth() - offset < view.clientWidth)
        offset = std::max<long long>(0, cols.TotalWidth() - view.clientWidth);
    view.scrollX = ToInt(offset);
}

int ZeGridScrollColsTarget(const Ze_GridView& view, const Ze_GridColList& cols, int delta) {
    long long target =
        std::clamp<long long>(static_cast<long long>(view.leftCol) + delta, view.minLeftCol, view.maxLeftCol);
    // Tied columns are passed in the direction of the step: from column 2 with column 3 tied, +1
    // lands on 4, and -1 from 4 lands on 2. A bound is accepted even when tied.
    if (delta < 0) {
        while (target > view.minLeftCol && Tied(cols, static_cast<int>(target)))
            --target;
    } else {
        while (target < view.maxLeftCol && Tied(cols, static_cast<int>(target)))
            ++target;
    }
    return static_cast<int>(target);
}

int ZeGridPageLeftTarget(const Ze_GridView& view, const Ze_GridColList& cols) {
    if (view.hScrollShown == 0 || view.leftCol <= view.minLeftCol)
        return view.leftCol;
    const long long room = Room(view);
    if (room > view.scrollX)
        return view.minLeftCol;
    long long used = 0;
    int target = -1;
    for (int c = view.leftCol - 1; c >= view.minLeftCol; --c) {
        used += WidthOf(cols, c);
        if (used > room)
            break;
        if (!Tied(cols, c))
            target = c;
    }
    if (target >= 0)
        return target;
    // No untied column fitted, for instance because the one to the left is wider than the room;
    // the nearest untied one still moves the view.
    for (int c = view.leftCol - 1; c >= view.minLeftCol; --c)
        if (!Tied(cols, c))
            return c;
    return view.minLeftCol;
}

int ZeGridPageRightTarget(const Ze_GridView& view, const Ze_GridColList& cols) {
    if (view.hScrollShown == 0 || view.leftCol >= view.maxLeftCol)
        return view.leftCol;
    long long room = Room(view);
    int target = view.leftCol;
    // Columns that fit whole are used up, and the one after them leads the next page: with room
    // 200 and widths 80, 90 and 100 from column 3, the target is 5.
    for (int c = view.leftCol; c < view.maxLeftCol; ++c) {
        const long long width = WidthOf(cols, c);
        if (width > room)
            break;
        room -= width;
        if (!Tied(cols, c + 1))
            target = c + 1;
    }
    if (target != view.leftCol)
        return target;
    for (int c = view.leftCol + 1; c <= view.maxLeftCol; ++c)
        if (!Tied(cols, c))
            return c;
    return view.maxLeftCol;
}

int ZeGridScrollRows(Ze_GridView& view, int delta, int scrollCell, int linesPerRow) {
    const int lines = std::max(linesPerRow, 1);
    const int oldRow = view.topRow;
    const int oldLine = view.topLine;
    // delta is in rows here and in lines below. The leading value is clamped and the other derived
    // from it: with 3 lines per row, topLine 7 gives topRow 2.
    if (scrollCell == 0) {
        view.topRow =
            ToInt(std::clamp<long long>(static_cast<long long>(view.topRow) + delta, 0, std::max(view.maxTopRow, 0)));
        view.topLine = ToInt(static_cast<long long>(view.topRow) * lines);
    } else {
        view.topLine =
            ToInt(std::clamp<long long>(static_cast<long long>(view.topLine) + delta, 0, std::max(view.maxTopLine, 0)));
        view.topRow = view.topLine / lines;
    }
    return view.topRow != oldRow || view.topLine != oldLine ? 1 : 0;
}

int ZeGridColumnsIntoView(const Ze_GridView& view, const Ze_GridColList& cols, int first, int last) {
    const int fixedCount = cols.FixedCount();
    // Fixed columns are in view at any scroll position; a span that leaves them needs the start
    // position for its rest to join on.
    if (first < fixedCount)
        return last >= fixedCount ? view.minLeftCol : -1;
    if (first < view.leftCol)
        return first;
    const long long right = LeftOf(cols, static_cast<long long>(last) + 1);
    if (first > view.leftCol && right > static_cast<long long>(view.outerWidth) + view.scrollX) {
        if (last >= cols.Count() - 1)
            return view.maxLeftCol;
        return std::min(first, view.maxLeftCol);
    }
    return -1;
}

int ZeGridResizeColumn(Ze_GridColList& cols, int col, int delta) {
    if (delta == 0 || col < cols.FixedCount() || col >= cols.Count())
        return 0;
    int start = col;
    while (start > 0 && cols.GetItem(start - 1)->fix < 0)
        --start;
    long long total = 0;
    for (int c = start; c <= col; ++c)
        total += std::max(cols.GetItem(c)->width, 0);
    const long long wanted = total + delta;
    if (wanted < 1 || total <= 0)
        return 0;
    long long running = 0;
    long long previous = 0;
    for (int c = start; c <= col; ++c) {
        Ze_GridCol* column = cols.GetSafeItem(c);
        if (column == nullptr || column->width <= 0)
            continue;
        running += column->width;
        // Exact integer edges, as the area fit has: single precision would
        // drift by pixels on wide runs.
        const auto edge = static_cast<long long>(static_cast<__int128>(running) * wanted / total);
        // Rounding edges instead of widths keeps the sum exact: 33, 33 and 34 growing by 10 get
        // edges 36, 72 and 110, so widths 36, 36 and 38.
        column->width = ToInt(edge - previous);
        previous = edge;
    }
    cols.Recalc();
    return 1;
}
