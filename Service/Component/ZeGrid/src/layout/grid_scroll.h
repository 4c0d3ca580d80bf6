// How the grid's view scrolls: the first scrolled column and its pixel
// offset, the targets of column and page steps, rows and lines moved by a
// delta, and the widths of a column run resized by a delta. Pure
// arithmetic over the view and the columns; the grid repaints.
#pragma once

#include "layout/grid_view.h"
#include "model/grid_col.h"

// Makes col the first scrolled column (held to the view's bounds) with
// its offset; at the highest position the last column ends at the client's
// right edge.
void ZeGridSetLeftCol(Ze_GridView& view, const Ze_GridColList& cols, int col);
// The first scrolled column delta columns away, passing over columns tied
// to the one before them.
int ZeGridScrollColsTarget(const Ze_GridView& view, const Ze_GridColList& cols, int delta);
// The first scrolled column one page to the left or right.
int ZeGridPageLeftTarget(const Ze_GridView& view, const Ze_GridColList& cols);
int ZeGridPageRightTarget(const Ze_GridView& view, const Ze_GridColList& cols);
// Moves the top row (or, scrolling by line, the top line) by delta within
// its bounds; 1 when it moved.
int ZeGridScrollRows(Ze_GridView& view, int delta, int scrollCell, int linesPerRow);
// The first scrolled column that shows the columns first..last (-1: keep
// the current one).
int ZeGridColumnsIntoView(const Ze_GridView& view, const Ze_GridColList& cols, int first, int last);
// Adds delta to the width of col and the columns tied to it on its left,
// in proportion; 1 when the widths changed.
int ZeGridResizeColumn(Ze_GridColList& cols, int col, int delta);
