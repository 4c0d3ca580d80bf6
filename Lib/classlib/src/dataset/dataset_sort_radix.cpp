// Ordering runs of sort items on rank and word. A run of some length is
// sorted by a least-significant-digit radix sort over the nine bytes of word
// and rank: each pass moves every item once, stably, so the work grows with
// the run's length alone. A first walk finds the bytes that are the same in
// every item, which cost no pass (equal words, small numbers, texts sharing
// their first characters), and stops at once when the run is already in
// order. Short runs are sorted by insertion, which needs no buffer.
#include "dataset/dataset_sort_items.h"

#include <algorithm>
#include <array>

namespace ze_dataset_sort {
namespace {

constexpr int kWordDigits = 8;  // the word's bytes, lowest first; the rank's byte comes after them
constexpr int kDigits = kWordDigits + 1;
constexpr std::size_t kBuckets = 256;
constexpr std::size_t kInsertionRun = 32;  // shorter runs are sorted by insertion

bool KeyLess(const SortItem& a, const SortItem& b, bool descending) {
    if (a.rank != b.rank)
        return descending ? b.rank < a.rank : a.rank < b.rank;
    return descending ? b.word < a.word : a.word < b.word;
}

void InsertionSort(SortItem* items, std::size_t count, bool descending) {
    for (std::size_t i = 1; i < count; ++i) {
        const SortItem item = items[i];
        std::size_t to = i;
        for (; to > 0 && KeyLess(item, items[to - 1], descending); --to)
            items[to] = items[to - 1];
        items[to] = item;
    }
}

// Byte d of an item's key, turned for a descending sort so that ascending
// digits give the wanted order.
unsigned Digit(const SortItem& item, int d, unsigned flip) {
    const std::uint64_t byte = d < kWordDigits ? item.word >> (8 * d) : item.rank;
    return (static_cast<unsigned>(byte) & 0xFF) ^ flip;
}

// The bytes of the key that differ between items, lowest first.
struct Digits {
    std::array<int, kDigits> at{};
    int count = 0;
};

// False when the run is in order already; otherwise its varying digits.
bool FindVaryingDigits(const SortItem* items, std::size_t count, bool descending, Digits& digits) {
    std::uint64_t wordAnd = ~std::uint64_t{0}, wordOr = 0;
    std::uint32_t rankAnd = ~std::uint32_t{0}, rankOr = 0;
    bool ordered = true;
    for (std::size_t i = 0; i < count; ++i) {
        wordAnd &= items[i].word;
        wordOr |= items[i].word;
        rankAnd &= items[i].rank;
        rankOr |= items[i].rank;
        if (i > 0 && KeyLess(items[i], items[i - 1], descending))
            ordered = false;
    }
    if (ordered)
        return false;
    const std::uint64_t wordDiff = wordAnd ^ wordOr;
    for (int d = 0; d < kWordDigits; ++d) {
        if (((wordDiff >> (8 * d)) & 0xFF) != 0)
            digits.at[static_cast<std::size_t>(digits.count++)] = d;
    }
    if (((rankAnd ^ rankOr) & 0xFF) != 0)
        digits.at[static_cast<std::size_t>(digits.count++)] = kWordDigits;
    return true;
}

void RadixSort(SortItem* items, std::size_t count, const Digits& digits, bool descending, SortItem* scratch) {
    const unsigned flip = descending ? 0xFF : 0;
    std::array<std::array<std::size_t, kBuckets>, kDigits> counts{};
    for (std::size_t i = 0; i < count; ++i) {
        for (int k = 0; k < digits.count; ++k) {
            const int d = digits.at[static_cast<std::size_t>(k)];
            ++counts[static_cast<std::size_t>(d)][Digit(items[i], d, flip)];
        }
    }
    SortItem* from = items;
    SortItem* to = scratch;
    for (int k = 0; k < digits.count; ++k) {
        const int d = digits.at[static_cast<std::size_t>(k)];
        std::array<std::size_t, kBuckets>& next = counts[static_cast<std::size_t>(d)];
        std::size_t offset = 0;
        for (std::size_t& bucket : next) {
            const std::size_t size = bucket;
            bucket = offset;
            offset += size;
        }
        for (std::size_t i = 0; i < count; ++i)
            to[next[Digit(from[i], d, flip)]++] = from[i];
        std::swap(from, to);
    }
    if (from != items)
        std::copy(from, from + count, items);
}

}  // namespace

void SortItemsByWord(SortItem* items, std::size_t count, bool descending, SortItem* scratch) {
    if (count <= kInsertionRun) {
        InsertionSort(items, count, descending);
        return;
    }
    Digits digits;
    if (FindVaryingDigits(items, count, descending, digits))
        RadixSort(items, count, digits, descending, scratch);
}

}  // namespace ze_dataset_sort
