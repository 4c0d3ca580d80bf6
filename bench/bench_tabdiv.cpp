// A sub-form of 100 test components: a div reloading it from a file (read,
// parsed, the old sub-form ended and cleared, the new one built and
// started) beside the program's form view opening the same components as a
// whole form from the same kind of file. The reload should stay close to
// the open: the div adds only its own contents handling.
// The tab: building 2, 8 and 32 pages of 30 components each from contents
// text (the old pages torn down first) beside the form view opening the same
// components as one form, which should grow alike (linear, within 1.2x);
// and a switch between two such pages, painting included, beside
// repainting the shown page alone (within 2x). The per-iteration work lies
// in functions of their own, for instruction counts under callgrind. Each
// iteration that ends a form or pages ends with the message loop's turn,
// which frees what the end kept for the loop, as in the running program.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "div/div.h"
#include "headless_form_host.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/paint.h"
#include "osl/ui/window.h"
#include "steady_state.h"
#include "tab/tab.h"
#include "tab/tab_page.h"

namespace {

constexpr int kComponents = 100;

std::string Components(int count = kComponents) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += "<Fx Id=\"c" + std::to_string(i) + "\" Left=\"" + std::to_string(i % 4 * 55) + "\" Top=\"" +
               std::to_string(i / 4 * 20) + "\" Width=\"50\" Height=\"18\"/>\n";
    return out;
}

std::string WriteFile(const char* name, const std::string& text) {
    const char* folder = std::getenv("TMPDIR");
    const std::string path = std::string(folder != nullptr ? folder : "/tmp") + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Opens a form of the given components in the form view, then ends and
// clears it, as a reload of the view would.
[[gnu::noinline]] void OpenAndClearForm(HeadlessFormHost& host, const std::string& bytes) {
    (void)host.container.SetFormStream(u"file://bench/form.xml", u"bench/form.xml", bytes.data(),
                                       static_cast<long>(bytes.size()));
    (void)host.container.EndScriptServcie();
    host.container.Clear();
}

// Reloads the div's sub-form from the file at path, the swap included that
// the div window's next message would make; false when it does not build.
[[gnu::noinline]] bool ReloadDiv(Ze_DivHandler& div, const std::string& path) {
    const std::string bytes = ReadFile(path);
    Ze_WString text(bytes.data(), static_cast<int>(bytes.size()), 65001);
    if (div.SetContents(text).GetLastCode() < 0)
        return false;
    div.ApplyPendingContents();
    return true;
}

void BM_FormViewOpensTheForm(benchmark::State& state) {
    const std::string path = WriteFile("bench_tabdiv_form.xml",
                                       "<?xml version=\"1.0\" encoding=\"utf-8\"?><Window>"
                                       "<Form Id=\"f\" Width=\"240\" Height=\"600\">" +
                                           Components() + "</Form></Window>");
    HeadlessFormHost host(u"bench");
    const bench::DriftCheck drift(state);
    for (auto _ : state) {
        OpenAndClearForm(host, ReadFile(path));
        bench::RunLoopTurnWithoutPaint();
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_FormViewOpensTheForm)->Unit(benchmark::kMillisecond);

void BM_DivReloadsTheSubForm(benchmark::State& state) {
    const std::string path = WriteFile("bench_tabdiv_sub.xml", "<Contents>" + Components() + "</Contents>");
    HostedOnEmptyForm<Ze_DivHandler> hosted(u"d", 240, 600);
    const bench::DriftCheck drift(state);
    for (auto _ : state) {
        if (!ReloadDiv(hosted.component, path))
            state.SkipWithError("the sub-form did not build");
        bench::RunLoopTurnWithoutPaint();
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_DivReloadsTheSubForm)->Unit(benchmark::kMillisecond);

// Replaces the tab's pages at once, as the tab control's next message
// would; false when they do not build.
[[gnu::noinline]] bool BuildPages(Ze_Tab& tab, const std::string& contents) {
    Ze_WString text(contents.data(), static_cast<int>(contents.size()), 65001);
    if (tab.SetContents(text).GetLastCode() < 0)
        return false;
    tab.ApplyPendingContents();
    return true;
}

// The tab on an empty form. The pages' contexts, children of the tab's own,
// find the test component library where the program finds its plug-ins:
// in the application's component folder.
struct HostedTab {
    HostedTab(int height) : hosted(u"t", 240, height) {
        hosted.host.application.SetComponentPath(Ze_WString(ZE_COMPONENT_FIXTURE_DIR));
    }
    Ze_Tab& tab() { return hosted.component; }

    HostedOnEmptyForm<Ze_Tab> hosted;
};

std::string Pages(int pages, int componentsEach) {
    std::string out = "<Contents>";
    for (int i = 0; i < pages; ++i)
        out += "<TabPage Id=\"p" + std::to_string(i) + "\" Text=\"Page " + std::to_string(i) + "\">" +
               Components(componentsEach) + "</TabPage>";
    return out + "</Contents>";
}

constexpr int kPageComponents = 30;

// A tab of range(0) pages of 30 components each, built from contents text
// (the pages of the iteration before torn down first) ...
void BM_TabBuildsPages(benchmark::State& state) {
    const int pages = static_cast<int>(state.range(0));
    HostedTab hosted(600);
    const std::string contents = Pages(pages, kPageComponents);
    const bench::DriftCheck drift(state);
    for (auto _ : state) {
        if (!BuildPages(hosted.tab(), contents) || hosted.tab().GetPageCount() != pages)
            state.SkipWithError("the pages did not build");
        bench::RunLoopTurnWithoutPaint();
    }
    state.counters["components"] = pages * kPageComponents;
}
BENCHMARK(BM_TabBuildsPages)->Arg(2)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond);

// ... beside the same components in one form, opened and cleared.
void BM_FormOpensPagesComponents(benchmark::State& state) {
    const int pages = static_cast<int>(state.range(0));
    const std::string bytes =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><Window><Form Id=\"f\" Width=\"240\" "
        "Height=\"600\">" +
        Components(pages * kPageComponents) + "</Form></Window>";
    HeadlessFormHost host(u"bench");
    const bench::DriftCheck drift(state);
    for (auto _ : state) {
        OpenAndClearForm(host, bytes);
        bench::RunLoopTurnWithoutPaint();
    }
    state.counters["components"] = pages * kPageComponents;
}
BENCHMARK(BM_FormOpensPagesComponents)->Arg(2)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond);

// Two pages of 30 components on a shown form.
struct TwoPageTab {
    TwoPageTab() : hosted(220) {
        (void)osl::ShowWindow(hosted.hosted.host.view.GetHandle(), osl::SW_SHOW);
        built = BuildPages(hosted.tab(), Pages(2, kPageComponents)) && hosted.tab().GetPageCount() == 2;
        bench::RunLoopTurn();
    }
    osl::HWND PageWindow(int index) { return hosted.tab().GetPage(index)->GetPageWindow()->GetHwnd(); }

    HostedTab hosted;
    bool built = false;
};

// Selects the page at index (one page hidden, the other shown, both
// events) and paints what the switch left to paint.
[[gnu::noinline]] void SwitchAndPaint(Ze_Tab& tab, int index) {
    (void)tab.SetProperty(nullptr, u"TabIndex", nullptr, Ze_Variant(index));
    bench::RunLoopTurn();
}

// Repaints one page and its components, nothing else changed.
[[gnu::noinline]] void RepaintPage(osl::HWND page) {
    (void)osl::InvalidateRect(page, nullptr, osl::TRUE);
    bench::RunLoopTurn();
}

// A tab switch between two pages of 30 components, painting included ...
void BM_TabSwitchesAndPaints(benchmark::State& state) {
    TwoPageTab tab;
    if (!tab.built) {
        state.SkipWithError("the pages did not build");
        return;
    }
    int index = 0;
    for (auto _ : state) {
        index = 1 - index;
        SwitchAndPaint(tab.hosted.tab(), index);
    }
}
BENCHMARK(BM_TabSwitchesAndPaints)->Unit(benchmark::kMicrosecond);

// ... beside repainting the shown page alone.
void BM_PageRepaints(benchmark::State& state) {
    TwoPageTab tab;
    if (!tab.built) {
        state.SkipWithError("the pages did not build");
        return;
    }
    const osl::HWND page = tab.PageWindow(0);
    for (auto _ : state)
        RepaintPage(page);
}
BENCHMARK(BM_PageRepaints)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
