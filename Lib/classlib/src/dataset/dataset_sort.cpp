// Sorting the records by key columns: a stable bottom-up merge sort over a
// permutation, with an order of values that is consistent across tags.
#include <vector>

#include "ze_dataset.h"
#include "ze_strlist.h"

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

struct SortKeys {
    std::vector<int> cols;
    std::vector<int> dirs;
};

SortKeys ParseKeys(const Ze_WStrList& items, int ascending, const Ze_Dataset& ds) {
    SortKeys keys;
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
        if (col >= 0) {
            keys.cols.push_back(col);
            keys.dirs.push_back(dir);
        }
    }
    return keys;
}

// Stable: equal records keep their relative order.
template <class Less>
void MergeSort(std::vector<int>& order, Less less) {
    const std::size_t n = order.size();
    std::vector<int> scratch(n);
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            const std::size_t mid = lo + width < n ? lo + width : n;
            const std::size_t hi = lo + 2 * width < n ? lo + 2 * width : n;
            std::size_t i = lo, j = mid, out = lo;
            while (i < mid && j < hi)
                scratch[out++] = less(order[j], order[i]) ? order[j++] : order[i++];
            while (i < mid)
                scratch[out++] = order[i++];
            while (j < hi)
                scratch[out++] = order[j++];
        }
        order.swap(scratch);
    }
}

}  // namespace

int Ze_Dataset::_CompareRecord(const int* cols, int keyCount, int p, int q, const int* dirs) const {
    for (int k = 0; k < keyCount; ++k) {
        if (cols[k] < 0)
            continue;
        const Ze_Variant* a = GetColumnNF(p, cols[k]);
        const Ze_Variant* b = GetColumnNF(q, cols[k]);
        if (a == nullptr && b == nullptr)
            continue;
        if (a == nullptr || b == nullptr)
            return a != nullptr ? dirs[k] : -dirs[k];
        const int c = OrderValues(*a, *b);
        if (c != 0)
            return dirs[k] * c;
    }
    return 0;
}

int Ze_Dataset::Sort(const char16_t* spec, int ascending) {
    Ze_WStrList items;
    items.Parse(spec, u",", '\\', ZE_PARSE_MERGE_DELIMS, ZE_PARSE_QUOTES, ZE_PARSE_STRIP_QUOTES, ZE_PARSE_DROP_DELIM,
                ZE_PARSE_NO_BRACKETS);
    if (items.Count() == 0)
        return -1;
    const SortKeys keys = ParseKeys(items, ascending, *this);
    const int count = m_records.Count();
    if (!keys.cols.empty() && count > 1) {
        std::vector<int> order(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            order[static_cast<std::size_t>(i)] = i;
        const int keyCount = static_cast<int>(keys.cols.size());
        MergeSort(order,
                  [&](int p, int q) { return _CompareRecord(keys.cols.data(), keyCount, p, q, keys.dirs.data()) < 0; });
        Ze_RecList sorted;
        sorted.AllocItems(count);
        for (int i = 0; i < count; ++i)
            sorted.SetLink(i, m_records.GetItem(order[static_cast<std::size_t>(i)]));
        m_records = sorted;
    }
    if (m_filterState != 0)
        RebuildFilteredIndex();
    return 0;
}
