// The grid's dataset access, layout and repaint steps: the view is
// recomputed from the window's size, the format and the bound rows, and
// every repaint and editor step goes through the window interface.
#include <algorithm>

#include "grid/grid.h"
#include "osl/ui/metrics.h"
#include "ze_context.h"
#include "ze_dataset.h"
#include "ze_datasetcomp.h"

// Looked up by name on each call and not kept here, so callers must expect null whenever the
// binding, the context or the dataset component is absent.
Ze_ExprDataset* Ze_Grid::GetBindExprDataset() const {
    if (m_bindDataset.IsEmpty() || GetContext() == nullptr)
        return nullptr;
    Ze_DatasetComp* comp = GetContext()->GetDatasetComp(m_bindDataset);
    return comp != nullptr ? comp->GetExprDataset() : nullptr;
}

Ze_Dataset* Ze_Grid::GetBindDataset() const {
    Ze_ExprDataset* view = GetBindExprDataset();
    return view != nullptr ? view->GetDataset() : nullptr;
}

// The current row is held by the dataset view, while the current cell is the grid's own
// m_view.curCell. Without a dataset the row is -1.
int Ze_Grid::GetCurRow() const {
    Ze_ExprDataset* view = GetBindExprDataset();
    return view != nullptr && view->GetDataset() != nullptr ? view->GetRowPosition() : -1;
}

int Ze_Grid::GetRowCount() const {
    Ze_Dataset* rows = GetBindDataset();
    return rows != nullptr ? rows->GetRowCount() : 0;
}

Ze_GridRowSource Ze_Grid::RowSource() const {
    Ze_GridRowSource source;
    source.context = GetContext();
    source.dataset = GetBindDataset();
    source.currentRow = GetCurRow();
    return source;
}

// Refreshes the columnValid marks that CanEdit relies on. The writable cell is asked for only when
// its mark really changes.
void Ze_Grid::CheckColumns() {
    const Ze_Dataset* rows = GetBindDataset();
    for (int i = 0; i < m_format.body.Count(); ++i) {
        const Ze_GridCell* cell = m_format.body.GetItem(i);
        if (cell == nullptr)
            continue;
        const int valid = rows != nullptr && !cell->colid.IsEmpty() && rows->GetColIndex(cell->colid) >= 0 ? 1 : 0;
        if (cell->edit.columnValid == valid)
            continue;
        if (Ze_GridCell* writable = m_format.body.GetSafeItem(i))
            writable->edit.columnValid = valid;
    }
}

// Gathers all but the window sizes, which the caller adds: RecalcLayout from the window, FitToArea
// from the last layout. A body without lines still counts as one line per row.
Ze_GridLayoutInput Ze_Grid::LayoutInput() const {
    Ze_GridLayoutInput in;
    in.rowCount = GetRowCount();
    in.headLines = m_format.head.LineCount();
    in.summaryLines = m_format.summary.LineCount();
    in.linesPerRow = std::max(m_format.body.LineCount(), 1);
    in.headHeight = m_settings.headHeight;
    in.rowHeight = m_settings.rowHeight;
    in.scrollCell = m_settings.scrollCell;
    in.vScrollWidth = osl::GetSystemMetrics(osl::SM_CXVSCROLL);
    in.hScrollHeight = osl::GetSystemMetrics(osl::SM_CYHSCROLL);
    return in;
}

// The order matters: sizes first, then the fitted widths, then the layout that takes those
// columns.
void Ze_Grid::RecalcLayout() {
    Ze_GridLayoutInput in = LayoutInput();
    if (HasWindow()) {
        const osl::SIZE client = m_window->GetClientSize();
        const osl::SIZE full = m_window->GetFullSize();
        in.clientWidth = client.cx;
        in.clientHeight = client.cy;
        in.outerWidth = full.cx;
        in.outerHeight = full.cy;
    }
    // Below minWidth the columns keep the widths they have.
    if (m_settings.autoFit != 0 && in.outerWidth >= m_settings.minWidth)
        FitColumns(in, 0);
    CheckColumns();
    ZeGridRecalcLayout(m_view, in, m_format.cols);
    // Each layout of a multi-select grid reduces the selection to the current row and moves the
    // anchor there. With no current row, nothing stays selected.
    if (m_settings.multiSelect != 0) {
        m_view.anchorRow = GetCurRow();
        if (Ze_Dataset* rows = GetBindDataset()) {
            (void)rows->ClearSelect();
            if (Ze_ExprDataset* view = GetBindExprDataset(); view != nullptr && m_view.anchorRow >= 0)
                (void)view->SelectRow(m_view.anchorRow, 1);
        }
    }
}

// Changes column widths only, using the sizes of the last layout; the caller has to lay out and
// repaint.
void Ze_Grid::FitToArea(int byOrg) {
    Ze_GridLayoutInput in = LayoutInput();
    in.outerWidth = m_view.outerWidth;
    in.outerHeight = m_view.outerHeight;
    FitColumns(in, byOrg);
}

void Ze_Grid::FitColumns(const Ze_GridLayoutInput& in, int byOrg) {
    if (in.outerWidth == 0 && in.outerHeight == 0)
        return;
    // The room of a vertical bar the rows will need is left out.
    const bool vBar = ZeGridNeedsVScroll(in, ZeGridBodyHeight(in));
    // With an outer width of 300 and a bar 17 wide, the columns share 283 when the bar is needed
    // and 300 when it is not.
    ZeGridFitColumns(m_format.cols, in.outerWidth - (vBar ? in.vScrollWidth : 0), byOrg);
}

// A nonzero reopen brings back only an editor that was open. With 0, the editor opens on the
// autoEnter setting instead, whether or not one was open before.
void Ze_Grid::Relayout(int reopen) {
    const int open = EndEdit();
    RelayoutEnded(reopen != 0 ? open : -1);
}

// For callers that have already ended the edit. The editor comes last because CanEdit tests the
// top row and column marks that RecalcLayout has just renewed.
void Ze_Grid::RelayoutEnded(int restartMode) {
    RecalcLayout();
    if (HasWindow()) {
        m_window->UpdateScrollBars();
        if (GetRedraw() != 0) {
            Repaint(ZE_GRID_PART_HEAD);
            Repaint(ZE_GRID_PART_BODY);
            Repaint(ZE_GRID_PART_SUMMARY);
        }
    }
    RestartEdit(restartMode);
}

// Neither closes nor reopens an editor; callers do that around it.
void Ze_Grid::LightRelayout() {
    RecalcLayout();
    if (!HasWindow())
        return;
    m_window->UpdateScrollBars();
    if (GetRedraw() != 0)
        Repaint(ZE_GRID_PART_ALL);
}

// The answer, 1 for a closed editor and 0 for none, can be passed straight to RestartEdit as its
// mode.
int Ze_Grid::EndEdit() {
    if (m_window == nullptr || m_window->IsEditing() == 0)
        return 0;
    m_window->CloseEditor();
    return 1;
}

// Mode 0 does nothing, 1 reopens wherever the current cell can be edited, and -1 does so only
// under autoEnter. Checkbox cells are left out in both cases.
void Ze_Grid::RestartEdit(int mode) {
    if (mode == 0)
        return;
    // While the dataset is still changing, the mode is put aside and OnChangeEnded calls again
    // with it. A later request replaces an earlier one.
    if (const Ze_ExprDataset* view = GetBindExprDataset(); view != nullptr && view->IsChanging()) {
        m_restartAfterChange = mode;
        m_restartWaits = true;
        return;
    }
    if (m_window == nullptr || m_settings.editable == 0 || mode == 0)
        return;
    const int row = GetCurRow();
    const int cell = m_view.curCell;
    if ((mode == 1 && CanEdit(row, cell, 1, 0) != 0) || (mode == -1 && CanEdit(row, cell, 1, 1) != 0))
        m_window->ReopenEdit();
}

// A request made without a window or with redraw off is dropped, not stored.
void Ze_Grid::Repaint(Ze_GridPart part, int row, int cell) {
    if (HasWindow() && GetRedraw() != 0)
        m_window->RedrawPart(part, row, cell);
}
