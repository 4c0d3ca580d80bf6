// How the grid follows its dataset: loads reset the view, changed values
// repaint their rows, row moves bring the row into view, inserted and
// deleted rows relayout, and an open edit stays with its record. Loads and
// row moves are ignored until the form has started.
#include <utility>

#include "grid/grid.h"
#include "ze_text.h"

namespace {

bool Names(const Ze_WString& bound, const char16_t* datasetId) {
    return !bound.IsEmpty() && ze_stricmpW(bound, datasetId) == 0;
}

}  // namespace

Ze_Result Ze_Grid::OnLoadCompleted(const char16_t* datasetId, int, const char16_t*, int) {
    if (!Names(m_bindDataset, datasetId))
        return {};
    m_insertReopen = {};
    if (m_ignoreDatasetEvents != 0)
        return {};
    // The rows were loaded anew: a text typed for the old row is not
    // written into whichever row now has its place, and an editor on its
    // way to an old row does not open.
    if (m_window != nullptr)
        m_window->DropEditor();
    m_view.topRow = 0;
    m_view.topLine = 0;
    m_view.curCell = 0;
    m_view.leftCol = m_view.minLeftCol;
    m_view.scrollX = 0;
    LightRelayout();
    RestartEdit(-1);
    return {};
}

Ze_Result Ze_Grid::OnColumnChanged(const char16_t* datasetId, const char16_t*, const Ze_Variant*, const Ze_Variant*,
                                   int row) {
    if (!Names(m_bindDataset, datasetId))
        return {};
    if (m_format.body.HasFullSuppress() != 0) {
        if (row - 1 >= m_view.topRow)
            Repaint(ZE_GRID_PART_ROW, row - 1);
        Repaint(ZE_GRID_PART_ROW, row);
        if (row + 1 < m_view.topRow + m_view.fullRows)
            Repaint(ZE_GRID_PART_ROW, row + 1);
    } else {
        Repaint(ZE_GRID_PART_ROW, row);
    }
    if (m_format.summary.LineCount() > 0)
        Repaint(ZE_GRID_PART_SUMMARY);
    if (row == GetCurRow() && m_window != nullptr)
        m_window->RefreshEdit();
    return {};
}

Ze_Result Ze_Grid::OnRowPosChanged(const char16_t* datasetId, int oldRow, int newRow) {
    if (!Names(m_bindDataset, datasetId))
        return {};
    const InsertReopen reopen = std::exchange(m_insertReopen, {});
    const int endedByInsert = reopen.pending && reopen.from == oldRow && reopen.to == newRow ? 1 : 0;
    if (m_ignoreDatasetEvents != 0)
        return {};
    m_rowMovedInEvent = 1;
    if (oldRow == newRow) {
        // The new row took the edited row's index: the edit ended with the
        // insert opens again, on the new row.
        RestartEdit(endedByInsert);
        return {};
    }
    const int open = EndEdit() != 0 || endedByInsert != 0 ? 1 : 0;
    (void)MoveCurrent(oldRow, m_view.curCell, newRow, m_view.curCell);
    RestartEdit(open);
    return {};
}

Ze_Result Ze_Grid::OnRowInserted(const char16_t* datasetId, int row, int count) {
    if (!Names(m_bindDataset, datasetId))
        return {};
    // Rows inserted at or before the edited record move it: the typed text
    // is written into that record now, and the row move that ends the
    // insert opens the editor again on the new row.
    m_insertReopen = {};
    if (m_window != nullptr && m_window->EndEditOfMovedRows() != 0)
        m_insertReopen = {true, GetCurRow(), row};
    if (m_view.leftCol != m_view.minLeftCol) {
        m_view.leftCol = m_view.minLeftCol;
        m_view.scrollX = 0;
        LightRelayout();
        return {};
    }
    RecalcLayout();
    if (m_window != nullptr && HasWindow())
        m_window->UpdateScrollBars();
    Repaint(ZE_GRID_PART_BODY);
    return {};
}

Ze_Result Ze_Grid::OnRowDeleting(const char16_t* datasetId, int, int) {
    if (Names(m_bindDataset, datasetId))
        (void)EndEdit();
    return {};
}

Ze_Result Ze_Grid::OnRowsChanging(const char16_t* datasetId) {
    if (Names(m_bindDataset, datasetId))
        CommitInput();
    return {};
}

Ze_Result Ze_Grid::OnChangeEnded(const char16_t* datasetId) {
    if (Names(m_bindDataset, datasetId) && std::exchange(m_restartWaits, false))
        RestartEdit(std::exchange(m_restartAfterChange, 0));
    return {};
}

void Ze_Grid::CommitInput() {
    if (m_window != nullptr)
        m_window->CommitEdit();
}

Ze_Result Ze_Grid::OnRowDeleted(const char16_t* datasetId, int row, int count) {
    if (!Names(m_bindDataset, datasetId))
        return {};
    // A record behind the deleted ones keeps its edit: it is written at the
    // record's new index. An edit of a deleted record goes with it.
    if (m_window != nullptr)
        (void)m_window->EndEditOfMovedRows();
    (void)EndEdit();
    if (count == 1 && m_view.leftCol == m_view.minLeftCol) {
        RecalcLayout();
        if (HasWindow())
            m_window->UpdateScrollBars();
        Repaint(ZE_GRID_PART_BODY);
    } else {
        m_view.leftCol = m_view.minLeftCol;
        m_view.scrollX = 0;
        LightRelayout();
    }
    RestartEdit(-1);
    return {};
}
