// The mask edit and the radio group on a headless form. Keystrokes: each
// iteration types one digit into a Number-mode mask edit (DecimalLen 2) or
// a String-mode one and paints the edit; after 12 digits the field is
// emptied outside the timing. Besides the mean, the 99th percentile of the
// single keystrokes is reported as p99_us. Rebuild: a radio group of 200
// dataset rows in 3 columns builds its items again, as after a load.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "form_ops_stub.h"
#include "mask_edit/mask_edit.h"
#include "osl/ui/ui.h"
#include "radio/radio.h"
#include "ze_context.h"
#include "ze_dataset.h"
#include "ze_datasetcomp.h"
#include "ze_form.h"
#include "ze_platformglobal.h"

namespace {

// Runs while the globals are initialized, so the variable is set before main opens a window. The
// overwrite argument is 0, so a ZE_DISPLAY already in the environment wins over "headless". The
// bool itself is not read; it only gives the call a place to run.
const bool kHeadless = [] {
    return setenv("ZE_DISPLAY", "headless", 0) == 0;
}();

// The form window hands notifications back to the control that sent them.
osl::LRESULT ReflectingProc(osl::HWND hwnd, osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    // These three messages carry the sending control's handle in lParam. A WM_COMMAND from a menu
    // has 0 there and falls through to the default procedure.
    const bool reflected =
        message == osl::WM_COMMAND || message == osl::WM_CTLCOLOREDIT || message == osl::WM_CTLCOLORSTATIC;
    // The OCM__BASE offset lets the control tell its own notification coming back from a message
    // sent to it directly.
    if (reflected && lParam != 0)
        return osl::SendMessage(reinterpret_cast<osl::HWND>(lParam), message + osl::OCM__BASE, wParam, lParam);
    return osl::DefWindowProc(hwnd, message, wParam, lParam);
}

// The least a dataset component needs for a lookup by id to yield rows: it carries the Ze_Dataset
// pointer and answers the property, creation and action calls with a default result.
class BenchDatasetComp : public Ze_DatasetComp {
public:
    explicit BenchDatasetComp(Ze_Dataset* data) { SetDataset(data); }
    Ze_Result GetProperty(Ze_VarObjectCtx*, const char16_t*, const Ze_VariantList*, Ze_Variant&) override { return {}; }
    Ze_Result SetProperty(Ze_VarObjectCtx*, const char16_t*, const Ze_VariantList*, const Ze_Variant&) override {
        return {};
    }
    Ze_Result CreateComponent(const char16_t*, const Ze_NamedStrList*, const Ze_DOMElement*, int, int) override {
        return {};
    }
    Ze_Result Action(const char16_t*, int, const Ze_VariantList*, Ze_Variant*) override { return {}; }
};

class BenchContext : public StubFormOps<Ze_Context> {
public:
    osl::HWND GetWindowHandle() override { return window; }
    using Ze_Context::GetDatasetComp;
    // Ignores case, so "DS" finds the dataset too; another id gives null. In the keystroke runs
    // the dataset member stays null, so "ds" gives null as well.
    Ze_DatasetComp* GetDatasetComp(const Ze_WString& id) override {
        return id.CompareNoCase(u"ds") == 0 ? dataset : nullptr;
    }
    osl::HWND window = nullptr;
    Ze_DatasetComp* dataset = nullptr;
};

struct BenchForm {
    BenchForm() {
        osl::WNDCLASS wc{};
        wc.lpfnWndProc = &ReflectingProc;
        wc.lpszClassName = u"bench.maskform";
        // The result is ignored: each BenchForm registers the same name with the same procedure,
        // so a class left by an earlier form serves as well.
        osl::RegisterClass(&wc);
        context.window = osl::CreateWindowEx(0, u"bench.maskform", u"", osl::WS_POPUP | osl::WS_VISIBLE, 0, 0, 240, 320,
                                             nullptr, nullptr, nullptr, nullptr);
        // The context must know its window, application and form before InitObject and
        // SuperCreateComponent, which work from this context.
        context.SetPlatformGlobal(&application);
        context.Set_Form(&form);
        (void)form.InitObject(&context);
        (void)form.SuperCreateComponent(u"form", nullptr, nullptr, 0, 0);
    }
    // Undoes the constructor in reverse: the component, then the object, then the window they were
    // created on.
    ~BenchForm() {
        (void)form.FreeComponent();
        (void)form.FreeObject();
        osl::DestroyWindow(context.window);
    }
    // Builds a component the way the form would, from name and value pairs, and leaves it live on
    // the form's context. The component must go before the BenchForm, so callers declare the form
    // first and let reverse destruction keep that order.
    template <class T>
    std::unique_ptr<T> Make(std::initializer_list<std::pair<const char16_t*, const char16_t*>> attrs) {
        Ze_NamedStrList list;
        for (const auto& [name, value] : attrs)
            list.AddStr(Ze_WString(name), Ze_WString(value), 0);
        auto component = std::make_unique<T>();
        (void)component->InitObject(&context);
        (void)component->SuperCreateComponent(u"c", &list, nullptr, 10, 0);
        return component;
    }
    // The order of these members matters: the context holds pointers to the other two, and
    // destruction runs backwards, so the form goes first, then the context, then the application.
    Ze_PlatformGlobal application;
    BenchContext context;
    Ze_Form form;
};

// Sorts the caller's samples in place, so their order in time is lost. The index is rounded down:
// 1000 samples give index 990, and 100 give index 99, the slowest one.
double Percentile99(std::vector<double>& samples) {
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    return samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
}

void TypeDigits(benchmark::State& state, std::initializer_list<std::pair<const char16_t*, const char16_t*>> attrs) {
    BenchForm form;
    std::unique_ptr<Ze_MaskEdit> mask = form.Make<Ze_MaskEdit>(attrs);
    const auto window = static_cast<osl::HWND>(const_cast<void*>(mask->GetHandle()));
    // Without a window SendMessage would have nothing to type into, so the run is reported as an
    // error rather than as a very fast one.
    if (window == nullptr) {
        state.SkipWithError("no mask edit window");
        return;
    }
    std::vector<double> samples;
    int typed = 0;
    for (auto _ : state) {
        // Checked before the key is typed, so each round puts exactly 12 digits into the field and
        // the thirteenth starts in an empty one.
        if (typed == 12) {
            state.PauseTiming();
            (void)mask->SetProperty(nullptr, u"Value", nullptr, Ze_Variant(u""));
            // Selection from 0 to 0: the caret goes back to the front, so each round types from
            // the same place.
            Ze_VariantList start;
            start.Add(Ze_Variant(0));
            start.Add(Ze_Variant(0));
            (void)mask->Action(u"SetSel", 0, &start, nullptr);
            typed = 0;
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        // Cycles through 1 to 9 and never types 0: typed 0 gives '1', 8 gives '9', 9 gives '1'
        // again and 11 gives '3'. The last argument is the repeat count of the key.
        osl::SendMessage(window, osl::WM_CHAR, static_cast<osl::WPARAM>(u'1' + typed % 9), 1);
        // Paints at once what the key invalidated; otherwise the paint would wait for a message
        // loop, which this benchmark does not run, and the sample would miss it.
        osl::UpdateWindow(window);
        // The clock is read before push_back stores the sample, so growth of the vector counts in
        // the mean but not in p99_us.
        samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        ++typed;
    }
    state.counters["p99_us"] = Percentile99(samples);
    (void)mask->DestroyComponent();
}

void BM_MaskKeystrokeNumber(benchmark::State& state) {
    TypeDigits(state, {{u"Width", u"200"}, {u"Height", u"24"}, {u"DecimalLen", u"2"}});
}
BENCHMARK(BM_MaskKeystrokeNumber);

void BM_MaskKeystrokeString(benchmark::State& state) {
    // The mask has twelve # signs, as many as the digits typed between two emptyings.
    TypeDigits(state, {{u"Width", u"200"}, {u"Height", u"24"}, {u"Type", u"String"}, {u"Mask", u"####-####-####"}});
}
BENCHMARK(BM_MaskKeystrokeString);

void BM_RadioRebuild200(benchmark::State& state) {
    BenchForm form;
    Ze_Dataset data;
    data.AddColumn(u"code", ZE_COL_STRING, 0, 1);
    data.AddColumn(u"text", ZE_COL_STRING, 0, 1);
    for (int i = 0; i < 200; ++i) {
        const int row = data.AppendRow(0);
        Ze_WString code;
        code += i;
        data.SetColumn(row, u"code", code);
        data.SetColumn(row, u"text", Ze_WString(u"Choice ") + code);
    }
    BenchDatasetComp dataset(&data);
    // Has to be set before the radio is made, because its InnerDataset attribute names "ds" and
    // the context resolves that id through this pointer.
    form.context.dataset = &dataset;
    std::unique_ptr<Ze_Radio> radio = form.Make<Ze_Radio>({{u"Width", u"230"},
                                                           {u"Height", u"300"},
                                                           {u"InnerDataset", u"ds"},
                                                           {u"CodeColumn", u"code"},
                                                           {u"DataColumn", u"text"},
                                                           {u"ColumnCount", u"3"}});
    // Calls the load notification directly, with the rows unchanged, so each iteration repeats the
    // same rebuild without a load.
    for (auto _ : state)
        benchmark::DoNotOptimize(radio->OnLoadCompleted(u"ds", 0, u"", 0));
    // Shows in the report how many items the last rebuild left, so a run that built nothing can be
    // told from a fast one.
    state.counters["items"] = radio->ItemCount();
    (void)radio->DestroyComponent();
}
BENCHMARK(BM_RadioRebuild200)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
