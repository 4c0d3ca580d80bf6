// The cell records, their pool and the band list.
#include "model/grid_cell.h"

#include <new>

namespace {
// Supplies the list code with the hooks it needs to build, destroy, copy and order cells, and
// keeps a band's height up to date. The handler's copy goes through CopyFrom, so two cells do not
// end up owning one font handle. AddCell raises the line count as cells arrive, and RemoveAll
// resets the count and the suppress flag together with the cells.
constexpr int kCellsPerChunk = 32;
}  // namespace

Ze_GridCellHandler Ze_GridCell::_ZeGridCellHandler;

Ze_GridCellHandler::Ze_GridCellHandler()
    : Ze_ListObjHandler("Ze_GridCell", static_cast<int>(sizeof(Ze_GridCell)), kCellsPerChunk) {}

void* Ze_GridCellHandler::_InitItem(void* memory) {
    return new (memory) Ze_GridCell();
}

void Ze_GridCellHandler::_FreeItem(void* element) {
    static_cast<Ze_GridCell*>(element)->~Ze_GridCell();
}

void Ze_GridCellHandler::_AssignItem(void* dst, const void* src) {
    static_cast<Ze_GridCell*>(dst)->CopyFrom(*static_cast<const Ze_GridCell*>(src));
}

int Ze_GridCellHandler::_CompareItem(const void* element, const void* key) {
    const auto* a = static_cast<const Ze_GridCell*>(element);
    const auto* b = static_cast<const Ze_GridCell*>(key);
    // Row decides first and column breaks the tie, so (row 0, col 5) sorts before (row 1, col 0).
    if (a->row != b->row)
        return a->row < b->row ? -1 : 1;
    return a->col == b->col ? 0 : (a->col < b->col ? -1 : 1);
}

void Ze_GridCell::CopyFrom(const Ze_GridCell& other) {
    if (&other == this)
        return;
    // The flag belongs to the receiving cell, so it is saved before edit is overwritten as a
    // whole.
    const int keptValid = edit.columnValid;
    col = other.col;
    colspan = other.colspan;
    row = other.row;
    rowspan = other.rowspan;
    bkcolor = other.bkcolor;
    bkcolorExpr = other.bkcolorExpr;
    bkcolor2 = other.bkcolor2;
    bkcolor2Expr = other.bkcolor2Expr;
    color = other.color;
    colorExpr = other.colorExpr;
    contentKind = other.contentKind;
    align = other.align;
    alignExpr = other.alignExpr;
    text = other.text;
    expr = other.expr;
    colid = other.colid;
    cursor = other.cursor;
    cursorExpr = other.cursorExpr;
    suppress = other.suppress;
    display = other.display;
    // The handle stays with the source cell; sharing it would release the same font twice.
    display.fontHandle = nullptr;
    display.fontMade = 0;
    edit = other.edit;
    edit.columnValid = keptValid;
    subCells = other.subCells;
}

Ze_GridCellList::Ze_GridCellList() : Ze_ObjList(&Ze_GridCell::_ZeGridCellHandler) {}
Ze_GridCellList::Ze_GridCellList(const Ze_GridCellList& other) = default;
Ze_GridCellList& Ze_GridCellList::operator=(const Ze_GridCellList& other) = default;
Ze_GridCellList::~Ze_GridCellList() = default;

int Ze_GridCellList::AddCell(const Ze_GridCell& cell) {
    const int index = Add(&cell);
    if (index < 0)
        return -1;
    // Row 1 with rowspan 2 gives 3 lines. The sum is 64-bit so a huge span is capped and does not
    // wrap.
    const long long last = static_cast<long long>(cell.row) + cell.rowspan;
    if (last > m_lineCount)
        m_lineCount = last > 0x7fffffffLL ? 0x7fffffff : static_cast<int>(last);
    return index;
}

void Ze_GridCellList::RemoveAll() {
    Clear();
    m_lineCount = 0;
    m_hasFullSuppress = 0;
}
