// The two orderings of a dataset sort: by key parts (ordering words copied
// next to each row number, sorted in runs that stay in cache) and the stable
// bottom-up merge over row numbers that the record-by-record comparison
// drives. Kept apart from the sort entry point so that each can be read on
// its own.
#pragma once

#include <cstddef>
#include <vector>

class Ze_Dataset;

namespace ze_dataset_sort {

// One key column and its direction (1 ascending, -1 descending).
struct SortKey {
    int col;
    int dir;
};

// The physical rows in key order, equal rows in their present order; false
// (order untouched) when a key cell holds a value whose comparison is no
// total order (a decimal or date that is not a number, an object), which only
// the record-by-record merge orders as before.
bool OrderByKeyParts(const Ze_Dataset& ds, const std::vector<SortKey>& keys, std::vector<int>& order);

// Stable: equal items keep their relative order. The merges run from width
// 1 upwards whatever `less` answers, so a comparison that is no total order
// still yields a permutation, the same one it always did.
template <class T, class Less>
void MergeSort(std::vector<T>& items, Less less) {
    const std::size_t n = items.size();
    std::vector<T> scratch(n);
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            const std::size_t mid = lo + width < n ? lo + width : n;
            const std::size_t hi = lo + 2 * width < n ? lo + 2 * width : n;
            std::size_t i = lo, j = mid, out = lo;
            while (i < mid && j < hi)
                scratch[out++] = less(items[j], items[i]) ? items[j++] : items[i++];
            while (i < mid)
                scratch[out++] = items[i++];
            while (j < hi)
                scratch[out++] = items[j++];
        }
        items.swap(scratch);
    }
}

}  // namespace ze_dataset_sort
