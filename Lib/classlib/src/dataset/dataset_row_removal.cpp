// Removing records from a dataset (dataset_row_removal.h).
#include "dataset_row_removal.h"

#include <algorithm>

namespace ze_dataset_rows {
namespace {

// before[i]: how many of the flags in front of i are set, for i up to and
// including the flags' count.
std::vector<int> MarkedBefore(const std::vector<unsigned char>& flags) {
    std::vector<int> before(flags.size() + 1);
    int marked = 0;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        before[i] = marked;
        marked += flags[i] != 0 ? 1 : 0;
    }
    before[flags.size()] = marked;
    return before;
}

// The count in front of a position that may lie outside the flags.
int MarkedBeforeAt(const std::vector<int>& before, int at) {
    const int last = static_cast<int>(before.size()) - 1;
    return before[static_cast<std::size_t>(std::clamp(at, 0, last))];
}

// The index without the data entries of the rows flagged in gone: a data
// entry left follows its row past the deleted rows in front of it, and a
// group entry's first position past the entries dropped in front of it, as
// deleting the rows one by one has them do.
void DropIndexEntriesOf(Ze_IntList& index, const std::vector<unsigned char>& gone) {
    constexpr int kLevelShift = Ze_Dataset::kLevelShift;
    constexpr int kRowMask = Ze_Dataset::kRowMask;
    const int count = index.Count();
    std::vector<unsigned char> dropped(static_cast<std::size_t>(count), 0);
    for (int i = 0; i < count; ++i) {
        const int entry = index.GetItem(i);
        if ((entry >> kLevelShift) == 0 && entry < static_cast<int>(gone.size()) && gone[entry] != 0)
            dropped[i] = 1;
    }
    const std::vector<int> rowsBefore = MarkedBefore(gone);
    const std::vector<int> entriesBefore = MarkedBefore(dropped);
    for (int i = 0; i < count; ++i) {
        if (dropped[i] != 0)
            continue;
        const int entry = index.GetItem(i);
        if ((entry >> kLevelShift) == 0) {
            if (const int shift = MarkedBeforeAt(rowsBefore, entry))
                index.Set(i, entry - shift);
        } else if (const int shift = MarkedBeforeAt(entriesBefore, entry & kRowMask)) {
            index.Set(i, (entry & ~kRowMask) | (((entry & kRowMask) - shift) & kRowMask));
        }
    }
    DropMarkedEntries(index, dropped);
}

}  // namespace

bool RecordDeletion(RowLists rows, int p, Ze_RecList& into, int* orgEntry) {
    *orgEntry = -1;
    Ze_Record* record = rows.records.GetSafeItem(p);
    if (record == nullptr)
        return false;
    const int type = record->GetType();
    if (type == ZE_ROW_INSERTED) {
        if (rows.insertCount > 0)
            --rows.insertCount;
        return true;
    }
    const Ze_Record* original = type == ZE_ROW_UPDATED ? rows.orgBuffer.GetItem(record->orgIdx) : nullptr;
    if (original != nullptr) {
        // The original values are what a reset brings back: they become
        // the deleted entry, at the end of the buffer like every other
        // deletion, and remember where the row stood.
        Ze_Record deleted(*original);
        deleted.SetType(ZE_ROW_DELETED);
        deleted.orgIdx = p;
        if (into.Add(&deleted) < 0)
            return false;
        *orgEntry = record->orgIdx;
        return true;
    }
    if (into.AddLink(record) < 0)
        return false;
    record->orgIdx = p;
    record->SetType(ZE_ROW_DELETED);
    return true;
}

int DeleteMarkedRows(RowLists rows, std::vector<unsigned char>& gone) {
    const int count = rows.records.Count();
    gone.resize(static_cast<std::size_t>(count), 0);
    std::vector<unsigned char> orgGone;  // original buffer entries replaced
    Ze_RecList recorded;                 // the deletions, highest row first
    if (rows.tracking) {
        orgGone.assign(static_cast<std::size_t>(rows.orgBuffer.Count()), 0);
        for (int p = count - 1; p >= 0; --p) {
            if (gone[p] == 0)
                continue;
            int orgEntry = -1;
            if (!RecordDeletion(rows, p, recorded, &orgEntry))
                gone[p] = 0;
            else if (orgEntry >= 0 && orgEntry < static_cast<int>(orgGone.size()))
                orgGone[orgEntry] = 1;
        }
    }
    const auto deleted = static_cast<int>(std::count(gone.begin(), gone.end(), 1));
    if (deleted == 0)
        return 0;
    if (rows.indexed)
        DropIndexEntriesOf(rows.index, gone);
    DropMarkedEntries(rows.records, gone);
    if (rows.tracking) {
        // Each updated record follows its original past the entries that
        // leave in front of it.
        const std::vector<int> before = MarkedBefore(orgGone);
        for (int p = 0; p < rows.records.Count(); ++p) {
            const Ze_Record* record = rows.records.GetItem(p);
            if (record == nullptr || record->GetType() != ZE_ROW_UPDATED)
                continue;
            if (const int shift = MarkedBeforeAt(before, record->orgIdx))
                rows.records.GetSafeItem(p)->orgIdx -= shift;
        }
        DropMarkedEntries(rows.orgBuffer, orgGone);
        rows.orgBuffer.Append(&recorded);
    }
    return deleted;
}

}  // namespace ze_dataset_rows
