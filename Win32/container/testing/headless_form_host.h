// A host for forms on the headless display, shared by the container tests,
// the form fuzz target and the form benchmark: the application with the
// test component library registered for the tags Fx and Button, a form
// view, the program's side and a container that shows its form in the
// view. The display is set up before the view's window is made, and the
// container is detached and freed before the window goes.
#pragma once

#include <cstdlib>

#include "osl/display/display.h"
#include "ze_platformglobal.h"
#include "ze_win32container.h"
#include "ze_win32formview.h"

// Chooses the headless display unless the environment names one, and lets
// the message loops drive it.
struct HeadlessDisplay {
    HeadlessDisplay() {
        (void)setenv("ZE_DISPLAY", "headless", 0);
        osl::display::Install();
    }
};

// The tags Fx and Button, both served by the test component library.
inline Ze_DOMElement FixtureComponentRegistry() {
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

// The dial-up settings of the platform manager, where the program keeps
// them: a host starts with automatic dial-up off, so no request dials
// unless a test turns it on.
inline void SetDialupSettings(int autoDial, const char16_t* entry) {
    GetPlatformGlobalMng()->SetUseAutoDialFlag(autoDial);
    GetPlatformGlobalMng()->SetRasEntryName(Ze_WString(entry));
}

class HeadlessFormHost : private HeadlessDisplay {
public:
    explicit HeadlessFormHost(const char16_t* title) : view(title, 320, 240) {
        SetDialupSettings(0, u"");
        application.SetContainerElement(FixtureComponentRegistry());
        shell.mainWindow = view.GetHandle();
        view.Attach(&container);
        container.Init(&application, Ze_WString());
        Ze_NamedStrList environment;
        environment.AddStr(Ze_WString(u"Version"), Ze_WString(u"1000"), 0);
        (void)container.InitContainer(view.GetHandle(), Ze_WString(ZE_COMPONENT_FIXTURE_DIR), &environment);
    }
    HeadlessFormHost(const HeadlessFormHost&) = delete;
    HeadlessFormHost& operator=(const HeadlessFormHost&) = delete;
    ~HeadlessFormHost() {
        view.Attach(nullptr);
        (void)container.FreeContainer();
    }

    Ze_PlatformGlobal application;
    Ze_Win32Shell shell;
    Ze_Win32FormView view;
    Ze_Win32Container container{shell};
};

// A component of type C on an empty form of a host of its own, created at
// the given size as the form would make it and destroyed as its holder
// would: for the fuzz targets and benchmarks of container components.
template <class C>
class HostedOnEmptyForm {
public:
    HostedOnEmptyForm(const char16_t* id, int width, int height) : host(u"hosted") {
        static constexpr char kEmptyForm[] = "<Window><Form Id=\"f\" Width=\"240\" Height=\"240\"/></Window>";
        (void)host.container.SetFormStream(u"file://hosted/form.xml", u"hosted/form.xml", kEmptyForm,
                                           static_cast<long>(sizeof kEmptyForm - 1));
        (void)component.InitObject(&host.container);
        Ze_NamedStrList attrs;
        attrs.AddStr(Ze_WString(u"Width"), width, 0);
        attrs.AddStr(Ze_WString(u"Height"), height, 0);
        (void)component.SuperCreateComponent(id, &attrs, nullptr, 10, 0);
    }
    ~HostedOnEmptyForm() { (void)component.SuperDestroyComponent(); }
    HostedOnEmptyForm(const HostedOnEmptyForm&) = delete;
    HostedOnEmptyForm& operator=(const HostedOnEmptyForm&) = delete;

    HeadlessFormHost host;
    C component;
};
