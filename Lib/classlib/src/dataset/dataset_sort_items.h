// The flat items a dataset sort orders: a row's rank and 64-bit ordering word
// for the key part being sorted, beside its row number. Kept in their own
// header so that the ordering of item runs (dataset_sort_radix.cpp) can be
// read and tested apart from the reading of key cells.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ze_dataset_sort {

// A row in the sort: its rank and ordering word for the current key part.
struct SortItem {
    std::uint64_t word;
    std::uint32_t rank;
    std::uint32_t row;
};

// The largest rank SortItemsByWord orders; higher ranks are compared by value.
constexpr std::uint32_t kMaxWordRank = 0xFF;

// Orders items[0, count) on rank, then word, ascending or descending; items
// that are equal on both keep their present order. Every rank must be at most
// kMaxWordRank. `scratch` holds at least `count` items; its contents are
// left undefined.
void SortItemsByWord(SortItem* items, std::size_t count, bool descending, SortItem* scratch);

}  // namespace ze_dataset_sort
