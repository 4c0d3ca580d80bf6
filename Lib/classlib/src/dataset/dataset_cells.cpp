// Reading cells: current values (with the values that group rows show),
// original values and the values of deleted rows.
#include "ze_dataset.h"

namespace {

// Lets the NN forms answer a reference in every case. The reference is to the cell itself or to
// the one shared null variant, so it is no copy and must not outlive the cell.
const Ze_Variant& OrEmpty(const Ze_Variant* v) {
    return v != nullptr ? *v : Ze_Variant::_ZeNullVariant;
}

}  // namespace

const Ze_Record& Ze_Dataset::operator[](int row) const {
    return m_records[DataRowOf(row)];
}

// ---- group rows

const Ze_Variant* Ze_Dataset::GroupCell(int row, int col) const {
    // An index entry packs two numbers: the group level above kLevelShift and a row number under
    // kRowMask. The cast to unsigned keeps the shift from dragging a sign bit into the level. In a
    // group row the row number is the visible position of the group's first row, which is why it
    // still goes through DataRowOf.
    const int entry = IndexEntry(row);
    const int level = static_cast<int>(static_cast<unsigned>(entry) >> kLevelShift);
    const int first = entry & kRowMask;
    // Only these two cases have a real cell to point to: a column of the grouping, or a group with
    // a single row. Other group values have to be computed, and only the form with an out
    // parameter, through GroupValue, can deliver them.
    if (IsGroupCol(level, col) || GetCount(first, row) == 1)
        return GetColumnNF(DataRowOf(first), col);
    return nullptr;
}

void Ze_Dataset::GroupValue(int row, int col, Ze_Variant& out) const {
    const int entry = IndexEntry(row);
    const int level = static_cast<int>(static_cast<unsigned>(entry) >> kLevelShift);
    const int first = entry & kRowMask;
    const int firstCell = DataRowOf(first);
    // A grouping column takes the value of the group's first row, before the column's summary
    // setting is looked at.
    if (IsGroupCol(level, col)) {
        out = OrEmpty(GetColumnNF(firstCell, col));
        return;
    }
    const int rows = GetCount(first, row);
    const Ze_ColInfo& column = m_columns[col];
    // Only the upper four bits of the low byte choose the summary, so a summ of 0x23 is treated as
    // 0x20 and gives the sum.
    switch (column.summ & 0xF0) {
    case 0x10: out = rows; return;
    case 0x20: GetSum(col, first, row, out); return;
    case 0x30:
        // out belongs to the caller and may hold an old value, so it is emptied before GetMax
        // receives it. The same is done for GetMin.
        out.Clear();
        GetMax(col, first, row, out);
        return;
    case 0x40:
        out.Clear();
        GetMin(col, first, row, out);
        return;
    case 0x50: out = GetAvg(col, first, row); return;
    case 0x60: out = column.text; return;
    default: break;
    }
    // No summary was chosen. A single row shows its own cell, numeric columns are summed and other
    // columns show the column's text. An integer column with 2 and 3 in the group therefore shows
    // 5.
    if (rows == 1)
        out = OrEmpty(GetColumnNF(firstCell, col));
    else if (column.type == ZE_COL_INT || column.type == ZE_COL_DECIMAL || column.type == ZE_COL_CURRENCY)
        GetSum(col, first, row, out);
    else
        out = column.text;
}

// ---- current values

const Ze_Variant* Ze_Dataset::GetColumn(int row, int col) const {
    const int n = GetNormalCount();
    if (col < 0)
        return nullptr;
    // Constants are answered before the row is looked at, so they can be read with any row, even a
    // negative one. With 3 normal columns, column 4 is constant 1.
    if (col >= n)
        return GetConstColumn(col - n);
    if (row < 0)
        return nullptr;
    const int entry = IndexEntry(row);
    if (entry < 0)
        return nullptr;
    // A level above zero marks a group row. At level 0 the upper bits are clear, so below the
    // entry can be used directly as the physical row.
    if ((entry >> kLevelShift) != 0)
        return GroupCell(row, col);
    return GetColumnNF(entry, col);
}

const Ze_Variant* Ze_Dataset::GetColumn(int row, const char16_t* id) const {
    const int col = GetColIndex(id);
    return col < 0 ? nullptr : GetColumn(row, col);
}

const Ze_Variant& Ze_Dataset::GetColumnNN(int row, int col) const {
    return OrEmpty(GetColumn(row, col));
}

const Ze_Variant& Ze_Dataset::GetColumnNN(int row, const char16_t* id) const {
    return OrEmpty(GetColumn(row, id));
}

// Unlike the pointer form, this one can deliver computed group values. When the column or row does
// not exist, out is left untouched, so a caller that cannot rule this out must set it beforehand.
void Ze_Dataset::GetColumn(int row, int col, Ze_Variant& out) const {
    const int n = GetNormalCount();
    if (col < 0)
        return;
    if (col >= n) {
        if (const Ze_Variant* constant = GetConstColumn(col - n))
            out = *constant;
        return;
    }
    const int entry = row < 0 ? -1 : IndexEntry(row);
    if (entry < 0)
        return;
    if ((entry >> kLevelShift) != 0) {
        GroupValue(row, col, out);
        return;
    }
    // A cell without a value sets out to the null variant, whereas an entry beyond the records
    // leaves out as it was.
    if (entry < m_records.Count())
        out = OrEmpty(GetColumnNF(entry, col));
}

void Ze_Dataset::GetColumn(int row, const char16_t* id, Ze_Variant& out) const {
    const int col = GetColIndex(id);
    if (col >= 0)
        GetColumn(row, col, out);
}

const Ze_Variant* Ze_Dataset::GetColumnNF(int physicalRow, int col) const {
    const int n = GetNormalCount();
    // With a negative row only constants are answered. A row past the last record answers null for
    // them too.
    if (physicalRow < 0)
        return col >= n ? GetConstColumn(col - n) : nullptr;
    if (physicalRow >= m_records.Count() || col < 0)
        return nullptr;
    if (col >= n)
        return GetConstColumn(col - n);
    return m_records[physicalRow].GetItem(col);
}

const Ze_Variant* Ze_Dataset::GetColumnNF(int physicalRow, const char16_t* id) const {
    // Without a row only the constants are searched for the id; a normal column of that name is
    // not considered.
    if (physicalRow < 0)
        return GetConstColumn(id);
    const int col = GetColIndex(id);
    return col < 0 ? nullptr : GetColumnNF(physicalRow, col);
}

const Ze_Variant& Ze_Dataset::GetColumnNFNN(int physicalRow, int col) const {
    return OrEmpty(GetColumnNF(physicalRow, col));
}

const Ze_Variant& Ze_Dataset::GetColumnNFNN(int physicalRow, const char16_t* id) const {
    return OrEmpty(GetColumnNF(physicalRow, id));
}

// ---- original values

const Ze_Variant* Ze_Dataset::GetOrgColumnNF(int physicalRow, int col) const {
    const Ze_Record* record = m_records.GetItem(physicalRow);
    // A record with a negative orgIdx has no original kept, and constants have none at all, so the
    // current value is answered for both.
    if (record == nullptr || record->orgIdx < 0 || col >= GetNormalCount())
        return GetColumnNF(physicalRow, col);
    const Ze_Record* original = m_orgBuffer.GetItem(record->orgIdx);
    return original != nullptr && col >= 0 ? original->GetItem(col) : nullptr;
}

const Ze_Variant* Ze_Dataset::GetOrgColumnNF(int physicalRow, const char16_t* id) const {
    const int col = GetColIndex(id);
    const Ze_Record* record = m_records.GetItem(physicalRow);
    if (col < 0 || record == nullptr || record->orgIdx < 0 || m_orgBuffer.GetItem(record->orgIdx) == nullptr)
        return GetColumnNF(physicalRow, id);
    return GetOrgColumnNF(physicalRow, col);
}

const Ze_Variant* Ze_Dataset::GetOrgColumn(int row, int col) const {
    const int entry = IndexEntry(row);
    // A group row stands for several records and has no original of its own. It answers null here,
    // even for columns where GetColumn would show a value.
    if (entry >= 0 && (entry >> kLevelShift) != 0)
        return nullptr;
    const int p = DataRowOf(row);
    // A row without a record goes on to GetColumn, which can still answer a constant.
    return p < 0 ? GetColumn(row, col) : GetOrgColumnNF(p, col);
}

const Ze_Variant* Ze_Dataset::GetOrgColumn(int row, const char16_t* id) const {
    const int entry = IndexEntry(row);
    if (entry >= 0 && (entry >> kLevelShift) != 0)
        return nullptr;
    const int p = DataRowOf(row);
    return p < 0 ? GetColumn(row, id) : GetOrgColumnNF(p, id);
}

const Ze_Variant& Ze_Dataset::GetOrgColumnNN(int row, int col) const {
    return OrEmpty(GetOrgColumn(row, col));
}

const Ze_Variant& Ze_Dataset::GetOrgColumnNN(int row, const char16_t* id) const {
    return OrEmpty(GetOrgColumn(row, id));
}

const Ze_Variant& Ze_Dataset::GetOrgColumnNFNN(int physicalRow, int col) const {
    return OrEmpty(GetOrgColumnNF(physicalRow, col));
}

const Ze_Variant& Ze_Dataset::GetOrgColumnNFNN(int physicalRow, const char16_t* id) const {
    return OrEmpty(GetOrgColumnNF(physicalRow, id));
}

const Ze_Variant* Ze_Dataset::GetOrgBuffColumn(int orgIndex, int col) const {
    // orgIndex counts all entries of the original buffer, those of updated rows as well as those
    // of deleted ones. Constants are not stored there, so their current value is answered.
    if (orgIndex < 0 || orgIndex >= m_orgBuffer.Count() || col < 0)
        return nullptr;
    const int n = GetNormalCount();
    if (col >= n)
        return GetConstColumn(col - n);
    return m_orgBuffer[orgIndex].GetItem(col);
}

const Ze_Variant* Ze_Dataset::GetOrgBuffColumn(int orgIndex, const char16_t* id) const {
    const int col = GetColIndex(id);
    return col < 0 ? nullptr : GetOrgBuffColumn(orgIndex, col);
}

const Ze_Variant& Ze_Dataset::GetOrgBuffColumnNN(int orgIndex, int col) const {
    return OrEmpty(GetOrgBuffColumn(orgIndex, col));
}

const Ze_Variant& Ze_Dataset::GetOrgBuffColumnNN(int orgIndex, const char16_t* id) const {
    return OrEmpty(GetOrgBuffColumn(orgIndex, id));
}

const Ze_Variant* Ze_Dataset::GetDelColumn(int n, int col) const {
    // n counts deleted rows only and must be translated to a buffer position. If the buffer holds
    // an updated, a deleted and another deleted entry, n = 1 gives k = 2.
    const int k = GetDelRowIdx(n);
    return k < 0 ? nullptr : GetOrgBuffColumn(k, col);
}

const Ze_Variant* Ze_Dataset::GetDelColumn(int n, const char16_t* id) const {
    const int k = GetDelRowIdx(n);
    return k < 0 ? nullptr : GetOrgBuffColumn(k, id);
}

const Ze_Variant& Ze_Dataset::GetDelColumnNN(int n, int col) const {
    return OrEmpty(GetDelColumn(n, col));
}

const Ze_Variant& Ze_Dataset::GetDelColumnNN(int n, const char16_t* id) const {
    return OrEmpty(GetDelColumn(n, id));
}
