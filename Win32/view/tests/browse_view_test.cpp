// The main view headless: the initial URL's expressions, the form's arrival
// from a handed request (caption, scroll range, failures), the started
// mark, the edit commands and the form's colours, over the container's
// headless form host standing in for the frame.
#include <gtest/gtest.h>

#include <string>

#include "container_support.h"
#include "osl/appfw/cmd_target.h"
#include "osl/appfw/view.h"
#include "osl/controls/controls.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/clipboard.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/paint.h"
#include "osl/ui/styles.h"
#include "ze_browseview.h"
#include "ze_commparam.h"
#include "ze_initialurl.h"
#include "ze_win32messages.h"

namespace {

// The frame's side: the host's window stands in for the main window.
class StandInHost : public Ze_BrowseViewHost {
public:
    // Keeps only a reference, so the HeadlessFormHost must outlive this object. The fixture passes
    // itself, which holds for as long as a test runs.
    explicit StandInHost(HeadlessFormHost& forms) : m_forms(forms) {}
    // The view builds its forms in the same container the tests inspect, so container.GetForm()
    // shows the result of a SetStream call directly.
    Ze_Win32Container* MainContainer() override { return &m_forms.container; }
    Ze_PlatformGlobal* Application() override { return &m_forms.application; }
    Ze_WString AppGroupId() override { return Ze_WString(); }
    int IsDefinitionReady() override { return ready; }
    osl::SIZE ScreenSize() override { return osl::SIZE{240, 320}; }
    // The frame window is the headless view's own window. A caption the view sets, or a close
    // message it posts to the frame, is therefore found on view.GetHandle().
    osl::HWND FrameWindow() override { return m_forms.view.GetHandle(); }
    void HideStartSplash() override { ++splashHidden; }
    void StopAllRequests() override { ++stops; }

    // The default of 1 lets a test start the view at once. It also matters for sizing, since
    // OnViewSize refits the scroll range only while this is 1.
    int ready = 1;
    int splashHidden = 0;
    int stops = 0;

private:
    HeadlessFormHost& m_forms;
};

// Puts a real Ze_BrowseView inside the headless form host's window. Tests skip the network:
// FillRequest prepares a finished reply, SetStream hands it to the view, and the outcome is read
// from the container, the window caption, the scroll size or the script's log.
class BrowseViewTest : public Win32ContainerTest {
protected:
    // The base class has already created the window and container when host and browse take their
    // references. The 200 by 150 view is set before any test starts it, so this first size only
    // zeroes the scroll range.
    BrowseViewTest() : host(*this), browse(host) {
        frame.Attach(view.GetHandle());
        browse.CreateView(&frame, osl::AFX_IDW_PANE_FIRST);
        browse.MoveWindow(osl::RECT{0, 0, 200, 150}, osl::FALSE);
    }
    // The view's window goes first, while the container and host its messages reach still exist.
    // The frame then lets go of a handle it only borrowed from the headless view.
    ~BrowseViewTest() override {
        browse.DestroyWindow();
        frame.Detach();
    }

    // A request whose reply is a form document with these Form attributes
    // and children, as the request engine hands it to the view.
    static void FillRequest(Ze_CommParam& request, const std::string& formAttributes, const std::string& children,
                            const std::string& script = "") {
        // The CDATA section lets a script hold quotes, < and & unescaped, but a script must not
        // contain "]]>". Attributes and children go in as raw XML, so the caller keeps them well
        // formed. The variable log starts empty and collects what the script handlers write.
        const std::string document =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><Window><Variables><Var Id=\"log\" Value=\"\"/></Variables>"
            "<Script><![CDATA[" +
            script + "]]></Script><Form " + formAttributes + ">" + children + "</Form></Window>";
        request.scheme = u"file";
        request.url = u"test/main.xml";
        request.reply.AppendStr(document.c_str());
    }
    // Reads the main window's caption through a temporary wrapper. The text is copied before
    // Detach, and Detach keeps the probe from holding on to a window it does not own.
    std::u16string Text() const {
        osl::CWnd probe;
        probe.Attach(view.GetHandle());
        std::u16string text = probe.GetWindowText();
        probe.Detach();
        return text;
    }

    // The order of these members matters: browse is built with a reference to host, so host must
    // be declared first, which also makes it the last to be destroyed.
    StandInHost host;
    osl::CWnd frame;
    Ze_BrowseView browse;
};

// The first row loses its five prefix characters and the rest evaluates to form.xml. A bare
// "script:" is exactly seven long, not longer, so it carries no expression. In "(abc" the bracket
// is at index 0 and only a position above 0 counts as a call. "expr:null" does evaluate, but a
// null result gives back the original text.
TEST(InitialUrlTest, ExpressionsGiveTheirTextOthersStayAsWritten) {
    HeadlessFormHost forms(u"url");
    const struct {
        const char16_t* text;
        const char16_t* url;
    } cases[] = {
        {u"expr:\"form\" + \".xml\"", u"form.xml"},
        {u"EXPR:\"a.xml\"", u"a.xml"},
        {u"Script:\"b.xml\"", u"b.xml"},
        {u"script:", u"script:"},
        {u"expr:", u"expr:"},
        {u"(abc", u"(abc"},
        {u"file://x/start.xml", u"file://x/start.xml"},
        {u"expr:null", u"expr:null"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8(Ze_ResolveInitialUrl(Ze_WString(c.text), &forms.container)), Utf8(Ze_WString(c.url)))
            << Utf8(Ze_WString(c.text));
}

TEST_F(BrowseViewTest, ArrivedFormTitlesTheMainWindowAndScrollsOverItsExtent) {
    // Started as the program starts it; the request itself cannot start
    // here, its reply is handed over below.
    application.SetInitURL(u"file://nowhere/start.xml");
    browse.OnInitialUpdate();
    // Nothing below holds unless the view is started: OnViewSize zeroes the scroll range and
    // returns early while the mark is not 1.
    ASSERT_EQ(browse.IsStarted(), 1);
    Ze_CommParam request;
    FillRequest(request, "Id=\"f\" Title=\"Orders\"",
                "<Fx Id=\"a\" Left=\"10\" Top=\"20\" Width=\"400\" Height=\"500\"/>");
    browse.SetStream(&request);
    ASSERT_EQ(request.result.GetLastCode(), 0);
    ASSERT_NE(container.GetForm(), nullptr);
    EXPECT_EQ(Text(), u"Orders");
    // The range reaches the far edge of the control: 10 + 400 = 410 across and 20 + 500 = 520
    // down, both beyond the 200 by 150 view.
    EXPECT_EQ(browse.GetTotalSize().cx, 410);
    EXPECT_EQ(browse.GetTotalSize().cy, 520);
    EXPECT_EQ(host.splashHidden, 1);

    // Grown past the form, the view scrolls over its own size.
    browse.MoveWindow(osl::RECT{0, 0, 500, 600}, osl::FALSE);
    // The client area is read after the move because scroll bars that disappear while the size is
    // handled enlarge it.
    osl::RECT client{};
    browse.GetClientRect(&client);
    EXPECT_EQ(browse.GetTotalSize().cx, client.right);
    EXPECT_EQ(browse.GetTotalSize().cy, client.bottom);
    // Shows that the client area really covers the form's 520, so the equal heights above come
    // from the view's size and not from the form's extent.
    EXPECT_GE(client.bottom, 520);
}

// The 50 by 40 control fits inside the view, so the range is the client area and not the form's
// extent. With no Title attribute, the caption falls back to the program's own.
TEST_F(BrowseViewTest, SmallUntitledFormTakesTheClientSizeAndTheProgramCaption) {
    Ze_CommParam request;
    FillRequest(request, "Id=\"f\"", "<Fx Id=\"a\" Left=\"0\" Top=\"0\" Width=\"50\" Height=\"40\"/>");
    browse.SetStream(&request);
    ASSERT_EQ(request.result.GetLastCode(), 0);
    EXPECT_EQ(Text(), u"AldervaneU");
    osl::RECT client{};
    browse.GetClientRect(&client);
    EXPECT_EQ(browse.GetTotalSize().cx, client.right);
    EXPECT_EQ(browse.GetTotalSize().cy, client.bottom);
}

// A form whose script does not parse is built and runs: it is titled and
// scrolled as any arrived form. One that cannot be built is not.
TEST_F(BrowseViewTest, ABuiltFormIsShownEvenWhenItsScriptDoesNotParse) {
    application.SetInitURL(u"file://nowhere/start.xml");
    browse.OnInitialUpdate();
    const std::string large = "<Fx Id=\"a\" Left=\"10\" Top=\"20\" Width=\"400\" Height=\"500\"/>";
    Ze_CommParam broken;
    // The unclosed parameter list stops the script from parsing, while the form's markup stays
    // valid. The request then carries a negative code although the form runs.
    FillRequest(broken, "Id=\"f\" Title=\"Orders\"", large, "function f( {\n");
    browse.SetStream(&broken);
    EXPECT_LT(broken.result.GetLastCode(), 0);
    EXPECT_EQ(container.GetState(), ZE_CONTEXT_RUNNING);
    EXPECT_EQ(Text(), u"Orders");
    EXPECT_EQ(browse.GetTotalSize().cx, 410);
    EXPECT_EQ(browse.GetTotalSize().cy, 520);

    // Drops the first form so that nothing of it can stand in for the second, which must fail on
    // its own.
    container.Clear();
    Ze_CommParam unbuilt;
    // The large control is repeated on purpose: had this form been shown, the range would be 410
    // wide again. The check for less than 410 also fails if the earlier form's range is left in
    // place.
    FillRequest(unbuilt, "Id=\"g\"", large + "<Nope Id=\"x\"/>");
    browse.SetStream(&unbuilt);
    EXPECT_LT(unbuilt.result.GetLastCode(), 0);
    EXPECT_LT(browse.GetTotalSize().cx, 410);
}

TEST_F(BrowseViewTest, FailedRequestBuildsNothingAndStoppedOneClosesTheProgram) {
    Ze_CommParam failed;
    FillRequest(failed, "Id=\"f\"", "");
    // The top bit is set, so the cast gives a negative int, like the failure codes expected
    // elsewhere in these tests. The reply still holds a valid form, which shows that the code
    // alone prevents building.
    failed.result.AddMsg(static_cast<int>(0x83b03047), u"x");
    browse.SetStream(&failed);
    EXPECT_EQ(container.GetForm(), nullptr);

    Ze_CommParam stopped;
    FillRequest(stopped, "Id=\"f\"", "");
    stopped.result.AddMsg(ze_ErrStopToUser, u"");
    browse.SetStream(&stopped);
    EXPECT_EQ(container.GetForm(), nullptr);
    // The stop code must still be the last one recorded after SetStream, with no later message
    // covering it.
    EXPECT_EQ(MessageCodes(stopped.result).back(), ze_ErrStopToUser);
    osl::MSG posted{};
    // The close request is posted, not sent, so it waits in the queue. The equal lower and upper
    // bounds pick out this message alone, and PM_REMOVE keeps it from reaching a later test.
    ASSERT_NE(osl::PeekMessage(&posted, view.GetHandle(), ZE_WM_PLATFORM_CLOSE, ZE_WM_PLATFORM_CLOSE, osl::PM_REMOVE),
              0);
    EXPECT_EQ(posted.wParam, 1u);
}

// A call made too early must leave the view unstarted, so that the same call can be repeated and
// take effect once the definition is ready.
TEST_F(BrowseViewTest, InitialUpdateRequestsOnlyOnceTheDefinitionIsReady) {
    application.SetInitURL(u"file://nowhere/start.xml");
    host.ready = 0;
    browse.OnInitialUpdate();
    EXPECT_EQ(browse.IsStarted(), 0);
    host.ready = 1;
    browse.OnInitialUpdate();
    // The request cannot start without the application's groups; the
    // view counts as started all the same.
    EXPECT_EQ(browse.IsStarted(), 1);
    EXPECT_EQ(browse.GetContext(), static_cast<Ze_Context*>(&container));
}

// Both messages go only through PreTranslateMessage and are never dispatched, so the event has to
// arise there. FALSE means neither was consumed. The single log entry shows that the key-up fires
// nothing; 18 is VK_MENU and the final 1 is the Alt flag.
TEST_F(BrowseViewTest, AltKeyFiresTheFormsKeyDownWithTheAltFlag) {
    Ze_CommParam request;
    FillRequest(request, "Id=\"f\" OnKeyDown=\"Key\"", "",
                "function Key(f, o, k, s, c, a) { log = log + k + ',' + s + ',' + c + ',' + a + ';'; }");
    browse.SetStream(&request);
    ASSERT_NE(container.GetForm(), nullptr);
    osl::MSG message{};
    message.hwnd = browse.GetSafeHwnd();
    message.message = osl::WM_KEYUP;
    message.wParam = 'A';
    EXPECT_FALSE(browse.PreTranslateMessage(&message));
    message.message = osl::WM_SYSKEYDOWN;
    message.wParam = osl::VK_MENU;
    EXPECT_FALSE(browse.PreTranslateMessage(&message));
    EXPECT_EQ(Log(), "18,0,0,1;");
}

TEST_F(BrowseViewTest, MouseAndFocusBecomeTheFormsEvents) {
    Ze_CommParam request;
    FillRequest(request, "Id=\"f\" OnMouseDown=\"Down\" OnMouseUp=\"Up\" OnClick=\"Click\" OnFocus=\"Focus\"", "",
                "function Down(f, b, x, y) { log = log + 'down ' + b + ' ' + x + ' ' + y + ';'; }\n"
                "function Up(f, b, x, y) { log = log + 'up ' + b + ';'; }\n"
                "function Click(f, x, y) { log = log + 'click ' + x + ' ' + y + ';'; }\n"
                "function Focus(f) { log = log + 'focus;'; }");
    osl::SetActiveWindow(view.GetHandle());
    browse.SetStream(&request);
    ASSERT_NE(container.GetForm(), nullptr);
    // The arrived form takes the keyboard: it hears OnFocus.
    EXPECT_EQ(Log(), "focus;");
    (void)browse.SendMessage(osl::WM_LBUTTONDOWN, 0, osl::MAKELPARAM(12, 34));
    (void)browse.SendMessage(osl::WM_LBUTTONUP, 0, osl::MAKELPARAM(12, 34));
    (void)browse.SendMessage(osl::WM_SETFOCUS, 0, 0);
    // MAKELPARAM puts 12 in the low word and 34 in the high word, which the script receives as the
    // point. On release the click is logged before the up. The last focus entry comes from the
    // sent WM_SETFOCUS, which fires OnFocus whether or not the view already had the focus.
    EXPECT_EQ(Log(), "focus;down 0 12 34;click 12 34;up 0;focus;");
}

// A form that arrives takes the keyboard from wherever it was: nowhere,
// after the form before it went, or another window.
TEST_F(BrowseViewTest, AnArrivedFormTakesTheKeyboard) {
    Ze_Win32FormView other(u"other", 100, 100);
    // The second pass also covers replacement, since the form of the first pass is still in the
    // container when the next request arrives.
    for (const osl::HWND before : {static_cast<osl::HWND>(nullptr), other.GetHandle()}) {
        osl::SetFocus(before);
        Ze_CommParam request;
        FillRequest(request, "Id=\"f\"", "");
        browse.SetStream(&request);
        ASSERT_NE(container.GetForm(), nullptr);
        // The form has no children, so there is no inner window to pass the focus to and it stays
        // on the view itself.
        EXPECT_EQ(osl::GetFocus(), browse.GetSafeHwnd());
    }
}

TEST_F(BrowseViewTest, NotificationsReachTheirControlsAndMenuCommandsStayWithTheView) {
    // A control of the view whose reflected click is counted.
    int reflected = 0;
    osl::WNDCLASS wc{};
    wc.lpfnWndProc = [](osl::HWND hwnd, osl::UINT msg, osl::WPARAM wParam, osl::LPARAM lParam) -> osl::LRESULT {
        // A reflected command comes back to the control as WM_COMMAND + 0x2000. The window
        // procedure cannot capture, so the counter's address travels in the window's user data; it
        // is read only for this message, which is first sent after the address is stored.
        if (msg == osl::WM_COMMAND + 0x2000)
            ++*reinterpret_cast<int*>(osl::GetWindowLongPtr(hwnd, osl::GWL_USERDATA));
        return osl::DefWindowProc(hwnd, msg, wParam, lParam);
    };
    wc.lpszClassName = u"ZeViewProbe";
    (void)osl::RegisterClass(&wc);
    const osl::HWND control = osl::CreateWindowEx(0, u"ZeViewProbe", u"", osl::WS_CHILD, 0, 0, 5, 5,
                                                  browse.GetSafeHwnd(), nullptr, nullptr, nullptr);
    (void)osl::SetWindowLongPtr(control, osl::GWL_USERDATA, reinterpret_cast<osl::LONG_PTR>(&reflected));
    (void)browse.SendMessage(osl::WM_COMMAND, 5, reinterpret_cast<osl::LPARAM>(control));
    (void)browse.SendMessage(osl::WM_COMMAND, 5, 0);
    // Of the two commands sent, only the one with a control's handle in lParam is reflected. The
    // one with 0 there is a menu command and leaves the count at 1.
    EXPECT_EQ(reflected, 1);
    (void)osl::DestroyWindow(control);
}

TEST_F(BrowseViewTest, EditCommandsActOnTheFocusedEditWhenTheyCan) {
    ASSERT_NE(osl::InitCommonControls(), 0);
    const osl::HWND edit = osl::CreateWindowEx(0, u"EDIT", u"hello", osl::WS_CHILD | osl::WS_VISIBLE, 0, 0, 80, 20,
                                               browse.GetSafeHwnd(), nullptr, nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    // These must equal the ids that AddEditCommands registers, as that file keeps its constants to
    // itself.
    constexpr osl::UINT copy = 0xE122, cut = 0xE123, paste = 0xE125, undo = 0xE12B;
    // Runs the command's update handler as a menu would and returns the state it set. The inner
    // check fails when no handler is registered, so a missing command is not mistaken for a
    // disabled one.
    const auto enabled = [this](osl::UINT id) {
        osl::CCmdUI state(id);
        EXPECT_NE(browse.OnUpdateCmdUI(state), osl::FALSE);
        return state.m_enabled;
    };
    const auto text = [edit] {
        char16_t buffer[32] = {};
        (void)osl::GetWindowText(edit, buffer, 32);
        return std::u16string(buffer);
    };
    const auto clear = [] {
        (void)osl::OpenClipboard(nullptr);
        (void)osl::EmptyClipboard();
        (void)osl::CloseClipboard();
    };
    // The clipboard is shared by the whole desktop, and text left there by another program would
    // make paste available.
    clear();
    (void)osl::SetFocus(edit);
    (void)osl::SendMessage(edit, osl::EM_SETSEL, 0, 0);
    // Nothing selected, nothing on the clipboard: nothing to offer.
    for (osl::UINT id : {copy, cut, undo, paste})
        EXPECT_FALSE(enabled(id)) << std::hex << id;

    (void)osl::SendMessage(edit, osl::EM_SETSEL, 0, 5);
    EXPECT_TRUE(enabled(copy));
    EXPECT_TRUE(enabled(cut));
    // Undo follows the selection just as copy and cut do: the range 0 to 5 has different ends, so
    // all three are offered.
    EXPECT_TRUE(enabled(undo));
    (void)browse.OnCmdMsg(cut, 0);
    EXPECT_EQ(text(), u"");
    EXPECT_EQ(osl::GetClipboardText(), u"hello");
    EXPECT_TRUE(enabled(paste));
    (void)browse.OnCmdMsg(paste, 0);
    EXPECT_EQ(text(), u"hello");

    // A read-only edit takes no paste.
    (void)osl::SetWindowLong(edit, osl::GWL_STYLE, osl::GetWindowLong(edit, osl::GWL_STYLE) | osl::ES_READONLY);
    // The clipboard still holds the cut text and the edit has the focus, so the read-only style
    // alone turns paste off.
    EXPECT_FALSE(enabled(paste));

    // Without an edit in the focus the commands offer and do nothing.
    (void)osl::SetFocus(browse.GetSafeHwnd());
    (void)osl::SendMessage(edit, osl::EM_SETSEL, 0, 5);
    // The edit has a selection again, but the focus is on the view, whose class is not Edit. No
    // form was delivered in this test, so the view does not pass the focus on to its child.
    EXPECT_FALSE(enabled(copy));
    EXPECT_FALSE(enabled(paste));
    (void)browse.OnCmdMsg(cut, 0);
    EXPECT_EQ(text(), u"hello");
    (void)osl::DestroyWindow(edit);
    // Leaves no text behind that could enable paste for whatever runs next.
    clear();
}

TEST_F(BrowseViewTest, TheViewsOwnColourRequestsGetTheFormsColours) {
    // Without a form the framework answers.
    const osl::LRESULT framework =
        browse.SendMessage(osl::WM_CTLCOLORDLG, 0, reinterpret_cast<osl::LPARAM>(browse.GetSafeHwnd()));
    Ze_CommParam request;
    FillRequest(request, "Id=\"f\" BKColor=\"255\"", "");
    browse.SetStream(&request);
    ASSERT_NE(container.GetForm(), nullptr);
    // A real device context is needed because FormColours sets the colours only on a non-null one,
    // and the background colour is read back from it below.
    const osl::HDC hdc = osl::GetDC(browse.GetSafeHwnd());
    const osl::LRESULT brush = browse.SendMessage(osl::WM_CTLCOLORDLG, reinterpret_cast<osl::WPARAM>(hdc),
                                                  reinterpret_cast<osl::LPARAM>(browse.GetSafeHwnd()));
    EXPECT_NE(brush, 0);
    // Differing from the answer taken before the form arrived proves that the brush is the form's
    // and not the framework's default.
    EXPECT_NE(brush, framework);
    EXPECT_EQ(osl::GetBkColor(hdc), static_cast<osl::COLORREF>(container.GetForm()->GetRealBKColor()));
    // The same brush while the colour stays.
    EXPECT_EQ(browse.SendMessage(osl::WM_CTLCOLORSCROLLBAR, reinterpret_cast<osl::WPARAM>(hdc), 0), brush);
    (void)osl::ReleaseDC(browse.GetSafeHwnd(), hdc);
}

}  // namespace
