// Row views and method calls made by scripts on one and on four threads at
// once. Every thread has its own registered context, dataset and script, so
// nothing is shared but what the engine itself shares between threads. The
// real time shown for four threads is the wall time over the iterations of
// all four, so with nothing shared (and four free cores) it is a quarter of
// the time shown for one. The state argument is the number of rows read or
// calls made per iteration.
#include <benchmark/benchmark.h>

#include "script_engine.h"
#include "ze_dataset.h"
#include "ze_datasetlist.h"
#include "ze_exprcontext.h"

namespace {

constexpr int kRows = 100;

// The kind of context forms and service scripts run in: registered, so
// references taken in it ask after it.
class RegisteredContext final : public Ze_ExprContext {
public:
    explicit RegisteredContext(Ze_DatasetList* datasets)
        : Ze_ExprContext(nullptr, nullptr, nullptr, nullptr, datasets) {
        Ze_VarObjectCtx::RegisterContainer(this);
        SetRegistered(1);
    }
    ~RegisteredContext() { Ze_VarObjectCtx::UnRegisterContainer(this); }
    RegisteredContext(const RegisteredContext&) = delete;
    RegisteredContext& operator=(const RegisteredContext&) = delete;
};

// Reads one column of a row view per step.
constexpr const char16_t* kRowViews =
    u"function run(n) {\n"
    u"    var sum = 0;\n"
    u"    for (var i = 0; i < n; i += 1) {\n"
    u"        var r = ds[i % 100];\n"
    u"        sum = sum + r.c0;\n"
    u"    }\n"
    u"    return sum;\n"
    u"}\n";

// Calls a method through a variable that holds the dataset object.
constexpr const char16_t* kMethodCalls =
    u"function run(n) {\n"
    u"    var d = ds; var sum = 0;\n"
    u"    for (var i = 0; i < n; i += 1)\n"
    u"        sum = sum + d.GetRowCount();\n"
    u"    return sum;\n"
    u"}\n";

// One thread's dataset, context and parsed script.
class ScriptRunner {
public:
    explicit ScriptRunner(const char16_t* text) : m_context(&m_datasets) {
        m_data.SetId(Ze_WString(u"ds"));
        m_data.AddColumn(u"c0", ZE_COL_INT, 4, ZE_SUMM_NONE);
        m_data.AddColumn(u"c1", ZE_COL_STRING, 16, ZE_SUMM_NONE);
        for (int r = 0; r < kRows; ++r) {
            const int row = m_data.AppendRow(0);
            m_data.SetColumn(row, 0, r);
            m_data.SetColumn(row, 1, Ze_WString(u"text"));
        }
        m_datasets.AddDataset(u"ds", &m_data);
        m_script.SetExternalContext(&m_context);
        m_parsed = m_script.Parse(Ze_WString(text), nullptr, nullptr).GetLastCode() == 0;
        if (m_parsed)
            m_script.ExecGlobal();
    }

    // The script's sum, or -1 when it did not run.
    int Run(int steps) {
        if (!m_parsed)
            return -1;
        Ze_Variant n(steps);
        Ze_Variant ret;
        if (m_script.ExecFunc(Ze_WString(u"run"), 1, &n, ret).GetLastCode() != 0)
            return -1;
        return ret.ToInteger();
    }

private:
    Ze_Dataset m_data{0, 0};
    Ze_DatasetList m_datasets;
    RegisteredContext m_context;
    Ze_Script m_script;
    bool m_parsed = false;
};

void RunScripts(benchmark::State& state, const char16_t* text) {
    ScriptRunner runner(text);
    const int steps = static_cast<int>(state.range(0));
    for (auto _ : state) {
        if (runner.Run(steps) < 0) {
            state.SkipWithError("the benchmark script failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * steps);
}

void BM_RowViews(benchmark::State& state) {
    RunScripts(state, kRowViews);
}
void BM_MethodCalls(benchmark::State& state) {
    RunScripts(state, kMethodCalls);
}

BENCHMARK(BM_RowViews)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Threads(1)->Threads(4);
BENCHMARK(BM_MethodCalls)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Threads(1)->Threads(4);

}  // namespace

BENCHMARK_MAIN();
