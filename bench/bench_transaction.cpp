// Transactions and bindings of a form in the program's container on the
// headless display:
//  - a round trip of 10 and 1,000 rows through the "loop" adapter's echo
//    service, with XML and with binary bodies: from the Transaction call
//    until the request is released, which follows the callback at once.
//    The rows go out as the body, come back from it as the reply and are
//    copied into the output dataset. The user-interface thread waits in
//    GetMessage, as the program's loop does; the first round trip of the process
//    (thread, adapter object and script warm-up) is reported as first_us;
//  - beside it the dataset's own binary save plus load of the same rows,
//    the anchor the binary round trip is read against;
//  - binding fan-out: 10 and 100 components bound to one column, per row
//    move (each bound component takes the new row's value) and per
//    write-back (an edit of one component reaches the others).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "headless_form_host.h"
#include "loop_adapter_host.h"
#include "osl/ui/message_loop.h"
#include "ze_appgroup.h"
#include "ze_cachemng.h"
#include "ze_componentwrapper.h"
#include "ze_datasetcomp.h"
#include "ze_platformglobal.h"
#include "ze_win32requestpump.h"

namespace {

// A dataset element of rows records with a text and a number column.
std::string DatasetElement(const std::string& id, int rows) {
    std::string contents =
        "<colinfo id=\"name\" size=\"40\" type=\"STRING\"/><colinfo id=\"n\" size=\"4\" type=\"INT\"/>";
    for (int row = 0; row < rows; ++row) {
        const std::string n = std::to_string(row);
        contents += "<record><name>customer " + n + "</name><n>" + n + "</n></record>";
    }
    return "<Dataset Id=\"" + id + "\"><Contents>" + contents + "</Contents></Dataset>";
}

// A form with the datasets and components given and a callback "cb".
std::string FormDocument(const std::string& datasets, const std::string& components) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><Window><Script><![CDATA[\n"
           "var calls = 0;\nfunction cb(svc, code, msg) { calls = calls + 1; }\n"
           "]]></Script><Form Id=\"main\"><Datasets>" +
           datasets + "</Datasets>" + components + "</Form></Window>";
}

// The host with its requests handed to the program's pump, over the
// application's cache manager, which reaches the loop adapter.
class TransactionBench : public HeadlessFormHost {
public:
    TransactionBench(const char16_t* binaryBody, const std::string& document)
        : HeadlessFormHost(u"bench"),
          m_loop("zetxbench", ZE_ADAPTER_FIXTURE_DIR, {{u"UseCache", u"0"}, {u"BinaryBody", binaryBody}}) {
        shell.pumpWindow = m_pump.GetHandle();
        m_loop.Connect(m_manager);
        m_manager.SetDataGroupList(&m_dataGroups);
        (void)container.SetFormStream(u"file://bench/form.xml", u"bench/form.xml", document.data(),
                                      static_cast<long>(document.size()));
    }
    ~TransactionBench() {
        m_manager.Clear();
        m_manager.Init(Ze_CacheInitInfo());
        m_manager.SetDataGroupList(nullptr);
    }

    // Sends every row of dsLocal to the echo service and takes them back
    // into dsOut; true when the reply arrived whole.
    bool RoundTrip(int rows) {
        const Ze_Result started =
            container.Transaction(u"svc1", u"echo/q", u"dsSrv=dsLocal:A", u"dsOut=dsSrv", u"", u"cb");
        if (started.GetLastCode() != 0)
            return false;
        // The program's own loop: it sleeps until a message comes, and a
        // thread timer ends a wait that nothing would end.
        const osl::UINT_PTR deadline = osl::SetTimer(nullptr, 0, kDeadlineMs, nullptr);
        bool timedOut = false;
        while (m_manager.GetRequests().Count() > 0 && !timedOut) {
            osl::MSG message;
            if (osl::GetMessage(&message, nullptr, 0, 0) <= 0)
                break;
            timedOut = message.message == osl::WM_TIMER && message.hwnd == nullptr && message.wParam == deadline;
            (void)osl::TranslateMessage(&message);
            (void)osl::DispatchMessage(&message);
        }
        (void)osl::KillTimer(nullptr, deadline);
        if (m_manager.GetRequests().Count() > 0)
            return false;
        Ze_DatasetComp* output = container.GetDatasetComp(u"dsOut");
        return output != nullptr && output->GetRowCount() == rows;
    }
    Ze_Component* Component(const std::string& id) {
        Ze_ComponentWrapper* wrapper = container.FindComponent(Ze_WString(id.c_str(), -1, 65001));
        return wrapper != nullptr ? wrapper->GetComponent() : nullptr;
    }

private:
    static constexpr osl::UINT kDeadlineMs = 5000;

    Ze_CacheMng& m_manager = *GetPlatformGlobalMng()->GetCacheMng();
    Ze_Win32RequestPump m_pump{m_manager};
    Ze_AppGroupList m_dataGroups;
    LoopAdapterHost m_loop;
};

void RoundTrip(benchmark::State& state, const char16_t* binaryBody) {
    const int rows = static_cast<int>(state.range(0));
    TransactionBench bench(binaryBody, FormDocument(DatasetElement("dsLocal", rows) + DatasetElement("dsOut", 0), ""));
    const auto first = std::chrono::steady_clock::now();
    if (!bench.RoundTrip(rows))
        state.SkipWithError("the first round trip did not come back whole");
    state.counters["first_us"] =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - first).count();
    for (auto _ : state) {
        if (!bench.RoundTrip(rows)) {
            state.SkipWithError("the round trip did not come back whole");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_TransactionRoundTripXml(benchmark::State& state) {
    RoundTrip(state, u"0");
}
BENCHMARK(BM_TransactionRoundTripXml)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_TransactionRoundTripBinary(benchmark::State& state) {
    RoundTrip(state, u"1");
}
BENCHMARK(BM_TransactionRoundTripBinary)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The anchor: the same rows saved in the binary form and loaded back.
void BM_DatasetBinarySaveLoad(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    TransactionBench bench(u"1", FormDocument(DatasetElement("dsLocal", rows), ""));
    const Ze_Dataset* source = bench.container.GetDatasetComp(u"dsLocal")->GetSafeDataset();
    for (auto _ : state) {
        Ze_Buffer bytes;
        (void)source->Save(bytes, 1);
        Ze_Dataset copy;
        if (copy.Load(bytes, 0) < 0 || copy.GetRowCount() != rows) {
            state.SkipWithError("the rows did not load back");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_DatasetBinarySaveLoad)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A form of bound test components over a dataset of two rows.
std::string BoundForm(int components) {
    std::string bound;
    for (int i = 0; i < components; ++i)
        bound += "<Fx Id=\"c" + std::to_string(i) + "\" BindDataset=\"ds\" Column=\"name\"/>";
    return FormDocument(DatasetElement("ds", 2), bound);
}

void BM_BindingFanOutRowMove(benchmark::State& state) {
    const int components = static_cast<int>(state.range(0));
    TransactionBench bench(u"0", BoundForm(components));
    Ze_DatasetComp* ds = bench.container.GetDatasetComp(u"ds");
    if (ds == nullptr || ds->GetBindInfoList().Count() != components) {
        state.SkipWithError("the components were not bound");
        return;
    }
    int row = 0;
    for (auto _ : state) {
        row = 1 - row;
        benchmark::DoNotOptimize(ds->SetCurrentRow(row));
    }
    state.SetItemsProcessed(state.iterations() * components);
}
BENCHMARK(BM_BindingFanOutRowMove)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_BindingFanOutWriteBack(benchmark::State& state) {
    const int components = static_cast<int>(state.range(0));
    TransactionBench bench(u"0", BoundForm(components));
    Ze_Component* source = bench.Component("c0");
    if (source == nullptr) {
        state.SkipWithError("the source component is missing");
        return;
    }
    source->SetBindEditable(1);
    const Ze_Variant texts[] = {Ze_Variant(u"first"), Ze_Variant(u"second")};
    int turn = 0;
    for (auto _ : state) {
        turn = 1 - turn;
        benchmark::DoNotOptimize(source->SetText(texts[turn]).GetLastCode());
    }
    state.SetItemsProcessed(state.iterations() * components);
}
BENCHMARK(BM_BindingFanOutWriteBack)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
