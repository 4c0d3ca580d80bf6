// A form of 200 common controls (buttons and edits by turns) in the
// program's headless form window: from bytes to the first full paint,
// beside a plain repaint of the built form and the XML parse of the same
// bytes (the first paint should stay within three times their sum);
// repaints per second; and the time from a keystroke in an edit with an
// OnChar handler to the end of its repaint, as p50 and p99 (the p99 should
// stay below one full repaint).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "headless_form_host.h"
#include "osl/ui/device_input.h"
#include "osl/ui/input.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/paint.h"
#include "plugin_registry.h"
#include "ze_componentwrapper.h"
#include "ze_xmldom.h"

namespace {

constexpr int kControls = 200;
// Keystrokes typed into one text before it is emptied again.
constexpr int kKeysPerText = 40;

// The tags Button and Edit served by the common controls plug-in.
constexpr bench::PluginTag kCommonControls[] = {{u"Button", u"ZeComCtl", u"ZeButton"},
                                                {u"Edit", u"ZeComCtl", u"ZeEdit"}};

// 200 controls in a grid of 4 columns; every edit has an OnChar handler.
std::string FormDocument() {
    std::string controls;
    for (int i = 0; i < kControls; ++i) {
        const std::string id = std::to_string(i);
        const std::string place = "Left=\"" + std::to_string(i % 4 * 60) + "\" Top=\"" + std::to_string(i / 4 * 22) +
                                  "\" Width=\"58\" Height=\"20\"";
        controls += i % 2 == 0 ? "<Button Id=\"b" + id + "\" " + place + " Text=\"Button " + id + "\"/>\n"
                               : "<Edit Id=\"e" + id + "\" " + place + " Text=\"edit " + id + "\" OnChar=\"Typed\"/>\n";
    }
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Window>\n<Script><![CDATA[\n"
           "function Typed(o, pre, code, post) { return 1; }\n"
           "]]></Script>\n<Form Id=\"main\" Title=\"Bench\" Width=\"240\" Height=\"1100\">\n" +
           controls + "</Form>\n</Window>\n";
}

// The program's side of the bench: the headless host with the common
// controls loaded from the output folder.
class CommonControlsHost : public HeadlessFormHost {
public:
    CommonControlsHost() : HeadlessFormHost(u"bench") {
        application.SetContainerElement(bench::PluginRegistry(kCommonControls));
        bench::LoadPlugins(Ze_WString(ZE_BENCH_PLUGIN_DIR), kCommonControls);
    }

    bool Build(const std::string& document) {
        (void)container.SetFormStream(u"file://bench/form.xml", u"bench/form.xml", document.data(),
                                      static_cast<long>(document.size()));
        return container.GetState() == ZE_CONTEXT_RUNNING && container.GetComponents().Count() == kControls;
    }
    void Close() {
        (void)container.EndScriptServcie();
        container.Clear();
    }
    // Everything queued, keys through the form window's rules first, as
    // the program's loop takes them.
    void DispatchAll() {
        osl::MSG message{};
        while (osl::PeekMessage(&message, nullptr, 0, 0, osl::PM_REMOVE) != 0) {
            if (view.PreTranslate(message))
                continue;
            (void)osl::TranslateMessage(&message);
            (void)osl::DispatchMessage(&message);
        }
    }
    void Repaint() {
        (void)osl::InvalidateRect(view.GetHandle(), nullptr, osl::TRUE);
        DispatchAll();
    }
};

void BM_FirstPaintOf200Controls(benchmark::State& state) {
    const std::string document = FormDocument();
    CommonControlsHost host;
    host.DispatchAll();
    for (auto _ : state) {
        if (!host.Build(document)) {
            state.SkipWithError("the form did not reach the running state with every control");
            break;
        }
        host.Repaint();
        state.PauseTiming();
        host.Close();
        host.DispatchAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kControls);
}
BENCHMARK(BM_FirstPaintOf200Controls)->Unit(benchmark::kMillisecond);

// The anchors of the first paint: a repaint of the built form (its rate
// is the repaints per second), and the XML parse of the same bytes.
void BM_RepaintOf200Controls(benchmark::State& state) {
    CommonControlsHost host;
    if (!host.Build(FormDocument())) {
        state.SkipWithError("the form did not reach the running state with every control");
        return;
    }
    host.DispatchAll();
    for (auto _ : state)
        host.Repaint();
    state.counters["repaints_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    host.Close();
}
BENCHMARK(BM_RepaintOf200Controls)->Unit(benchmark::kMillisecond);

void BM_XmlParseOf200Controls(benchmark::State& state) {
    const std::string document = FormDocument();
    for (auto _ : state) {
        Ze_XmlDOM dom;
        benchmark::DoNotOptimize(dom.Load(document.data(), static_cast<int>(document.size()), 65001));
    }
}
BENCHMARK(BM_XmlParseOf200Controls)->Unit(benchmark::kMillisecond);

// One keystroke into the focused edit (OnChar runs its script) until the
// edit's repaint is done; the edit is emptied now and then outside the
// measured time.
void BM_KeystrokeToPaint(benchmark::State& state) {
    CommonControlsHost host;
    if (!host.Build(FormDocument())) {
        state.SkipWithError("the form did not reach the running state with every control");
        return;
    }
    const auto edit = static_cast<osl::HWND>(const_cast<void*>(host.container.FindComponent(u"e1")->GetHandle()));
    (void)osl::SetFocus(edit);
    host.DispatchAll();
    std::vector<double> micros;
    int typed = 0;
    for (auto _ : state) {
        if (++typed % kKeysPerText == 0) {
            (void)osl::SetWindowText(edit, u"");
            host.DispatchAll();
        }
        const auto start = std::chrono::steady_clock::now();
        osl::ui::InjectKey('A', true, u'a');
        osl::ui::InjectKey('A', false, 0);
        host.DispatchAll();
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(spent.count());
        micros.push_back(spent.count() * 1e6);
    }
    if (!micros.empty()) {
        std::sort(micros.begin(), micros.end());
        state.counters["p50_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
    host.Close();
}
BENCHMARK(BM_KeystrokeToPaint)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
