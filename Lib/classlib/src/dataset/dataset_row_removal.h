// Removing records from a dataset, one or many: what a tracked dataset
// keeps of each deleted record, and the removal of many rows at once, in
// which the records, the original buffer and the index are each compacted
// in one pass rather than moved once per row.
#pragma once

#include <vector>

#include "ze_dataset.h"

namespace ze_dataset_rows {

// The lists of a dataset that a removal changes.
struct RowLists {
    Ze_RecList& records;
    Ze_RecList& orgBuffer;
    Ze_IntList& index;
    int& insertCount;
    bool tracking;  // deletions are recorded
    bool indexed;   // the index holds the visible rows (a filter or groups)
};

// Records the deletion of the record at physical row p: its deleted entry
// goes to the end of `into`; *orgEntry becomes the entry of the original
// buffer that the deleted entry replaces, -1 for none. False (nothing
// changed) when the record or its entry cannot be had.
bool RecordDeletion(RowLists rows, int p, Ze_RecList& into, int* orgEntry);

// Removes the records flagged in gone (one flag per physical row) as
// deleting them one by one from the highest would, with their deletions
// recorded when tracked; a record whose deletion cannot be recorded stays
// (its flag is cleared). Returns how many went.
int DeleteMarkedRows(RowLists rows, std::vector<unsigned char>& gone);

// Keeps the entries of a list whose flag in gone (one per entry) is 0, in
// their order, in one pass; false (the list unchanged) when no memory is
// left to make the list its own.
template <class List>
bool DropMarkedEntries(List& list, const std::vector<unsigned char>& gone) {
    const int count = list.Count();
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        if (gone[i] != 0)
            continue;
        // Only the first exchange can fail: it makes the array private.
        if (kept != i && list.Exchange(kept, i) != 0)
            return false;
        ++kept;
    }
    return kept == count || list.Delete(kept, count - kept) == 0;
}

}  // namespace ze_dataset_rows
