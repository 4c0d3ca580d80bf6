// The tree view over a dataset of 10,000 and 100,000 rows on levels 0 to
// 2: a whole rebuild (delete every item, insert one per row, open each),
// and selecting the last row, which walks the items to find its place;
// and a rebuild of a chain of rising levels (each row one level below the
// one before, every item open) of 10,000 to 100,000 rows, whose depth
// grows with the rows.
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

std::vector<int> Chain(int rows) {
    std::vector<int> levels(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i)
        levels[static_cast<std::size_t>(i)] = i;
    return levels;
}

void Rebuild(benchmark::State& state, const std::vector<int>& levels) {
    tree_host::TreeHost host;
    if (host.Make(levels).GetLastCode() < 0) {
        state.SkipWithError("the tree does not build");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(host.tree->Build());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_TreeRebuild(benchmark::State& state) {
    Rebuild(state, Levels(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_TreeRebuild)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_TreeRebuildChain(benchmark::State& state) {
    Rebuild(state, Chain(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_TreeRebuildChain)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);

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
