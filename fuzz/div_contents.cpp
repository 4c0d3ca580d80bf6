// A div's Contents of any shape (sub-forms come from servers): the bytes,
// read as UTF-8, are written to the Contents of one div on an empty form of
// the program's container, whose child context builds the sub-form with the
// test component library (tags Fx and Button); the div is read back as
// text. One form and div serve every input, so each input replaces the
// sub-form of the one before, as a script writing Contents again would.
#include <cstddef>
#include <cstdint>

#include "div/div.h"
#include "headless_form_host.h"

namespace {

constexpr long long kMaxSteps = 20000;
constexpr int kMaxMilliseconds = 2000;
constexpr int kMaxValueLength = 1 << 20;
constexpr std::size_t kMaxInput = 64 * 1024;
constexpr unsigned kUtf8 = 65001;

// The div on its form, per thread: windows go with the thread that made
// them.
HostedOnEmptyForm<Ze_DivHandler>& Host() {
    thread_local HostedOnEmptyForm<Ze_DivHandler> host(u"d", 200, 200);
    return host;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput)
        return 0;
    Ze_DivHandler& div = Host().component;
    if (Ze_Context* child = div.GetChildContext(); child != nullptr)
        child->GetScript()->SetRunLimit(kMaxSteps, kMaxMilliseconds, kMaxValueLength);
    Ze_WString text(reinterpret_cast<const char*>(data), static_cast<int>(size), kUtf8);
    (void)div.SetContents(text);
    // The swap the div window's next message would make.
    div.ApplyPendingContents();
    Ze_WString written;
    (void)div.GetContents(written);
    return 0;
}
