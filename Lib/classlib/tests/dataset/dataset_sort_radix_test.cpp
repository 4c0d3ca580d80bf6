// The radix ordering of sort items against a stable comparison sort on rank
// and word: runs of every length around the insertion limit, words that vary
// in one byte only or in none, ranks that vary or not, the largest and
// smallest words, both directions, and runs already in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "dataset/dataset_sort_items.h"

namespace {

using ze_dataset_sort::SortItem;

std::vector<SortItem> Expected(std::vector<SortItem> items, bool descending) {
    std::stable_sort(items.begin(), items.end(), [descending](const SortItem& a, const SortItem& b) {
        if (a.rank != b.rank)
            return descending ? b.rank < a.rank : a.rank < b.rank;
        return descending ? b.word < a.word : a.word < b.word;
    });
    return items;
}

bool Same(const std::vector<SortItem>& a, const std::vector<SortItem>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const SortItem& x, const SortItem& y) {
        return x.word == y.word && x.rank == y.rank && x.row == y.row;
    });
}

TEST(DatasetSortRadix, MatchesAStableComparisonSort) {
    static const std::uint64_t kWordMasks[] = {0, 0xFF, 0xFF00000000000000, ~std::uint64_t{0}, 0x0F0F};
    static const std::uint64_t kEdges[] = {0, 1, ~std::uint64_t{0}, std::uint64_t{1} << 63};
    std::mt19937_64 rng(20261215);
    for (int round = 0; round < 400; ++round) {
        const std::size_t count = round % 50 == 49 ? 5000 : rng() % 80;
        const std::uint64_t mask = kWordMasks[rng() % 5];
        const std::uint32_t ranks = static_cast<std::uint32_t>(rng() % 3) + 1;
        const bool descending = rng() % 2 == 0;
        std::vector<SortItem> items(count);
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint64_t word = rng() % 8 == 0 ? kEdges[rng() % 4] : rng() & mask;
            items[i] = {word, static_cast<std::uint32_t>(rng() % ranks) + 2, static_cast<std::uint32_t>(i)};
        }
        if (round % 7 == 0)
            items = Expected(items, descending);  // already in order
        const std::vector<SortItem> expected = Expected(items, descending);
        std::vector<SortItem> scratch(count);
        ze_dataset_sort::SortItemsByWord(items.data(), count, descending, scratch.data());
        ASSERT_TRUE(Same(items, expected)) << "round " << round;
    }
}

}  // namespace
