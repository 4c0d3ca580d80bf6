// The tree view over a dataset of 10,000 and 100,000 rows on levels 0 to
// 2: a whole rebuild (delete every item, insert one per row, open each),
// and selecting the last row, which walks the items to find its place.
#include <benchmark/benchmark.h>

#include <vector>

#include "tree_host.h"

namespace {

std::vector<int> Levels(int rows) {
    static constexpr int kPattern[] = {0, 1, 2, 2, 1, 2, 1};
    std::vector<int> levels;
    levels.reserve(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i)
        levels.push_back(kPattern[i % 7]);
    return levels;
}

void BM_TreeRebuild(benchmark::State& state) {
    tree_host::TreeHost host;
    if (host.Make(Levels(static_cast<int>(state.range(0)))).GetLastCode() < 0) {
        state.SkipWithError("the tree does not build");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(host.tree->Build());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TreeRebuild)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_TreeSelectLastRow(benchmark::State& state) {
    tree_host::TreeHost host;
    const int rows = static_cast<int>(state.range(0));
    if (host.Make(Levels(rows)).GetLastCode() < 0) {
        state.SkipWithError("the tree does not build");
        return;
    }
    Ze_TreeViewWindow& window = *host.tree->Window();
    for (auto _ : state) {
        window.SelectRow(rows - 1);
        benchmark::DoNotOptimize(host.tree->CurrentRow());
    }
}
BENCHMARK(BM_TreeSelectLastRow)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
