// Where the grid's parts lie in its window: the head, summary and body
// areas, the rectangle of a row and of a cell, which rows and cells are
// wholly shown, what lies under a point and which column border a point
// is on. Everything is read from the view, the format and the line
// heights; positions are summed in 64 bits and held to the int range.
#pragma once

#include "layout/grid_view.h"
#include "model/grid_format.h"
#include "osl/types.h"

// Rows of the bands that are not body rows, and "nowhere" for a hit.
inline constexpr int ze_GridHeadRow = -1;
inline constexpr int ze_GridSummaryRow = -2;
inline constexpr int ze_GridNoRow = -3;

struct Ze_GridGeometry {
    const Ze_GridView& view;
    const Ze_GridFormat& format;
    int headHeight = 0;
    int rowHeight = 0;
    int topSummary = 0;
    int scrollCell = 0;
    int rowCount = 0;

    int LinesPerRow() const;
    long long RecordHeight() const;
    long long HeadBottom() const;
    long long SummaryHeight() const;
    long long SummaryTop() const;
    long long BodyTop() const;
    // Where a bottom summary starts (the client height without one).
    long long BodyBottom() const;
    // The band of a row: head (-1), summary (-2) or body.
    const Ze_GridCellList& BandOf(int row) const;
};

// What lies under a point: the row (-1 head, -2 summary, -3 nowhere), the
// cell of that band (-1 none) and the column (-1 none).
struct Ze_GridHit {
    int row = ze_GridNoRow;
    int cell = -1;
    int col = -1;
};

// The row's area across the client width; empty for a body row that is
// not shown. Unless whole, cut to the body.
osl::RECT ZeGridRowRect(const Ze_GridGeometry& g, int row, int whole);
// The cell's area in the row; empty for a missing cell or a row that is
// not shown. Unless whole, cut to the body and to the scrolled columns.
osl::RECT ZeGridCellRect(const Ze_GridGeometry& g, int row, int cell, int whole);
// The area of a sub-cell of parent (its position counts from the
// parent's first column and line).
osl::RECT ZeGridSubCellRect(const Ze_GridGeometry& g, int row, const Ze_GridCell& parent, const Ze_GridCell& sub,
                            int whole);
int ZeGridIsRowVisible(const Ze_GridGeometry& g, int row);
int ZeGridIsCellWhollyVisible(const Ze_GridGeometry& g, int row, int cell);
// 1 over a body row; hit tells what lies under the point.
int ZeGridHitTest(const Ze_GridGeometry& g, int x, int y, Ze_GridHit& hit);
// The column whose right border x is on (5 pixels either side), -1 none.
int ZeGridHitColumnEdge(const Ze_GridGeometry& g, int x);
// The right edge in the window of a scrolled column, -1 for others.
int ZeGridColRight(const Ze_GridGeometry& g, int col);
