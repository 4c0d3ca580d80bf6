// A dataset component's changes as one piece each: before the rows or
// columns change, or are read whole, the bound components write their
// pending edits; the column changes told while a change runs (those edits,
// or what a handler of the change writes) reach the handlers only once the
// outermost change has ended, so no script runs inside another change.
#include <utility>

#include "ze_context.h"
#include "ze_datasetcomp.h"

void Ze_DatasetComp::BeforeRowsChange(Ze_Dataset& dataset) {
    BeginChange();
    // Only the rows this component shows; with events off too, since an
    // edit not written now is written nowhere.
    if (&dataset == GetDataset() && Ze_Component::GetContext() != nullptr)
        (void)CallCompOnRowsChanging();
}

void Ze_DatasetComp::AfterRowsChange(Ze_Dataset&) {
    EndChange();
}

void Ze_DatasetComp::BeforeRowsRead(Ze_Dataset& dataset) {
    if (&dataset == GetDataset() && Ze_Component::GetContext() != nullptr)
        (void)CallCompOnRowsChanging();
}

void Ze_DatasetComp::BeginChange() {
    ++m_changeDepth;
}

void Ze_DatasetComp::EndChange() {
    if (m_changeDepth == 0 || --m_changeDepth != 0)
        return;
    if (!m_heldChanges.empty())
        RunHeldChanges();
    if (std::exchange(m_changeTold, false))
        (void)CallCompOnChangeEnded();
}

void Ze_DatasetComp::OnColumnChanged(const Ze_WString& colId, const Ze_Variant& oldValue, const Ze_Variant& newValue,
                                     int row, const char16_t* source) {
    if (m_changeDepth == 0) {
        FireOnColumnChanged(colId, oldValue, newValue, row, source);
        return;
    }
    HeldColumnChange held;
    held.columnId = colId;
    held.oldValue = oldValue;
    held.newValue = newValue;
    Ze_Dataset* rows = GetDataset();
    held.record = rows != nullptr && row >= 0 ? rows->GetRecordId(row) : 0;
    held.row = row;
    held.hasSource = source != nullptr;
    if (source != nullptr)
        held.source = Ze_WString(source);
    m_heldChanges.push_back(std::move(held));
}

void Ze_DatasetComp::RunHeldChanges() {
    while (!m_heldChanges.empty()) {
        std::vector<HeldColumnChange> batch = std::exchange(m_heldChanges, {});
        for (const HeldColumnChange& held : batch) {
            const Ze_Dataset* rows = GetDataset();
            // A record gone meanwhile has no row to name.
            const int row = held.record == 0 || rows == nullptr ? held.row : rows->FollowRecord(held.record, held.row);
            FireOnColumnChanged(held.columnId, held.oldValue, held.newValue, row,
                                held.hasSource ? static_cast<const char16_t*>(held.source) : nullptr);
        }
    }
}
