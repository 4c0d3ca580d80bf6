// What the grid's input and editors ask of the model: where an editor may
// open, the write of an edited or toggled value into the bound dataset,
// the row selection, and the edges Tab stops at.
#include <algorithm>

#include "grid/grid.h"
#include "ze_dataset.h"
#include "ze_exprdataset.h"
#include "ze_text.h"

namespace {

// Holds the grid's write guard up for one write, so that the dataset's
// notifications of that write cannot start another.
class WriteGuard {
public:
    // The flag is set to 1 and later cleared to 0, not put back to its earlier value, so guards on
    // one flag must not nest. SetCellValue keeps this rule by testing the flag before it makes
    // one.
    explicit WriteGuard(int& flag) : m_flag(flag) { m_flag = 1; }
    ~WriteGuard() { m_flag = 0; }
    WriteGuard(const WriteGuard&) = delete;
    WriteGuard& operator=(const WriteGuard&) = delete;

private:
    int& m_flag;
};

}  // namespace

// Tells whether an editor may open at a cell. Rows above topRow are refused, as are rows with a
// level above 0. The columnValid mark is only as fresh as the last CheckColumns, which
// RecalcLayout runs, so a changed column id needs a layout before this answer holds.
int Ze_Grid::CanEdit(int row, int cell, int noCheckbox, int autoEnterOnly) const {
    if (m_settings.editable == 0 || row < 0 || row >= GetRowCount() || row < m_view.topRow)
        return 0;
    const Ze_GridCell* bodyCell = m_format.body.GetItem(cell);
    const Ze_Dataset* rows = GetBindDataset();
    if (bodyCell == nullptr || rows == nullptr || rows->GetRowLevel(row) > 0 || bodyCell->edit.columnValid == 0)
        return 0;
    if (m_settings.scrollCell != 0 && IsCellWhollyVisible(row, cell) == 0)
        return 0;
    const int kind = GetEditKind(row, cell);
    if (kind == 0 || (noCheckbox != 0 && kind == ze_GridEditCheckbox))
        return 0;
    // With autoEnterOnly the answer is the autoEnter setting itself, so callers compare it with 0.
    return autoEnterOnly != 0 ? m_settings.autoEnter : 1;
}

// Returns 0 when nothing was tried, otherwise the answer of SetColumn. A call made while another
// write is under way also gets 0.
int Ze_Grid::SetCellValue(int row, int cell, const Ze_Variant& value) {
    if (m_writingValue != 0 || m_bindDataset.IsEmpty())
        return 0;
    Ze_ExprDataset* view = GetBindExprDataset();
    const Ze_GridCell* bodyCell = m_format.body.GetItem(cell);
    if (view == nullptr || view->GetDataset() == nullptr || bodyCell == nullptr || row < 0 || row >= GetRowCount())
        return 0;
    const int col = view->GetDataset()->GetColIndex(bodyCell->colid);
    if (bodyCell->colid.IsEmpty() || col < 0)
        return 0;
    // Made after the checks, so an early return leaves the flag alone; it stays up until SetColumn
    // has returned.
    const WriteGuard guard(m_writingValue);
    return view->SetColumn(row, col, &value, m_bindDataset);
}

int Ze_Grid::ToggleCheck(int row, int cell) {
    if (m_bindDataset.IsEmpty())
        return 0;
    Ze_ExprDataset* view = GetBindExprDataset();
    const Ze_GridCell* bodyCell = m_format.body.GetItem(cell);
    if (view == nullptr || view->GetDataset() == nullptr || bodyCell == nullptr || row < 0 || row >= GetRowCount())
        return 0;
    const Ze_Dataset& rows = *view->GetDataset();
    const int col = rows.GetColIndex(bodyCell->colid);
    if (bodyCell->colid.IsEmpty() || col < 0)
        return 0;
    Ze_Variant current;
    rows.GetColumn(row, col, current);
    Ze_Variant next;
    // Text flags stay text and are matched without regard to case, so "TRUE" becomes "false".
    // Other values become an integer: 0 gives 1, and 5 gives 0.
    if (current.vt == ZE_VT_STRING && ze_stricmpW(current.ToString(), u"true") == 0)
        next = Ze_Variant(u"false");
    else if (current.vt == ZE_VT_STRING && ze_stricmpW(current.ToString(), u"false") == 0)
        next = Ze_Variant(u"true");
    else
        next = Ze_Variant(current.ToInteger() == 0 ? 1 : 0);
    return view->SetColumn(row, col, &next, m_bindDataset);
}

int Ze_Grid::IsRowSelected(int row) const {
    const Ze_Dataset* rows = GetBindDataset();
    return rows != nullptr && row >= 0 && row < rows->GetRowCount() ? rows->GetSelect(row) : 0;
}

int Ze_Grid::SelectRow(int row, int on) {
    Ze_ExprDataset* view = GetBindExprDataset();
    return view != nullptr ? view->SelectRow(row, on) : 0;
}

// Goes through SelectRow for the selected rows only, so rows without the flag are not written.
void Ze_Grid::ClearSelection() {
    const int count = GetRowCount();
    for (int row = 0; row < count; ++row)
        if (IsRowSelected(row) != 0)
            (void)SelectRow(row, 0);
}

void Ze_Grid::SelectRange(int a, int b) {
    const int count = GetRowCount();
    // The ends may come in either order: 5 and 2 select rows 2 to 5. Ends outside the rows do no
    // harm, as the loop visits existing rows only.
    const int low = std::min(a, b);
    const int high = std::max(a, b);
    // Rows outside the range lose their flag, rows inside gain it; a row
    // whose flag is already right is not written, so it is not reported.
    for (int row = 0; row < count; ++row) {
        const int wanted = row >= low && row <= high ? 1 : 0;
        if ((IsRowSelected(row) != 0 ? 1 : 0) != wanted)
            (void)SelectRow(row, wanted);
    }
}

// A grid that is not editable stops at every row; an editable one passes over rows with a level
// above 0. The answer is -1 when no row follows.
int Ze_Grid::NextRecordRow(int row) const {
    const int count = GetRowCount();
    if (row >= count - 1)
        return -1;
    if (m_settings.editable == 0)
        return row + 1;
    // This can be null only when the row count is 0, and then the loop does not run.
    const Ze_Dataset* rows = GetBindDataset();
    for (int r = row + 1; r < count; ++r)
        if (rows->GetRowLevel(r) <= 0)
            return r;
    return -1;
}

int Ze_Grid::PrevRecordRow(int row) const {
    if (row <= 0)
        return -1;
    if (m_settings.editable == 0)
        return std::min(row, GetRowCount()) - 1;
    const Ze_Dataset* rows = GetBindDataset();
    // A row past the end is first cut to the row count: row 10 of 4 rows starts the search at row
    // 3.
    for (int r = std::min(row, GetRowCount()) - 1; r >= 0; --r)
        if (rows->GetRowLevel(r) <= 0)
            return r;
    return -1;
}

// An empty grid counts as being at both its first and its last cell. Otherwise an earlier record
// row settles the answer before the cell is looked at.
int Ze_Grid::IsAtFirstCell() const {
    if (GetRowCount() == 0)
        return 1;
    const int row = GetCurRow();
    if (PrevRecordRow(row) >= 0)
        return 0;
    if (m_view.curCell == 0)
        return 1;
    if (m_settings.editable == 0)
        return 0;
    // PrevCell may change the row it is given, so it gets a copy. A cell beyond 0 is still the
    // first when no earlier stop is found.
    int probe = row;
    return PrevCell(probe, m_view.curCell) < 0 ? 1 : 0;
}

int Ze_Grid::IsAtLastCell() const {
    if (GetRowCount() == 0)
        return 1;
    const int row = GetCurRow();
    if (NextRecordRow(row) >= 0)
        return 0;
    // Also true for a body without cells, where the limit is -1.
    if (m_view.curCell >= m_format.body.Count() - 1)
        return 1;
    if (m_settings.editable == 0)
        return 0;
    int probe = row;
    return NextCell(probe, m_view.curCell) < 0 ? 1 : 0;
}

// A new id clears both move marks, which OnRowPosChanged and SetCellPos set again. Id 0 leaves
// them, so they can still be read after the event has ended.
void Ze_Grid::SetClickEventId(int id) noexcept {
    m_clickEventId = id;
    if (id != 0) {
        m_rowMovedInEvent = 0;
        m_cellMovedInEvent = 0;
    }
}
