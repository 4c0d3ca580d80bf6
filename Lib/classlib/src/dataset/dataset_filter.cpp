// The index of visible rows: mapping, hiding rows by position or by value.
#include "ze_dataset.h"
#include "ze_text.h"

// Translates between visible rows and record positions, and hides rows by position or by cell
// value. While m_filterState is 0 there is no index and both numberings agree. Otherwise m_index
// has one entry per visible row, with the record position in the kRowMask bits and the group level
// above kLevelShift, 0 for a data row. Hiding a row therefore means flagging its record and
// leaving its entry out of the index, and UnFilter undoes both.
int Ze_Dataset::GetRowIndex(int row) const {
    if (m_filterState == 0)
        return row;
    const int entry = m_index.GetItem(row);
    return entry < 0 ? -1 : entry & kRowMask;
}

int Ze_Dataset::GetRowIdxNF(int physicalRow) const {
    // Group entries can't match here, since their level bits make them differ from a bare
    // position.
    if (m_filterState != 0)
        return physicalRow < 0 ? -1 : m_index.IndexOf(physicalRow);
    return physicalRow >= 0 && physicalRow < m_records.Count() ? physicalRow : -1;
}

int Ze_Dataset::GetRowLevel(int row) const {
    if (m_filterState == 0)
        return 0;
    return static_cast<int>(static_cast<unsigned>(m_index.GetItem(row)) >> kLevelShift);
}

int Ze_Dataset::Filter(int row) {
    const RowsChange change(*this);
    if (m_filterState == 0) {
        if (Ze_Record* record = m_records.GetSafeItem(row))
            record->SetFilter(1);
        // The first hidden row brings the index into being. With four records, hiding row 1 leaves
        // the entries 0, 2, 3.
        m_index.Clear();
        m_index.Reset(m_records.Count());
        m_index.Delete(row, 1);
        m_filterState = 1;
        return 0;
    }
    const int p = DataRowOf(row);
    if (p < 0)
        return 0;
    if (Ze_Record* record = m_records.GetSafeItem(p))
        record->SetFilter(1);
    RemoveIndexEntry(row);
    return 0;
}

int Ze_Dataset::UnFilter() {
    const RowsChange change(*this);
    if (m_filterState == 0)
        return 0;
    m_filterState = 0;
    constexpr std::uint32_t kFilterBits = 0xF00;
    for (int p = 0; p < m_records.Count(); ++p) {
        const Ze_Record* record = m_records.GetItem(p);
        if (record != nullptr && (record->flags & kFilterBits) != 0)
            m_records.GetSafeItem(p)->flags &= ~kFilterBits;
    }
    m_index.Clear();
    return 0;
}

void Ze_Dataset::RebuildFilteredIndex() {
    m_index.Clear();
    for (int p = 0; p < m_records.Count(); ++p)
        if (m_records[p].GetFilter() == 0)
            m_index.Add(p);
}

int Ze_Dataset::Filter(const char16_t* spec) {
    const RowsChange change(*this);
    const Ze_WString text(spec);
    // "CITY=Rome" hides the rows whose CITY text is Rome; without '=' the value is empty, so rows
    // with an empty or missing cell are hidden.
    const int equals = text.Find(u'=');
    const Ze_WString id = equals < 0 ? text : text.Left(equals);
    const Ze_WString value = equals < 0 ? Ze_WString() : text.Mid(equals + 1);
    const int col = GetColIndex(id);
    if (col < 0)
        return -1;
    // Earlier hiding is dropped, not added to. This comes after the column check so that an
    // unknown column leaves the current filter standing.
    UnFilter();
    for (int p = 0; p < m_records.Count(); ++p) {
        const Ze_Variant* cell = GetColumnNF(p, col);
        const Ze_WString cellText = cell != nullptr ? cell->ToString() : Ze_WString();
        if (ze_strcmpW(cellText, value) == 0)
            m_records.GetSafeItem(p)->SetFilter(1);
    }
    m_filterState = 1;
    RebuildFilteredIndex();
    return 0;
}
