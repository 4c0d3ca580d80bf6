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
#include <cstdlib>

#include "osl/display/display.h"
#include "ze_platformglobal.h"
#include "ze_win32container.h"
#include "ze_win32formview.h"

namespace {

constexpr long long kMaxSteps = 20000;
constexpr int kMaxMilliseconds = 2000;
// Joins that double a text in a loop stop here instead of filling memory.
constexpr int kMaxValueLength = 1 << 20;
// Larger documents add elements, not paths worth the time.
constexpr std::size_t kMaxInput = 64 * 1024;

Ze_DOMElement ComponentRegistry() {
    Ze_DOMElement registry;
    registry.tag = u"Container";
    for (const char16_t* tag : {u"Fx", u"Button"}) {
        Ze_DOMElement entry;
        entry.tag = u"Component";
        entry.attrs.AddStr(Ze_WString(u"Id"), Ze_WString(tag), 0);
        entry.attrs.AddStr(Ze_WString(u"Name"), Ze_WString(u"FxComponent"), 0);
        entry.attrs.AddStr(Ze_WString(u"Module"), Ze_WString(u"FxComponent"), 0);
        registry.children.Add(entry, nullptr);
    }
    return registry;
}

// The application, its view and the container showing forms in it.
struct FormHost {
    FormHost() {
        setenv("ZE_DISPLAY", "headless", 0);
        osl::display::Install();
        application.SetContainerElement(ComponentRegistry());
        shell.mainWindow = view.GetHandle();
        view.Attach(&container);
        container.Init(&application, Ze_WString());
        Ze_NamedStrList environment;
        environment.AddStr(Ze_WString(u"Version"), Ze_WString(u"1000"), 0);
        (void)container.InitContainer(view.GetHandle(), Ze_WString(ZE_COMPONENT_FIXTURE_DIR), &environment);
    }
    ~FormHost() {
        view.Attach(nullptr);
        (void)container.FreeContainer();
    }

    Ze_PlatformGlobal application;
    Ze_Win32Shell shell;
    Ze_Win32FormView view{u"fuzz", 320, 240};
    Ze_Win32Container container{shell};
};

// Windows belong to the thread that made them and go with its message
// queue, so the host is per thread: it is torn down before that queue, not
// after it as a static would be.
FormHost& Host() {
    thread_local FormHost host;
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
