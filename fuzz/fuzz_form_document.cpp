// A form document of any shape built through the program's container: the
// test component library serves the tags Fx and Button, the bytes become a
// form (the script service starts on its own when the build succeeds), then
// the form is asked to close and the context is cleared whatever it
// answered. One container and form view serve every input, as in the
// program, so each input is a reload of the same window. A statement
// budget ends scripts that loop; message boxes are answered by the
// headless display.
#include <cstddef>
#include <cstdint>

#include "headless_form_host.h"

namespace {

constexpr long long kMaxSteps = 20000;
constexpr int kMaxMilliseconds = 2000;
// Joins that double a text in a loop stop here instead of filling memory.
constexpr int kMaxValueLength = 1 << 20;
// Larger documents add elements, not paths worth the time.
constexpr std::size_t kMaxInput = 64 * 1024;

// Windows belong to the thread that made them and go with its message
// queue, so the host is per thread: it is torn down before that queue, not
// after it as a static would be.
HeadlessFormHost& Host() {
    thread_local HeadlessFormHost host(u"fuzz");
    return host;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput)
        return 0;
    Ze_Win32Container& container = Host().container;
    container.GetScript()->SetRunLimit(kMaxSteps, kMaxMilliseconds, kMaxValueLength);
    (void)container.SetFormStream(u"file://fuzz/form.xml", u"fuzz/form.xml", reinterpret_cast<const char*>(data),
                                  static_cast<long>(size));
    (void)container.EndScriptServcie();
    container.Clear();
    return 0;
}
