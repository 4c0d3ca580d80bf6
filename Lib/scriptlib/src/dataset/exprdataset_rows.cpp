// Ze_ExprDataset: moving the current row, inserting, deleting and selecting
// rows, with the hooks around each change.
#include "ze_exprdataset.h"

namespace {

// Closes a guard for the life of a hook call.
class GuardClosed {
public:
    explicit GuardClosed(int& guard) : m_guard(guard) { m_guard = 0; }
    // Writes 1 rather than the earlier value, which fits because the methods below close a guard
    // only after finding it nonzero.
    ~GuardClosed() { m_guard = 1; }
    GuardClosed(const GuardClosed&) = delete;
    GuardClosed& operator=(const GuardClosed&) = delete;

private:
    int& m_guard;
};

}  // namespace

// Answers 0 for a row outside the dataset, and the callers read 0 as "no record to follow".
std::uint64_t Ze_ExprDataset::RecordOf(int row) const {
    return m_dataset != nullptr && row >= 0 && row < m_dataset->GetRowCount() ? m_dataset->GetRecordId(row) : 0;
}

// Without a record the row comes back unchanged, so the -1 of AppendRow survives. With one, the
// callers take a negative answer to mean that the record has gone.
int Ze_ExprDataset::RowOf(std::uint64_t record, int row) const {
    return record != 0 && m_dataset != nullptr ? m_dataset->FollowRecord(record, row) : row;
}

// Every change below takes the record of the row it was given before
// anything else runs: the notice before the change writes an open edit,
// and the handlers asked first may sort, insert or delete, yet the change
// goes to the record the caller named, or nowhere when it went.

int Ze_ExprDataset::SetRowPosition(int row) {
    if (m_dataset == nullptr)
        return 0;
    // Stands before the range check, so asking for -1 while no row is current succeeds.
    if (row == m_rowPosition)
        return 1;
    if (row < 0 || row >= GetRowCount())
        return 0;
    const ChangeScope change(*this);
    const std::uint64_t record = RecordOf(row);
    // What a bound control holds typed for the current row is written
    // while that row is still current.
    m_dataset->NoticeChange();
    // Read after the notice, which can run other code, so that the hooks get the position as it is
    // now.
    const int old = m_rowPosition;
    if (m_changeEvents && m_rowPosGuard) {
        GuardClosed guard(m_rowPosGuard);
        if (CanRowPosChange(old, row) == 0)
            return 0;
        // The hook may have reordered the rows: if the record of row 5 now sits at row 2, the
        // position becomes 2.
        row = RowOf(record, row);
        // A record that has gone fails the move. A record that is already current, perhaps because
        // the hook moved there itself, succeeds without a second OnRowPosChanged.
        if (row < 0 || row == m_rowPosition)
            return row < 0 ? 0 : 1;
    }
    m_rowPosition = row;
    if (m_changeEvents)
        OnRowPosChanged(old, row);
    return 1;
}

int Ze_ExprDataset::AppendRow() {
    return InsertRow(-1);
}

int Ze_ExprDataset::InsertRow(int row) {
    if (m_dataset == nullptr)
        return -1;
    const ChangeScope change(*this);
    const std::uint64_t record = RecordOf(row);
    m_dataset->NoticeChange();
    if (m_changeEvents && m_rowPosGuard) {
        int allowed = 0;
        {
            // The inner block reopens the guard before OnFail runs, so a position change made by
            // that handler asks its hook again.
            GuardClosed guard(m_rowPosGuard);
            allowed = CanRowPosChange(m_rowPosition, GetRowCount());
        }
        if (allowed == 0) {
            Ze_Result refused;
            refused.AddMsg(ZE_MSG_ROWPOS_REFUSED, Ze_WString::FromInteger(m_rowPosition));
            OnFail(refused);
            return -1;
        }
    }
    row = RowOf(record, row);
    // A negative row that never had a record appends; a negative row whose record has gone fails
    // with -1, so the new row does not land at the end by accident. Anything else goes to the
    // dataset's InsertRow, including a row past the end, which had no record either.
    const int newRow = row < 0 && record == 0 ? m_dataset->AppendRow(1) : row < 0 ? -1 : m_dataset->InsertRow(row, 1);
    if (newRow < 0) {
        Ze_Result failed;
        failed.AddMsg(ZE_MSG_ADDROW_FAILED, m_dataset->GetId());
        OnFail(failed);
        return -1;
    }
    const int old = m_rowPosition;
    // OnRowInserted still sees the old current row; the position moves to the new row afterwards
    // and is then reported.
    if (m_changeEvents)
        OnRowInserted(newRow, 1);
    m_rowPosition = newRow;
    if (m_changeEvents)
        OnRowPosChanged(old, newRow);
    return newRow;
}

int Ze_ExprDataset::DeleteRow(int row) {
    if (m_dataset == nullptr || row < 0)
        return -1;
    const ChangeScope change(*this);
    const std::uint64_t record = RecordOf(row);
    m_dataset->NoticeChange();
    if (m_changeEvents && m_deleteGuard) {
        // Followed once here so that the hook is told the present row, and again after the hook,
        // which may itself move or delete the record.
        row = RowOf(record, row);
        if (row < 0)
            return -1;
        GuardClosed guard(m_deleteGuard);
        OnRowDeleting(row, 1);
    }
    row = RowOf(record, row);
    if (row < 0)
        return -1;
    const int result = m_dataset->DeleteRow(row);
    // Keeps the same record current when a row above it goes: with position 5, deleting row 2
    // gives 4. Deleting row 5 itself leaves 5, now the row that followed.
    if (row < m_rowPosition)
        --m_rowPosition;
    if (!m_changeEvents)
        return result;
    OnRowDeleted(row, 1);
    // Rows below the current one leave it untouched and raise no position event. Otherwise the old
    // row is given as -1. If the last of 6 rows was current and is deleted, position 5 is cut to
    // 4; deleting the only row gives -1.
    if (m_rowPosition < 0 || row <= m_rowPosition) {
        const int n = GetRowCount();
        if (m_rowPosition >= n)
            m_rowPosition = n - 1;
        OnRowPosChanged(-1, m_rowPosition);
    }
    return result;
}

int Ze_ExprDataset::DeleteAll() {
    const int count = GetRowCount();
    // An empty dataset ends here, before any hook or event.
    if (count == 0)
        return 0;
    const ChangeScope change(*this);
    m_dataset->NoticeChange();
    if (m_changeEvents && m_deleteGuard) {
        GuardClosed guard(m_deleteGuard);
        OnRowDeleting(0, count);
    }
    m_dataset->DeleteAll();
    m_rowPosition = -1;
    if (m_changeEvents)
        OnLoadCompleted(0, Ze_WString(), 8);
    return count;
}

int Ze_ExprDataset::DeleteSelected() {
    if (m_dataset == nullptr)
        return 0;
    const ChangeScope change(*this);
    // The removed rows are reported by one OnLoadCompleted for the whole batch, and only when at
    // least one went.
    const int n = m_dataset->DeleteSelected();
    if (m_changeEvents && n >= 1)
        OnLoadCompleted(0, Ze_WString(), 8);
    return n;
}

int Ze_ExprDataset::ClearSelect() {
    if (m_dataset == nullptr)
        return 0;
    const int n = m_dataset->ClearSelect();
    if (m_changeEvents && n >= 1)
        OnLoadCompleted(0, Ze_WString(), 9);
    return n;
}

int Ze_ExprDataset::ClearAll() {
    if (m_dataset == nullptr)
        return 0;
    const ChangeScope change(*this);
    // Counted before the clearing, which would leave nothing to count. Unlike DeleteAll, an empty
    // dataset is still cleared and reported.
    const int n = GetRowCount();
    m_dataset->ClearAll();
    m_rowPosition = -1;
    if (m_changeEvents)
        OnLoadCompleted(0, Ze_WString(), 30);
    return n;
}

int Ze_ExprDataset::SelectRow(int row, int select) {
    if (m_dataset == nullptr || row < 0)
        return 0;
    const int old = m_dataset->GetSelect(row);
    // Compared as yes or no: selecting with 2 a row already marked 1 changes nothing and raises no
    // event. Either way the caller gets the earlier mark.
    if ((old != 0) == (select != 0))
        return old;
    m_dataset->SetSelect(row, select);
    // A selection change travels as a column change with an empty column name and null values.
    if (m_changeEvents)
        OnColumnChanged(Ze_WString(), Ze_Variant::_ZeNullVariant, Ze_Variant::_ZeNullVariant, row, nullptr);
    return old;
}
