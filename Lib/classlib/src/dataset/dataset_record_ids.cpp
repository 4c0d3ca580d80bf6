// The identity of a dataset's records and the watcher told before the rows
// change. Records carry a process-wide number, given when first asked for:
// rows move with sorts, filters, inserts and deletes, and records travel
// between datasets with copies, so neither a row nor an address names one.
#include <atomic>

#include "ze_dataset.h"

namespace {

std::uint64_t NextRecordSerial() {
    // Records are built on more than one thread; the number only has to be
    // new, so relaxed order does.
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

std::uint64_t Ze_Dataset::GetRecordId(int row) {
    const int p = DataRowOf(row);
    if (p < 0 || m_records.GetItem(p) == nullptr)
        return 0;
    if (const std::uint64_t known = m_records[p].serial; known != 0)
        return known;
    Ze_Record* record = m_records.GetSafeItem(p);
    if (record == nullptr)
        return 0;
    record->serial = NextRecordSerial();
    return record->serial;
}

int Ze_Dataset::FindRecordRow(std::uint64_t id) const {
    if (id == 0)
        return -1;
    const int count = m_records.Count();
    for (int p = 0; p < count; ++p) {
        const Ze_Record* record = m_records.GetItem(p);
        if (record != nullptr && record->serial == id)
            return GetRowIdxNF(p);
    }
    return -1;
}

int Ze_Dataset::FollowRecord(std::uint64_t id, int row) const {
    const int p = DataRowOf(row);
    const Ze_Record* record = p >= 0 ? m_records.GetItem(p) : nullptr;
    if (id != 0 && record != nullptr && record->serial == id)
        return row;
    return FindRecordRow(id);
}

Ze_Dataset::RowPlace Ze_Dataset::GetRowPlace(int row) {
    const int level = row >= 0 && row < GetRowCount() ? GetRowLevel(row) : -1;
    if (level <= 0)
        return {GetRecordId(row), 0};
    // A group row closes its group: it stands behind the group's last data
    // row, after the footers of deeper levels.
    for (int r = row - 1; r >= 0; --r)
        if (GetRowLevel(r) == 0)
            return {GetRecordId(r), level};
    return {};
}

int Ze_Dataset::FindRowPlace(const RowPlace& place) const {
    const int row = FindRecordRow(place.record);
    if (row < 0 || place.level == 0)
        return row;
    const int count = GetRowCount();
    for (int r = row + 1; r < count; ++r) {
        const int level = GetRowLevel(r);
        if (level == 0)
            break;
        if (level == place.level)
            return r;
    }
    return -1;
}

Ze_Dataset::RowsChange::RowsChange(Ze_Dataset& dataset) : m_dataset(dataset) {
    // Counted before the watcher runs: changes the watcher itself makes
    // belong to this one and are not told again.
    if (m_dataset.m_rowsChangeDepth++ == 0 && m_dataset.m_watcher != nullptr)
        m_dataset.m_watcher->BeforeRowsChange(m_dataset);
}

Ze_Dataset::RowsChange::~RowsChange() {
    if (--m_dataset.m_rowsChangeDepth == 0 && m_dataset.m_watcher != nullptr)
        m_dataset.m_watcher->AfterRowsChange(m_dataset);
}

void Ze_Dataset::NoticeRead() {
    if (m_rowsChangeDepth == 0 && m_watcher != nullptr)
        m_watcher->BeforeRowsRead(*this);
}
