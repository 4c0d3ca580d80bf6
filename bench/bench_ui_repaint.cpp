// Full repaint of a 240x320 screen holding 50 child windows, each with a
// border and a line of text: invalidating the top window and dispatching the
// paint messages until none is left. Reports frames per second.
// Beside it the growth of building a form's windows: 1k, 10k and 100k
// bordered children made in rows inside one window, painted once and
// destroyed, with the fitted order of the cost.
#include <benchmark/benchmark.h>

#include <string>

#include "osl/gdi/gdi.h"
#include "osl/ui/ui.h"

namespace {

using namespace osl;

LRESULT LabelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        RECT client;
        GetClientRect(hwnd, &client);
        FillRect(hdc, &client, GetSysColorBrush(COLOR_WINDOW));
        char16_t text[32];
        int length = GetWindowText(hwnd, text, 32);
        SetBkMode(hdc, TRANSPARENT);
        DrawTextW(hdc, text, length, &client, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

HWND BuildScreen() {
    WNDCLASS wc;
    wc.lpfnWndProc = LabelProc;
    wc.lpszClassName = u"bench.label";
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    RegisterClass(&wc);
    HWND top = CreateWindowEx(0, u"bench.label", u"", WS_POPUP | WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr, nullptr,
                              nullptr);
    for (int i = 0; i < 50; ++i) {
        std::u16string label = u"Field ";
        for (char c : std::to_string(i))
            label.push_back(static_cast<char16_t>(c));
        int column = i % 2;
        int row = i / 2;
        CreateWindowEx(i % 3 == 0 ? WS_EX_CLIENTEDGE : 0, u"bench.label", label.c_str(),
                       WS_CHILD | WS_VISIBLE | WS_BORDER, 4 + column * 118, 4 + row * 12, 114, 12, top,
                       reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(i + 1)), nullptr, nullptr);
    }
    return top;
}

void DispatchAll() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
}

void BM_FullRepaint(benchmark::State& state) {
    static HWND top = BuildScreen();
    DispatchAll();
    for (auto _ : state) {
        InvalidateRect(top, nullptr, TRUE);
        DispatchAll();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

void BM_BuildPaintDestroyGrowth(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    BuildScreen();  // registers the class
    for (auto _ : state) {
        // As tall as its rows, as a form's page is, so that every child may show.
        HWND top = CreateWindowEx(0, u"bench.label", u"", WS_POPUP | WS_VISIBLE, 0, 0, 240, (count / 20 + 1) * 24,
                                  nullptr, nullptr, nullptr, nullptr);
        for (int i = 0; i < count; ++i)
            CreateWindowEx(0, u"bench.label", u"item", WS_CHILD | WS_VISIBLE | WS_BORDER, i % 20 * 10, i / 20 * 24, 60,
                           20, top, reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(i + 1)), nullptr, nullptr);
        DispatchAll();
        DestroyWindow(top);
        DispatchAll();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetComplexityN(count);
}
BENCHMARK(BM_BuildPaintDestroyGrowth)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Iterations(1)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
