// Ze_GridView: the grid's view over its rows and columns (which rows and
// lines are shown, how far the columns are scrolled, which scroll bars
// show, the current cell), and the layout arithmetic that recomputes it
// from the window size, the format and the row count. Sums of rows, lines
// and pixels are 64-bit: counts and sizes come from outside.
#pragma once

#include "model/grid_col.h"

struct Ze_GridView {
    int topRow = 0;
    int fullRows = 0;
    int partRows = 0;
    int maxTopRow = 0;
    int topLine = 0;
    int fullLines = 0;
    int partLines = 0;
    int maxTopLine = 0;
    int curCell = 0;
    int leftCol = 0;
    int minLeftCol = 0;
    int maxLeftCol = 0;
    int anchorRow = -1;
    int rowPage = 0;
    int linePage = 0;
    int fixedWidth = 0;
    int scrollX = 0;
    int hScrollShown = 0;
    int vScrollShown = 0;
    int outerWidth = 0;
    int outerHeight = 0;
    int clientWidth = 0;
    int clientHeight = 0;
};

// What the layout is computed from.
struct Ze_GridLayoutInput {
    int clientWidth = 0;
    int clientHeight = 0;
    int outerWidth = 0;
    int outerHeight = 0;
    int rowCount = 0;
    int headLines = 0;
    int summaryLines = 0;
    // The body band's line count, at least 1.
    int linesPerRow = 1;
    int headHeight = 0;
    int rowHeight = 0;
    int scrollCell = 0;
    int vScrollWidth = 0;
    int hScrollHeight = 0;
};

// Recomputes the view from the input and the columns: visible rows and
// lines, scroll bars, the highest top row, line and first scrolled column,
// the clamped positions and the page sizes. Leaves the view alone when
// both outer sizes are 0.
void ZeGridRecalcLayout(Ze_GridView& view, const Ze_GridLayoutInput& in, const Ze_GridColList& cols);

// The body height of the input (outer height less head and summary).
long long ZeGridBodyHeight(const Ze_GridLayoutInput& in);
// Whether the rows need a vertical bar in a body that high.
bool ZeGridNeedsVScroll(const Ze_GridLayoutInput& in, long long bodyHeight);

// Scales the column widths so that they fill `available` pixels in the
// proportions of the current widths (byOrg 0) or of the format widths
// (byOrg 1); each right edge is computed exactly from the running sum, so
// the last edge is the available width. Nothing changes when the weights
// sum to 0.
void ZeGridFitColumns(Ze_GridColList& cols, int available, int byOrg);
