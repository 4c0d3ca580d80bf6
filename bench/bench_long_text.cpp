// Drawing long texts: a 100-pixel push button and a single-line edit field
// whose text is 1 or 50 million characters (the edit field scrolled to its
// end, then typed into at its end), a multi-line edit typed into at the end
// of 1 or 50 million characters of words or of 10 million line breaks,
// painted on the headless screen; and
// DrawText of the same texts, and of 10 million line breaks, into a
// 100-pixel rectangle. Beside the time of a draw in the steady state, the
// time of the first one (first_ms: a new text, the edit's caret moved to
// its end) and the growth of the resident set at its peak as a share of
// the text's UTF-16 bytes (peak_over_text): a draw costs memory by what
// shows, not by the length of the text, so only the copy a control keeps
// of its text counts.
#include <benchmark/benchmark.h>
#include <chrono>

#include <cstdio>
#include <functional>
#include <string>

#include "osl/controls/controls.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/ui.h"

namespace {

using namespace osl;

constexpr long kMillion = 1000 * 1000;

// The peak of the resident set since the last ResetPeak (VmHWM).
long PeakResidentBytes() {
    long kilobytes = 0;
    if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "VmHWM: %ld kB", &kilobytes) == 1)
                break;
        std::fclose(f);
    }
    return kilobytes * 1024;
}

// Starts the peak anew from the resident set now, so each case reads a
// peak of its own rather than one an earlier case left.
void ResetPeak() {
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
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

// `lines` CR LF pairs.
std::u16string LineBreaks(long lines) {
    std::u16string text;
    text.reserve(static_cast<std::size_t>(lines) * 2);
    for (long i = 0; i < lines; ++i)
        text += u"\r\n";
    return text;
}

double MillisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void DispatchAll() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
}

// Runs `first` once, then `draw` in the loop, over `text`, and reports how
// far the resident set grew at its peak, as a share of the text's bytes.
template <typename First, typename Draw>
void MeasureDraw(benchmark::State& state, const std::u16string& text, First first, Draw draw) {
    const long bytes = static_cast<long>(text.size() * sizeof(char16_t));
    ResetPeak();
    const long before = ResidentBytes();
    state.counters["first_ms"] = MillisecondsOf([&] { first(text); });
    for (auto _ : state)
        draw(text);
    const long grown = std::max(0L, PeakResidentBytes() - before);
    state.counters["peak_over_text"] = static_cast<double>(grown) / static_cast<double>(bytes);
    state.SetBytesProcessed(state.iterations() * bytes);
}

// The same draw first and in the loop, over a text of range(0) characters.
template <typename Draw>
void MeasureDraw(benchmark::State& state, Draw draw) {
    MeasureDraw(state, LongText(state.range(0)), draw, draw);
}

void DrawIntoAButtonWideRect(const std::u16string& text, UINT format) {
    HDC screen = GetDC(nullptr);
    RECT r{0, 0, 100, 24};
    DrawTextW(screen, text.c_str(), static_cast<int>(text.size()), &r, format);
    ReleaseDC(nullptr, screen);
}

void BM_DrawTextIntoAButtonWideRect(benchmark::State& state) {
    MeasureDraw(state, [](const std::u16string& text) {
        DrawIntoAButtonWideRect(text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    });
}
BENCHMARK(BM_DrawTextIntoAButtonWideRect)->Arg(kMillion)->Arg(50 * kMillion)->Unit(benchmark::kMillisecond);

// range(0) line breaks, drawn as lines and with word breaks.
void BM_DrawTextOfManyLineBreaks(benchmark::State& state) {
    const auto draw = [](const std::u16string& text) {
        DrawIntoAButtonWideRect(text, 0);
        DrawIntoAButtonWideRect(text, DT_WORDBREAK);
    };
    MeasureDraw(state, LineBreaks(state.range(0)), draw, draw);
}
BENCHMARK(BM_DrawTextOfManyLineBreaks)->Arg(10 * kMillion)->Unit(benchmark::kMillisecond);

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

// An edit given the text and its caret moved to `at` (first_ms), then in
// the loop a character typed there and the edit drawn.
void TypeAt(benchmark::State& state, const std::u16string& text, std::size_t at, DWORD style, int height) {
    InitCommonControls();
    HWND top =
        CreateWindowEx(0, WC_BUTTON, u"", WS_POPUP | WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr, nullptr, nullptr);
    HWND edit = CreateWindowEx(0, WC_EDIT, u"", WS_CHILD | WS_VISIBLE | style, 10, 10, 100, height, top, nullptr,
                               nullptr, nullptr);
    DispatchAll();
    const auto first = [&](const std::u16string& text) {
        SetWindowText(edit, text.c_str());
        SetFocus(edit);
        SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(at), static_cast<LPARAM>(at));
        DispatchAll();
    };
    const auto type = [&](const std::u16string&) {
        SendMessage(edit, WM_CHAR, u'x', 0);
        DispatchAll();
    };
    MeasureDraw(state, text, first, type);
    DestroyWindow(top);
}

void TypeAtTheEnd(benchmark::State& state, const std::u16string& text, DWORD style, int height) {
    TypeAt(state, text, text.size(), style, height);
}

void BM_EditTypingAtTheEndOfALongText(benchmark::State& state) {
    TypeAtTheEnd(state, LongText(state.range(0)), ES_AUTOHSCROLL, 24);
}
BENCHMARK(BM_EditTypingAtTheEndOfALongText)->Arg(kMillion)->Arg(50 * kMillion)->Unit(benchmark::kMillisecond);

// The same in a multi-line edit that wraps its words, and in one whose
// text is range(0) / 2 line breaks.
constexpr DWORD kTextArea = ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL;

void BM_TextAreaTypingAtTheEndOfALongText(benchmark::State& state) {
    TypeAtTheEnd(state, LongText(state.range(0)), kTextArea, 80);
}
BENCHMARK(BM_TextAreaTypingAtTheEndOfALongText)->Arg(kMillion)->Arg(50 * kMillion)->Unit(benchmark::kMillisecond);

// Typing in the middle of the same one paragraph of words.
void BM_TextAreaTypingInTheMiddleOfALongText(benchmark::State& state) {
    const std::u16string text = LongText(state.range(0));
    TypeAt(state, text, text.size() / 2, kTextArea, 80);
}
BENCHMARK(BM_TextAreaTypingInTheMiddleOfALongText)->Arg(kMillion)->Arg(50 * kMillion)->Unit(benchmark::kMillisecond);

void BM_TextAreaTypingAtTheEndOfManyLines(benchmark::State& state) {
    TypeAtTheEnd(state, LineBreaks(state.range(0) / 2), kTextArea, 80);
}
BENCHMARK(BM_TextAreaTypingAtTheEndOfManyLines)->Arg(20 * kMillion)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
