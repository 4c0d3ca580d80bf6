// Suppression: a body cell whose value repeats the row above is drawn as
// one merged area with it, when every cell suppressed at most as deeply
// shows the same text in both rows.
#include "grid/grid.h"

namespace {

// Decides whether a body cell repeats the row next to it, so that both can be drawn as one area.
// The questions by cell look up its suppress level and end in SameLevelAs, which compares two rows
// through SameText. The answers for the previous and next row also stop at the edges of the data.
bool SameText(const Ze_GridRowSource& source, const Ze_GridCell& cell, int rowA, int rowB) {
    const Ze_GridCellText a = ZeGridCellText(cell.contentKind, source, rowA, cell);
    const Ze_GridCellText b = ZeGridCellText(cell.contentKind, source, rowB, cell);
    return a.text.Compare(b.text) == 0;
}

}  // namespace

int Ze_Grid::SameLevelAs(int level, int rowA, int rowB) const {
    const int rows = GetRowCount();
    if (GetBindDataset() == nullptr || rowA < 0 || rowB < 0 || rowA >= rows || rowB >= rows)
        return 0;
    const Ze_GridRowSource source = RowSource();
    for (int i = 0; i < m_format.body.Count(); ++i) {
        const Ze_GridCell* cell = m_format.body.GetItem(i);
        // With level 2, the cells of suppress 1 and 2 must match and those of 3 are skipped. A
        // merged area therefore never runs across a change in an outer level.
        if (cell == nullptr || cell->suppress == 0 || cell->suppress > level)
            continue;
        if (cell->contentKind != ZE_GRID_CONTENT_SUBCELLS) {
            if (!SameText(source, *cell, rowA, rowB))
                return 0;
            continue;
        }
        // The sub cells count under their parent's level; their own suppress values are not looked
        // at.
        for (int s = 0; s < cell->subCells.Count(); ++s) {
            const Ze_GridCell* sub = cell->subCells.GetItem(s);
            if (sub != nullptr && !SameText(source, *sub, rowA, rowB))
                return 0;
        }
    }
    // A level that no cell takes part in, such as 0, also ends here with 1.
    return 1;
}

int Ze_Grid::SameLevelAsPrev(int row, int level) const {
    // The top row in view starts a new area, so that its text is shown even if the row scrolled
    // out above it is the same.
    if (row <= 0 || row == m_view.topRow)
        return 0;
    return SameLevelAs(level, row, row - 1);
}

int Ze_Grid::SameLevelAsNext(int row, int level) const {
    if (row >= GetRowCount() - 1)
        return 0;
    return SameLevelAs(level, row, row + 1);
}

int Ze_Grid::SameTextAs(int cell, int rowA, int rowB) const {
    const Ze_GridCell* bodyCell = m_format.body.GetItem(cell);
    return bodyCell != nullptr ? SameLevelAs(bodyCell->suppress, rowA, rowB) : 0;
}

int Ze_Grid::SameAsPrev(int row, int cell) const {
    const Ze_GridCell* bodyCell = m_format.body.GetItem(cell);
    return bodyCell != nullptr ? SameLevelAsPrev(row, bodyCell->suppress) : 0;
}

int Ze_Grid::SameAsNext(int row, int cell) const {
    const Ze_GridCell* bodyCell = m_format.body.GetItem(cell);
    return bodyCell != nullptr ? SameLevelAsNext(row, bodyCell->suppress) : 0;
}
