// The grid over 10 and 100,000 rows: a full paint of the window as the
// first paint does it, and a scroll by one row with the repaint of the
// body it brings. Painting touches only the shown rows, so both sizes
// should take the same time.
#include <benchmark/benchmark.h>

#include "grid_host.h"
#include "osl/ui/paint.h"

namespace {

void BM_GridFirstPaint(benchmark::State& state) {
    grid_host::GridHost host;
    if (host.Make(static_cast<int>(state.range(0))).GetLastCode() < 0) {
        state.SkipWithError("the grid does not build");
        return;
    }
    for (auto _ : state) {
        osl::InvalidateRect(host.Window(), nullptr, osl::TRUE);
        osl::UpdateWindow(host.Window());
    }
}
BENCHMARK(BM_GridFirstPaint)->Arg(10)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_GridScrollOneRow(benchmark::State& state) {
    grid_host::GridHost host;
    if (host.Make(static_cast<int>(state.range(0))).GetLastCode() < 0) {
        state.SkipWithError("the grid does not build");
        return;
    }
    // Each scrolls down and back up by one row.
    int step = 1;
    for (auto _ : state) {
        host.grid->ScrollRows(step);
        step = -step;
    }
}
BENCHMARK(BM_GridScrollOneRow)->Arg(10)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
