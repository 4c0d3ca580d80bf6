// Finding rows by the text of a cell.
#include "ze_dataset.h"
#include "ze_text.h"

// Finds rows by comparing a cell's text, in full or by prefix. The two row searches walk the
// visible rows, skip those without a record, and return a visible row number or -1. LookupDataText
// instead returns the cell of another column.
int Ze_Dataset::LookupDataRow(const Ze_WString& colId, const Ze_WString& text) const {
    const int col = GetColIndex(colId);
    if (col < 0)
        return -1;
    for (int row = 0; row < GetRowCount(); ++row) {
        const int p = DataRowOf(row);
        const Ze_Variant* cell = p < 0 ? nullptr : GetColumnNF(p, col);
        if (cell != nullptr && ze_strcmpW(cell->ToString(), text) == 0)
            return row;
    }
    return -1;
}

int Ze_Dataset::LookupDataRowAs(const Ze_WString& colId, const Ze_WString& prefix) const {
    const int col = GetColIndex(colId);
    if (col < 0)
        return -1;
    const int length = prefix.GetLength();
    for (int row = 0; row < GetRowCount(); ++row) {
        const int p = DataRowOf(row);
        const Ze_Variant* cell = p < 0 ? nullptr : GetColumnNF(p, col);
        // An empty prefix matches the first row that has a cell in the column, whatever its text.
        if (cell != nullptr && (length == 0 || ze_strnicmpW(cell->ToString(), prefix, length) == 0))
            return row;
    }
    return -1;
}

const Ze_Variant* Ze_Dataset::LookupDataText(const Ze_WString& keyColId, const Ze_WString& key,
                                             const Ze_WString& resultColId) const {
    const int keyCol = GetColIndex(keyColId);
    const int resultCol = GetColIndex(resultColId);
    if (keyCol < 0 || resultCol < 0)
        return nullptr;
    // Walks record positions, so hidden rows are found too. The first match decides, even if its
    // result cell is null.
    for (int p = 0; p < m_records.Count(); ++p) {
        const Ze_Variant* cell = GetColumnNF(p, keyCol);
        if (cell != nullptr && ze_strcmpW(cell->ToString(), key) == 0)
            return GetColumnNF(p, resultCol);
    }
    return nullptr;
}
