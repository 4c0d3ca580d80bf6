// Change tracking: the tracked cell writes, the original buffer, undoing
// and accepting changes.
#include <vector>

#include "dataset_row_removal.h"
#include "ze_dataset.h"
#include "ze_text.h"

namespace {

// A missing cell, an empty one and a null one all count as the same blank, so that a cell never
// written does not differ from one set to null.
bool IsBlank(const Ze_Variant* v) {
    return v == nullptr || v->vt == ZE_VT_EMPTY || v->vt == ZE_VT_NULL;
}

// The value type a column's cells hold.
unsigned short CellType(short columnType) {
    switch (columnType) {
    case ZE_COL_INT: return ZE_VT_INTEGER;
    case ZE_COL_DECIMAL: return ZE_VT_DECIMAL;
    case ZE_COL_CURRENCY: return ZE_VT_CURRENCY;
    case ZE_COL_DATE: return ZE_VT_DATE;
    case ZE_COL_BLOB: return ZE_VT_BINARY;
    // Every column type without a case of its own keeps its cells as text.
    default: return ZE_VT_STRING;
    }
}

// Whether the caller's value equals the original cell, judged by the
// original cell's type.
bool SameAsOriginal(const Ze_Variant& value, const Ze_Variant& original) {
    // The caller's value arrives unconverted, so the original's type decides how to compare. The
    // text "5" equals an original integer 5, but the text "05" does not equal an original text
    // "5".
    switch (original.vt) {
    case ZE_VT_INTEGER: return value.ToInteger() == original.ToInteger();
    case ZE_VT_DECIMAL: return value.ToDouble() == original.ToDouble();
    // Binary values are not compared, so writing one never returns an updated row to normal.
    case ZE_VT_BINARY: return false;
    default: return ze_strcmpW(value.ToString(), original.ToString()) == 0;
    }
}

// Every cell but col equal to its original.
bool OtherCellsUnchanged(const Ze_Record& record, const Ze_Record& original, int col) {
    // The loop runs over the record's cells only; the caller has to make sure first that both
    // records have the same number of cells.
    for (int i = 0; i < record.Count(); ++i) {
        if (i == col)
            continue;
        const Ze_Variant* a = record.GetItem(i);
        const Ze_Variant* b = original.GetItem(i);
        // Two blanks are equal and a blank differs from any value. Only two filled cells reach the
        // comparison by ==.
        if (IsBlank(a) || IsBlank(b)) {
            if (IsBlank(a) != IsBlank(b))
                return false;
        } else if (!(*a == *b)) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Must run before the new value is written, because it saves the record as it still is. It answers
// the record to write into, which may have been fetched anew, so callers must go on with the
// returned pointer. Null means that the change could not be tracked and nothing may be written.
Ze_Record* Ze_Dataset::TrackCellChange(Ze_Record* record, int physicalRow, int col, const Ze_Variant& given) {
    if (record->GetType() == ZE_ROW_UPDATED) {
        const int k = record->orgIdx;
        const Ze_Record* original = m_orgBuffer.GetItem(k);
        if (original == nullptr)
            return nullptr;
        // The cell about to be overwritten is judged by the new value, the others by what they
        // hold now. With loaded values A = 1 and B = 2, B set to 3 and then back to 2 finds A
        // unchanged, and the row becomes normal again.
        if (SameAsOriginal(given, original->GetItemNN(col)) && original->Count() == record->Count() &&
            OtherCellsUnchanged(*record, *original, col)) {
            // Back to the loaded values: no original is kept any more.
            RemoveOrgEntry(k);
            record = m_records.GetSafeItem(physicalRow);
            record->SetType(ZE_ROW_NORMAL);
            record->orgIdx = -1;
        }
        return record;
    }
    // The type is set before the record goes into the buffer, so the entry there is marked as
    // updated and is not counted among the deleted rows.
    record->SetType(ZE_ROW_UPDATED);
    const int k = m_orgBuffer.Add(record);
    if (k < 0)
        return nullptr;
    record = m_records.GetSafeItem(physicalRow);
    record->orgIdx = k;
    return record;
}

int Ze_Dataset::GetOrgBuffType(int orgIndex) const {
    const Ze_Record* record = m_orgBuffer.GetItem(orgIndex);
    return record != nullptr ? record->GetType() : 0;
}

int Ze_Dataset::GetDelRowCount() const {
    int count = 0;
    for (int k = 0; k < m_orgBuffer.Count(); ++k)
        if (GetOrgBuffType(k) == ZE_ROW_DELETED)
            ++count;
    return count;
}

int Ze_Dataset::GetDelRowIdx(int n) const {
    if (n < 0)
        return -1;
    // The order of the two tests matters: n is counted down only at deleted entries, so other
    // entries do not use up a step.
    for (int k = 0; k < m_orgBuffer.Count(); ++k)
        if (GetOrgBuffType(k) == ZE_ROW_DELETED && n-- == 0)
            return k;
    return -1;
}

int Ze_Dataset::GetUpdateRowCount() const {
    int count = 0;
    for (int p = 0; p < m_records.Count(); ++p) {
        // Deleted rows are not part of this count. They exist only in the original buffer and are
        // counted by GetDelRowCount.
        const int type = GetRowTypeNF(p);
        if (type == ZE_ROW_INSERTED || type == ZE_ROW_UPDATED)
            ++count;
    }
    return count;
}

int Ze_Dataset::UpdateColumn(int physicalRow, int col, const Ze_Variant* v) {
    if (col < 0)
        return 0;
    const int n = GetNormalCount();
    if (col >= n)
        return SetConstColumn(col - n, v);
    Ze_Record* record = m_records.GetSafeItem(physicalRow);
    if (record == nullptr)
        return 0;
    const Ze_Variant& given = v != nullptr ? *v : Ze_Variant::_ZeNullVariant;
    // The conversion works on a copy, so the caller's variant keeps its type. Blanks are not
    // converted and stay blank. TrackCellChange later receives the unconverted value, as it
    // compares by the original's type.
    Ze_Variant value(given);
    if (!IsBlank(&given))
        value.ChangeType(CellType(m_columns[col].type));

    // An inserted row has no loaded values to go back to, so it is written without keeping an
    // original, just as when tracking is off. The record's SetColumn answers 0 on success, which
    // is turned into 1 here.
    if (!m_tracking || record->GetType() == ZE_ROW_INSERTED)
        return record->SetColumn(col, &value) == 0 ? 1 : 0;

    // A normal row written with the value it holds stays normal.
    if (record->GetType() != ZE_ROW_UPDATED && record->GetItemNN(col).Compare(value) == 0)
        return 1;
    record = TrackCellChange(record, physicalRow, col, given);
    return record != nullptr && record->SetColumn(col, &value) == 0 ? 1 : 0;
}

int Ze_Dataset::UpdateColumnLink(int physicalRow, int col, const Ze_Variant* v) {
    // Null cannot be linked, so it is refused here, while UpdateColumn takes it as a blank.
    if (v == nullptr || col < 0)
        return 0;
    Ze_Record* record = m_records.GetSafeItem(physicalRow);
    if (record == nullptr)
        return 0;
    if (m_tracking && (record->GetType() & ZE_ROW_INSERTED) == 0) {
        record = TrackCellChange(record, physicalRow, col, *v);
        if (record == nullptr)
            return 0;
    }
    return record->SetLink(col, v, 1) == 0 ? 1 : 0;
}

void Ze_Dataset::Reset() {
    const RowsChange change(*this);
    // Tracking is off while rows are put back, so that undoing is not itself recorded. The
    // previous state is set again at the end.
    const int tracking = SetUpdate(0);
    for (int p = 0; p < m_records.Count(); ++p) {
        if (GetRowTypeNF(p) != ZE_ROW_UPDATED)
            continue;
        Ze_Record* record = m_records.GetSafeItem(p);
        if (const Ze_Record* original = m_orgBuffer.GetItem(record->orgIdx))
            record->Assign(original);
        // Type and orgIdx are set after Assign, because the buffered entry was stored marked as
        // updated and its buffer position is about to become meaningless.
        record->SetType(ZE_ROW_NORMAL);
        record->orgIdx = -1;
    }
    // The last deletion first: each row then goes back to the position it
    // had when it was deleted, so a run of deletions is undone exactly.
    for (int k = m_orgBuffer.Count() - 1; k >= 0; --k) {
        const Ze_Record* entry = m_orgBuffer.GetItem(k);
        // In a deleted entry orgIdx is the row's former position, not an index into the buffer.
        if (entry == nullptr || entry->GetType() != ZE_ROW_DELETED || entry->orgIdx < 0)
            continue;
        Ze_Record restored(*entry);
        restored.SetType(ZE_ROW_NORMAL);
        // From A, B, C, deleting B at 1 and then C, by now also at 1, leaves A. Undoing puts C at
        // 1 and then B at 1, which gives A, B, C again. A position past the end is cut to the end.
        const int at = restored.orgIdx < m_records.Count() ? restored.orgIdx : m_records.Count();
        restored.orgIdx = -1;
        m_records.Insert(at, &restored);
    }
    // Inserted rows are dropped only now, because the positions of the deleted rows were counted
    // while inserted rows could still be among them.
    std::vector<unsigned char> inserted(static_cast<std::size_t>(m_records.Count()), 0);
    for (int p = 0; p < m_records.Count(); ++p)
        inserted[p] = GetRowTypeNF(p) == ZE_ROW_INSERTED ? 1 : 0;
    ze_dataset_rows::DropMarkedEntries(m_records, inserted);
    m_insertCount = 0;
    m_orgBuffer.Clear();
    if (m_filterState != 0) {
        RebuildFilteredIndex();
        if (m_groupColumns.Count() > 0)
            RecalcGroup();
    }
    SetUpdate(tracking);
}

void Ze_Dataset::ApplyChange() {
    for (int p = 0; p < m_records.Count(); ++p) {
        // Each record is looked at read-only first. A writable one is requested only where
        // something must change, so untouched records stay shared.
        const Ze_Record* record = m_records.GetItem(p);
        if (record == nullptr || (record->GetType() == ZE_ROW_NORMAL && record->orgIdx == -1))
            continue;
        Ze_Record* writable = m_records.GetSafeItem(p);
        writable->SetType(ZE_ROW_NORMAL);
        writable->orgIdx = -1;
    }
    // This also discards the entries of deleted rows, so after accepting, Reset can no longer
    // bring them back.
    m_orgBuffer.Clear();
    m_insertCount = 0;
}
