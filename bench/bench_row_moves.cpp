// A script loop moving a dataset's row position, 100 moves a call, while a
// grid and an edit are bound to the dataset: before each move the bound
// components are asked to write what they hold typed, and after it both
// follow the row. Beside it the same loop over a dataset that nothing is
// bound to, and the first call of the loop in a freshly started process
// (the form built before the timing), where nothing has warmed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "fresh_process_probe.h"
#include "headless_form_host.h"
#include "plugin_registry.h"
#include "ze_datasetcomp.h"
#include "ze_sendmsg.h"

namespace {

constexpr int kRows = 100;

// The tags Grid and Edit served by the grid and the common controls
// plug-ins.
constexpr bench::PluginTag kBoundControls[] = {{u"Grid", u"ZeGrid", u"PLATFORMCOMPONENT"},
                                               {u"Edit", u"ZeComCtl", u"ZeEdit"}};

// A dataset of kRows records of a name and a number; Walk moves its row
// from 0 to the last, one row a statement. With bound, a grid shows both
// columns and an edit the name.
std::string FormDocument(bool bound) {
    std::string records;
    for (int i = 0; i < kRows; ++i)
        records += "<record><NAME>name " + std::to_string(i) + "</NAME><N>" + std::to_string(i) + "</N></record>";
    const std::string controls =
        bound ? "<Grid Id=\"g\" Left=\"10\" Top=\"10\" Width=\"200\" Height=\"160\" BindDataset=\"ds\">"
                "<Contents><columns><col width=\"100\"/><col width=\"60\"/></columns>"
                "<head><cell col=\"0\" text=\"Name\"/><cell col=\"1\" text=\"N\"/></head>"
                "<body><cell col=\"0\" colid=\"NAME\"/><cell col=\"1\" colid=\"N\"/></body></Contents></Grid>\n"
                "<Edit Id=\"e\" Left=\"10\" Top=\"180\" Width=\"120\" Height=\"22\" BindDataset=\"ds\" "
                "Column=\"NAME\"/>\n"
              : "";
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Window>\n<Script><![CDATA[\n"
           "function Walk(o) { var i = 0; while (i < " +
           std::to_string(kRows) +
           ") { ds.row = i; i = i + 1; } }\n"
           "]]></Script>\n<Form Id=\"main\" Width=\"320\" Height=\"240\">\n<Datasets><Dataset Id=\"ds\"><Contents>"
           "<colinfo id=\"NAME\" size=\"20\" type=\"STRING\"/><colinfo id=\"N\" size=\"10\" type=\"INT\"/>" +
           records + "</Contents></Dataset></Datasets>\n" + controls + "</Form>\n</Window>\n";
}

// The headless host with the grid and the common controls loaded from the
// output folder, showing one form.
class BoundControlsHost : public HeadlessFormHost {
public:
    BoundControlsHost() : HeadlessFormHost(u"bench") {
        application.SetContainerElement(bench::PluginRegistry(kBoundControls));
        bench::LoadPlugins(Ze_WString(ZE_BENCH_PLUGIN_DIR), kBoundControls);
    }
    BoundControlsHost(const BoundControlsHost&) = delete;
    BoundControlsHost& operator=(const BoundControlsHost&) = delete;
    ~BoundControlsHost() {
        (void)container.EndScriptServcie();
        container.Clear();
    }

    bool Build(const std::string& document, int components) {
        (void)container.SetFormStream(u"file://bench/form.xml", u"bench/form.xml", document.data(),
                                      static_cast<long>(document.size()));
        return container.GetState() == ZE_CONTEXT_RUNNING && container.GetComponents().Count() == components &&
               Dataset() != nullptr;
    }
    // One call of Walk, as an event handler runs it; true when the row
    // reached the last record.
    bool Walk() {
        ZE_SENDMSG message;
        message.eventId = ZE_EVENT_ONCLICK;
        message.functionName = u"Walk";
        (void)container.FireEvent(&message);
        return Dataset()->GetCurrentRow() == kRows - 1;
    }

private:
    Ze_DatasetComp* Dataset() { return container.GetDatasetComp(Ze_WString(u"ds")); }
};

void MovesInSteadyState(benchmark::State& state, bool bound) {
    BoundControlsHost host;
    if (!host.Build(FormDocument(bound), bound ? 2 : 0)) {
        state.SkipWithError("the form did not reach the running state with its dataset and controls");
        return;
    }
    for (auto _ : state) {
        if (!host.Walk()) {
            state.SkipWithError("the loop did not reach the last row");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_RowMovesUnderGridAndEdit(benchmark::State& state) {
    MovesInSteadyState(state, true);
}
BENCHMARK(BM_RowMovesUnderGridAndEdit)->Unit(benchmark::kMicrosecond);

// The anchor: the same moves with nothing bound to the dataset.
void BM_RowMovesUnbound(benchmark::State& state) {
    MovesInSteadyState(state, false);
}
BENCHMARK(BM_RowMovesUnbound)->Unit(benchmark::kMicrosecond);

// The first call of the loop in a fresh process; the input is the form.
bench::FreshLoad FirstWalk(const std::string& document, bool bound) {
    auto host = std::make_shared<BoundControlsHost>();
    const bool built = host->Build(document, bound ? 2 : 0);
    return bench::FreshLoad([host, built] { return built && host->Walk(); });
}

void BM_FirstRowMovesUnderGridAndEdit(benchmark::State& state) {
    bench::MeasureFreshRuns(state, "bound", FormDocument(true));
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FirstRowMovesUnderGridAndEdit)->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);

void BM_FirstRowMovesUnbound(benchmark::State& state) {
    bench::MeasureFreshRuns(state, "unbound", FormDocument(false));
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FirstRowMovesUnbound)->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    const bench::FreshLoaders loaders{
        {"bound",
         [](const std::string& document) {
             return FirstWalk(document, true);
         }},
        {"unbound",
         [](const std::string& document) {
             return FirstWalk(document, false);
         }},
    };
    return bench::BenchmarkMain(argc, argv, loaders);
}
