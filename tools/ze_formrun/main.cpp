// ze_formrun: a headless test container. It loads one form from a file,
// runs it on the message loop of the display with the ZE_ settings
// (screenshot, replayed input, message-box log, exit when idle), prints
// every trace line and error report to standard output, and closes the
// form at the end so that its close events print too ("close refused" when
// the form keeps itself open; it is freed all the same).
#include <cstdio>
#include <fstream>
#include <sstream>

#include "options.h"
#include "osl/display/display.h"
#include "osl/ui/message_loop.h"
#include "run_container.h"
#include "ze_platformglobal.h"
#include "ze_win32formview.h"
#include "ze_win32messages.h"

namespace {

constexpr int kViewWidth = 240;
constexpr int kViewHeight = 320;

// The application's component registry: each tag served by its module.
Ze_DOMElement ComponentRegistry(const ze_formrun::Options& options) {
    Ze_DOMElement registry;
    registry.tag = u"Container";
    for (const auto& [tag, module] : options.components) {
        Ze_DOMElement entry;
        entry.tag = u"Component";
        entry.attrs.AddStr(Ze_WString(u"Id"), Ze_WString(tag.c_str(), -1, 65001), 0);
        entry.attrs.AddStr(Ze_WString(u"Name"), Ze_WString(module.c_str(), -1, 65001), 0);
        entry.attrs.AddStr(Ze_WString(u"Module"), Ze_WString(module.c_str(), -1, 65001), 0);
        registry.children.Add(entry, nullptr);
    }
    return registry;
}

// Closes the form unless it refuses; true when it closed.
bool CloseForm(Ze_Context& container) {
    if (container.GetState() == ZE_CONTEXT_CLOSING)
        return true;
    return container.EndScriptServcie().GetLastCode() != -1;
}

}  // namespace

int main(int argc, char** argv) {
    ze_formrun::Options options;
    std::string error;
    if (!ze_formrun::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    std::ifstream file(options.formPath, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "cannot read %s\n", options.formPath.c_str());
        return 2;
    }
    std::ostringstream bytes;
    bytes << file.rdbuf();
    const std::string document = bytes.str();

    osl::display::Install();
    Ze_PlatformGlobal application;
    application.SetContainerElement(ComponentRegistry(options));
    Ze_Win32FormView view(u"ze_formrun", kViewWidth, kViewHeight);
    Ze_Win32Shell shell;
    shell.mainWindow = view.GetHandle();
    ze_formrun::RunContainer container(shell, stdout);
    view.Attach(&container);
    view.SetProgramMessageHandler([&container](osl::UINT message, osl::WPARAM, osl::LPARAM) -> osl::LRESULT {
        if (message == ZE_WM_PLATFORM_CLOSE && CloseForm(container))
            osl::PostQuitMessage(0);
        return 0;
    });
    container.Init(&application, Ze_WString());
    Ze_NamedStrList environment;
    environment.AddStr(Ze_WString(u"Version"), Ze_WString(u"1000"), 0);
    (void)container.InitContainer(view.GetHandle(), Ze_WString(options.libraryDir.c_str(), -1, 65001), &environment);

    const Ze_WString path(options.formPath.c_str(), -1, 65001);
    (void)container.SetFormStream(Ze_WString(u"file://") + path, path, document.data(),
                                  static_cast<long>(document.size()));
    osl::MSG message{};
    while (osl::GetMessage(&message, nullptr, 0, 0) > 0) {
        (void)osl::TranslateMessage(&message);
        (void)osl::DispatchMessage(&message);
    }
    if (!CloseForm(container))
        container.WriteLine(u"close refused");
    view.Attach(nullptr);
    (void)container.FreeContainer();
    return 0;
}
