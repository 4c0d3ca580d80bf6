// Typing into a text area of the common controls plug-in, loaded as the
// platform loads it, that holds 1,000 lines: each iteration is one
// keystroke (a character, then a Backspace taking it back, in turn) in the
// middle of the text, with everything it causes: the window's edit and
// EN_CHANGE, the component following the window text, and the repaint
// dispatched. Reports the keystroke-to-paint time's 50th and 99th
// percentiles in microseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "form_ops_stub.h"
#include "osl/ui/ui.h"
#include "ze_context.h"
#include "ze_form.h"
#include "ze_frameobject.h"
#include "ze_module.h"
#include "ze_platformglobal.h"

namespace {

const bool kHeadless = [] {
    return setenv("ZE_DISPLAY", "headless", 0) == 0;
}();

// The window showing the form hands notifications back to the control.
osl::LRESULT ReflectingProc(osl::HWND hwnd, osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    const bool reflected =
        message == osl::WM_COMMAND || message == osl::WM_CTLCOLOREDIT || message == osl::WM_CTLCOLORSTATIC;
    if (reflected && lParam != 0)
        return osl::SendMessage(reinterpret_cast<osl::HWND>(lParam), message + osl::OCM__BASE, wParam, lParam);
    return osl::DefWindowProc(hwnd, message, wParam, lParam);
}

class BenchContext : public StubFormOps<Ze_Context> {
public:
    osl::HWND GetWindowHandle() override { return window; }
    osl::HWND window = nullptr;
};

void DispatchAll() {
    osl::MSG msg;
    while (osl::PeekMessage(&msg, nullptr, 0, 0, osl::PM_REMOVE))
        osl::DispatchMessage(&msg);
}

void BM_TextAreaKeystroke(benchmark::State& state) {
    osl::WNDCLASS wc;
    wc.lpfnWndProc = ReflectingProc;
    wc.lpszClassName = u"bench.form";
    osl::RegisterClass(&wc);
    Ze_PlatformGlobal application;
    BenchContext context;
    context.window = osl::CreateWindowEx(0, u"bench.form", u"", osl::WS_POPUP | osl::WS_VISIBLE, 0, 0, 240, 320,
                                         nullptr, nullptr, nullptr, nullptr);
    context.SetPlatformGlobal(&application);
    Ze_Form form;
    context.Set_Form(&form);
    (void)form.InitObject(&context);
    (void)form.SuperCreateComponent(u"form", nullptr, nullptr, 0, 0);

    std::u16string text;
    for (int i = 0; i < 1000; ++i)
        text += u"Line " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) + u" of the notes, words to wrap\n";
    Ze_NamedStrList attrs;
    attrs.AddStr(u"Width", u"220", 0);
    attrs.AddStr(u"Height", u"300", 0);
    Ze_Module module;
    if (module.LoadFrameModule(Ze_WString(ZE_COMCTL_PLUGIN_DIR), u"ZeComCtlU", 1000).GetLastCode() != 0) {
        state.SkipWithError("the common controls plug-in does not load");
        return;
    }
    std::unique_ptr<Ze_Component> area(static_cast<Ze_Component*>(module.CreateFrameObject(u"ZeTextArea", nullptr)));
    (void)area->InitObject(&context);
    (void)area->SuperCreateComponent(u"notes", &attrs, nullptr, 10, 0);
    (void)area->SetProperty(nullptr, u"Text", nullptr, Ze_Variant(Ze_WString(text.c_str())));
    const auto window = static_cast<osl::HWND>(const_cast<void*>(area->GetHandle()));
    osl::SetFocus(window);
    // The caret in the middle of the text, scrolled into view.
    Ze_VariantList caret;
    caret.Add(Ze_Variant(area->GetText().GetLength() / 2));
    caret.Add(Ze_Variant(area->GetText().GetLength() / 2));
    (void)area->Action(u"SetSel", 3, &caret, nullptr);
    DispatchAll();

    std::vector<double> micros;
    bool typed = false;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        osl::SendMessage(window, osl::WM_CHAR, typed ? 0x08 : u'x', 1);
        DispatchAll();
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        typed = !typed;
    }
    std::sort(micros.begin(), micros.end());
    const auto at = [&micros](double share) {
        return micros.empty() ? 0.0 : micros[static_cast<std::size_t>(share * static_cast<double>(micros.size() - 1))];
    };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    (void)area->DestroyComponent();
    area.reset();
    (void)form.FreeComponent();
    (void)form.FreeObject();
    osl::DestroyWindow(context.window);
}
BENCHMARK(BM_TextAreaKeystroke)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
