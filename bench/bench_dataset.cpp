// Saving and loading a 10-column dataset in the binary and the XML form, and
// sorting it. Loads run at 10,000 and 100,000 rows (the XML first load also
// at 1,000,000), so that growth in rows can be read off, both as a steady
// state and as a first load in a fresh child process that also reports the
// peak memory the load added. The binary load is meant to stay well ahead of
// the XML load (at least five times faster), and the XML load's peak memory
// close to what the loaded dataset itself takes (the binary load's peak).
// A table of 100,000 rows by 10 columns is meant to load within 90 MB.
// Deleting the selected rows (every tenth row of 100,000 and of 1,000,000,
// with and without change tracking) is one pass over the rows whatever
// their number, so ten times the rows take about ten times as long.
#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>

#include "fresh_process_probe.h"
#include "ze_dataset.h"

namespace {

constexpr int kRows = 100000;
constexpr int kColumns = 10;

// Columns c0..c9: integers, decimals and short texts in turn.
Ze_Dataset MakeTable(int rows) {
    Ze_Dataset ds;
    ds.SetId(Ze_WString(u"bench"));
    const short types[] = {ZE_COL_INT, ZE_COL_DECIMAL, ZE_COL_STRING};
    Ze_WString ids[kColumns];
    for (int c = 0; c < kColumns; ++c) {
        ids[c] = u"c";
        ids[c] += c;
        ds.AddColumn(ids[c], types[c % 3], 16, ZE_SUMM_NONE);
    }
    for (int r = 0; r < rows; ++r) {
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
}

// One table per row count, built on first use.
const Ze_Dataset& Table(int rows = kRows) {
    static std::map<int, Ze_Dataset> tables;
    auto found = tables.find(rows);
    if (found == tables.end())
        found = tables.emplace(rows, MakeTable(rows)).first;
    return found->second;
}

Ze_Buffer BinaryForm(int rows) {
    Ze_Buffer out;
    Table(rows).Save(out, 1);
    return out;
}

Ze_Buffer XmlForm(int rows) {
    Ze_Buffer out;
    if (rows <= kRows) {
        Table(rows).SaveDataXml(out, ZE_XML_COMPACT, ZE_XML_WITH_DECLARATION, ZE_DS_WRITE_STATES, 65001);
        return out;
    }
    // Larger forms repeat the records of the largest table, which keeps
    // building the text itself cheap.
    const Ze_Buffer base = XmlForm(kRows);
    const std::string text(static_cast<const char*>(base), static_cast<std::size_t>(base.GetLength()));
    const std::size_t records = text.find("<record");
    const std::size_t end = text.rfind("</dataset>");
    std::string large = text.substr(0, records);
    for (int r = 0; r < rows; r += kRows)
        large.append(text, records, end - records);
    large.append(text, end, std::string::npos);
    out.Set(reinterpret_cast<const unsigned char*>(large.data()), static_cast<long>(large.size()));
    return out;
}

bool LoadBinary(const Ze_Buffer& in) {
    Ze_Dataset ds;
    return ds.Load(in, 0) > 0;
}

bool LoadXml(const Ze_Buffer& in) {
    Ze_Dataset ds;
    return ds.LoadDataXml(in, ZE_DS_LOAD_CLEAR) > 0;
}

void BM_BinarySave(benchmark::State& state) {
    const Ze_Dataset& ds = Table();
    for (auto _ : state) {
        Ze_Buffer out;
        benchmark::DoNotOptimize(ds.Save(out, 1));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// Many loads of the same form in one warmed process.
void SteadyLoads(benchmark::State& state, Ze_Buffer (*form)(int), bool (*load)(const Ze_Buffer&)) {
    const int rows = static_cast<int>(state.range(0));
    const Ze_Buffer in = form(rows);
    for (auto _ : state) {
        if (!load(in))
            state.SkipWithError("load failed");
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.SetBytesProcessed(state.iterations() * in.GetLength());
}

// One load per fresh process: first-load time and peak memory added, also
// as bytes per cell of the loaded table.
void FirstLoads(benchmark::State& state, Ze_Buffer (*form)(int), const char* loader) {
    const int rows = static_cast<int>(state.range(0));
    const Ze_Buffer in = form(rows);
    bench::MeasureFreshRuns(state, loader,
                            std::string(static_cast<const char*>(in), static_cast<std::size_t>(in.GetLength())));
    const double peakBytes = state.counters["peak_MB"] * 1024.0 * 1024.0;
    state.counters["bytes_per_cell"] = peakBytes / (static_cast<double>(rows) * kColumns);
}

// The loads a fresh process can run, by name: the input is copied into a
// buffer before the load is timed.
bench::FreshLoader LoaderOf(bool (*load)(const Ze_Buffer&)) {
    return [load](const std::string& input) {
        const Ze_Buffer in(reinterpret_cast<const unsigned char*>(input.data()), static_cast<long>(input.size()));
        return [load, in] {
            return load(in);
        };
    };
}

void BM_BinaryLoad(benchmark::State& state) {
    SteadyLoads(state, BinaryForm, LoadBinary);
}
void BM_XmlLoad(benchmark::State& state) {
    SteadyLoads(state, XmlForm, LoadXml);
}
void BM_BinaryFirstLoad(benchmark::State& state) {
    FirstLoads(state, BinaryForm, "binary");
}
void BM_XmlFirstLoad(benchmark::State& state) {
    FirstLoads(state, XmlForm, "xml");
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

// One integer column of state.range(0) rows, every tenth selected and
// deleted at once; range(1) turns change tracking on.
void BM_DeleteSelected(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    static std::map<int, Ze_Dataset> tables;
    auto found = tables.find(rows);
    if (found == tables.end()) {
        Ze_Dataset ds;
        ds.AddColumn(u"n", ZE_COL_INT, 4, ZE_SUMM_NONE);
        for (int r = 0; r < rows; ++r)
            ds.SetColumnNF(ds.AppendRow(0), 0, r);
        found = tables.emplace(rows, ds).first;
    }
    std::optional<Ze_Dataset> ds;
    for (auto _ : state) {
        state.PauseTiming();
        ds.reset();
        ds.emplace(found->second);
        ds->SetUpdate(static_cast<int>(state.range(1)));
        for (int r = 0; r < rows; r += 10)
            ds->SetSelect(r, 1);
        state.ResumeTiming();
        benchmark::DoNotOptimize(ds->DeleteSelected());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

BENCHMARK(BM_BinarySave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlSave)->Unit(benchmark::kMillisecond);

// Steady loads run for at least two seconds each; first loads take a fixed
// number of fresh children.
constexpr double kSteadySeconds = 2.0;
constexpr int kFreshChildren = 3;

BENCHMARK(BM_BinaryLoad)->Unit(benchmark::kMillisecond)->MinTime(kSteadySeconds)->Arg(kRows / 10)->Arg(kRows);
BENCHMARK(BM_XmlLoad)->Unit(benchmark::kMillisecond)->MinTime(kSteadySeconds)->Arg(kRows / 10)->Arg(kRows);
BENCHMARK(BM_BinaryFirstLoad)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kFreshChildren)
    ->Arg(kRows / 10)
    ->Arg(kRows);
BENCHMARK(BM_XmlFirstLoad)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kFreshChildren)
    ->Arg(kRows / 10)
    ->Arg(kRows)
    ->Arg(kRows * 10);
BENCHMARK(BM_Sort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteSelected)
    ->Unit(benchmark::kMillisecond)
    ->ArgNames({"rows", "tracked"})
    ->ArgsProduct({{kRows, kRows * 10}, {0, 1}});

}  // namespace

int main(int argc, char** argv) {
    return bench::BenchmarkMain(argc, argv, {{"binary", LoaderOf(LoadBinary)}, {"xml", LoaderOf(LoadXml)}});
}
