// Sorting the records by key columns, stable, with an order of values that
// is consistent across tags. The order is found on key parts copied next to
// the row numbers (dataset_sort_keys.cpp); a key column holding a value
// whose comparison is no total order is sorted record by record instead, by
// the merge that has always ordered it. The records are then moved into
// that order in place.
#include <numeric>
#include <vector>

#include "dataset/dataset_sort_keys.h"
#include "ze_dataset.h"
#include "ze_strlist.h"

using ze_dataset_sort::SortKey;

namespace {

bool IsBlank(const Ze_Variant& v) {
    return v.vt == ZE_VT_EMPTY || v.vt == ZE_VT_NULL;
}

// Negative, 0 or positive. Values of one tag compare as values; values of
// different tags order by tag (empty and null together first), so that the
// order is the same whichever side a value is on.
int OrderValues(const Ze_Variant& a, const Ze_Variant& b) {
    const bool blankA = IsBlank(a), blankB = IsBlank(b);
    if (blankA || blankB)
        return blankA == blankB ? 0 : (blankA ? -1 : 1);
    if (a.vt != b.vt)
        return a.vt < b.vt ? -1 : 1;
    const int c = a.Compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Absent cells order first, then as OrderValues; dir (1 or -1) turns it.
int OrderCells(const Ze_Variant* a, const Ze_Variant* b, int dir) {
    if (a == nullptr && b == nullptr)
        return 0;
    if (a == nullptr || b == nullptr)
        return a != nullptr ? dir : -dir;
    return dir * OrderValues(*a, *b);
}

std::vector<SortKey> ParseKeys(const Ze_WStrList& items, int ascending, const Ze_Dataset& ds) {
    std::vector<SortKey> keys;
    const int defaultDir = ascending == 1 ? 1 : -1;
    const int count = items.Count() < Ze_Dataset::kMaxSortKeys ? items.Count() : Ze_Dataset::kMaxSortKeys;
    for (int i = 0; i < count; ++i) {
        const Ze_WString& item = items[i];
        const int colon = item.Find(u':', 1);
        int dir = defaultDir;
        Ze_WString id = item;
        if (colon > 0) {
            id = item.Left(colon);
            const char16_t c = item.GetAt(colon + 1);
            if (c == u'D' || c == u'd')
                dir = -1;
            else if (c == u'A' || c == u'a')
                dir = 1;
        }
        const int col = ds.GetColIndex(id);
        if (col >= 0)
            keys.push_back({col, dir});
    }
    return keys;
}

// Puts the record at order[i] at i by exchanging entries: the records keep
// their counts and only the entry array is written (made private first when
// it is shared). The positions are filled in ascending order, each from where
// its record is now, rather than cycle by cycle: the reads of far entries do
// not wait on one another then, which counts once the array outgrows the
// cache. False when the private copy found no memory, which only the first
// exchange can meet: the list is untouched then.
bool Reorder(Ze_RecList& records, const std::vector<int>& order) {
    const std::size_t n = order.size();
    std::vector<int> rowAt(n);    // the row now at each position
    std::vector<int> placeOf(n);  // the position of each row now
    std::iota(rowAt.begin(), rowAt.end(), 0);
    std::iota(placeOf.begin(), placeOf.end(), 0);
    for (std::size_t i = 0; i < n; ++i) {
        const int from = placeOf[static_cast<std::size_t>(order[i])];
        if (static_cast<std::size_t>(from) == i)
            continue;
        if (records.Exchange(static_cast<int>(i), from) != 0)
            return false;
        const int displaced = rowAt[i];
        rowAt[static_cast<std::size_t>(from)] = displaced;
        placeOf[static_cast<std::size_t>(displaced)] = from;
    }
    return true;
}

}  // namespace

int Ze_Dataset::_CompareRecord(const int* cols, int keyCount, int p, int q, const int* dirs) const {
    for (int k = 0; k < keyCount; ++k) {
        if (cols[k] < 0)
            continue;
        const int c = OrderCells(GetColumnNF(p, cols[k]), GetColumnNF(q, cols[k]), dirs[k]);
        if (c != 0)
            return c;
    }
    return 0;
}

int Ze_Dataset::Sort(const char16_t* spec, int ascending) {
    const RowsChange change(*this);
    Ze_WStrList items;
    items.Parse(spec, u",", '\\', ZE_PARSE_MERGE_DELIMS, ZE_PARSE_QUOTES, ZE_PARSE_STRIP_QUOTES, ZE_PARSE_DROP_DELIM,
                ZE_PARSE_NO_BRACKETS);
    if (items.Count() == 0)
        return -1;
    const std::vector<SortKey> keys = ParseKeys(items, ascending, *this);
    const int count = m_records.Count();
    if (!keys.empty() && count > 1) {
        std::vector<int> order;
        if (!ze_dataset_sort::OrderByKeyParts(*this, keys, order)) {
            std::vector<int> cols, dirs;
            for (const SortKey& key : keys) {
                cols.push_back(key.col);
                dirs.push_back(key.dir);
            }
            order.resize(static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i)
                order[static_cast<std::size_t>(i)] = i;
            const int keyCount = static_cast<int>(keys.size());
            ze_dataset_sort::MergeSort(
                order, [&](int p, int q) { return _CompareRecord(cols.data(), keyCount, p, q, dirs.data()) < 0; });
        }
        if (!Reorder(m_records, order))
            return -1;
    }
    if (m_filterState != 0)
        RebuildFilteredIndex();
    return 0;
}
