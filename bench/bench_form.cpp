// Building a form: a document of 10, 100, 500 and 10,000 components of the
// test component library with a script of 50 functions, from bytes to the
// running state through the program's container, then closed and cleared.
// A growth row of 1,000, 10,000 and 100,000 components fits the cost per
// component, which stays flat when building is linear.
// Beside it the class library's XML parse of the same bytes, so that one
// run shows what a form costs in XML parses (time per form / time per
// parse) and, through items per second, the time per component.
#include <benchmark/benchmark.h>

#include <string>

#include "headless_form_host.h"
#include "ze_xmldom.h"

namespace {

constexpr int kScriptFunctions = 50;

// A form of count components, Fx and Button by turns, each with a place,
// a text and a click handler of the script.
std::string FormDocument(int count) {
    std::string script;
    for (int i = 0; i < kScriptFunctions; ++i)
        script += "function f" + std::to_string(i) + "(o) { var n = " + std::to_string(i) + "; return n + 1; }\n";
    std::string components;
    for (int i = 0; i < count; ++i) {
        const std::string id = std::to_string(i);
        components += std::string(i % 2 == 0 ? "<Fx" : "<Button") + " Id=\"c" + id + "\" Left=\"" +
                      std::to_string(i % 20 * 10) + "\" Top=\"" + std::to_string(i / 20 * 24) +
                      "\" Width=\"60\" Height=\"20\" Text=\"item " + id + "\" OnClick=\"f" +
                      std::to_string(i % kScriptFunctions) + "\"/>\n";
    }
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Window>\n<Script><![CDATA[\n" + script +
           "]]></Script>\n<Form Id=\"main\" OnLoadCompleted=\"f0\" OnActivate=\"f1\">\n" + components +
           "</Form>\n</Window>\n";
}

void FormToRunningAndClosed(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string document = FormDocument(count);
    HeadlessFormHost host(u"bench");
    Ze_Win32Container& container = host.container;
    for (auto _ : state) {
        (void)container.SetFormStream(u"file://bench/form.xml", u"bench/form.xml", document.data(),
                                      static_cast<long>(document.size()));
        if (container.GetState() != ZE_CONTEXT_RUNNING || container.GetComponents().Count() != count) {
            state.SkipWithError("the form did not reach the running state with every component");
            break;
        }
        (void)container.EndScriptServcie();
        container.Clear();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetBytesProcessed(state.iterations() * static_cast<long>(document.size()));
    state.SetComplexityN(count);
}

void BM_FormToRunningAndClosed(benchmark::State& state) {
    FormToRunningAndClosed(state);
}
BENCHMARK(BM_FormToRunningAndClosed)->Arg(10)->Arg(100)->Arg(500)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The growth row: one build each of 1k, 10k and 100k components, with the
// fitted order of the cost.
void BM_FormBuildGrowth(benchmark::State& state) {
    FormToRunningAndClosed(state);
}
BENCHMARK(BM_FormBuildGrowth)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Iterations(1)
    ->Complexity()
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

BENCHMARK_MAIN();
