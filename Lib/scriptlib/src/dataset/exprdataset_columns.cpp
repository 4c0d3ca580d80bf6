// Ze_ExprDataset: the six cell writers, one write path with the column hooks.
#include "ze_exprdataset.h"

#include "group_row.h"

// One write, addressed by every form the same way.
struct Ze_ExprDataset::ColumnWrite {
    // A visible row number skips filtered rows, while a physical one counts them, so the same
    // number can name different records.
    enum class Target { Visible, Physical, Constant };
    Target target = Target::Visible;
    int row = 0;   // visible or physical row, or the constant index
    int col = -1;  // global column index (-1 unknown)
    Ze_WString colId;
    int hookRow = -1;    // the row the hooks and reports name
    int reportRow = -1;  // the row a report names
    bool hooks = true;   // false for a hidden physical row
    // When false, a handler's refusal goes unreported; a row that vanished during the question is
    // reported all the same.
    bool reportRefusal = true;
};

void Ze_ExprDataset::ReportSetColumn(int row, const Ze_WString& colId, const Ze_Variant& oldValue,
                                     const Ze_Variant& newValue) {
    Ze_Result failed;
    failed.AddMsg(ZE_MSG_SETCOLUMN_FAILED, GetID(), Ze_WString::FromInteger(row), colId, oldValue.ToString(),
                  newValue.ToString());
    OnFail(failed);
}

int Ze_ExprDataset::WriteColumn(const ColumnWrite& w, const Ze_Variant* value, const char16_t* source) {
    // A null pointer writes the null value; it does not mean that there is nothing to write.
    const Ze_Variant& newValue = value != nullptr ? *value : Ze_Variant::_ZeNullVariant;
    // The callers turn a column they cannot resolve into -1 or an empty id, and the write is
    // refused here for all of them. No cell exists to read, so the report gives null as the old
    // value.
    if (w.col < 0 || w.colId.IsEmpty()) {
        if (m_changeEvents)
            ReportSetColumn(w.reportRow, w.colId, Ze_Variant::_ZeNullVariant, newValue);
        return 0;
    }
    Ze_Variant old;
    switch (w.target) {
    case ColumnWrite::Target::Visible: old.Set(m_dataset->GetColumnNN(w.row, w.col)); break;
    case ColumnWrite::Target::Physical: old.Set(m_dataset->GetColumnNFNN(w.row, w.col)); break;
    case ColumnWrite::Target::Constant: old = m_dataset->GetConstColumn(w.row); break;
    }
    // Writing an equal value counts as success, but neither the dataset nor a hook sees it. This
    // also stops a handler that sets the same value again from looping.
    if (old == newValue)
        return 1;
    const bool hooks = m_changeEvents && w.hooks;
    int target = w.row;
    int hookRow = w.hookRow;
    if (hooks) {
        // The question's handlers may move the rows: the write follows the
        // record the row named, and is refused when it went.
        const std::uint64_t record = w.target == ColumnWrite::Target::Constant ? 0 : RecordOf(w.hookRow);
        // Starting at 0 means refusal. The guard is down while CanColumnChange runs, so a hooked
        // write made from inside that handler skips the question, keeps 0 and is turned away
        // instead of recursing.
        int allowed = 0;
        if (m_columnGuard) {
            m_columnGuard = 0;
            allowed = CanColumnChange(w.colId, old, newValue, w.hookRow, source);
            // The guard goes up again before the write, so handlers of OnColumnChanged can write
            // cells themselves.
            m_columnGuard = 1;
        }
        // If row 3 was asked about and the handler inserts a row above it, the record now stands
        // at 4; the write and OnColumnChanged both use 4.
        hookRow = RowOf(record, w.hookRow);
        if (allowed == 0 || hookRow < 0) {
            if (w.reportRefusal || hookRow < 0)
                ReportSetColumn(w.reportRow, w.colId, old, newValue);
            return 0;
        }
        // RowOf gives a visible row, so a physical write has to map it back through GetRowIndex.
        // Without a record the target stays at the row the caller gave.
        if (record != 0)
            target = w.target == ColumnWrite::Target::Physical ? m_dataset->GetRowIndex(hookRow) : hookRow;
    }
    switch (w.target) {
    case ColumnWrite::Target::Visible: m_dataset->SetColumn(target, w.col, &newValue); break;
    case ColumnWrite::Target::Physical: m_dataset->SetColumnNF(target, w.col, &newValue); break;
    case ColumnWrite::Target::Constant: m_dataset->SetConstColumn(target, &newValue); break;
    }
    if (hooks)
        OnColumnChanged(w.colId, old, newValue, hookRow, source);
    return 1;
}

namespace {

using ze_dataset::IsGroupRow;

}  // namespace

int Ze_ExprDataset::SetColumn(int row, int col, const Ze_Variant* value, const char16_t* source) {
    // A group row has no cell of its own to store into, so the write is refused before any hook
    // runs.
    if (m_dataset == nullptr || IsGroupRow(*m_dataset, row))
        return 0;
    ColumnWrite w;
    w.row = row;
    w.colId = m_dataset->GetColID(col);
    // An empty id shows that the index names no column, and the -1 sends it to the refusal in
    // WriteColumn.
    w.col = w.colId.IsEmpty() ? -1 : col;
    w.hookRow = w.reportRow = row;
    w.reportRefusal = false;
    return WriteColumn(w, value, source);
}

int Ze_ExprDataset::SetColumn(int row, const Ze_WString& id, const Ze_Variant* value, const char16_t* source) {
    if (m_dataset == nullptr || IsGroupRow(*m_dataset, row))
        return 0;
    ColumnWrite w;
    w.row = row;
    w.col = m_dataset->GetColIndex(id);
    w.colId = id;
    w.hookRow = w.reportRow = row;
    return WriteColumn(w, value, source);
}

int Ze_ExprDataset::SetColumnNF(int physRow, int col, const Ze_Variant* value, const char16_t* source) {
    if (m_dataset == nullptr)
        return 0;
    ColumnWrite w;
    w.target = ColumnWrite::Target::Physical;
    w.row = physRow;
    w.colId = m_dataset->GetColID(col);
    w.col = w.colId.IsEmpty() ? -1 : col;
    // The hooks speak of visible rows. A physical row that the filter hides has a negative number
    // here, so it is written without asking or telling the handlers.
    w.hookRow = m_dataset->GetRowIdxNF(physRow);
    w.hooks = w.hookRow >= 0;
    w.reportRow = physRow;
    return WriteColumn(w, value, source);
}

int Ze_ExprDataset::SetColumnNF(int physRow, const Ze_WString& id, const Ze_Variant* value, const char16_t* source) {
    if (m_dataset == nullptr)
        return 0;
    ColumnWrite w;
    w.target = ColumnWrite::Target::Physical;
    w.row = physRow;
    w.col = m_dataset->GetColIndex(id);
    w.colId = id;
    w.hookRow = w.reportRow = m_dataset->GetRowIdxNF(physRow);
    w.hooks = w.hookRow >= 0;
    return WriteColumn(w, value, source);
}

int Ze_ExprDataset::SetConstColumn(int constIndex, const Ze_Variant* value, const char16_t* source) {
    if (m_dataset == nullptr)
        return 0;
    ColumnWrite w;
    w.target = ColumnWrite::Target::Constant;
    w.row = constIndex;
    w.colId = m_dataset->GetConstList().Id(constIndex);
    // A constant has no column of its own, so its index fills both fields; only the sign of col
    // matters, marking whether the constant exists.
    w.col = m_dataset->GetConstColumn(constIndex) != nullptr ? constIndex : -1;
    return WriteColumn(w, value, source);
}

int Ze_ExprDataset::SetConstColumn(const Ze_WString& id, const Ze_Variant* value, const char16_t* source) {
    if (m_dataset == nullptr)
        return 0;
    // A negative index for an unknown id lands in col and is refused there.
    const int constIndex = m_dataset->GetConstList().FindId(id);
    ColumnWrite w;
    w.target = ColumnWrite::Target::Constant;
    w.row = constIndex;
    w.colId = id;
    w.col = constIndex;
    return WriteColumn(w, value, source);
}
