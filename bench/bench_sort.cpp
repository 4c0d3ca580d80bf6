// Sorting a dataset of 10,000, 100,000 and 1,000,000 rows on two keys (a
// text column descending, then an integer column), so that the growth per
// tenfold rows can be read off: n log n is a little over 10x per step.
// Every size has the same shape: the integers are distinct at each size and
// the text key holds 97 values, whose first four characters are all the same.
// Each size is built once; every iteration sorts a fresh copy of it. The copy
// shares the records' entry array, so the sort pays for making its own one,
// as a sort of any shared dataset does.
//
// The sort's working memory is taken and given back in every sort. The
// process keeps freed heap memory instead of returning it to the system
// between sorts, as a long-running program's allocator has its pages
// already, so that a size is not measured by the page faults of memory
// fresh from the system (blocks of 32 MB and more, at 1M rows, are still
// mapped anew each time: the allocator allows no larger threshold).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <sys/resource.h>

#include <map>

#include "ze_dataset.h"

namespace {

constexpr int kColumns = 4;
constexpr long long kValueRange = 1000003;  // a prime above the largest size: no value repeats

// Columns c0..c3: an integer, a text with many repeats, a decimal, a text.
const Ze_Dataset& Table(int rows) {
    static std::map<int, Ze_Dataset> tables;
    auto [it, made] = tables.try_emplace(rows);
    if (!made)
        return it->second;
    Ze_Dataset& ds = it->second;
    const short types[kColumns] = {ZE_COL_INT, ZE_COL_STRING, ZE_COL_DECIMAL, ZE_COL_STRING};
    for (int c = 0; c < kColumns; ++c) {
        Ze_WString id(u"c");
        id += c;
        ds.AddColumn(id, types[c], 16, ZE_SUMM_NONE);
    }
    for (int r = 0; r < rows; ++r) {
        const int row = ds.AppendRow(0);
        const int value = static_cast<int>((r * 7919LL + 104729) % kValueRange);
        ds.SetColumnNF(row, 0, value);
        Ze_WString repeated(u"city-");
        repeated += value % 97;
        ds.SetColumnNF(row, 1, repeated);
        ds.SetColumnNF(row, 2, value / 8.0);
        Ze_WString text(u"item-");
        text += value;
        ds.SetColumnNF(row, 3, text);
    }
    return ds;
}

long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// page_faults: faults of the sorts per iteration. Each one is a page of fresh
// memory, which can cost more than the sorting on a virtual machine, and
// shows when the sort's working memory came fresh from the system.
void BM_Sort(benchmark::State& state) {
    const Ze_Dataset& table = Table(static_cast<int>(state.range(0)));
    long faults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Ze_Dataset ds(table);
        const long before = MinorFaults();
        state.ResumeTiming();
        benchmark::DoNotOptimize(ds.Sort(u"c1:D,c0", 1));
        state.PauseTiming();
        faults += MinorFaults() - before;
        ds = Ze_Dataset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["page_faults"] = benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
}
// A warm-up and then at least two seconds per size: the first sorts of a
// size fault their working memory in, and one iteration of the largest size
// would report that alone instead of the steady state.
BENCHMARK(BM_Sort)->Arg(10000)->Arg(100000)->Arg(1000000)->MinWarmUpTime(0.5)->MinTime(2.0)->Unit(
    benchmark::kMillisecond);

// Freed memory stays with the process: the heap's top is never trimmed, and
// blocks below the largest threshold come from the heap, not fresh mappings.
void KeepFreedMemory() {
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
}

}  // namespace

int main(int argc, char** argv) {
    KeepFreedMemory();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
