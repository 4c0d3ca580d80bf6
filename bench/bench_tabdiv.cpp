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
constexpr char kEmptyForm[] = "<Window><Form Id=\"f\" Width=\"240\" Height=\"240\"/></Window>";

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
    HeadlessFormHost host(u"bench");
    (void)host.container.SetFormStream(u"file://bench/form.xml", u"bench/form.xml", kEmptyForm,
                                       static_cast<long>(sizeof kEmptyForm - 1));
    Ze_DivHandler div;
    (void)div.InitObject(&host.container);
    Ze_NamedStrList attrs;
    attrs.AddStr(Ze_WString(u"Width"), Ze_WString(u"240"), 0);
    attrs.AddStr(Ze_WString(u"Height"), Ze_WString(u"600"), 0);
    (void)div.SuperCreateComponent(u"d", &attrs, nullptr, 10, 0);
    for (auto _ : state) {
        const std::string bytes = ReadFile(path);
        Ze_WString text(bytes.data(), static_cast<int>(bytes.size()), 65001);
        if (div.SetContents(text).GetLastCode() < 0)
            state.SkipWithError("the sub-form did not build");
        // The swap the div window's next message would make.
        div.ApplyPendingContents();
    }
    (void)div.SuperDestroyComponent();
    std::remove(path.c_str());
}
BENCHMARK(BM_DivReloadsTheSubForm)->Unit(benchmark::kMillisecond);

// A tab on an empty form of the host; its pages from contents text.
class TabOnForm {
public:
    TabOnForm() : m_host(u"bench") {
        (void)m_host.container.SetFormStream(u"file://bench/form.xml", u"bench/form.xml", kEmptyForm,
                                             static_cast<long>(sizeof kEmptyForm - 1));
        (void)m_tab.InitObject(&m_host.container);
        Ze_NamedStrList attrs;
        attrs.AddStr(Ze_WString(u"Width"), Ze_WString(u"240"), 0);
        attrs.AddStr(Ze_WString(u"Height"), Ze_WString(u"600"), 0);
        (void)m_tab.SuperCreateComponent(u"t", &attrs, nullptr, 10, 0);
    }
    ~TabOnForm() { (void)m_tab.SuperDestroyComponent(); }
    TabOnForm(const TabOnForm&) = delete;
    TabOnForm& operator=(const TabOnForm&) = delete;

    // Replaces the pages at once, as the tab control's next message would.
    bool Build(const std::string& contents) {
        Ze_WString text(contents.data(), static_cast<int>(contents.size()), 65001);
        if (m_tab.SetContents(text).GetLastCode() < 0)
            return false;
        m_tab.ApplyPendingContents();
        return true;
    }
    Ze_Tab& Tab() { return m_tab; }

private:
    HeadlessFormHost m_host;
    Ze_Tab m_tab;
};

std::string Pages(int pages, int componentsEach) {
    std::string out = "<Contents>";
    for (int i = 0; i < pages; ++i)
        out += "<TabPage Id=\"p" + std::to_string(i) + "\" Text=\"Page " + std::to_string(i) + "\">" +
               Components(componentsEach) + "</TabPage>";
    return out + "</Contents>";
}

void BM_TabSwitchesPages(benchmark::State& state) {
    TabOnForm form;
    if (!form.Build(Pages(4, 25)) || form.Tab().GetPageCount() != 4) {
        state.SkipWithError("the pages did not build");
        return;
    }
    int index = 0;
    for (auto _ : state) {
        index = (index + 1) % 4;
        if (form.Tab().SetProperty(nullptr, u"TabIndex", nullptr, Ze_Variant(index)).GetLastCode() < 0)
            state.SkipWithError("the tab refused the index");
    }
}
BENCHMARK(BM_TabSwitchesPages)->Unit(benchmark::kMicrosecond);

void BM_TabBuildsTwentyPages(benchmark::State& state) {
    TabOnForm form;
    const std::string contents = Pages(20, 5);
    for (auto _ : state) {
        if (!form.Build(contents) || form.Tab().GetPageCount() != 20)
            state.SkipWithError("the pages did not build");
    }
}
BENCHMARK(BM_TabBuildsTwentyPages)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
