// The program's document over the headless form host: closing ends the
// form once, hangs up an open line after the question, closes the popups
// and frees the container; the application menu's updates and commands
// that reach the document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "container_support.h"
#include "osl/dialup/dialup_script.h"
#include "osl/dialup/ras.h"
#include "ze_main_document.h"
#include "ze_menuhandler.h"
#include "ze_xmldom.h"

namespace {

class RecordingDocumentHost : public Ze_MainDocumentHost {
public:
    osl::HWND FrameWindow() override { return frame; }
    void ClosePopups(Ze_Win32Container&) override { ++popupCloses; }
    void InitialUpdate() override { ++initialUpdates; }

    osl::HWND frame = nullptr;
    int popupCloses = 0;
    int initialUpdates = 0;
};

// The children of the first Menu element of an XML text.
class MenuDefinition {
public:
    explicit MenuDefinition(const std::u16string& xml) { (void)m_dom.Load(xml.c_str(), static_cast<int>(xml.size())); }
    const Ze_DOMElemList* Items() const {
        const Ze_DOMElement* menu = m_dom.GetItem(u"Menu", 0);
        return menu != nullptr ? &menu->children : nullptr;
    }

private:
    Ze_XmlDOM m_dom;
};

class MainDocumentTest : public Win32ContainerTest {
protected:
    void SetUp() override {
        Win32ContainerTest::SetUp();
        host.frame = view.GetHandle();
        Ze_Win32Container& main = *document.GetContainer();
        main.Init(&application, Ze_WString());
        Ze_NamedStrList environment;
        environment.AddStr(Ze_WString(u"Version"), Ze_WString(u"1000"), 0);
        (void)main.InitContainer(view.GetHandle(), Ze_WString(ZE_COMPONENT_FIXTURE_DIR), &environment);
    }
    void TearDown() override {
        document.CloseDocument();
        osl::SetDialupScript({});
        Win32ContainerTest::TearDown();
    }
    static osl::DWORD OpenConnections() {
        osl::RASCONN connections[4]{};
        osl::DWORD size = sizeof connections;
        osl::DWORD count = 0;
        for (osl::RASCONN& connection : connections)
            connection.dwSize = sizeof connection;
        return osl::RasEnumConnections(connections, &size, &count) == 0 ? count : 99;
    }

    // The command ids of the first count items of a menu, by position.
    static std::vector<unsigned> CommandIds(const Ze_MenuHandler& menu, std::size_t count) {
        std::vector<unsigned> ids;
        for (unsigned id = 0; id < 0x10000 && ids.size() < count; ++id)
            if (menu.GetItemPosition(static_cast<int>(id)) == static_cast<int>(ids.size()))
                ids.push_back(id);
        return ids;
    }
    // A form in the document's container.
    Ze_Result LoadInDocument(const std::string& script, const std::string& formAttributes) {
        const std::string text =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><Window><Variables><Var Id=\"log\" Value=\"\"/></Variables>"
            "<Script><![CDATA[" +
            script + "]]></Script><Form " + formAttributes + "/></Window>";
        return document.GetContainer()->SetFormStream(u"file://test/form.xml", u"test/form.xml", text.data(),
                                                      static_cast<long>(text.size()));
    }

    RecordingDocumentHost host;
    Ze_MainDocument document{shell, host};
};

TEST_F(MainDocumentTest, CloseRunsOnceAndHangsUpAfterTheQuestion) {
    osl::SetDialupScript({{u"Desk", osl::DialOutcome::connect, 0, true}});
    SetDialupSettings(1, u"Desk");
    ASSERT_EQ(OpenConnections(), 1u);
    document.CloseDocument();
    // Unshown boxes take their default button: OK hangs up.
    EXPECT_EQ(OpenConnections(), 0u);
    EXPECT_EQ(document.GetContainer(), nullptr);
    EXPECT_EQ(host.popupCloses, 1);
    document.CloseDocument();
    document.AskDisconnect();
    EXPECT_EQ(host.popupCloses, 1);
}

TEST_F(MainDocumentTest, ClosingWithoutAConnectionAsksNothing) {
    SetDialupSettings(1, u"Desk");
    osl::SetDialupScript({{u"Desk", osl::DialOutcome::connect, 0, false}});
    document.CloseDocument();
    EXPECT_EQ(OpenConnections(), 0u);
    EXPECT_EQ(host.popupCloses, 1);
}

TEST_F(MainDocumentTest, MenuUpdatesAndCommandsReachingTheDocument) {
    const MenuDefinition applicationMenu(
        u"<Menu><Item Text='File'><Item Text='Next' Id='next' url='next.xml'/><Item Text='Print' Id='print'/>"
        u"<Item Text='Blank' Id='blank' url=''/></Item></Menu>");
    const MenuDefinition formMenu(u"<Menu><Item Text='Print' Id='print' Enable='false'/></Menu>");
    Ze_MenuHandler appHandler;
    int counter = 0;
    appHandler.AppendMenuW(nullptr, applicationMenu.Items(), counter);
    counter = 0;
    document.GetContainer()->GetMenu().AppendMenuW(nullptr, formMenu.Items(), counter);
    const std::vector<unsigned> ids = CommandIds(appHandler, 3);
    ASSERT_EQ(ids.size(), 3u);
    application.SetInitURL(u"start.xml");

    struct Case {
        unsigned id;
        int notification;
        bool handled;
        int enabled;
        const char* initUrl;
        int initialUpdates;
    };
    const Case cases[] = {
        {ids[0], -1, true, 1, "start.xml", 0},   // enabled by its own item
        {ids[1], -1, true, 0, "start.xml", 0},   // the form's item of the same Id disables it
        {ids[1], 5, true, -7, "start.xml", 0},   // other notifications: handled, nothing done
        {ids[2], 0, true, -7, "start.xml", 0},   // an empty url does nothing
        {0xE140, 0, false, -7, "start.xml", 0},  // not an application item
        {ids[0], 0, true, -7, "next.xml", 1},    // the url becomes the initial URL and reopens
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(&c - cases));
        int enabled = -7;
        EXPECT_EQ(document.OnCmdMsg(c.id, c.notification, appHandler, &enabled), c.handled);
        EXPECT_EQ(enabled, c.enabled);
        EXPECT_EQ(Utf8(application.GetInitURL()), c.initUrl);
        EXPECT_EQ(host.initialUpdates, c.initialUpdates);
    }
    document.CloseDocument();
    EXPECT_FALSE(document.OnCmdMsg(ids[0], 0, appHandler, nullptr));
}

// A command that opens another form ends the shown one as a reload does:
// its close events run first, and a form that refuses to close stays, the
// initial URL unchanged.
TEST_F(MainDocumentTest, AMenuCommandEndsTheShownFormAndAFormThatRefusesStays) {
    const MenuDefinition applicationMenu(
        u"<Menu><Item Text='File'><Item Text='Next' Id='next' url='next.xml'/></Item></Menu>");
    Ze_MenuHandler appHandler;
    int counter = 0;
    appHandler.AppendMenuW(nullptr, applicationMenu.Items(), counter);
    const std::vector<unsigned> ids = CommandIds(appHandler, 1);
    ASSERT_EQ(ids.size(), 1u);
    const std::string script =
        "function Deactive(o) { log = log + 'deactivate;'; }\n"
        "function Unload(o) { log = log + 'unload;'; return answer; }\n";
    const std::string events = "Id=\"f\" OnDeactivate=\"Deactive\" OnUnloadCompleted=\"Unload\"";
    Ze_Win32Container& shown = *document.GetContainer();

    application.SetInitURL(u"start.xml");
    ASSERT_EQ(LoadInDocument("var answer = 'false';\n" + script, events).GetLastCode(), 0);
    EXPECT_TRUE(document.OnCmdMsg(ids[0], 0, appHandler, nullptr));
    Ze_Variant log;
    (void)shown.GetScript()->GetVarValue(u"log", log);
    EXPECT_EQ(Utf8(log.ToString()), "deactivate;unload;");
    EXPECT_EQ(Utf8(application.GetInitURL()), "start.xml");
    EXPECT_EQ(host.initialUpdates, 0);
    EXPECT_EQ(shown.GetState(), ZE_CONTEXT_RUNNING);

    (void)shown.GetScript()->SetVarValue(u"answer", Ze_Variant(u""));
    EXPECT_TRUE(document.OnCmdMsg(ids[0], 0, appHandler, nullptr));
    EXPECT_EQ(Utf8(application.GetInitURL()), "next.xml");
    EXPECT_EQ(host.initialUpdates, 1);
    EXPECT_EQ(shown.GetState(), ZE_CONTEXT_CLEARED);
}

}  // namespace
