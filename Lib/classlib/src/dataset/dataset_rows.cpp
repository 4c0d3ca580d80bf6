// Rows of a dataset: counting, inserting and deleting (with the index kept
// in step), row types, selection and original indexes.
#include <vector>

#include "dataset_row_removal.h"
#include "ze_dataset.h"

using ze_dataset_rows::RowLists;

// ---- index entries

int Ze_Dataset::IndexEntry(int row) const {
    if (m_filterState != 0)
        return m_index.GetItem(row);
    return row >= 0 && row < m_records.Count() ? row : -1;
}

// Maps a visible row to its physical row, or to -1 for a group row, a row without an entry, or an
// entry at or past the record count. Callers pass the -1 on instead of testing for it.
int Ze_Dataset::DataRowOf(int row) const {
    const int entry = IndexEntry(row);
    if (entry < 0 || (entry >> kLevelShift) != 0)
        return -1;
    return entry < m_records.Count() ? entry : -1;
}

// A group entry holds its level above kLevelShift and, below it, the index position where its rows
// start. Only starts strictly behind pos move: with pos 3 and delta 1, a start of 4 becomes 5
// while a start of 3 stays. The masking keeps the level bits intact.
void Ze_Dataset::ShiftGroupStarts(int pos, int delta) {
    for (int i = 0; i < m_index.Count(); ++i) {
        const int entry = m_index.GetItem(i);
        const int start = entry & kRowMask;
        if ((entry >> kLevelShift) != 0 && start > pos)
            m_index.Set(i, (entry & ~kRowMask) | ((start + delta) & kRowMask));
    }
}

// Data entries are physical rows, so they follow changes in m_records, while group entries count
// index positions and are left to ShiftGroupStarts. A skipPos of -1 matches no position.
void Ze_Dataset::ShiftDataEntries(int physicalRow, int delta, int skipPos) {
    for (int i = 0; i < m_index.Count(); ++i) {
        const int entry = m_index.GetItem(i);
        if (i != skipPos && (entry >> kLevelShift) == 0 && entry >= physicalRow)
            m_index.Set(i, entry + delta);
    }
}

// Group starts move only if the entry really went; otherwise they would no longer match the index.
void Ze_Dataset::RemoveIndexEntry(int pos) {
    if (m_index.Delete(pos, 1) == 0)
        ShiftGroupStarts(pos, -1);
}

// ---- counting and inserting

int Ze_Dataset::GetRowCount() const {
    return m_filterState != 0 ? m_index.Count() : m_records.Count();
}

namespace {

void MarkInserted(Ze_Record& record, int markInserted, int tracking, int& insertCount) {
    if (markInserted && tracking) {
        record.SetType(ZE_ROW_INSERTED);
        ++insertCount;
    }
}

}  // namespace

int Ze_Dataset::InsertRow(int row, int markInserted) {
    const RowsChange change(*this);
    const int count = m_records.Count();
    Ze_Record record;
    MarkInserted(record, markInserted, m_tracking, m_insertCount);
    if (m_filterState == 0) {
        // Without a filter any row is accepted: with 5 records, -2 inserts at 0 and 9 inserts at
        // 5.
        const int p = row < 0 ? 0 : (row > count ? count : row);
        if (m_records.Insert(p, &record) < 0)
            return -1;
        return p;
    }
    if (row < 0)
        return -1;
    // The new record goes physically in front of the record shown at row,
    // or of the first data row behind a group row.
    int p = count;
    for (int i = row; i < m_index.Count(); ++i) {
        const int entry = m_index.GetItem(i);
        if ((entry >> kLevelShift) == 0) {
            p = entry < count ? entry : count;
            break;
        }
    }
    if (m_records.Insert(p, &record) < 0)
        return -1;
    // This must come before the new entry is put in the index, or that entry, equal to p, would be
    // shifted too. With index 5, 2 and p = 5, the entries become 6, 2, and the new 5 then goes in
    // at row.
    ShiftDataEntries(p, 1, -1);
    const int pos = row < m_index.Count() ? row : m_index.Count();
    m_index.Insert(pos, p);
    ShiftGroupStarts(pos, 1);
    // With an index the result is the visible position, not the physical row p.
    return pos;
}

int Ze_Dataset::AppendRow(int markInserted) {
    const RowsChange change(*this);
    Ze_Record record;
    MarkInserted(record, markInserted, m_tracking, m_insertCount);
    const int p = m_records.Add(&record);
    if (p < 0)
        return -1;
    // A record added at the end renumbers no other, so no data entry has to shift.
    return m_filterState != 0 ? m_index.Add(p) : p;
}

// ---- deleting

void Ze_Dataset::RemoveOrgEntry(int k) {
    if (m_orgBuffer.Delete(k, 1) != 0)
        return;
    // Updated records point into the original buffer by position, so those behind the removed
    // entry step down: with k = 2, an orgIdx of 5 becomes 4.
    for (int i = 0; i < m_records.Count(); ++i) {
        const Ze_Record* record = m_records.GetItem(i);
        if (record != nullptr && record->GetType() == ZE_ROW_UPDATED && record->orgIdx > k)
            m_records.GetSafeItem(i)->orgIdx--;
    }
}

int Ze_Dataset::DeletePhysical(int p) {
    if (p < 0 || p >= m_records.Count())
        return -1;
    // The deletion is recorded first, because a failure here returns with the records and the
    // index still untouched.
    if (m_tracking) {
        int orgEntry = -1;
        const RowLists rows{m_records, m_orgBuffer, m_index, m_insertCount, true, m_filterState != 0};
        if (!ze_dataset_rows::RecordDeletion(rows, p, m_orgBuffer, &orgEntry))
            return -1;
        // The deleted entry is already at the end of the buffer, so it moves down by one when the
        // entry it replaces goes: from 4 to 3 in a buffer that held 4 entries before.
        if (orgEntry >= 0)
            RemoveOrgEntry(orgEntry);
    }
    if (m_filterState != 0) {
        // The entry has to be found before the others shift, since afterwards p would stand for
        // the following record. A record the filter hides has no entry, and only the shift below
        // applies to it.
        const int pos = m_index.IndexOf(p);
        if (pos >= 0)
            RemoveIndexEntry(pos);
    }
    const int result = m_records.Delete(p, 1);
    // Deleting physical row 3 turns entries 4 and 5 into 3 and 4.
    if (result == 0 && m_filterState != 0)
        ShiftDataEntries(p + 1, -1, -1);
    return result;
}

int Ze_Dataset::DeleteRow(int row) {
    const RowsChange change(*this);
    if (m_filterState != 0) {
        const int entry = IndexEntry(row);
        if (entry < 0)
            return -1;
        // Deleting a group row takes only its index entry; the records of the group stay.
        if ((entry >> kLevelShift) != 0) {
            RemoveIndexEntry(row);
            return 0;
        }
    }
    return DeletePhysical(DataRowOf(row));
}

// Many rows go at once: the records, the original buffer and the index are
// each compacted once, however many rows are selected.
int Ze_Dataset::DeleteSelected() {
    const RowsChange change(*this);
    std::vector<unsigned char> gone(static_cast<std::size_t>(m_records.Count()), 0);
    // The walk covers physical rows, so selected records hidden by a filter are deleted as well.
    for (int p = 0; p < m_records.Count(); ++p) {
        const Ze_Record* record = m_records.GetItem(p);
        if (record == nullptr || record->GetSelect() == 0)
            continue;
        if (Ze_Record* writable = m_records.GetSafeItem(p)) {
            // The selection is cleared up front, so a record that stays because its deletion could
            // not be recorded ends up unselected too.
            writable->SetSelect(0);
            gone[p] = 1;
        }
    }
    const RowLists rows{m_records, m_orgBuffer, m_index, m_insertCount, m_tracking != 0, m_filterState != 0};
    const int deleted = ze_dataset_rows::DeleteMarkedRows(rows, gone);
    if (deleted > 0) {
        ClearSelect();
        // Group rows are worked out anew only when records went and group columns are set.
        if (m_groupColumns.Count() > 0)
            RecalcGroup();
    }
    return deleted;
}

void Ze_Dataset::DeleteAll() {
    const RowsChange change(*this);
    // Filter and index are dropped first, which is why the row lists below are passed as not
    // indexed.
    m_filterState = 0;
    m_index.Clear();
    if (m_tracking) {
        // With tracking, every record is flagged and goes through the recorded removal, so one
        // whose deletion cannot be recorded remains. Without it, both lists are simply emptied.
        std::vector<unsigned char> every(static_cast<std::size_t>(m_records.Count()), 1);
        ze_dataset_rows::DeleteMarkedRows(RowLists{m_records, m_orgBuffer, m_index, m_insertCount, true, false}, every);
        return;
    }
    m_records.Clear();
    m_orgBuffer.Clear();
}

int Ze_Dataset::ReverseRow() {
    const RowsChange change(*this);
    const int count = m_records.Count();
    for (int i = 0, j = count - 1; i < j; ++i, --j)
        m_records.Exchange(i, j);
    // The same records stay visible, in the same visible order.
    for (int i = 0; i < m_index.Count(); ++i) {
        const int entry = m_index.GetItem(i);
        // A record at p is now at count - 1 - p: of 5 records, 1 becomes 3 and 2 stays. Group
        // entries hold index positions, which the reversal does not change.
        if ((entry >> kLevelShift) == 0 && entry < count)
            m_index.Set(i, count - 1 - entry);
    }
    return count;
}

// ---- row types, selection, original indexes

int Ze_Dataset::GetRowType(int row) const {
    const int entry = IndexEntry(row);
    if (entry < 0)
        return 0;
    if ((entry >> kLevelShift) != 0)
        return ZE_ROW_GROUP;
    return GetRowTypeNF(entry);
}

int Ze_Dataset::GetRowTypeNF(int physicalRow) const {
    const Ze_Record* record = m_records.GetItem(physicalRow);
    if (record != nullptr)
        return record->GetType();
    // A physical row in range whose record is null counts as normal; 0 means there is no such row.
    return physicalRow >= 0 && physicalRow < m_records.Count() ? ZE_ROW_NORMAL : 0;
}

int Ze_Dataset::SetRowType(int row, int type) {
    return SetRowTypeNF(DataRowOf(row), type);
}

// Only the type of the record changes: m_insertCount and the original buffer are not adjusted to
// it.
int Ze_Dataset::SetRowTypeNF(int physicalRow, int type) {
    Ze_Record* record = m_records.GetSafeItem(physicalRow);
    if (record == nullptr)
        return 0;
    record->SetType(type);
    return 1;
}

int Ze_Dataset::GetType(int row) const {
    return GetRowTypeNF(GetRowIndex(row));
}

void Ze_Dataset::SetType(int row, int type) {
    SetRowType(row, type);
}

int Ze_Dataset::GetSelect(int row) const {
    const Ze_Record* record = m_records.GetItem(DataRowOf(row));
    return record != nullptr && record->GetSelect() != 0 ? 1 : 0;
}

void Ze_Dataset::SetSelect(int row, int on) {
    if (Ze_Record* record = m_records.GetSafeItem(DataRowOf(row)))
        record->SetSelect(on);
}

// Clears hidden records as well as visible ones and returns how many were selected. Write access
// is requested only for records that need the change.
int Ze_Dataset::ClearSelect() {
    int selected = 0;
    for (int p = 0; p < m_records.Count(); ++p) {
        const Ze_Record* record = m_records.GetItem(p);
        if (record != nullptr && record->GetSelect() != 0) {
            m_records.GetSafeItem(p)->SetSelect(0);
            ++selected;
        }
    }
    return selected;
}

int Ze_Dataset::GetOrgIdx(int row) const {
    return GetOrgIdxNF(DataRowOf(row));
}

int Ze_Dataset::GetOrgIdxNF(int physicalRow) const {
    const Ze_Record* record = m_records.GetItem(physicalRow);
    return record != nullptr ? record->orgIdx : -1;
}
