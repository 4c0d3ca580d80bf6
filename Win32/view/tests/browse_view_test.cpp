// The main view headless: the initial URL's expressions, the form's arrival
// from a handed request (caption, scroll range, failures) and the started
// mark, over the container's headless form host standing in for the frame.
#include <gtest/gtest.h>

#include <string>

#include "container_support.h"
#include "osl/appfw/view.h"
#include "osl/ui/message_loop.h"
#include "ze_browseview.h"
#include "ze_commparam.h"
#include "ze_initialurl.h"
#include "ze_win32messages.h"

namespace {

// The frame's side: the host's window stands in for the main window.
class StandInHost : public Ze_BrowseViewHost {
public:
    explicit StandInHost(HeadlessFormHost& forms) : m_forms(forms) {}
    Ze_Win32Container* MainContainer() override { return &m_forms.container; }
    Ze_PlatformGlobal* Application() override { return &m_forms.application; }
    Ze_WString AppGroupId() override { return Ze_WString(); }
    int IsDefinitionReady() override { return ready; }
    osl::SIZE ScreenSize() override { return osl::SIZE{240, 320}; }
    osl::HWND FrameWindow() override { return m_forms.view.GetHandle(); }
    void HideStartSplash() override { ++splashHidden; }
    void StopAllRequests() override { ++stops; }

    int ready = 1;
    int splashHidden = 0;
    int stops = 0;

private:
    HeadlessFormHost& m_forms;
};

class BrowseViewTest : public Win32ContainerTest {
protected:
    BrowseViewTest() : host(*this), browse(host) {
        frame.Attach(view.GetHandle());
        browse.CreateView(&frame, osl::AFX_IDW_PANE_FIRST);
        browse.MoveWindow(osl::RECT{0, 0, 200, 150}, osl::FALSE);
    }
    ~BrowseViewTest() override {
        browse.DestroyWindow();
        frame.Detach();
    }

    // A request whose reply is a form document with these Form attributes
    // and children, as the request engine hands it to the view.
    static void FillRequest(Ze_CommParam& request, const std::string& formAttributes, const std::string& children) {
        const std::string document = "<?xml version=\"1.0\" encoding=\"utf-8\"?><Window><Form " + formAttributes + ">" +
                                     children + "</Form></Window>";
        request.scheme = u"file";
        request.url = u"test/main.xml";
        request.reply.AppendStr(document.c_str());
    }
    std::u16string Text() const {
        osl::CWnd probe;
        probe.Attach(view.GetHandle());
        std::u16string text = probe.GetWindowText();
        probe.Detach();
        return text;
    }

    StandInHost host;
    osl::CWnd frame;
    Ze_BrowseView browse;
};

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
    Ze_CommParam request;
    FillRequest(request, "Id=\"f\" Title=\"Orders\"",
                "<Fx Id=\"a\" Left=\"10\" Top=\"20\" Width=\"400\" Height=\"500\"/>");
    browse.SetStream(&request);
    ASSERT_EQ(request.result.GetLastCode(), 0);
    ASSERT_NE(container.GetForm(), nullptr);
    EXPECT_EQ(Text(), u"Orders");
    EXPECT_EQ(browse.GetTotalSize().cx, 410);
    EXPECT_EQ(browse.GetTotalSize().cy, 520);
    EXPECT_EQ(host.splashHidden, 1);
}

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

TEST_F(BrowseViewTest, FailedRequestBuildsNothingAndStoppedOneClosesTheProgram) {
    Ze_CommParam failed;
    FillRequest(failed, "Id=\"f\"", "");
    failed.result.AddMsg(static_cast<int>(0x83b03047), u"x");
    browse.SetStream(&failed);
    EXPECT_EQ(container.GetForm(), nullptr);

    Ze_CommParam stopped;
    FillRequest(stopped, "Id=\"f\"", "");
    stopped.result.AddMsg(ze_ErrStopToUser, u"");
    browse.SetStream(&stopped);
    EXPECT_EQ(container.GetForm(), nullptr);
    EXPECT_EQ(MessageCodes(stopped.result).back(), ze_ErrStopToUser);
    osl::MSG posted{};
    ASSERT_NE(osl::PeekMessage(&posted, view.GetHandle(), ZE_WM_PLATFORM_CLOSE, ZE_WM_PLATFORM_CLOSE, osl::PM_REMOVE),
              0);
    EXPECT_EQ(posted.wParam, 1u);
}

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

}  // namespace
