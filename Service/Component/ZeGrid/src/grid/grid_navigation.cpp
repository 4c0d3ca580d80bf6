// The current position: per-row edit kinds, the next and previous cell,
// moving the dataset's row and the current cell, and scrolling them into
// view.
#include <algorithm>

#include "grid/grid.h"
#include "layout/grid_scroll.h"
#include "ze_dataset.h"
#include "ze_exprdataset.h"

// Finds the neighbouring cell of a position, tells whether a cell can be edited, and carries a
// move out on the dataset and the view. NextCell and PrevCell only search: they return a cell
// index, or -1 for no target, and pass the row back through their argument. MoveCurrent then
// applies a position: SetCurRow moves the dataset, EnsureVisible stores the cell and scrolls, and
// the smallest fitting part is repainted. In an editable grid the search rests on GetEditKind,
// where a negative row or cell stands for the current one.
int Ze_Grid::GetEditKind(int row, int cell) const {
    if (row < 0)
        row = GetCurRow();
    if (cell < 0)
        cell = m_view.curCell;
    const Ze_Dataset* rows = GetBindDataset();
    // The row is tested below zero again, since the current row put in above may itself be
    // negative. The null test must stay ahead of the calls on rows.
    if (m_settings.editable == 0 || rows == nullptr || row < 0 || row >= rows->GetRowCount() ||
        rows->GetRowLevel(row) >= 1)
        return 0;
    const Ze_GridCell* bodyCell = m_format.body.GetItem(cell);
    return bodyCell != nullptr ? ZeGridCellEditKind(RowSource(), *bodyCell, row) : 0;
}

// Looks at the format only, not at a row, so GetEditKind can still answer 0 for the cell found.
// The answer 0 also covers a grid with no editable cell.
int Ze_Grid::FirstEditableCell() const {
    if (m_settings.editable == 0)
        return 0;
    for (int i = 0; i < m_format.body.Count(); ++i) {
        const Ze_GridCell* cell = m_format.body.GetItem(i);
        if (cell != nullptr && cell->edit.kind != 0)
            return i;
    }
    return 0;
}

int Ze_Grid::NextCell(int& row, int cell) const {
    if (cell < 0)
        return FirstEditableCell();
    const int count = m_format.body.Count();
    if (m_settings.editable == 0) {
        if (m_settings.cellSelect == 0)
            return -1;
        if (cell + 1 < count)
            return cell + 1;
        // The row is not held to the row count here: with 5 cells, cell 4 of the last row gives
        // cell 0 one row past the end, which MoveCurrent refuses.
        ++row;
        return 0;
    }
    const int rows = GetRowCount();
    // The first row is searched from the cell after the current one, later rows from cell 0. The
    // caller's row is written only on a hit, so a failed search leaves it as it was.
    for (int r = row, c = cell + 1; r < rows; ++r, c = 0) {
        for (; c < count; ++c) {
            if (GetEditKind(r, c) != 0) {
                row = r;
                return c;
            }
        }
    }
    return -1;
}

int Ze_Grid::PrevCell(int& row, int cell) const {
    const int count = m_format.body.Count();
    if (m_settings.editable == 0) {
        if (m_settings.cellSelect == 0)
            return -1;
        if (cell - 1 >= 0)
            return cell - 1;
        // From row 0 this gives -1, which MoveCurrent refuses as well.
        --row;
        return count - 1;
    }
    for (int r = row, c = cell - 1; r >= 0; --r, c = count - 1) {
        for (; c >= 0; --c) {
            if (GetEditKind(r, c) != 0) {
                row = r;
                return c;
            }
        }
    }
    return -1;
}

int Ze_Grid::SetCurRow(int row) {
    Ze_ExprDataset* view = GetBindExprDataset();
    if (view == nullptr || view->GetDataset() == nullptr || row == view->GetRowPosition())
        return 0;
    return view->SetRowPosition(row);
}

// Makes the cell current even when no scrolling is needed; the result is 1 only if the scroll
// position changed.
int Ze_Grid::EnsureVisible(int row, int cell) {
    if (cell >= 0 && cell < m_format.body.Count())
        m_view.curCell = cell;
    const Ze_GridCell* bodyCell = m_format.body.GetItem(cell);
    if (bodyCell == nullptr || IsCellWhollyVisible(row, cell) != 0)
        return 0;
    const int linesPerRow = std::max(m_format.body.LineCount(), 1);
    const int oldLeftCol = m_view.leftCol;
    const int oldOffset = m_view.scrollX;
    const int oldTopRow = m_view.topRow;
    const int oldTopLine = m_view.topLine;
    if (m_settings.scrollCell == 0) {
        // With topRow 10 and fullRows 5, rows 10 to 14 are in view; row 17 moves topRow to 17 - 5
        // + 1 = 13.
        if (row < m_view.topRow)
            m_view.topRow = row;
        else if (row >= m_view.topRow + m_view.fullRows)
            m_view.topRow = std::max(0, row - m_view.fullRows + 1);
        m_view.topRow = std::min(m_view.topRow, m_view.maxTopRow);
        m_view.topLine =
            static_cast<int>(std::min<long long>(static_cast<long long>(m_view.topRow) * linesPerRow, 0x7fffffffLL));
    } else {
        const long long first = static_cast<long long>(row) * linesPerRow + bodyCell->row;
        const long long last = first + bodyCell->rowspan;
        long long top = m_view.topLine;
        if (first < top)
            top = first;
        else if (last > top + m_view.fullLines)
            top = std::max<long long>(0, last - m_view.fullLines);
        top = std::min<long long>(top, m_view.maxTopLine);
        m_view.topLine = static_cast<int>(top);
        m_view.topRow = m_view.topLine / linesPerRow;
    }
    const long long lastCol = static_cast<long long>(bodyCell->col) + std::max(bodyCell->colspan, 1) - 1;
    const int target = ZeGridColumnsIntoView(m_view, m_format.cols, bodyCell->col,
                                             static_cast<int>(std::min<long long>(lastCol, 0x7fffffffLL)));
    if (target >= 0)
        SetLeftCol(target);
    return m_view.topRow != oldTopRow || m_view.topLine != oldTopLine || m_view.leftCol != oldLeftCol ||
                   m_view.scrollX != oldOffset
               ? 1
               : 0;
}

int Ze_Grid::MoveCurrent(int oldRow, int oldCell, int newRow, int newCell) {
    if (newRow < 0 || newRow >= GetRowCount())
        return 0;
    // The dataset may settle on another row than the one asked for, so the row is read back before
    // it is compared and shown.
    if (newRow != GetCurRow() && SetCurRow(newRow) != 0)
        newRow = GetCurRow();
    if (newRow == oldRow && newCell == oldCell)
        return 0;
    // A scroll moves every cell on screen, so repainting the old and new place would not be
    // enough.
    if (EnsureVisible(newRow, newCell) != 0) {
        if (m_window != nullptr)
            m_window->UpdateScrollBars();
        Repaint(ZE_GRID_PART_ALL);
        return 1;
    }
    if (m_settings.cellSelect != 0) {
        Repaint(ZE_GRID_PART_CELL, oldRow, oldCell);
        Repaint(ZE_GRID_PART_CELL, newRow, newCell);
    } else if (newRow != oldRow || m_settings.editable != 0) {
        Repaint(ZE_GRID_PART_ROW, oldRow);
        Repaint(ZE_GRID_PART_ROW, newRow);
    }
    return 1;
}
