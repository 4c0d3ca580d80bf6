// A sub-form's own button asks its host (a div or a tab page) for a new load
// and then shows a message box: the box's loop must not run the load, which
// would end the sub-form and free the button while its handler still runs.
// The load waits until the sub-form's script has returned, then runs once.
// A handler of the enclosing form does not hold it: its box's loop runs it.
// The forms are real: the plug-in and the buttons come from their modules,
// the handler is script, and a message box is a loop that dispatches.
#include <functional>
#include <string>

#include "container_test_support.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/styles.h"
#include "osl/ui/window.h"
#include "ze_componentwrapper.h"

namespace {

// The form's container: its window holds the form, and Alert stands for a
// message box, whose loop dispatches whatever is posted meanwhile.
class BoxContainer : public TestContainer {
public:
    osl::HWND GetWindowHandle() override { return window; }
    void Alert(const Ze_WString&) override {
        if (duringBox)
            duringBox();
        osl::MSG message{};
        while (osl::PeekMessage(&message, nullptr, 0, 0, osl::PM_REMOVE) != 0)
            (void)osl::DispatchMessage(&message);
        if (afterBoxLoop)
            afterBoxLoop();
    }

    osl::HWND window = nullptr;
    std::function<void()> duringBox;
    std::function<void()> afterBoxLoop;
};

class SubFormHandlerLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each tag is served by its type, whose library is loaded up front
        // and recorded as serving it, as an application definition does.
        Ze_DOMElement registry;
        registry.tag = u"Container";
        const std::pair<const char16_t*, const char16_t*> kinds[][2] = {
            {{u"Button", u"ZeButton"}, {u"Module", u"ZeComCtl"}},
            {{u"Div", u"ZeDiv"}, {u"Module", u"ZeTabDiv"}},
            {{u"Tab", u"ZeTab"}, {u"Module", u"ZeTabDiv"}},
        };
        for (const auto& [tag, module] : kinds) {
            Ze_DOMElement entry;
            entry.tag = u"Component";
            entry.attrs = Attributes({{u"Id", tag.first}, {u"Name", tag.second}, {u"Module", tag.second}});
            registry.children.Add(entry, nullptr);
            (void)GetPlatformGlobalMng()->LoadComponentDll(Ze_WString(ZE_TABDIV_PLUGIN_DIR), Ze_WString(u"1000"),
                                                           Ze_WString(), Ze_WString(module.second),
                                                           Ze_WString(tag.second));
        }
        application.SetContainerElement(registry);
        osl::WNDCLASS existing{};
        if (!osl::GetClassInfo(nullptr, u"BoxFormWindow", &existing)) {
            osl::WNDCLASS wc{};
            wc.lpfnWndProc = &osl::DefWindowProc;
            wc.lpszClassName = u"BoxFormWindow";
            osl::RegisterClass(&wc);
        }
        container.window = osl::CreateWindowEx(0, u"BoxFormWindow", u"", osl::WS_POPUP | osl::WS_VISIBLE, 0, 0, 320,
                                               240, nullptr, nullptr, nullptr, nullptr);
        container.Init(&application, Ze_WString());
        Ze_NamedStrList env = Attributes({{u"Version", u"1000"}});
        ASSERT_EQ(container.InitContainer(Ze_WString(ZE_TABDIV_PLUGIN_DIR), &env).GetLastCode(), 0);
    }
    void TearDown() override {
        (void)container.FreeContainer();
        osl::DestroyWindow(container.window);
    }

    // Loads the form: the script, then the host's element.
    void LoadForm(const std::string& script, const std::string& host) {
        const std::string document =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><Window><Variables><Var Id=\"log\" Value=\"\"/></Variables>"
            "<Script><![CDATA[" +
            script + "]]></Script><Form Id=\"f\" Width=\"300\" Height=\"200\">" + host + "</Form></Window>";
        ASSERT_EQ(container.Load(document).GetLastCode(), 0);
    }
    Ze_Component* Component(Ze_Context& context, const char16_t* id) {
        Ze_ComponentWrapper* wrapper = context.FindComponent(id);
        return wrapper != nullptr ? wrapper->GetComponent() : nullptr;
    }
    // The sub-form's button of the host, null when the sub-form is gone.
    Ze_ComponentWrapper* Button(Ze_Component& host) {
        Ze_Context* subForm = host.GetSelfContainer();
        return subForm != nullptr ? subForm->FindComponent(u"b") : nullptr;
    }
    static void Pump() {
        osl::MSG message{};
        while (osl::PeekMessage(&message, nullptr, 0, 0, osl::PM_REMOVE) != 0)
            (void)osl::DispatchMessage(&message);
    }

    // Clicks the host's button, whose handler is Go; true when the button
    // was still there once the box's loop had run, and the handler read
    // its id after the box.
    void ClickThroughTheBox(Ze_Component& host) {
        bool buttonAfterBoxLoop = false;
        container.afterBoxLoop = [&] {
            buttonAfterBoxLoop = Button(host) != nullptr;
        };
        Ze_ComponentWrapper* button = Button(host);
        ASSERT_NE(button, nullptr);
        (void)button->FireEvent(ZE_EVENT_ONCLICK);
        EXPECT_TRUE(buttonAfterBoxLoop);
        EXPECT_EQ(container.Global(u"log"), "b");
        // Once the handler has returned the load runs: the old sub-form is
        // ended (the download of an unknown address then fails).
        Pump();
        EXPECT_EQ(Button(host), nullptr);
    }

    // A tab with one page whose button's handler writes the page's Url
    // (loaded at once with PreLoad) and, with reload, has the page
    // reloaded while the box shows.
    void ClickPageButton(const char* preLoad, bool reload);
    // A button of the enclosing form whose handler writes the Url (write
    // names it) of the host that hostOf finds, then shows a box.
    void WriteUrlFromTheEnclosingForm(const std::string& write, const std::string& host,
                                      const std::function<Ze_Component*()>& hostOf);

    Ze_PlatformGlobal application;
    BoxContainer container;
};

// The sub-form: one button whose handler is Go.
constexpr char kSubForm[] = "<Button Id=\"b\" Left=\"10\" Top=\"10\" Width=\"80\" Height=\"24\" OnClick=\"Go\"/>";

void SubFormHandlerLoadTest::ClickPageButton(const char* preLoad, bool reload) {
    LoadForm("function Go(o) { tabs.GetItem(0).Url = 'loop://none/sub.xml'; alert('shown'); log = o.Id; }",
             std::string("<Tab Id=\"tabs\" Width=\"250\" Height=\"150\" PreLoad=\"") + preLoad +
                 "\"><Contents><TabPage Id=\"p\" Text=\"P\">" + kSubForm + "</TabPage></Contents></Tab>");
    Pump();
    Ze_Component* tab = Component(container, u"tabs");
    ASSERT_NE(tab, nullptr);
    Ze_Component* page = tab->FindComponent(u"p");
    ASSERT_NE(page, nullptr);
    if (reload)
        container.duringBox = [page] {
            page->Reload();
        };
    ClickThroughTheBox(*page);
}

TEST_F(SubFormHandlerLoadTest, ADivsUrlWrittenBeforeABoxLoadsOnceTheHandlerHasReturned) {
    LoadForm("function Go(o) { d.Url = 'loop://none/sub.xml'; alert('shown'); log = o.Id; }",
             std::string("<Div Id=\"d\" Width=\"200\" Height=\"100\"><Contents>") + kSubForm + "</Contents></Div>");
    Ze_Component* div = Component(container, u"d");
    ASSERT_NE(div, nullptr);
    ClickThroughTheBox(*div);
}

// A page's Url write loads at once with PreLoad; without it a Reload asks.
TEST_F(SubFormHandlerLoadTest, APagesUrlWrittenBeforeABoxLoadsOnceTheHandlerHasReturned) {
    ClickPageButton("TRUE", false);
}

TEST_F(SubFormHandlerLoadTest, APagesReloadBeforeABoxLoadsOnceTheHandlerHasReturned) {
    ClickPageButton("FALSE", true);
}

// A handler of the enclosing form is no script of the sub-form: the load it
// asks for runs inside its own box's loop, so that a handler may pump
// messages until the new sub-form is there.
void SubFormHandlerLoadTest::WriteUrlFromTheEnclosingForm(const std::string& write, const std::string& host,
                                                          const std::function<Ze_Component*()>& hostOf) {
    LoadForm("function Go(o) { " + write + " = 'loop://none/sub.xml'; alert('shown'); log = o.Id; }",
             host + "<Button Id=\"m\" Left=\"10\" Top=\"160\" Width=\"80\" Height=\"24\" OnClick=\"Go\"/>");
    Pump();
    Ze_Component* subFormHost = hostOf();
    ASSERT_NE(subFormHost, nullptr);
    ASSERT_NE(Button(*subFormHost), nullptr);
    bool subFormAfterBoxLoop = true;
    container.afterBoxLoop = [&] {
        subFormAfterBoxLoop = Button(*subFormHost) != nullptr;
    };
    Ze_ComponentWrapper* button = container.FindComponent(u"m");
    ASSERT_NE(button, nullptr);
    (void)button->FireEvent(ZE_EVENT_ONCLICK);
    EXPECT_FALSE(subFormAfterBoxLoop);
    EXPECT_EQ(container.Global(u"log"), "m");
}

TEST_F(SubFormHandlerLoadTest, ADivsUrlWrittenByTheEnclosingFormLoadsInsideItsBox) {
    WriteUrlFromTheEnclosingForm(
        "d.Url", std::string("<Div Id=\"d\" Width=\"200\" Height=\"100\"><Contents>") + kSubForm + "</Contents></Div>",
        [this] { return Component(container, u"d"); });
}

TEST_F(SubFormHandlerLoadTest, APagesUrlWrittenByTheEnclosingFormLoadsInsideItsBox) {
    WriteUrlFromTheEnclosingForm("tabs.GetItem(0).Url",
                                 std::string("<Tab Id=\"tabs\" Width=\"250\" Height=\"150\" PreLoad=\"TRUE\"><Contents>"
                                             "<TabPage Id=\"p\" Text=\"P\">") +
                                     kSubForm + "</TabPage></Contents></Tab>",
                                 [this] {
                                     Ze_Component* tab = Component(container, u"tabs");
                                     return tab != nullptr ? tab->FindComponent(u"p") : nullptr;
                                 });
}

}  // namespace
