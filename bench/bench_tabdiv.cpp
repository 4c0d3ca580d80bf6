// A sub-form of 100 test components: a div reloading it from a file (read,
// parsed, the old sub-form ended and cleared, the new one built and
// started) beside the program's form view opening the same components as a
// whole form from the same kind of file. The reload should stay close to
// the open: the div adds only its own contents handling.
// The tab: switching between pages of 25 components each (hiding one page
// window, showing another, both events), and building 20 pages of 5
// components each from contents text (the old pages torn down first).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "div/div.h"
#include "headless_form_host.h"
#include "tab/tab.h"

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

void BM_FormViewOpensTheForm(benchmark::State& state) {
    const std::string path = WriteFile("bench_tabdiv_form.xml",
                                       "<?xml version=\"1.0\" encoding=\"utf-8\"?><Window>"
                                       "<Form Id=\"f\" Width=\"240\" Height=\"600\">" +
                                           Components() + "</Form></Window>");
    HeadlessFormHost host(u"bench");
    for (auto _ : state) {
        const std::string bytes = ReadFile(path);
        (void)host.container.SetFormStream(u"file://bench/form.xml", u"bench/form.xml", bytes.data(),
                                           static_cast<long>(bytes.size()));
        (void)host.container.EndScriptServcie();
        host.container.Clear();
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_FormViewOpensTheForm)->Unit(benchmark::kMillisecond);

void BM_DivReloadsTheSubForm(benchmark::State& state) {
    const std::string path = WriteFile("bench_tabdiv_sub.xml", "<Contents>" + Components() + "</Contents>");
    HostedOnEmptyForm<Ze_DivHandler> hosted(u"d", 240, 600);
    Ze_DivHandler& div = hosted.component;
    for (auto _ : state) {
        const std::string bytes = ReadFile(path);
        Ze_WString text(bytes.data(), static_cast<int>(bytes.size()), 65001);
        if (div.SetContents(text).GetLastCode() < 0)
            state.SkipWithError("the sub-form did not build");
        // The swap the div window's next message would make.
        div.ApplyPendingContents();
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_DivReloadsTheSubForm)->Unit(benchmark::kMillisecond);

// Replaces the tab's pages at once, as the tab control's next message
// would; false when they do not build.
bool BuildPages(Ze_Tab& tab, const std::string& contents) {
    Ze_WString text(contents.data(), static_cast<int>(contents.size()), 65001);
    if (tab.SetContents(text).GetLastCode() < 0)
        return false;
    tab.ApplyPendingContents();
    return true;
}

std::string Pages(int pages, int componentsEach) {
    std::string out = "<Contents>";
    for (int i = 0; i < pages; ++i)
        out += "<TabPage Id=\"p" + std::to_string(i) + "\" Text=\"Page " + std::to_string(i) + "\">" +
               Components(componentsEach) + "</TabPage>";
    return out + "</Contents>";
}

void BM_TabSwitchesPages(benchmark::State& state) {
    HostedOnEmptyForm<Ze_Tab> hosted(u"t", 240, 600);
    Ze_Tab& tab = hosted.component;
    if (!BuildPages(tab, Pages(4, 25)) || tab.GetPageCount() != 4) {
        state.SkipWithError("the pages did not build");
        return;
    }
    int index = 0;
    for (auto _ : state) {
        index = (index + 1) % 4;
        if (tab.SetProperty(nullptr, u"TabIndex", nullptr, Ze_Variant(index)).GetLastCode() < 0)
            state.SkipWithError("the tab refused the index");
    }
}
BENCHMARK(BM_TabSwitchesPages)->Unit(benchmark::kMicrosecond);

void BM_TabBuildsTwentyPages(benchmark::State& state) {
    HostedOnEmptyForm<Ze_Tab> hosted(u"t", 240, 600);
    const std::string contents = Pages(20, 5);
    for (auto _ : state) {
        if (!BuildPages(hosted.component, contents) || hosted.component.GetPageCount() != 20)
            state.SkipWithError("the pages did not build");
    }
}
BENCHMARK(BM_TabBuildsTwentyPages)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
