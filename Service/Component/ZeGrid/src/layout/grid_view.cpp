// The layout arithmetic of the grid view.
#include "layout/grid_view.h"

#include <algorithm>

namespace {

// Decides which scroll bars show, how many rows and lines fit and how far the view may scroll, and
// fits column widths to a given total. ZeGridRecalcLayout first settles the bars, then counts
// units in the room left, then sets the highest positions and last pulls the current position
// inside them; later stages read what earlier ones set. ZeGridFitColumns changes the widths that
// the layout reads, so it has to run first when both are needed.
int ToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, -0x7fffffffLL - 1, 0x7fffffffLL));
}

// Whole and partial units of `unit` pixels in `height` pixels.
void CountUnits(long long height, long long unit, int& whole, int& part) {
    if (unit < 1 || height < 1) {
        whole = 0;
        part = 0;
        return;
    }
    // Height 50 with unit 20 gives 2 whole and 3 partial units; 60 gives 3 and 3.
    whole = ToInt(height / unit);
    part = ToInt(height / unit + (height % unit != 0 ? 1 : 0));
}

int LeftOf(const Ze_GridColList& cols, int index) {
    const Ze_GridCol* col = cols.GetItem(index);
    return col != nullptr ? col->left : 0;
}

// The offset of the scrolled columns for a first scrolled column.
int ScrollXFor(const Ze_GridColList& cols, int leftCol, int fixedCount, int fixedWidth) {
    if (leftCol >= fixedCount && cols.GetItem(leftCol) != nullptr)
        return std::max(0, LeftOf(cols, leftCol) - fixedWidth);
    return 0;
}

}  // namespace

long long ZeGridBodyHeight(const Ze_GridLayoutInput& in) {
    return static_cast<long long>(in.outerHeight) -
           (static_cast<long long>(in.headLines) + in.summaryLines) * static_cast<long long>(in.headHeight);
}

bool ZeGridNeedsVScroll(const Ze_GridLayoutInput& in, long long bodyHeight) {
    const long long totalLines = static_cast<long long>(std::max(in.rowCount, 0)) * std::max(in.linesPerRow, 1);
    // Rows times lines times pixels may pass 64 bits.
    const __int128 rowsHeight = static_cast<__int128>(in.rowHeight) * totalLines;
    if (bodyHeight >= rowsHeight)
        return false;
    // A single row taller than the body has nowhere to scroll by row, but by line it does once
    // there are two lines.
    return in.rowCount > 1 || (in.scrollCell != 0 && totalLines >= 2);
}

void ZeGridRecalcLayout(Ze_GridView& view, const Ze_GridLayoutInput& in, const Ze_GridColList& cols) {
    view.anchorRow = -1;
    view.clientWidth = in.clientWidth;
    view.clientHeight = in.clientHeight;
    view.outerWidth = in.outerWidth;
    view.outerHeight = in.outerHeight;
    // Without a size the scroll position and bounds keep their last values; the sizes and
    // anchorRow are already written.
    if (in.outerWidth == 0 && in.outerHeight == 0)
        return;

    const int rows = std::max(in.rowCount, 0);
    const int linesPerRow = std::max(in.linesPerRow, 1);
    const int fixedCount = cols.FixedCount();
    view.minLeftCol = fixedCount;
    view.maxLeftCol = fixedCount;
    if (view.topRow < 0 || view.topRow >= rows)
        view.topRow = 0;
    if (view.leftCol < fixedCount)
        view.leftCol = fixedCount;
    view.fixedWidth = cols.FixedWidth();
    view.scrollX = ScrollXFor(cols, view.leftCol, fixedCount, view.fixedWidth);

    view.hScrollShown = 0;
    view.vScrollShown = 0;
    long long bodyHeight = ZeGridBodyHeight(in);
    const long long totalLines = static_cast<long long>(rows) * linesPerRow;
    const long long recordHeight = static_cast<long long>(in.rowHeight) * linesPerRow;
    long long width = in.outerWidth;
    if (bodyHeight < 1) {
        view.maxTopRow = 0;
        view.fullRows = 0;
        view.partRows = 0;
        view.fullLines = 0;
        view.partLines = 0;
    } else {
        if (ZeGridNeedsVScroll(in, bodyHeight)) {
            view.vScrollShown = 1;
            width -= in.vScrollWidth;
        }
        // A horizontal bar takes height and can bring in the vertical one. With 10 rows of 20 in a
        // 200 pixel body no vertical bar is needed, but a 17 pixel horizontal bar leaves 183, so
        // both show.
        if (cols.Count() > fixedCount && width > cols.FixedWidth() && width < cols.TotalWidth()) {
            view.hScrollShown = 1;
            bodyHeight -= in.hScrollHeight;
            if (view.vScrollShown == 0 && ZeGridNeedsVScroll(in, bodyHeight)) {
                view.vScrollShown = 1;
                width -= in.vScrollWidth;
            }
        }
        CountUnits(bodyHeight, recordHeight, view.fullRows, view.partRows);
        CountUnits(bodyHeight, in.rowHeight, view.fullLines, view.partLines);
    }

    if (view.vScrollShown != 0) {
        // 100 rows with 8 whole ones in view give 92, where the last row is just wholly shown.
        view.maxTopRow = std::max(0, rows - view.fullRows);
        view.maxTopLine = ToInt(std::max<long long>(0, totalLines - view.fullLines));
    } else {
        view.maxTopRow = 0;
        view.maxTopLine = 0;
    }

    if (view.hScrollShown != 0) {
        const long long room = width - cols.FixedWidth();
        // The highest position is the first column from which the rest fits beside the fixed ones;
        // when not even the last one fits, the last one stays the bound.
        view.maxLeftCol = std::max(fixedCount, cols.Count() - 1);
        for (int c = fixedCount; c < cols.Count(); ++c) {
            if (cols.TotalWidth() - LeftOf(cols, c) <= room) {
                view.maxLeftCol = c;
                break;
            }
        }
    }

    view.topRow = std::min(view.topRow, view.maxTopRow);
    if (in.scrollCell == 0) {
        view.topLine = ToInt(static_cast<long long>(view.topRow) * linesPerRow);
    } else {
        // Scrolling by line the top line leads: past the highest one the
        // body would show no row at all.
        view.topLine = std::clamp(view.topLine, 0, view.maxTopLine);
        view.topRow = view.topLine / linesPerRow;
    }
    if (view.leftCol > view.maxLeftCol) {
        view.leftCol = view.maxLeftCol;
        view.scrollX = ScrollXFor(cols, view.leftCol, fixedCount, view.fixedWidth);
    }

    if (view.vScrollShown != 0) {
        const long long byRows = recordHeight > 0 ? bodyHeight / recordHeight : 0;
        const long long byLines = in.rowHeight > 0 ? bodyHeight / in.rowHeight : 0;
        // A page is no longer than the distance that can be scrolled. Without a vertical bar
        // rowPage and linePage keep their old values.
        view.rowPage = ToInt(std::min<long long>(byRows, view.maxTopRow));
        view.linePage = ToInt(std::min<long long>(byLines, view.maxTopLine));
    }
}

void ZeGridFitColumns(Ze_GridColList& cols, int available, int byOrg) {
    long long sum = 0;
    for (int i = 0; i < cols.Count(); ++i)
        if (const Ze_GridCol* col = cols.GetItem(i))
            sum += std::max(0, byOrg != 0 ? col->orgWidth : col->width);
    if (sum <= 0)
        return;
    long long running = 0;
    long long previousEdge = 0;
    for (int i = 0; i < cols.Count(); ++i) {
        Ze_GridCol* col = cols.GetSafeItem(i);
        if (col == nullptr)
            continue;
        // Read before the width is overwritten below. By orgWidth, repeated fits add up no
        // rounding loss, as orgWidth is not changed here.
        running += std::max(0, byOrg != 0 ? col->orgWidth : col->width);
        const auto edge = static_cast<long long>(static_cast<__int128>(running) * available / sum);
        // Differences of rounded edges add up to available exactly: three columns of 100 into 200
        // get edges 66, 133 and 200, so widths 66, 67 and 67.
        col->width = ToInt(edge - previousEdge);
        previousEdge = edge;
    }
    cols.Recalc();
}
