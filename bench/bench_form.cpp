// Building a form: a document of 10, 100, 500 and 10,000 components of the
// test component library with a script of 50 functions, from bytes to the
// running state through the program's container, then closed and cleared.
// Two growth rows of 1,000, 10,000 and 100,000 components show the cost per
// component, which stays flat when building and closing are linear: one in
// a warmed process (each size built once untimed first, so that every size
// meets a heap that already holds its memory, and the row compares like with
// like; build_ms and close_ms split each cycle's processor time, and closing
// should cost no more than building),
// and one of first builds, each in a fresh process, whose processor time
// (cpu_ms) includes the first touch of every page the form takes.
// Beside it the class library's XML parse of the same bytes, so that one
// run shows what a form costs in XML parses (time per form / time per
// parse) and, through items per second, the time per component.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "fresh_process_probe.h"
#include "headless_form_host.h"
#include "steady_state.h"
#include "ze_xmldom.h"

namespace {

constexpr int kScriptFunctions = 50;

// A form of count components, Fx and Button by turns, each with a place,
// a text and a click handler of the script. With touchAll, the form's load
// handler finds every component by id and sets its text.
std::string FormDocument(int count, bool touchAll = false) {
    std::string script;
    for (int i = 0; i < kScriptFunctions; ++i)
        script += "function f" + std::to_string(i) + "(o) { var n = " + std::to_string(i) + "; return n + 1; }\n";
    script += "function touchAll(o) { var i; for (i = 0; i < " + std::to_string(count) +
              "; i++) Find(\"c\" + i).Text = \"touched\"; }\n";
    std::string components;
    for (int i = 0; i < count; ++i) {
        const std::string id = std::to_string(i);
        components += std::string(i % 2 == 0 ? "<Fx" : "<Button") + " Id=\"c" + id + "\" Left=\"" +
                      std::to_string(i % 20 * 10) + "\" Top=\"" + std::to_string(i / 20 * 24) +
                      "\" Width=\"60\" Height=\"20\" Text=\"item " + id + "\" OnClick=\"f" +
                      std::to_string(i % kScriptFunctions) + "\"/>\n";
    }
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Window>\n<Script><![CDATA[\n" + script +
           "]]></Script>\n<Form Id=\"main\" OnLoadCompleted=\"" + std::string(touchAll ? "touchAll" : "f0") +
           "\" OnActivate=\"f1\">\n" + components + "</Form>\n</Window>\n";
}

// Builds the form to its running state; the number of components built,
// or -1 when it did not run.
int BuildForm(Ze_Win32Container& container, const std::string& document) {
    (void)container.SetFormStream(u"file://bench/form.xml", u"bench/form.xml", document.data(),
                                  static_cast<long>(document.size()));
    return container.GetState() == ZE_CONTEXT_RUNNING ? container.GetComponents().Count() : -1;
}

// Ends the form, then lets the message loop take its turn, which frees what
// the end kept for it.
void CloseForm(Ze_Win32Container& container) {
    (void)container.EndScriptServcie();
    container.Clear();
    bench::RunLoopTurnWithoutPaint();
}

void FormToRunningAndClosed(benchmark::State& state, bool warmUp = false, bool touchAll = false) {
    const int count = static_cast<int>(state.range(0));
    const std::string document = FormDocument(count, touchAll);
    HeadlessFormHost host(u"bench");
    Ze_Win32Container& container = host.container;
    if (warmUp) {
        (void)BuildForm(container, document);
        CloseForm(container);
    }
    double buildMs = 0;
    double closeMs = 0;
    const bench::DriftCheck drift(state);
    for (auto _ : state) {
        const double start = bench::ProcessorSeconds();
        if (BuildForm(container, document) != count) {
            state.SkipWithError("the form did not reach the running state with every component");
            break;
        }
        const double built = bench::ProcessorSeconds();
        CloseForm(container);
        buildMs += (built - start) * 1000;
        closeMs += (bench::ProcessorSeconds() - built) * 1000;
    }
    const auto cycles = static_cast<double>(state.iterations());
    state.counters["build_ms"] = cycles > 0 ? buildMs / cycles : 0;
    state.counters["close_ms"] = cycles > 0 ? closeMs / cycles : 0;
    state.SetItemsProcessed(state.iterations() * count);
    state.SetBytesProcessed(state.iterations() * static_cast<long>(document.size()));
    state.SetComplexityN(count);
}

void BM_FormToRunningAndClosed(benchmark::State& state) {
    FormToRunningAndClosed(state);
}
BENCHMARK(BM_FormToRunningAndClosed)->Arg(10)->Arg(100)->Arg(500)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same forms with a load handler that reaches every component through
// its reference: the cost per component stays flat as the form grows.
void BM_FormLoadTouchesEveryComponent(benchmark::State& state) {
    FormToRunningAndClosed(state, true, true);
}
BENCHMARK(BM_FormLoadTouchesEveryComponent)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The growth row in a warmed process: three builds each of 1k, 10k and 100k
// components after an untimed one, with the fitted order of the cost.
void BM_FormBuildGrowth(benchmark::State& state) {
    FormToRunningAndClosed(state, true);
}
BENCHMARK(BM_FormBuildGrowth)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Iterations(3)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

// A fresh process's first build of the form: the host is made untimed; the
// build reports its processor time and the components it made.
bench::FreshLoad FirstBuild(const std::string& document) {
    auto host = std::make_shared<HeadlessFormHost>(u"bench");
    auto figures = std::make_shared<bench::FreshFigures>();
    return bench::FreshLoad(
        [host, figures, document] {
            const double start = bench::ProcessorSeconds();
            const int built = BuildForm(host->container, document);
            (*figures)["cpu_ms"] = (bench::ProcessorSeconds() - start) * 1000;
            (*figures)["components"] = built;
            return built > 0;
        },
        [figures] { return *figures; });
}

// The growth row of first builds: each of 1k, 10k and 100k components built
// once in each of three fresh processes (medians).
void BM_FormBuildGrowthFirstRun(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    bench::MeasureFreshRuns(state, "form", FormDocument(count));
    if (state.counters["components"] != count)
        state.SkipWithError("the form did not reach the running state with every component");
    state.counters["cpu_us_per_component"] = state.counters["cpu_ms"] * 1000 / count;
}
BENCHMARK(BM_FormBuildGrowthFirstRun)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The anchor: the same bytes parsed into a document, nothing built.
void BM_XmlParseOfTheForm(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string document = FormDocument(count);
    for (auto _ : state) {
        Ze_XmlDOM dom;
        benchmark::DoNotOptimize(dom.Load(document.data(), static_cast<int>(document.size()), 65001));
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetBytesProcessed(state.iterations() * static_cast<long>(document.size()));
}
BENCHMARK(BM_XmlParseOfTheForm)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::BenchmarkMain(argc, argv, {{"form", FirstBuild}});
}
