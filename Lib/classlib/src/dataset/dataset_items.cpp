// The items of a list filled from a dataset, each following its record.
#include "ze_dataset_items.h"

#include "ze_dataset.h"

// Remembers a record id for each row at filling time, so that list items and dataset rows can be
// matched after rows have moved. RowOf goes from item to row and ItemOf back.
void Ze_DatasetItems::Fill(Ze_Dataset* rows) {
    m_records.clear();
    const int count = rows != nullptr ? rows->GetRowCount() : 0;
    m_records.reserve(static_cast<std::size_t>(count));
    for (int row = 0; row < count; ++row)
        m_records.push_back(rows->GetRecordId(row));
}

int Ze_DatasetItems::RowOf(const Ze_Dataset& rows, int item) const {
    if (item < 0 || item >= Count())
        return -1;
    const std::uint64_t record = m_records[static_cast<std::size_t>(item)];
    if (record != 0)
        return rows.FollowRecord(record, item);
    return item < rows.GetRowCount() ? item : -1;
}

int Ze_DatasetItems::ItemOf(Ze_Dataset& rows, int row) const {
    if (row < 0)
        return -1;
    const std::uint64_t record = rows.GetRecordId(row);
    // Id 0 means the row had no record; such rows share it, so only an equal position counts as a
    // match.
    for (std::size_t item = 0; item < m_records.size(); ++item)
        if (m_records[item] == record && (record != 0 || static_cast<int>(item) == row))
            return static_cast<int>(item);
    return -1;
}
