// Ze_GridWindow: what the grid component asks of its native window. The
// component talks to its window only through this interface, so the
// window (its painting, scroll bars, input and in-cell editors) can be
// replaced without touching the component.
#pragma once

#include "osl/types.h"

// The parts of the grid a repaint names.
enum Ze_GridPart : int {
    ZE_GRID_PART_ALL = 0,
    ZE_GRID_PART_HEAD = 1,
    ZE_GRID_PART_SUMMARY = 2,
    ZE_GRID_PART_BODY = 3,
    ZE_GRID_PART_ROW = 4,
    ZE_GRID_PART_CELL = 5,
};

class Ze_GridWindow {
public:
    virtual ~Ze_GridWindow() = default;

    // Makes the child window of parent with the border style code; null
    // when it cannot be made.
    virtual osl::HWND Create(osl::HWND parent, const osl::RECT& rect, int controlId, int borderCode) = 0;
    // Makes the window anew with another border style, in the same place.
    virtual osl::HWND Recreate(int borderCode) = 0;
    virtual void Destroy() = 0;
    virtual osl::HWND GetHandle() const = 0;

    // The client size, and the client size with the room of shown scroll
    // bars added back.
    virtual osl::SIZE GetClientSize() const = 0;
    virtual osl::SIZE GetFullSize() const = 0;
    virtual void UpdateScrollBars() = 0;
    // Repaints a part; row and cell name the row or cell when the part is
    // one.
    virtual void RedrawPart(Ze_GridPart part, int row, int cell) = 0;
    // Drops the head font so that the next paint makes it anew.
    virtual void FreeHeadFont() = 0;
    // The width of the digit "0" in the grid font at the last paint.
    virtual int GetDigitWidth() const = 0;

    // In-cell editing.
    virtual int IsEditing() const = 0;
    virtual void CloseEditor() = 0;
    // Closes an open editor without writing its text, for rows that were
    // replaced under it.
    virtual void DropEditor() { CloseEditor(); }
    // Rows were inserted or deleted. An open edit whose record moved ends:
    // its text is written into that record, or dropped (and reported) with
    // a deleted record. 1 when an edit ended.
    virtual int EndEditOfMovedRows() = 0;
    // Writes an open edit's text into its record; the editor stays open.
    virtual void CommitEdit() = 0;
    virtual void ReopenEdit() = 0;
    virtual void RefreshEdit() = 0;
};
