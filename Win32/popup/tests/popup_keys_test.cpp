// A popup's keys, notifications and form events over a form of two fixture
// buttons (b the default, c the escape button): Tab wrapping, Return and
// Escape, Alt keys and their sender ids, the form's mouse, move,
// activation and focus events, reflected notifications, its commands and
// colours, the dial-up messages that go on to the main window, and a modal
// run whose loop applies the key rules.
#include <string>
#include <utility>
#include <vector>

#include "osl/appfw/cmd_target.h"
#include "osl/ui/device_input.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/styles.h"
#include "popup_support.h"
#include "ze_win32messages.h"

namespace {

// The default button b calls defaultHandler.
std::string ButtonsForm(const std::string& formEvents, const std::string& defaultHandler = "B") {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><Window><Variables><Var Id=\"log\" Value=\"\"/></Variables>"
           "<Script><![CDATA["
           "function B(o) { log = log + 'b'; }\n"
           "function C(o) { log = log + 'c'; }\n"
           "function Ok(o) { close('ok'); }\n"
           "function Key(f, s, k, sh, ct, a) { log = log + 'key ' + s + ' ' + k + ' ' + a + ';'; }\n"
           "function Down(f, b, x, y) { log = log + 'down ' + b + ' ' + x + ' ' + y + ';'; }\n"
           "function Up(f, b, x, y) { log = log + 'up ' + b + ';'; }\n"
           "function Click(f, x, y) { log = log + 'click ' + x + ' ' + y + ';'; }\n"
           "function Over(f, o, x, y) { log = log + 'over ' + x + ' ' + y + ';'; }\n"
           "function Moved(f, x, y) { log = log + 'move ' + x + ' ' + y + ';'; }\n"
           "function Act(f) { log = log + 'act;'; }\n"
           "function Deact(f) { log = log + 'deact;'; }\n"
           "function Focus(f) { log = log + 'focus;'; }\n"
           "function Kill(f) { log = log + 'kill;'; }\n"
           "]]></Script><Form Id=\"pop\" Left=\"0\" Top=\"0\" Width=\"120\" Height=\"80\" " +
           formEvents + "><Button Id=\"b\" OnClick=\"" + defaultHandler +
           "\" Default=\"true\"/><Button Id=\"c\" OnClick=\"C\" Escape=\"true\"/>"
           "</Form></Window>";
}

class PopupKeysTest : public PopupTest {
protected:
    ~PopupKeysTest() override {
        for (int key : {osl::VK_LSHIFT, osl::VK_LCONTROL})
            Key(key, false);
    }

    // Popups find the fixture components where the application says.
    void SetUp() override {
        PopupTest::SetUp();
        application.SetComponentPath(Ze_WString(ZE_COMPONENT_FIXTURE_DIR));
    }
    // Opens the buttons form modeless; b and c get tab stops.
    void OpenButtons(const std::string& formEvents = "") {
        factory.feed.forms["keys.xml"] = ButtonsForm(formEvents);
        ASSERT_EQ(container.Open(u"keys.xml", u"", 0, 0, u"", 10, 20).GetLastCode(), 0);
        popup = factory.last;
        ASSERT_NE(popup->Container().GetForm(), nullptr);
        ASSERT_NE(popup->Container().FindComponent(u"b"), nullptr);
        b = WindowOf(u"b");
        c = WindowOf(u"c");
        for (osl::HWND w : {b, c})
            (void)osl::SetWindowLong(w, osl::GWL_STYLE, osl::GetWindowLong(w, osl::GWL_STYLE) | osl::WS_TABSTOP);
    }
    osl::HWND WindowOf(const char16_t* id) {
        return static_cast<osl::HWND>(const_cast<void*>(popup->Container().FindComponent(id)->GetHandle()));
    }
    std::string PopupLog() {
        Ze_Variant value;
        (void)popup->Container().GetScript()->GetVarValue(u"log", value);
        return Utf8(value.ToString());
    }
    void ClearLog() {
        Ze_Variant empty(Ze_WString(u""));
        (void)popup->Container().AddVariable(u"log", &empty, 3);
    }
    // Holds or releases a key for GetKeyState without leaving its message.
    static void Key(int key, bool down) {
        osl::ui::InjectKey(key, down, 0);
        osl::MSG drained{};
        while (osl::PeekMessage(&drained, nullptr, osl::WM_KEYFIRST, osl::WM_KEYLAST, osl::PM_REMOVE) != 0) {
        }
    }
    static osl::MSG Message(osl::HWND target, osl::UINT message, osl::WPARAM wParam) {
        osl::MSG made{};
        made.hwnd = target;
        made.message = message;
        made.wParam = wParam;
        return made;
    }
    osl::BOOL PreTranslate(osl::MSG message) { return popup->PreTranslateMessage(&message); }

    HandedPopup* popup = nullptr;
    osl::HWND b = nullptr;
    osl::HWND c = nullptr;
};

TEST_F(PopupKeysTest, TabReturnAndEscapeFollowTheFormRules) {
    OpenButtons();
    const struct {
        int held;  // a key held meanwhile, 0 for none
        osl::HWND* focus;
        int key;
        bool consumed;
        osl::HWND* focusAfter;
        const char* log;
    } cases[] = {
        {0, &c, osl::VK_TAB, true, &b, ""},                  // past the last: the first
        {osl::VK_LSHIFT, &b, osl::VK_TAB, true, &c, ""},     // before the first: the last
        {osl::VK_LCONTROL, &c, osl::VK_TAB, false, &c, ""},  // Ctrl+Tab is the window's
        {0, &b, osl::VK_RETURN, true, &b, "b"},              // the default button
        {0, &b, osl::VK_ESCAPE, true, &b, "bc"},             // the escape button
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.key);
        (void)osl::SetFocus(*row.focus);
        if (row.held != 0)
            Key(row.held, true);
        EXPECT_EQ(PreTranslate(Message(*row.focus, osl::WM_KEYDOWN, static_cast<osl::WPARAM>(row.key))) != 0,
                  row.consumed);
        if (row.held != 0)
            Key(row.held, false);
        EXPECT_EQ(osl::GetFocus(), *row.focusAfter);
        EXPECT_EQ(PopupLog(), row.log);
    }
    // Keys of windows outside the popup are not its own.
    EXPECT_EQ(PreTranslate(Message(view.GetHandle(), osl::WM_KEYDOWN, osl::VK_RETURN)), osl::FALSE);
    EXPECT_EQ(PopupLog(), "bc");
}

TEST_F(PopupKeysTest, AltKeysFireKeyDownNamingTheSenderById) {
    OpenButtons("OnKeyDown=\"Key\"");
    (void)PreTranslate(Message(b, osl::WM_KEYUP, 'A'));
    EXPECT_EQ(PreTranslate(Message(b, osl::WM_SYSKEYDOWN, osl::VK_MENU)), osl::FALSE);
    (void)PreTranslate(Message(popup->GetPopupHandle(), osl::WM_KEYUP, 'A'));
    (void)PreTranslate(Message(popup->GetPopupHandle(), osl::WM_SYSKEYDOWN, 'X'));
    EXPECT_EQ(PopupLog(), "key b 18 1;key pop 88 0;");
}

TEST_F(PopupKeysTest, ThePopupsOwnMessagesBecomeTheFormsEvents) {
    OpenButtons(
        "OnMouseDown=\"Down\" OnMouseUp=\"Up\" OnClick=\"Click\" OnMouseOver=\"Over\" OnMove=\"Moved\" "
        "OnActivate=\"Act\" OnDeactivate=\"Deact\" OnFocus=\"Focus\" OnKillFocus=\"Kill\"");
    const osl::HWND window = popup->GetPopupHandle();
    osl::RECT outer{};
    (void)osl::GetWindowRect(window, &outer);
    const std::string move = "move " + std::to_string(outer.left + osl::GetSystemMetrics(osl::SM_CXDLGFRAME)) + " " +
                             std::to_string(outer.top + osl::GetSystemMetrics(osl::SM_CYCAPTION) +
                                            osl::GetSystemMetrics(osl::SM_CYDLGFRAME)) +
                             ";";
    const struct {
        osl::UINT message;
        osl::WPARAM wParam;
        osl::LPARAM lParam;
        std::string log;
    } cases[] = {
        {osl::WM_LBUTTONDOWN, 0, osl::MAKELPARAM(3, 4), "down 0 3 4;click 3 4;"},
        {osl::WM_LBUTTONUP, 0, osl::MAKELPARAM(3, 4), "up 0;"},
        {osl::WM_MOUSEMOVE, 0, osl::MAKELPARAM(5, 6), "over 5 6;"},
        {osl::WM_MOVE, 0, 0, move},
        {osl::WM_ACTIVATE, 0, 0, "deact;"},
        {osl::WM_ACTIVATE, 1, 0, "act;"},
        {osl::WM_KILLFOCUS, 0, 0, "kill;"},
        {osl::WM_SETFOCUS, 0, 0, "focus;"},
    };
    for (const auto& row : cases) {
        ClearLog();
        (void)osl::SendMessage(window, row.message, row.wParam, row.lParam);
        EXPECT_EQ(PopupLog(), row.log) << std::hex << row.message;
    }
    // The focus went on to the first tab component, which the form keeps.
    EXPECT_EQ(popup->Container().GetFocusHandle(), osl::GetFocus());
    EXPECT_TRUE(osl::GetFocus() == b || osl::GetFocus() == c);
    // A focus moving inside the popup is no loss of the form's focus.
    ClearLog();
    (void)osl::SendMessage(window, osl::WM_KILLFOCUS, reinterpret_cast<osl::WPARAM>(c), 0);
    EXPECT_EQ(PopupLog(), "");
}

TEST_F(PopupKeysTest, NotificationsCommandsAndColoursOfThePopup) {
    OpenButtons();
    const osl::HWND window = popup->GetPopupHandle();
    // A control of the popup whose reflected notifications are counted.
    int reflected = 0;
    osl::WNDCLASS wc{};
    wc.lpfnWndProc = [](osl::HWND hwnd, osl::UINT msg, osl::WPARAM wParam, osl::LPARAM lParam) -> osl::LRESULT {
        if (msg == osl::WM_COMMAND + 0x2000)
            ++*reinterpret_cast<int*>(osl::GetWindowLongPtr(hwnd, osl::GWL_USERDATA));
        return osl::DefWindowProc(hwnd, msg, wParam, lParam);
    };
    wc.lpszClassName = u"ZePopupProbe";
    (void)osl::RegisterClass(&wc);
    const osl::HWND control =
        osl::CreateWindowEx(0, u"ZePopupProbe", u"", osl::WS_CHILD, 0, 0, 5, 5, window, nullptr, nullptr, nullptr);
    (void)osl::SetWindowLongPtr(control, osl::GWL_USERDATA, reinterpret_cast<osl::LONG_PTR>(&reflected));
    (void)osl::SendMessage(window, osl::WM_COMMAND, 5, reinterpret_cast<osl::LPARAM>(control));
    EXPECT_EQ(reflected, 1);
    (void)osl::DestroyWindow(control);

    // Reload (a menu command, never reflected) fetches the form again.
    const int fetched = factory.feed.requests;
    (void)osl::SendMessage(window, osl::WM_COMMAND, 32778, 0);
    osl::MSG pending{};
    while (osl::PeekMessage(&pending, nullptr, 0, 0, osl::PM_REMOVE) != 0)
        (void)osl::DispatchMessage(&pending);
    EXPECT_EQ(factory.feed.requests, fetched + 1);

    // The main window's commands are never offered.
    osl::CCmdUI alwaysOnTop(32783);
    EXPECT_NE(popup->OnUpdateCmdUI(alwaysOnTop), osl::FALSE);
    EXPECT_FALSE(alwaysOnTop.m_enabled);

    // The dialog background is the form's.
    ASSERT_NE(popup->BackgroundBrush(), nullptr);
    EXPECT_EQ(osl::SendMessage(window, osl::WM_CTLCOLORDLG, 0, reinterpret_cast<osl::LPARAM>(window)),
              reinterpret_cast<osl::LRESULT>(popup->BackgroundBrush()));
}

TEST_F(PopupKeysTest, DialupMessagesGoOnToTheMainWindow) {
    std::vector<std::pair<osl::UINT, osl::LPARAM>> heard;
    view.SetProgramMessageHandler([&heard](osl::UINT message, osl::WPARAM, osl::LPARAM lParam) -> osl::LRESULT {
        heard.emplace_back(message, lParam);
        return 7;
    });
    OpenButtons();
    int worker = 0;
    const auto waiting = reinterpret_cast<osl::LPARAM>(&worker);
    EXPECT_EQ(osl::SendMessage(popup->GetPopupHandle(), ZE_WM_PLATFORM_AUTODIAL, 0, waiting), 7);
    EXPECT_EQ(osl::SendMessage(popup->GetPopupHandle(), ZE_WM_PLATFORM_DIALUPTIMEOUT, 0, waiting), 7);
    EXPECT_EQ(heard, (std::vector<std::pair<osl::UINT, osl::LPARAM>>{{ZE_WM_PLATFORM_AUTODIAL, waiting},
                                                                     {ZE_WM_PLATFORM_DIALUPTIMEOUT, waiting}}));
}

TEST_F(PopupKeysTest, AModalRunAppliesTheKeyRulesToItsMessages) {
    // Return reaches the default button, whose script closes with a value;
    // the dialog's own Return (OK without a value) never acts.
    factory.feed.forms["keys.xml"] = ButtonsForm("", "Ok");
    factory.feed.afterInit = [](Ze_PlatformDialog& opened) {
        const osl::HWND button =
            static_cast<osl::HWND>(const_cast<void*>(opened.Container().FindComponent(u"b")->GetHandle()));
        (void)osl::PostMessage(button, osl::WM_KEYDOWN, osl::VK_RETURN, 0);
    };
    Ze_Variant answer;
    container.Dialog(u"keys.xml", u"", 0, 0, u"", -1, -1, answer);
    EXPECT_EQ(Utf8(answer.ToString()), "ok");
    EXPECT_EQ(container.GetPopupList().Count(), 0);
}

}  // namespace
