// Drawing long texts: a 100-pixel push button and a single-line edit field
// whose text is 1 or 50 million characters (the edit field 1 and 4 million,
// scrolled to its end), painted on the headless screen; and DrawText of the
// same texts into a 100-pixel rectangle. Beside the time, the growth of the
// resident set at its peak as a share of the text's UTF-16 bytes
// (peak_over_text): a draw costs memory by what shows, not by the length of
// the text, so only the copies the controls keep of their text count.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <string>

#include "osl/controls/controls.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/ui.h"

namespace {

using namespace osl;

constexpr long kMillion = 1000 * 1000;

long PeakResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss * 1024;
}

long ResidentBytes() {
    long pages = 0;
    long resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * 4096;
}

std::u16string LongText(long units) {
    std::u16string text;
    text.reserve(static_cast<std::size_t>(units));
    for (long i = 0; i < units; ++i)
        text.push_back(i % 7 == 6 ? u' ' : static_cast<char16_t>(u'a' + i % 26));
    return text;
}

void DispatchAll() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
}

// Runs `draw` over a text of range(0) characters and reports how far the
// resident set grew at its peak, as a share of the text's bytes.
template <typename Draw>
void MeasureDraw(benchmark::State& state, Draw draw) {
    const std::u16string text = LongText(state.range(0));
    const long bytes = state.range(0) * static_cast<long>(sizeof(char16_t));
    const long before = ResidentBytes();
    for (auto _ : state)
        draw(text);
    const long grown = std::max(0L, PeakResidentBytes() - before);
    state.counters["peak_over_text"] = static_cast<double>(grown) / static_cast<double>(bytes);
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_DrawTextIntoAButtonWideRect(benchmark::State& state) {
    HDC screen = GetDC(nullptr);
    MeasureDraw(state, [&](const std::u16string& text) {
        RECT r{0, 0, 100, 24};
        DrawTextW(screen, text.c_str(), static_cast<int>(text.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    });
    ReleaseDC(nullptr, screen);
}
BENCHMARK(BM_DrawTextIntoAButtonWideRect)->Arg(kMillion)->Arg(50 * kMillion)->Unit(benchmark::kMillisecond);

void BM_ButtonWithALongText(benchmark::State& state) {
    InitCommonControls();
    HWND top =
        CreateWindowEx(0, WC_BUTTON, u"", WS_POPUP | WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr, nullptr, nullptr);
    HWND button = CreateWindowEx(0, WC_BUTTON, u"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 100, 24, top,
                                 nullptr, nullptr, nullptr);
    DispatchAll();
    MeasureDraw(state, [&](const std::u16string& text) {
        SetWindowText(button, text.c_str());
        InvalidateRect(button, nullptr, TRUE);
        DispatchAll();
    });
    DestroyWindow(top);
}
BENCHMARK(BM_ButtonWithALongText)->Arg(kMillion)->Arg(50 * kMillion)->Unit(benchmark::kMillisecond);

void BM_EditScrolledToTheEndOfALongText(benchmark::State& state) {
    InitCommonControls();
    HWND top =
        CreateWindowEx(0, WC_BUTTON, u"", WS_POPUP | WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr, nullptr, nullptr);
    HWND edit = CreateWindowEx(0, WC_EDIT, u"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 10, 100, 24, top, nullptr,
                               nullptr, nullptr);
    DispatchAll();
    MeasureDraw(state, [&](const std::u16string& text) {
        SetWindowText(edit, text.c_str());
        SetFocus(edit);
        SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(text.size()), static_cast<LPARAM>(text.size()));
        InvalidateRect(edit, nullptr, TRUE);
        DispatchAll();
    });
    DestroyWindow(top);
}
BENCHMARK(BM_EditScrolledToTheEndOfALongText)->Arg(kMillion)->Arg(4 * kMillion)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
