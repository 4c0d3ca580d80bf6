// The popup windows through the container's Dialog and Open with forms
// handed as bytes: the outer size and the snap back (also of a form whose
// script does not parse), a modal Dialog that answers the popup's close
// value, modeless popups that go with their opener newest first, busy
// counts kept apart from the main window's, an unload refusal, a download
// that cannot start or must wait for the application definition, and the
// activation flag.
#include "message_box_log.h"
#include "popup_support.h"

#include "osl/ui/input.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/styles.h"
#include "ze_win32messages.h"

namespace {

// Boxes go to a log, read back by the failure test. The log is made before
// the popup host's windows install the display, which reads its settings
// once.
struct WithMessageBoxLog {
    MessageBoxLog boxes;
};

class PopupWindowTest : protected WithMessageBoxLog, public PopupTest {};

TEST_F(PopupWindowTest, DialogAnswersTheCloseValueAtTheFormSizeWithoutCaptionOrBorder) {
    factory.feed.forms["pop.xml"] =
        PopupForm("function Loaded(obj) { close(arg1 + '!'); }", 300, 200, "OnLoadCompleted=\"Loaded\"");
    (void)osl::SetWindowText(view.GetHandle(), u"opener");
    Ze_Variant answer;
    container.Dialog(u"pop.xml", u"arg1=v", 300, 200, u"title=false,border=0", -1, -1, answer);
    EXPECT_EQ(Utf8(answer.ToString()), "v!");
    const osl::SIZE frame = Frame(false);
    EXPECT_EQ(factory.feed.arrived.cx, 300 + frame.cx);
    EXPECT_EQ(factory.feed.arrived.cy, 200 + frame.cy);
    EXPECT_EQ(container.GetPopupList().Count(), 0);
    std::u16string title(32, u'\0');
    title.resize(static_cast<std::size_t>(osl::GetWindowText(view.GetHandle(), title.data(), 32)));
    EXPECT_EQ(title, u"opener");
}

TEST_F(PopupWindowTest, OpenTakesTheFormSizePlusFrameAndSnapsBack) {
    struct Case {
        const char16_t* options;
        bool caption;
        bool border;
    };
    for (const Case& c : {Case{u"", true, true}, Case{u"title=false,border=0", false, false},
                          Case{u"status=false,,junk,=1,border==", true, true}}) {
        SCOPED_TRACE(Utf8(Ze_WString(c.options)));
        factory.feed.forms["pop.xml"] = PopupForm("", 180, 90);
        ASSERT_EQ(container.Open(u"pop.xml", u"", 100, 100, c.options, -1, -1).GetLastCode(), 0);
        const osl::HWND popup = Newest(container)->GetPopupHandle();
        const osl::SIZE frame = Frame(c.caption);
        const osl::SIZE outer = OuterSize(popup);
        EXPECT_EQ(outer.cx, 180 + frame.cx);
        EXPECT_EQ(outer.cy, 90 + frame.cy);
        const auto style = static_cast<osl::DWORD>(osl::GetWindowLong(popup, osl::GWL_STYLE));
        EXPECT_EQ((style & osl::WS_CAPTION) == osl::WS_CAPTION, c.caption);
        EXPECT_EQ((style & osl::WS_BORDER) != 0, c.border || c.caption);
        // Dragged to another size, it comes back.
        (void)osl::MoveWindow(popup, 10, 10, 400, 50, 1);
        EXPECT_EQ(OuterSize(popup).cx, outer.cx);
        EXPECT_EQ(OuterSize(popup).cy, outer.cy);
        container.GetPopupList().CloseAll();
    }
}

// A popup form whose script does not parse is built and runs: it takes
// its form's size as any other.
TEST_F(PopupWindowTest, APopupWhoseScriptDoesNotParseTakesItsFormSize) {
    factory.feed.forms["pop.xml"] = PopupForm("function f( {\n", 180, 90);
    ASSERT_EQ(container.Open(u"pop.xml", u"", 100, 100, u"", -1, -1).GetLastCode(), 0);
    const osl::SIZE frame = Frame(true);
    const osl::SIZE outer = OuterSize(Newest(container)->GetPopupHandle());
    EXPECT_EQ(outer.cx, 180 + frame.cx);
    EXPECT_EQ(outer.cy, 90 + frame.cy);
    container.GetPopupList().CloseAll();
}

TEST_F(PopupWindowTest, ModelessPopupsGoWithTheirOpenerNewestFirst) {
    factory.feed.forms["a.xml"] = PopupForm("", 100, 100);
    factory.feed.forms["b.xml"] = PopupForm("", 100, 100);
    factory.feed.forms["c.xml"] = PopupForm("", 100, 100);
    ASSERT_EQ(container.Open(u"a.xml", u"", 0, 0, u"", -1, -1).GetLastCode(), 0);
    Ze_Win32Container* first = Newest(container)->GetPopupContainer();
    ASSERT_EQ(first->Open(u"b.xml", u"", 0, 0, u"", -1, -1).GetLastCode(), 0);
    ASSERT_EQ(first->Open(u"c.xml", u"", 0, 0, u"", -1, -1).GetLastCode(), 0);
    EXPECT_EQ(first->GetPopupList().Count(), 2);
    Newest(container)->DestroyPopupWindow();
    // The popups it opened are withdrawn now and freed from the loop.
    osl::MSG message{};
    while (osl::PeekMessage(&message, nullptr, 0, 0, osl::PM_REMOVE) != 0)
        (void)osl::DispatchMessage(&message);
    EXPECT_EQ(factory.feed.trail,
              (std::vector<std::string>{"destroy file://c.xml", "destroy file://b.xml", "destroy file://a.xml"}));
    EXPECT_EQ(container.GetPopupList().Count(), 0);
}

TEST_F(PopupWindowTest, AnUnloadRefusalKeepsThePopupOpen) {
    factory.feed.forms["pop.xml"] =
        PopupForm("function Unload(obj) { return keep == 0; }", 100, 100, "OnUnloadCompleted=\"Unload\"");
    ASSERT_EQ(container.Open(u"pop.xml", u"", 0, 0, u"", -1, -1).GetLastCode(), 0);
    Ze_PopupWindow* popup = Newest(container);
    const osl::HWND window = popup->GetPopupHandle();
    Ze_Variant keep(Ze_WString(u"1"));
    ASSERT_GE(popup->GetPopupContainer()->AddVariable(u"keep", &keep, 3), 0);
    for (osl::UINT message : {ZE_WM_PLATFORM_CLOSE, osl::WM_CLOSE}) {
        (void)osl::SendMessage(window, message, 1, 0);
        EXPECT_NE(osl::IsWindow(window), 0);
    }
    (void)osl::SendMessage(window, ZE_WM_PLATFORM_RELOAD, 1, 0);
    EXPECT_EQ(container.GetPopupList().Count(), 1);
    Ze_Variant leave(Ze_WString(u"0"));
    ASSERT_GE(popup->GetPopupContainer()->AddVariable(u"keep", &leave, 3), 0);
    (void)osl::SendMessage(window, osl::WM_CLOSE, 0, 0);
    EXPECT_EQ(osl::IsWindow(window), 0);
    EXPECT_EQ(container.GetPopupList().Count(), 0);
}

TEST_F(PopupWindowTest, APopupsRequestsCountOnThePopupNotTheMainWindow) {
    factory.feed.forms["pop.xml"] = PopupForm("", 100, 100);
    ASSERT_EQ(container.Open(u"pop.xml", u"", 0, 0, u"", -1, -1).GetLastCode(), 0);
    auto* popup = factory.last;
    Ze_CommParam request;
    EXPECT_EQ(popup->Container().SetCommBusy(&request, 1), 0);
    EXPECT_EQ(popup->Busy().All(), 1);
    EXPECT_EQ(popup->Busy().Shown(), 1);
    EXPECT_EQ(osl::GetCapture(), popup->GetPopupHandle());
    (void)popup->Container().SetCommBusy(&request, 0);
    EXPECT_EQ(popup->Busy().All(), 0);
    EXPECT_EQ(osl::GetCapture(), nullptr);
}

TEST_F(PopupWindowTest, APopupWhoseDownloadCannotStartStaysOpenAndEmpty) {
    boxes.Clear();
    ASSERT_EQ(container.Open(u"missing.xml", u"", 0, 0, u"", -1, -1).GetLastCode(), 0);
    Ze_PopupWindow* popup = Newest(container);
    EXPECT_NE(osl::IsWindow(popup->GetPopupHandle()), 0);
    EXPECT_EQ(popup->GetPopupContainer()->GetForm(), nullptr);
    const std::string shown = boxes.Text();
    EXPECT_NE(shown.find("missing.xml"), std::string::npos) << shown;
}

// Until the main window has applied the application definition a popup
// stays empty and asks for nothing.
TEST_F(PopupWindowTest, APopupOpenedBeforeTheDefinitionIsReadyDownloadsNothing) {
    int ready = 0;
    shell.definitionReady = [&ready] {
        return ready;
    };
    factory.feed.forms["pop.xml"] = PopupForm("", 100, 100);
    ASSERT_EQ(container.Open(u"pop.xml", u"", 0, 0, u"", -1, -1).GetLastCode(), 0);
    EXPECT_EQ(factory.feed.requests, 0);
    EXPECT_EQ(Newest(container)->GetPopupContainer()->GetForm(), nullptr);
    ready = 1;
    ASSERT_EQ(container.Open(u"pop.xml", u"", 0, 0, u"", -1, -1).GetLastCode(), 0);
    EXPECT_EQ(factory.feed.requests, 1);
    EXPECT_NE(Newest(container)->GetPopupContainer()->GetForm(), nullptr);
}

// The popup's activation keeps its container's flag as the main window's
// does: 1 while inactive, 0 while active.
TEST_F(PopupWindowTest, ActivationKeepsThePopupContainersFlag) {
    factory.feed.forms["pop.xml"] = PopupForm("", 100, 100);
    ASSERT_EQ(container.Open(u"pop.xml", u"", 0, 0, u"", -1, -1).GetLastCode(), 0);
    auto* popup = factory.last;
    for (const osl::WPARAM state : {osl::WA_INACTIVE, osl::WA_ACTIVE, osl::WA_CLICKACTIVE, osl::WA_INACTIVE}) {
        (void)osl::SendMessage(popup->GetPopupHandle(), osl::WM_ACTIVATE, state, 0);
        EXPECT_EQ(popup->Container().GetActivationFlag(), state == osl::WA_INACTIVE ? 1 : 0) << state;
    }
}

}  // namespace
