// What a grid cell shows in one row: its text, number, check state and
// combo text, its colours, alignment, display kind, cursor and edit kind,
// with the per-row expressions evaluated against that row. A failed
// expression never stops painting: each getter falls back to "none".
#pragma once

#include "model/grid_cell.h"
#include "ze_string.h"
#include "ze_variant.h"

class Ze_Context;
class Ze_Dataset;

// Where per-row expressions run: the form context (parent and script of
// each evaluation) and the bound dataset with its current row.
struct Ze_GridRowSource {
    Ze_Context* context = nullptr;
    Ze_Dataset* dataset = nullptr;
    int currentRow = -1;

    int RowCount() const;
};

// A cell's value in one row as text or number; isNull tells an empty,
// null or failed value.
struct Ze_GridCellText {
    bool isNull = true;
    Ze_WString text;
};
struct Ze_GridCellNumber {
    bool isNull = true;
    double value = 0;
};

// Evaluates expr for row; out is cleared on failure. Answers the
// evaluation's last code.
int ZeGridEval(const Ze_GridRowSource& source, const Ze_Expr& expr, int row, Ze_Variant& out);

Ze_GridCellText ZeGridCellText(int contentKind, const Ze_GridRowSource& source, int row, const Ze_GridCell& cell);
Ze_GridCellNumber ZeGridCellNumber(int contentKind, const Ze_GridRowSource& source, int row, const Ze_GridCell& cell);
// The check state: the content's integer, 0 when empty.
int ZeGridCellInt(const Ze_GridRowSource& source, int row, const Ze_GridCell& cell);
// The column value, or the text the combo settings look up for it.
Ze_WString ZeGridComboText(const Ze_GridRowSource& source, int row, const Ze_GridCell& cell);

// A colour attribute in a row: itself, or its expression's colour (-1 for
// a failed or empty result and past the rows).
int ZeGridColor(const Ze_GridRowSource& source, int row, int color, const Ze_Expr& expr);
int ZeGridEvalColor(const Ze_GridRowSource& source, int row, const Ze_Expr& expr);
// 1 left, 2 center, 3 right; other values mean none given.
int ZeGridCellAlign(const Ze_GridRowSource& source, const Ze_GridCell& cell, int row);
int ZeGridDisplayKind(const Ze_GridRowSource& source, const Ze_GridCell& cell, int row);
// The cursor code over the cell in row (-1 head, -2 summary).
int ZeGridCellCursor(const Ze_GridRowSource& source, const Ze_GridCell& cell, int row);
// The cell's edit kind in row, its expression evaluated (0 when none).
int ZeGridCellEditKind(const Ze_GridRowSource& source, const Ze_GridCell& cell, int row);

// The text the window draws for the number, text and combo display kinds.
Ze_WString ZeGridNumberText(const Ze_GridCellDisplay& display, const Ze_GridCellNumber& number);
Ze_WString ZeGridMaskedText(const Ze_WString& mask, const Ze_GridCellText& text);
Ze_WString ZeGridDisplayText(const Ze_GridRowSource& source, const Ze_GridCell& cell, int row);
