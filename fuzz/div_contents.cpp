// A div's Contents of any shape (sub-forms come from servers): the bytes,
// read as UTF-8, are written to the Contents of one div on an empty form of
// the program's container, whose child context builds the sub-form with the
// test component library (tags Fx and Button); the div is read back as
// text. One form and div serve every input, so each input replaces the
// sub-form of the one before, as a script writing Contents again would.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "div/div.h"
#include "headless_form_host.h"

namespace {

constexpr long long kMaxSteps = 20000;
constexpr int kMaxMilliseconds = 2000;
constexpr int kMaxValueLength = 1 << 20;
constexpr std::size_t kMaxInput = 64 * 1024;
constexpr unsigned kUtf8 = 65001;
constexpr char kEmptyForm[] = "<Window><Form Id=\"f\" Width=\"240\" Height=\"240\"/></Window>";

// The host and the div on its form, per thread: windows go with the thread
// that made them.
struct DivHost {
    DivHost() : host(u"fuzz") {
        (void)host.container.SetFormStream(u"file://fuzz/form.xml", u"fuzz/form.xml", kEmptyForm,
                                           static_cast<long>(sizeof kEmptyForm - 1));
        (void)div.InitObject(&host.container);
        Ze_NamedStrList attrs;
        attrs.AddStr(Ze_WString(u"Width"), Ze_WString(u"200"), 0);
        attrs.AddStr(Ze_WString(u"Height"), Ze_WString(u"200"), 0);
        (void)div.SuperCreateComponent(u"d", &attrs, nullptr, 10, 0);
    }
    ~DivHost() { (void)div.SuperDestroyComponent(); }
    DivHost(const DivHost&) = delete;
    DivHost& operator=(const DivHost&) = delete;

    HeadlessFormHost host;
    Ze_DivHandler div;
};

DivHost& Host() {
    thread_local DivHost host;
    return host;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput)
        return 0;
    DivHost& host = Host();
    if (Ze_Context* child = host.div.GetChildContext(); child != nullptr)
        child->GetScript()->SetRunLimit(kMaxSteps, kMaxMilliseconds, kMaxValueLength);
    Ze_WString text(reinterpret_cast<const char*>(data), static_cast<int>(size), kUtf8);
    (void)host.div.SetContents(text);
    Ze_WString written;
    (void)host.div.GetContents(written);
    return 0;
}
