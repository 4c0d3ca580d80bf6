// The program's container: default and escape buttons, timers, child
// contexts, tab stops, painting states, title and scroll bars, each through a real form
// built from the test component library in a headless form view.
#include <chrono>
#include <thread>

#include <memory>

#include "container_support.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/scroll.h"
#include "osl/ui/styles.h"
#include "ze_component.h"
#include "ze_form.h"
#include "ze_win32messages.h"

namespace {

const std::string kScript =
    "function Ok(o) { log = log + 'ok;'; }\n"
    "function Cancel(o) { log = log + 'cancel;'; }\n"
    "function Tick(o, id) { log = log + 'tick ' + id + ';'; }\n";

TEST_F(Win32ContainerTest, DefaultAndEscapeButtonsFireOnClickOrAnswerMinusOne) {
    struct Case {
        const char* buttons;
        int defaultAnswer;
        int escapeAnswer;
        const char* log;
    };
    const Case cases[] = {
        {"", -1, -1, ""},
        {"<Button Id=\"ok\" Default=\"true\" OnClick=\"Ok\"/>", 0, -1, "ok;"},
        {"<Button Id=\"no\" Escape=\"true\" OnClick=\"Cancel\"/>", -1, 0, "cancel;"},
        // A failing handler still counts as taken.
        {"<Button Id=\"ok\" Default=\"true\" OnClick=\"Missing\"/>", 0, -1, ""},
    };
    for (const Case& c : cases) {
        container.Clear();
        ASSERT_EQ(Load(kScript, "Id=\"f\"", c.buttons).GetLastCode(), 0) << c.buttons;
        (void)container.GetScript()->SetVarValue(u"log", Ze_Variant(u""), 0);
        EXPECT_EQ(container.FireDefaultButton(nullptr).GetLastCode(), c.defaultAnswer) << c.buttons;
        EXPECT_EQ(container.FireEscapeButton(nullptr).GetLastCode(), c.escapeAnswer) << c.buttons;
        EXPECT_EQ(Log(), c.log) << c.buttons;
    }
}

TEST_F(Win32ContainerTest, TimerGivenAsTextsFiresOnTimerWithItsId) {
    ASSERT_EQ(Load(kScript, "Id=\"f\" OnTimer=\"Tick\"").GetLastCode(), 0);
    EXPECT_NE(container.SetTimer(Ze_Variant(u"7"), Ze_Variant(u"100")), 0);
    osl::MSG message{};
    for (int i = 0; i < 500 && Log().empty(); ++i) {
        while (osl::PeekMessage(&message, nullptr, 0, 0, osl::PM_REMOVE) != 0)
            (void)osl::DispatchMessage(&message);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_NE(container.KillTimer(Ze_Variant(7)), 0);
    EXPECT_EQ(Log().substr(0, 7), "tick 7;");
}

// A value that holds no component converts nothing: the coordinates come
// back as given, whatever the value holds instead.
TEST_F(Win32ContainerTest, CoordinatesOfAValueWithoutComponentStayAsGiven) {
    ASSERT_EQ(Load(kScript, "Id=\"f\"").GetLastCode(), 0);
    const Ze_Variant values[] = {Ze_Variant(u"a"), Ze_Variant(3), Ze_Variant()};
    for (const Ze_Variant& value : values) {
        EXPECT_EQ(container.ClientToScreenX(value, 5), 5);
        EXPECT_EQ(container.ClientToScreenY(value, 6), 6);
        EXPECT_EQ(container.ScreenToClientX(value, 7), 7);
        EXPECT_EQ(container.ScreenToClientY(value, 8), 8);
    }
}

TEST_F(Win32ContainerTest, ChildContextsAreHostedAndRemoved) {
    EXPECT_EQ(container.DestroyChildContext(nullptr), 1);
    Ze_Context* child = container.CreateChildContext(&container, u"div1", view.GetHandle());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->IsHostedChild(), 1);
    EXPECT_EQ(child->GetParentContext(), &container);
    EXPECT_EQ(child->GetWindowHandle(), view.GetHandle());
    EXPECT_EQ(child->GetPlatformGlobal(), &application);
    EXPECT_EQ(container.GetChildren().Count(), 1);
    EXPECT_EQ(container.DestroyChildContext(child), 1);
    EXPECT_EQ(container.GetChildren().Count(), 0);
}

// The path of form ids: a top-level form gives its form's id; a sub-form
// the outer form's, a "." and its own (the hosting id before its form is
// there); a popup's container puts its opener's path first.
TEST_F(Win32ContainerTest, ContextPathsNameTheFormsFromTheTop) {
    ASSERT_EQ(Load(kScript, "Id=\"main\"").GetLastCode(), 0);
    const auto pathOf = [](Ze_Context& context) {
        Ze_WString path(u"stale");
        EXPECT_EQ(context.GetContextPath(path).GetLastCode(), 0);
        return Utf8(path);
    };
    EXPECT_EQ(pathOf(container), "main");

    Ze_Context* child = container.CreateChildContext(&container, u"div1", view.GetHandle());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(pathOf(*child), "main.div1");
    Ze_Form hosting;
    (void)hosting.InitObject(child);
    (void)hosting.SetID(u"tab2");
    child->Set_Form(&hosting);
    EXPECT_EQ(pathOf(*child), "main.tab2");
    child->Set_Form(nullptr);
    (void)hosting.FreeObject();
    EXPECT_EQ(container.DestroyChildContext(child), 1);

    Ze_Win32Container popup{shell};
    popup.Init(&application, Ze_WString());
    popup.SetParentCtx(&container);
    popup.SetId(u"win");
    EXPECT_EQ(pathOf(popup), "main.win");
    const std::string document = "<?xml version=\"1.0\"?><Window><Form Id=\"pop\"/></Window>";
    (void)popup.SetFormStream(u"file://test/pop.xml", u"test/pop.xml", document.data(),
                              static_cast<long>(document.size()));
    EXPECT_EQ(pathOf(popup), "main.pop");
    (void)popup.FreeContainer();
}

// A sub-form's context finds component libraries in the application's
// component folder, not only those its parent has loaded already.
TEST_F(Win32ContainerTest, AChildLoadsLibrariesFromTheComponentFolder) {
    Ze_PlatformGlobalMng* libraries = GetPlatformGlobalMng();
    ASSERT_LT(libraries->FindLibItem(u"FxDiv"), 0);
    application.SetComponentPath(Ze_WString(ZE_COMPONENT_FIXTURE_DIR));
    Ze_Context* child = container.CreateChildContext(&container, u"div1", view.GetHandle());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->LoadComponent(u"FxDiv", nullptr).GetLastCode(), 0);
    EXPECT_GE(libraries->FindLibItem(u"FxDiv"), 0);
    EXPECT_EQ(container.DestroyChildContext(child), 1);
    Ze_DOMElement loaded;
    loaded.tag = u"Container";
    Ze_DOMElement entry;
    entry.tag = u"Component";
    entry.attrs.AddStr(Ze_WString(u"Name"), Ze_WString(u"FxDiv"), 0);
    loaded.children.Add(entry, nullptr);
    libraries->FreeAllComponentDll(&loaded);
    EXPECT_LT(libraries->FindLibItem(u"FxDiv"), 0);
}

TEST_F(Win32ContainerTest, TabStopsAreWindowedComponentsOnly) {
    ASSERT_EQ(Load(kScript, "Id=\"f\"", "<Fx Id=\"a\"/><Button Id=\"b\"/><Button Id=\"c\"/>").GetLastCode(), 0);
    // The fixture components are windowed; windowless ones never stop.
    (void)container.FindComponent(u"a")->GetComponent()->SetComponentStyle(1);
    auto* b = container.FindComponent(u"b");
    auto* c = container.FindComponent(u"c");
    auto windowOf = [](Ze_ComponentWrapper* w) {
        return static_cast<osl::HWND>(const_cast<void*>(w->GetHandle()));
    };
    for (Ze_ComponentWrapper* w : {b, c})
        (void)osl::SetWindowLong(windowOf(w), osl::GWL_STYLE,
                                 osl::GetWindowLong(windowOf(w), osl::GWL_STYLE) | osl::WS_TABSTOP);
    EXPECT_EQ(container.GetFirstTabComponent(), b);
    EXPECT_EQ(container.GetLastTabComponent(), c);
    EXPECT_EQ(container.GetCurrentComponent(), nullptr);
    container.SetFocusHandle(windowOf(c));
    EXPECT_EQ(container.GetCurrentComponent(), c);
}

TEST_F(Win32ContainerTest, TitleGoesToTheCaptionedWindowAndBoxes) {
    ASSERT_EQ(Load(kScript, "Id=\"f\"").GetLastCode(), 0);
    container.SetTitle(u"Orders");
    EXPECT_EQ(Utf8(container.GetTitle()), "Orders");
    char16_t text[32] = {};
    (void)osl::GetWindowText(view.GetHandle(), text, 32);
    EXPECT_EQ(Utf8(text), "Orders");
}

// Close and Go leave the form to the program's windows: the messages are
// posted, so they arrive after the running script has returned.
TEST_F(Win32ContainerTest, CloseAndGoPostToTheProgramsWindows) {
    std::vector<std::string> received;
    view.SetProgramMessageHandler([&](osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) -> osl::LRESULT {
        if (message == ZE_WM_PLATFORM_CLOSE)
            received.push_back("close " + std::to_string(wParam));
        if (message == ZE_WM_PLATFORM_RELOAD) {
            const auto* url = reinterpret_cast<const Ze_Variant*>(lParam);
            received.push_back("reload " + (url != nullptr ? Utf8(url->ToString()) : std::string("-")));
        }
        return 0;
    });
    EXPECT_EQ(container.Close(Ze_Variant(u"done")).GetLastCode(), 0);
    EXPECT_EQ(Utf8(container.GetCloseValue().ToString()), "done");
    Ze_Variant ret;
    EXPECT_NE(container.GoURL(Ze_Variant(u"file://next.xml"), ret), 0);
    EXPECT_EQ(Utf8(ret.ToString()), "TRUE");
    EXPECT_EQ(Utf8(container.GetCloseValue().ToString()), "TRUE");
    EXPECT_NE(container.Reload(), 0);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(container.Idle(), 0);
    EXPECT_EQ(received, (std::vector<std::string>{"close 1", "reload file://next.xml", "reload -"}));
}

// Only the main form moves the main window's scroll bars; a popup's form
// reads them but moves nothing.
TEST_F(Win32ContainerTest, ScrollBarsMoveForTheMainFormOnly) {
    for (const int bar : {osl::SB_HORZ, osl::SB_VERT})
        (void)osl::SetScrollRange(view.GetHandle(), bar, 0, 400, 0);
    container.SetPopupFlag(1);
    EXPECT_EQ(container.SetScroll(30, 40).GetLastCode(), 0);
    EXPECT_EQ(container.GetHScroll(), 0);
    EXPECT_EQ(container.GetVScroll(), 0);
    container.SetPopupFlag(0);
    EXPECT_EQ(container.SetScroll(30, 40).GetLastCode(), 0);
    EXPECT_EQ(container.GetHScroll(), 30);
    EXPECT_EQ(container.GetVScroll(), 40);
}

}  // namespace
