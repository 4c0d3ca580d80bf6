// Saving and loading a 100,000-row by 10-column dataset in the binary and
// the XML form, and sorting it. The binary load is meant to stay well ahead
// of the XML load (at least five times faster).
#include <benchmark/benchmark.h>

#include "ze_dataset.h"

namespace {

constexpr int kRows = 100000;
constexpr int kColumns = 10;

// Columns c0..c9: integers, decimals and short texts in turn.
const Ze_Dataset& Table() {
    static const Ze_Dataset table = [] {
        Ze_Dataset ds;
        ds.SetId(Ze_WString(u"bench"));
        const short types[] = {ZE_COL_INT, ZE_COL_DECIMAL, ZE_COL_STRING};
        Ze_WString ids[kColumns];
        for (int c = 0; c < kColumns; ++c) {
            ids[c] = u"c";
            ids[c] += c;
            ds.AddColumn(ids[c], types[c % 3], 16, ZE_SUMM_NONE);
        }
        for (int r = 0; r < kRows; ++r) {
            const int row = ds.AppendRow(0);
            for (int c = 0; c < kColumns; ++c) {
                const int value = (r * 7919 + c * 104729) % 100003;
                switch (types[c % 3]) {
                case ZE_COL_INT: ds.SetColumnNF(row, ids[c], value); break;
                case ZE_COL_DECIMAL: ds.SetColumnNF(row, ids[c], value / 8.0); break;
                default: {
                    Ze_WString text(u"item-");
                    text += value;
                    ds.SetColumnNF(row, ids[c], text);
                    break;
                }
                }
            }
        }
        return ds;
    }();
    return table;
}

void BM_BinarySave(benchmark::State& state) {
    const Ze_Dataset& ds = Table();
    for (auto _ : state) {
        Ze_Buffer out;
        benchmark::DoNotOptimize(ds.Save(out, 1));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_BinaryLoad(benchmark::State& state) {
    Ze_Buffer in;
    Table().Save(in, 1);
    for (auto _ : state) {
        Ze_Dataset ds;
        benchmark::DoNotOptimize(ds.Load(in, 0));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    state.SetBytesProcessed(state.iterations() * in.GetLength());
}

void BM_XmlSave(benchmark::State& state) {
    const Ze_Dataset& ds = Table();
    for (auto _ : state) {
        Ze_Buffer out;
        benchmark::DoNotOptimize(
            ds.SaveDataXml(out, ZE_XML_COMPACT, ZE_XML_WITH_DECLARATION, ZE_DS_WRITE_STATES, 65001));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_XmlLoad(benchmark::State& state) {
    Ze_Buffer in;
    Table().SaveDataXml(in, ZE_XML_COMPACT, ZE_XML_WITH_DECLARATION, ZE_DS_WRITE_STATES, 65001);
    for (auto _ : state) {
        Ze_Dataset ds;
        benchmark::DoNotOptimize(ds.LoadDataXml(in, ZE_DS_LOAD_CLEAR));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    state.SetBytesProcessed(state.iterations() * in.GetLength());
}

// Two keys: a text column descending, then an integer column.
void BM_Sort(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Ze_Dataset ds(Table());
        state.ResumeTiming();
        benchmark::DoNotOptimize(ds.Sort(u"c2:D,c0", 1));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BM_BinarySave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BinaryLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
