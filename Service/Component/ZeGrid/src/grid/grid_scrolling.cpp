// Scrolling rows and columns, and resizing a column run, with the
// editor closed around the move and the view repainted.
#include "grid/grid.h"
#include "layout/grid_scroll.h"

// Scrolls the view by rows or columns and resizes columns. A scroll changes m_view first and
// returns if nothing moved, so an open edit stays untouched at either end. After a real move the
// edit is closed, the scroll bars and the picture are renewed, and the edit is restarted with the
// value EndEdit gave.
void Ze_Grid::SetLeftCol(int col) {
    ZeGridSetLeftCol(m_view, m_format.cols, col);
}

void Ze_Grid::ScrollRows(int delta) {
    if (ZeGridScrollRows(m_view, delta, m_settings.scrollCell, m_format.body.LineCount()) == 0)
        return;
    const int open = EndEdit();
    if (m_window != nullptr)
        m_window->UpdateScrollBars();
    // The head does not move with the rows, so the body is enough; ScrollCols has to repaint both.
    Repaint(ZE_GRID_PART_BODY);
    RestartEdit(open);
}

void Ze_Grid::ScrollCols(int delta) {
    const int oldCol = m_view.leftCol;
    const int oldOffset = m_view.scrollX;
    SetLeftCol(ZeGridScrollColsTarget(m_view, m_format.cols, delta));
    if (m_view.leftCol == oldCol && m_view.scrollX == oldOffset)
        return;
    const int open = EndEdit();
    if (m_window != nullptr)
        m_window->UpdateScrollBars();
    Repaint(ZE_GRID_PART_ALL);
    RestartEdit(open);
}

int Ze_Grid::PageLeftTarget() const {
    return ZeGridPageLeftTarget(m_view, m_format.cols);
}

int Ze_Grid::PageRightTarget() const {
    return ZeGridPageRightTarget(m_view, m_format.cols);
}

void Ze_Grid::ResizeColumn(int col, int delta) {
    if (ZeGridResizeColumn(m_format.cols, col, delta) == 0)
        return;
    // The bands must take in the new width before the layout is computed from them.
    m_format.UpdateBands();
    RecalcLayout();
    if (m_window != nullptr)
        m_window->UpdateScrollBars();
    Repaint(ZE_GRID_PART_ALL);
}
