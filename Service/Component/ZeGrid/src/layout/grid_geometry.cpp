// The rectangles and hit tests of the grid's view.
#include "layout/grid_geometry.h"

#include <algorithm>

namespace {

// Turns the format, line heights and scroll position into pixel rectangles, and a pixel back into
// a band, cell and column. Vertical places come from the band tops and RowTop; SpanRect then adds
// the columns and takes off the scroll offset, and the hit tests run the same sums backwards.
// Nothing is stored here, so the view must have been laid out for the current rows and columns
// first. Sums stay in 64 bits until they are clamped to about half the int range, so a rectangle's
// width still fits an int.
int Pixel(long long value) {
    return static_cast<int>(std::clamp<long long>(value, -0x3fffffffLL, 0x3fffffffLL));
}

// A product of a count and a size, held far from the 64-bit edge so that
// a few of them can be summed.
long long Mul(long long a, long long b) {
    constexpr long long kLimit = 1LL << 50;
    // RowTop multiplies a row distance by an already clamped record height of up to 2^50, which
    // can pass 64 bits, so the product is formed in 128 bits and then clamped.
    const __int128 product = static_cast<__int128>(a) * b;
    return static_cast<long long>(std::clamp<__int128>(product, -kLimit, kLimit));
}

osl::RECT Rect(long long left, long long top, long long right, long long bottom) {
    return osl::RECT{Pixel(left), Pixel(top), Pixel(right), Pixel(bottom)};
}

// The left edge of column index (the total width past the last one).
long long EdgeOf(const Ze_GridColList& cols, long long index) {
    // SpanRect passes the column after a span to get its right edge, so an index past the end must
    // give the total width and not 0.
    if (index >= cols.Count())
        return cols.TotalWidth();
    const Ze_GridCol* col = cols.GetItem(static_cast<int>(std::max<long long>(index, 0)));
    return col != nullptr ? col->left : 0;
}

bool Covers(const Ze_GridCell& cell, int line, int col) {
    return line >= cell.row && static_cast<long long>(line) < static_cast<long long>(cell.row) + cell.rowspan &&
           col >= cell.col && static_cast<long long>(col) < static_cast<long long>(cell.col) + cell.colspan;
}

int CellAt(const Ze_GridCellList& band, int line, int col) {
    if (col < 0)
        return -1;
    for (int i = 0; i < band.Count(); ++i) {
        const Ze_GridCell* cell = band.GetItem(i);
        if (cell != nullptr && Covers(*cell, line, col))
            return i;
    }
    return -1;
}

// The first line of a body row, counted over all rows.
long long FirstLine(const Ze_GridGeometry& g, int row) {
    return static_cast<long long>(row) * g.LinesPerRow();
}

bool RowShown(const Ze_GridGeometry& g, int row) {
    if (row < 0)
        return false;
    // partRows counts a row cut off at the bottom, so such a row is shown too: with topRow 10 and
    // partRows 4, rows 10 to 13.
    if (g.scrollCell == 0)
        return row >= g.view.topRow &&
               static_cast<long long>(row) <= static_cast<long long>(g.view.topRow) + g.view.partRows - 1;
    const long long first = FirstLine(g, row);
    const long long last = first + g.LinesPerRow() - 1;
    return last >= g.view.topLine && first < static_cast<long long>(g.view.topLine) + g.view.partLines;
}

// The top of a shown body row.
long long RowTop(const Ze_GridGeometry& g, int row) {
    if (g.scrollCell == 0)
        return g.BodyTop() + Mul(static_cast<long long>(row) - g.view.topRow, g.RecordHeight());
    return g.BodyTop() + Mul(FirstLine(g, row) - g.view.topLine, g.rowHeight);
}

void CutToBody(const Ze_GridGeometry& g, long long& top, long long& bottom) {
    // Only line scrolling can push a shown row's top above the body, and only a bottom summary
    // lies below it; otherwise a row may run past the client's bottom uncut.
    if (g.scrollCell != 0)
        top = std::max(top, g.BodyTop());
    if (g.topSummary == 0 && g.format.summary.LineCount() > 0)
        bottom = std::min(bottom, g.BodyBottom());
}

bool LinesWithin(const Ze_GridGeometry& g, long long first, long long last) {
    return first >= g.view.topLine && last <= static_cast<long long>(g.view.topLine) + g.view.fullLines - 1;
}

}  // namespace

int Ze_GridGeometry::LinesPerRow() const {
    // At least 1 even for a body without lines, because ZeGridHitTest divides by it.
    return std::max(format.body.LineCount(), 1);
}

long long Ze_GridGeometry::RecordHeight() const {
    return Mul(rowHeight, LinesPerRow());
}

long long Ze_GridGeometry::HeadBottom() const {
    return Mul(format.head.LineCount(), headHeight);
}

long long Ze_GridGeometry::SummaryHeight() const {
    return Mul(format.summary.LineCount(), headHeight);
}

long long Ze_GridGeometry::SummaryTop() const {
    return topSummary != 0 ? HeadBottom() : view.clientHeight - SummaryHeight();
}

long long Ze_GridGeometry::BodyTop() const {
    return topSummary != 0 ? HeadBottom() + SummaryHeight() : HeadBottom();
}

long long Ze_GridGeometry::BodyBottom() const {
    return topSummary != 0 ? static_cast<long long>(view.clientHeight) : view.clientHeight - SummaryHeight();
}

const Ze_GridCellList& Ze_GridGeometry::BandOf(int row) const {
    if (row == ze_GridHeadRow)
        return format.head;
    if (row == ze_GridSummaryRow)
        return format.summary;
    return format.body;
}

osl::RECT ZeGridRowRect(const Ze_GridGeometry& g, int row, int whole) {
    const long long width = g.view.clientWidth;
    if (row == ze_GridHeadRow)
        return Rect(0, 0, width, g.HeadBottom());
    if (row == ze_GridSummaryRow)
        return Rect(0, g.SummaryTop(), width, g.SummaryTop() + g.SummaryHeight());
    if (!RowShown(g, row))
        return osl::RECT{0, 0, 0, 0};
    long long top = RowTop(g, row);
    long long bottom = top + g.RecordHeight();
    if (whole == 0)
        CutToBody(g, top, bottom);
    return Rect(0, top, width, bottom);
}

namespace {

// The area of lines [line, line + rowspan) and columns [col, col +
// colspan) of a band in row.
osl::RECT SpanRect(const Ze_GridGeometry& g, int row, long long col, long long colspan, long long line,
                   long long rowspan, int whole) {
    const osl::RECT empty{0, 0, 0, 0};
    const Ze_GridColList& cols = g.format.cols;
    if (col < 0 || col >= cols.Count() || line < 0)
        return empty;
    long long top = 0;
    long long lineHeight = g.headHeight;
    if (row == ze_GridSummaryRow) {
        top = g.SummaryTop();
    } else if (row != ze_GridHeadRow) {
        if (!RowShown(g, row))
            return empty;
        top = RowTop(g, row);
        lineHeight = g.rowHeight;
    }
    top += Mul(line, lineHeight);
    long long bottom = top + Mul(rowspan, lineHeight);
    if (whole == 0 && row >= 0)
        CutToBody(g, top, bottom);

    const long long last = col + std::max<long long>(colspan, 1) - 1;
    long long left = EdgeOf(cols, col);
    long long right = EdgeOf(cols, last + 1);
    const long long offset = g.view.scrollX;
    const int fixedCount = cols.FixedCount();
    if (offset != 0) {
        // Whole edges simply move with the scroll. With columns 50 wide, one of them fixed,
        // leftCol 2 and scrollX 50, a cell over columns 1 and 2 goes from 50..150 to 0..100.
        if (whole != 0) {
            if (col >= fixedCount)
                left -= offset;
            if (last >= fixedCount)
                right -= offset;
        } else {
            // Cut edges that fall in scrolled-away columns stop at the fixed width: the same cell
            // becomes 50..100, and a cell entirely in scrolled-away columns collapses to zero
            // width.
            const int leftCol = g.view.leftCol;
            if (col >= leftCol)
                left -= offset;
            else if (col >= fixedCount)
                left = g.view.fixedWidth;
            if (last >= leftCol)
                right -= offset;
            else if (last >= fixedCount)
                right = g.view.fixedWidth;
        }
    }
    return Rect(left, top, right, bottom);
}

}  // namespace

osl::RECT ZeGridCellRect(const Ze_GridGeometry& g, int row, int index, int whole) {
    const Ze_GridCell* cell = g.BandOf(row).GetItem(index);
    if (cell == nullptr)
        return osl::RECT{0, 0, 0, 0};
    return SpanRect(g, row, cell->col, cell->colspan, cell->row, cell->rowspan, whole);
}

osl::RECT ZeGridSubCellRect(const Ze_GridGeometry& g, int row, const Ze_GridCell& parent, const Ze_GridCell& sub,
                            int whole) {
    return SpanRect(g, row, static_cast<long long>(parent.col) + sub.col, sub.colspan,
                    static_cast<long long>(parent.row) + sub.row, sub.rowspan, whole);
}

int ZeGridIsRowVisible(const Ze_GridGeometry& g, int row) {
    if (row < 0 || row >= g.rowCount)
        return 0;
    // Uses fullRows where RowShown uses partRows: a 50 pixel body with 20 pixel rows shows three
    // rows, but the third is not visible in this sense.
    if (g.scrollCell == 0)
        return row >= g.view.topRow &&
                       static_cast<long long>(row) <= static_cast<long long>(g.view.topRow) + g.view.fullRows - 1
                   ? 1
                   : 0;
    return LinesWithin(g, FirstLine(g, row), FirstLine(g, row) + g.LinesPerRow() - 1) ? 1 : 0;
}

int ZeGridIsCellWhollyVisible(const Ze_GridGeometry& g, int row, int index) {
    const Ze_GridCell* cell = g.format.body.GetItem(index);
    if (cell == nullptr)
        return 1;
    if (g.scrollCell != 0) {
        // When scrolling by line just the cell's own lines must be in view, so a cell can pass in
        // a row that is itself cut off.
        const long long first = FirstLine(g, row) + cell->row;
        if (row < 0 || row >= g.rowCount || !LinesWithin(g, first, first + cell->rowspan - 1))
            return 0;
    } else if (ZeGridIsRowVisible(g, row) == 0) {
        return 0;
    }
    const osl::RECT rect = ZeGridCellRect(g, row, index, 1);
    return rect.left >= 0 && rect.right <= g.view.clientWidth ? 1 : 0;
}

int ZeGridHitTest(const Ze_GridGeometry& g, int x, int y, Ze_GridHit& hit) {
    hit = Ze_GridHit{};
    if (g.headHeight < 1 && g.rowHeight < 1)
        return 0;
    const Ze_GridColList& cols = g.format.cols;
    const long long xs = x > g.view.fixedWidth ? static_cast<long long>(x) + g.view.scrollX : x;
    for (int c = 0; c < cols.Count(); ++c) {
        const Ze_GridCol* col = cols.GetItem(c);
        // A border pixel belongs to the column on its left: with borders at 50 and 90, x 50 is in
        // the first column and 51 in the second. The strict test against fixedWidth above agrees
        // with this.
        if (col != nullptr && col->left < xs && xs <= static_cast<long long>(col->left) + col->width) {
            hit.col = c;
            break;
        }
    }
    if (y < g.HeadBottom() && g.headHeight >= 1) {
        hit.row = ze_GridHeadRow;
        hit.cell = CellAt(g.format.head, static_cast<int>(std::max(y, 0) / g.headHeight), hit.col);
        return 0;
    }
    // The summary has to be tested before the body, as the body test below has no lower bound and
    // would claim a bottom summary's pixels.
    if (g.format.summary.LineCount() > 0 && g.headHeight >= 1 && y >= g.SummaryTop() &&
        y < g.SummaryTop() + g.SummaryHeight()) {
        hit.row = ze_GridSummaryRow;
        hit.cell = CellAt(g.format.summary, static_cast<int>((y - g.SummaryTop()) / g.headHeight), hit.col);
        return 0;
    }
    if (g.rowHeight < 1 || y < g.BodyTop())
        return 0;
    const int linesPerRow = g.LinesPerRow();
    long long line = (y - g.BodyTop()) / g.rowHeight;
    if (g.scrollCell != 0)
        line += g.view.topLine % linesPerRow;
    const long long row = line / linesPerRow + g.view.topRow;
    // Below the last row the hit stays at ze_GridNoRow, though hit.col is already set.
    if (row >= g.rowCount)
        return 0;
    hit.row = static_cast<int>(row);
    hit.cell = CellAt(g.format.body, static_cast<int>(line % linesPerRow), hit.col);
    return 1;
}

int ZeGridHitColumnEdge(const Ze_GridGeometry& g, int x) {
    if (x < g.view.fixedWidth || x >= g.view.clientWidth || g.headHeight < 1)
        return -1;
    const long long xs = static_cast<long long>(x) + g.view.scrollX;
    const Ze_GridColList& cols = g.format.cols;
    for (int c = cols.Count() - 1; c >= 0; --c) {
        const Ze_GridCol* col = cols.GetItem(c);
        if (col == nullptr)
            continue;
        const long long right = static_cast<long long>(col->left) + col->width;
        // Columns further left end even further from the point, so the search can stop. With
        // borders at 100 and 200, x 150 passes the second and stops at the first.
        if (xs > right + 5)
            return -1;
        if (col->fix == 0 && right - xs <= 5)
            return c;
    }
    return -1;
}

int ZeGridColRight(const Ze_GridGeometry& g, int index) {
    const Ze_GridCol* col = g.format.cols.GetItem(index);
    if (col == nullptr || index < g.format.cols.FixedCount())
        return -1;
    return Pixel(static_cast<long long>(col->left) - g.view.scrollX + col->width);
}
