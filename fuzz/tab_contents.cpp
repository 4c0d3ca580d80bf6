// A tab's Contents of any shape (sub-forms come from servers): the bytes,
// read as UTF-8, are written to the Contents of one tab on an empty form of
// the program's container; its pages are built in the tab's child context,
// their inline sub-forms with the test component library (tags Fx and
// Button). The swap is applied at once, as the tab control's next message
// would; then every tab is selected in turn and the contents are read
// back. One form and tab serve every input, so each input replaces the
// pages of the one before, as a script writing Contents again would.
#include <cstddef>
#include <cstdint>

#include "headless_form_host.h"
#include "tab/tab.h"
#include "tab/tab_page.h"

namespace {

constexpr long long kMaxSteps = 20000;
constexpr int kMaxMilliseconds = 2000;
constexpr int kMaxValueLength = 1 << 20;
constexpr std::size_t kMaxInput = 64 * 1024;
constexpr unsigned kUtf8 = 65001;

// The tab on its form, per thread: windows go with the thread that made
// them.
HostedOnEmptyForm<Ze_Tab>& Host() {
    thread_local HostedOnEmptyForm<Ze_Tab> host(u"t", 200, 200);
    return host;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput)
        return 0;
    Ze_Tab& tab = Host().component;
    Ze_WString text(reinterpret_cast<const char*>(data), static_cast<int>(size), kUtf8);
    (void)tab.SetContents(text);
    tab.ApplyPendingContents();
    for (int i = 0; i < tab.GetPageCount(); ++i) {
        if (Ze_Context* child = tab.GetPage(i)->GetChildContext(); child != nullptr)
            child->GetScript()->SetRunLimit(kMaxSteps, kMaxMilliseconds, kMaxValueLength);
        (void)tab.SetPropertyById(5, nullptr, Ze_Variant(i));
        Ze_WString page;
        (void)tab.GetPage(i)->GetContents(page);
    }
    Ze_WString written;
    (void)tab.GetContents(written);
    return 0;
}
