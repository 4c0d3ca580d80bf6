// The main frame's message logic over a real headless window and container
// with a recording host: busy counting and its edges, reloads, the dial-up
// messages, copy data and closing once.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "container_support.h"
#include "osl/ui/message_loop.h"
#include "temp_device_root.h"
#include "ze_commparam.h"
#include "ze_main_frame_logic.h"
#include "ze_platformglobal.h"
#include "ze_program_profile.h"
#include "ze_protocoladp.h"
#include "ze_thread.h"
#include "ze_win32messages.h"

namespace {

class RecordingHost : public Ze_MainFrameHost {
public:
    osl::HWND FrameWindow() override { return frame; }
    osl::HWND ViewWindow() override { return nullptr; }
    Ze_Win32Container* MainContainer() override { return container; }
    Ze_PlatformGlobal* Application() override { return &application; }
    Ze_PlatformGlobalMng* Process() override { return &process; }
    void SetDefinitionReady(int ready) override { definitionReady = ready; }
    void ApplyXmlFormat(int) override {}
    void ApplyCacheControl() override {}
    bool InstallMenuBar(Ze_Menu&) override { return true; }
    int HasUnstartedView() override { return unstartedView; }
    void InitialUpdate() override { ++initialUpdates; }
    void CloseDocument() override { ++documentCloses; }
    void ShowBusy(bool busy) override { busyShown += busy ? "+" : "-"; }

    osl::HWND frame = nullptr;
    Ze_Win32Container* container = nullptr;
    Ze_PlatformGlobal application;
    Ze_PlatformGlobalMng process;
    int definitionReady = 0;
    int unstartedView = 0;
    int initialUpdates = 0;
    int documentCloses = 0;
    std::string busyShown;
};

class ScriptedPrompt : public Ze_DialupSettingsPrompt {
public:
    bool Prompt(osl::HWND, int& autoDial, Ze_WString& entry) override {
        ++shown;
        if (!confirm)
            return false;
        autoDial = choice;
        entry = u"Office";
        return true;
    }
    bool confirm = false;
    int choice = 1;
    int shown = 0;
};

class RecordingDialler : public Ze_DiallerLauncher {
public:
    osl::DWORD Launch(const std::vector<Ze_WString>& arguments) override {
        calls.push_back(arguments);
        return 0;
    }
    std::vector<std::vector<Ze_WString>> calls;
};

class NamedRequester : public Ze_CommBase {
public:
    explicit NamedRequester(const char16_t* name) { SetRequestName(name); }
    void SetStream(Ze_CommParam*) override {}
    void SetDSList(Ze_CommParam*) override {}
    void SetNextData(Ze_CommParam*) override {}
};

class MainFrameLogicTest : public Win32ContainerTest {
protected:
    void SetUp() override {
        Win32ContainerTest::SetUp();
        host.frame = view.GetHandle();
        host.container = &container;
    }
    osl::LRESULT Send(osl::UINT message, osl::WPARAM wParam, const void* lParam) {
        osl::LRESULT answer = -99;
        EXPECT_TRUE(logic.HandleMessage(message, wParam, reinterpret_cast<osl::LPARAM>(lParam), answer));
        return answer;
    }
    // The definition request's reply body handed to the frame; answers the
    // request's result code after.
    int ApplyDefinitionReply(const std::string& body) {
        Ze_CommParam request;
        request.scheme = u"file";
        request.url = u"/x/app.xml";
        request.reply.Append(reinterpret_cast<const unsigned char*>(body.data()), static_cast<long>(body.size()));
        logic.SetRequestName(u"OrvaMain");
        logic.SetStream(&request);
        return request.result.GetLastCode();
    }
    // The program messages the frame posted itself, in order (a pending
    // paint is never removed, so only the program's range is read).
    std::vector<osl::UINT> TakePosted() {
        std::vector<osl::UINT> posted;
        osl::MSG message{};
        while (osl::PeekMessage(&message, host.frame, osl::WM_USER, osl::WM_USER + 0xFF, osl::PM_REMOVE) != 0)
            posted.push_back(message.message);
        return posted;
    }

    RecordingHost host;
    ScriptedPrompt prompt;
    RecordingDialler dialler;
    Ze_MainFrameLogic logic{host, prompt, dialler, nullptr};
};

TEST_F(MainFrameLogicTest, BusyStateFollowsShownRequestsOnly) {
    ASSERT_EQ(Load("function Comm(o, s) { log = log + s; }", "Id=\"f\" OnCommunication=\"Comm\"").GetLastCode(), 0);
    NamedRequester form(u"Form");
    NamedRequester user(u"user");
    Ze_CommParam shown;
    shown.requester = &form;
    Ze_CommParam ofUser;
    ofUser.requester = &user;
    Ze_CommParam noCursor;
    noCursor.requester = &form;
    noCursor.waitCursor = 0;

    struct Step {
        int busy;
        const Ze_CommParam* request;
        int all;
        int shownCount;
        const char* log;
    };
    const Step steps[] = {
        {0, &shown, 0, 0, ""},                                // an end without a start changes nothing
        {1, &ofUser, 1, 0, ""},                               // "User" counts but never shows
        {1, &shown, 2, 1, ""},                                // joins a running period: no busy state
        {1, &noCursor, 3, 1, ""},                             // no wait cursor: counted, never shown
        {0, &ofUser, 2, 1, ""},    {0, &shown, 1, 0, "0"},    // the last shown one ends the state
        {0, &noCursor, 0, 0, "0"}, {1, nullptr, 1, 1, "01"},  // a null request counts as shown
        {0, nullptr, 0, 0, "010"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(&step - steps));
        EXPECT_EQ(Send(ZE_WM_PLATFORM_COMMSTATUS, static_cast<osl::WPARAM>(step.busy), step.request), 0);
        EXPECT_EQ(logic.GetBusy().All(), step.all);
        EXPECT_EQ(logic.GetBusy().Shown(), step.shownCount);
        EXPECT_EQ(Log(), step.log);
    }
}

// Activation of the frame reaches the form and its flag; either edge of a
// busy period leaves the flag at 1.
TEST_F(MainFrameLogicTest, ActivationFiresTheFormEventsAndKeepsTheFlag) {
    ASSERT_EQ(Load("function On(o) { log = log + \"A\"; } function Off(o) { log = log + \"D\"; }",
                   "Id=\"f\" OnActivate=\"On\" OnDeactivate=\"Off\"")
                  .GetLastCode(),
              0);
    const std::string started = Log();
    struct Step {
        int state;
        int flag;
        const char* events;
    };
    const Step steps[] = {{osl::WA_INACTIVE, 1, "D"}, {osl::WA_ACTIVE, 0, "DA"}, {osl::WA_CLICKACTIVE, 0, "DAA"}};
    for (const Step& step : steps) {
        logic.Activate(step.state);
        EXPECT_EQ(container.GetActivationFlag(), step.flag) << step.state;
        EXPECT_EQ(Log(), started + step.events) << step.state;
    }
    Send(ZE_WM_PLATFORM_COMMSTATUS, 1, nullptr);
    EXPECT_EQ(container.GetActivationFlag(), 1);
    container.SetActivationFlag(0);
    Send(ZE_WM_PLATFORM_COMMSTATUS, 0, nullptr);
    EXPECT_EQ(container.GetActivationFlag(), 1);
}

// The definition arrives; its image packages are requested after it. One
// that cannot be requested (no cache manager fetches it here) is reported
// and ends the program; with none to fetch the images end at once.
TEST_F(MainFrameLogicTest, TheDefinitionRequestsItsImagePackages) {
    struct Case {
        const char* resource;
        osl::UINT posted;
    };
    const Case cases[] = {
        {"", ZE_WM_PLATFORM_IMAGELOADED},
        {"<Resource URL=\"file:///res/\"/>", ZE_WM_PLATFORM_CLOSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resource);
        const std::string definition =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><ConnectGroup Title=\"T\" Initurl=\"file:///x/f.xml\">"
            "<AppGroups><AppGroup Prefix=\"main\" URL=\"file:///x/\"/></AppGroups>" +
            std::string(c.resource) + "</ConnectGroup>";
        (void)ApplyDefinitionReply(definition);
        EXPECT_EQ(host.definitionReady, 1);
        EXPECT_EQ(TakePosted(), std::vector<osl::UINT>{c.posted});
    }
}

// A start document that is no application definition reads without a
// parse error: it is still a failed definition, reported and closing the
// program, and nothing of it is applied.
TEST_F(MainFrameLogicTest, ADocumentThatIsNoDefinitionFailsAndCloses) {
    const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    const std::string documents[] = {
        kDeclaration + "<Window><Form Id=\"f\"/></Window>",
        kDeclaration + "<Items><Item Id=\"1\"/></Items>",
        std::string("\x01\x02 not XML at all \xff\xfe"),
        std::string(64, '\0'),
        kDeclaration +
            "<ConnectGroup Title=\"T\"><AppGroups><AppGroup Prefix=\"main\" URL=\"file:///x/\"/>"
            "</AppGroups></ConnectGroup>",  // no first form
    };
    for (const std::string& document : documents) {
        SCOPED_TRACE(document);
        EXPECT_EQ(ApplyDefinitionReply(document), ze_ErrStopToUser);  // kept out of the cache
        EXPECT_EQ(host.definitionReady, 0);
        EXPECT_EQ(TakePosted(), std::vector<osl::UINT>{ZE_WM_PLATFORM_CLOSE});
    }
}

// The frame shows its progress only at the edges of the busy state.
TEST_F(MainFrameLogicTest, TheFrameShowsProgressForTheBusyStateOnly) {
    NamedRequester user(u"User");
    Ze_CommParam hidden;
    hidden.requester = &user;
    for (const auto& [busy, request] : {std::pair<int, const Ze_CommParam*>{1, nullptr},
                                        {1, &hidden},
                                        {1, nullptr},
                                        {0, nullptr},
                                        {0, &hidden},
                                        {0, nullptr},
                                        {0, nullptr}})
        Send(ZE_WM_PLATFORM_COMMSTATUS, static_cast<osl::WPARAM>(busy), request);
    EXPECT_EQ(host.busyShown, "+-");
}

TEST_F(MainFrameLogicTest, AStoppedRequestCountsAsShown) {
    NamedRequester user(u"User");
    Ze_CommParam stopped;
    stopped.requester = &user;
    stopped.stopped = 1;
    EXPECT_TRUE(Ze_BusyCount::IsShown(&stopped));
}

TEST_F(MainFrameLogicTest, ReloadReadsTheVariantAndReopens) {
    host.application.SetInitURL(u"old.xml");
    const Ze_Variant next(Ze_WString(u"file://demo/next.xml"));
    Send(ZE_WM_PLATFORM_RELOAD, 0, &next);
    EXPECT_EQ(Utf8(host.application.GetInitURL()), "file://demo/next.xml");
    Send(ZE_WM_PLATFORM_RELOAD, 0, nullptr);
    EXPECT_EQ(Utf8(host.application.GetInitURL()), "file://demo/next.xml");
    EXPECT_EQ(host.initialUpdates, 2);
}

TEST_F(MainFrameLogicTest, ImagesLoadedMarkReadyAndReloadAnUnstartedView) {
    Send(ZE_WM_PLATFORM_IMAGELOADED, 0, nullptr);
    EXPECT_EQ(host.definitionReady, 1);
    EXPECT_TRUE(TakePosted().empty());
    host.unstartedView = 1;
    Send(ZE_WM_PLATFORM_IMAGELOADED, 0, nullptr);
    EXPECT_EQ(TakePosted(), std::vector<osl::UINT>{ZE_WM_PLATFORM_RELOAD});
}

TEST_F(MainFrameLogicTest, HandOffsWithoutARecordDoNothing) {
    EXPECT_EQ(Send(ZE_WM_PLATFORM_DELETECOMMPARAM, 0, nullptr), 0);
    EXPECT_EQ(Send(ZE_WM_PLATFORM_RUNMAINTHREAD, 0, nullptr), 0);
    EXPECT_EQ(Send(ZE_WM_PLATFORM_CALLBACK, 0, nullptr), 0);
    EXPECT_EQ(Send(ZE_WM_PLATFORM_RASRESULT, 0, nullptr), 1);
    osl::LRESULT answer = 0;
    EXPECT_FALSE(logic.HandleMessage(osl::WM_USER + 50, 0, 0, answer));
}

// A protocol object whose user-interface half fails with code 5.
class FailingCallback : public Ze_ProtocolObject {
public:
    Ze_Result CallBackFromMainWnd(void* argument) override {
        received = argument;
        return Ze_Result(5);
    }
    Ze_Result CommunicationData(ComAdaptorArg&) override { return {}; }
    Ze_Result CommunicationNextData(ComAdaptorArg&) override { return {}; }
    Ze_Result CommunicationStream(ComAdaptorArg&) override { return {}; }
    void Stop() override {}
    void* received = nullptr;
};

TEST_F(MainFrameLogicTest, CallbackRunsTheObjectAndDropsItsResult) {
    FailingCallback object;
    int argument = 0;
    const Ze_MainWndCall call{&object, &argument};
    EXPECT_EQ(Send(ZE_WM_PLATFORM_CALLBACK, 0, &call), 0);
    EXPECT_EQ(object.received, &argument);
}

TEST_F(MainFrameLogicTest, AutoDialPassesTheEntryAsOneArgument) {
    host.process.SetRasEntryName(u"My \"quoted\" entry");
    host.process.SetUseAutoDialFlag(0);
    Send(ZE_WM_PLATFORM_AUTODIAL, 0, nullptr);
    EXPECT_TRUE(dialler.calls.empty());  // auto-dial off
    host.process.SetUseAutoDialFlag(1);
    Send(ZE_WM_PLATFORM_AUTODIAL, 0, nullptr);
    ASSERT_EQ(dialler.calls.size(), 1u);
    ASSERT_EQ(dialler.calls[0].size(), 4u);
    EXPECT_EQ(Utf8(dialler.calls[0][2]), "-e");
    EXPECT_EQ(Utf8(dialler.calls[0][3]), "My \"quoted\" entry");
}

// The progress bar steps ever more slowly, and a new busy period starts
// the pacing over.
TEST_F(MainFrameLogicTest, ProgressStepsSlowDownUntilTheNextBusyPeriod) {
    const auto stepsWithin = [this](int ticks) {
        std::string steps;
        for (int tick = 1; tick <= ticks; ++tick)
            steps += logic.ProgressTick() ? "|" : ".";
        return steps;
    };
    EXPECT_EQ(stepsWithin(12), ".|...|.....|");
    Send(ZE_WM_PLATFORM_COMMSTATUS, 1, nullptr);
    EXPECT_EQ(stepsWithin(2), ".|");
    Send(ZE_WM_PLATFORM_COMMSTATUS, 0, nullptr);
}

// A worker that waits for the dial-up on a real thread, suspended up to
// waitMs; timedOut tells whether its wait ran out.
struct DialupWaiter {
    explicit DialupWaiter(std::uint32_t ms) : waitMs(ms) {}
    static unsigned long Run(void* p) {
        auto* self = static_cast<DialupWaiter*>(p);
        self->timedOut = self->thread.SuspendThreadFor(self->waitMs) == 258;
        return 0;
    }
    std::uint32_t waitMs;
    Ze_Thread thread;
    bool timedOut = false;
};

// A worker whose wait ran out tells the frame to forget it: a late report
// then resumes no one, while a timeout of another worker leaves the held
// one to be resumed.
TEST_F(MainFrameLogicTest, ATimedOutWorkerIsForgottenBeforeALateReport) {
    host.process.SetRasEntryName(u"Office");
    host.process.SetUseAutoDialFlag(0);
    Ze_RasResultRecord report{};
    std::memcpy(report.entryName, u"Office", sizeof(u"Office"));
    struct Case {
        bool forgetHeld;
        std::uint32_t waitMs;
        bool timedOut;
    };
    for (const Case c : {Case{false, 10000, false}, Case{true, 50, true}}) {
        SCOPED_TRACE(c.forgetHeld ? "forgotten" : "held");
        DialupWaiter held(c.waitMs);
        DialupWaiter other(0);
        Send(ZE_WM_PLATFORM_AUTODIAL, 0, &held.thread);
        Send(ZE_WM_PLATFORM_DIALUPTIMEOUT, 0, c.forgetHeld ? &held.thread : &other.thread);
        ASSERT_EQ(held.thread.CreateThread(DialupWaiter::Run, &held, 0, 0), 0);
        Send(ZE_WM_PLATFORM_RASRESULT, 1, &report);  // connected: no box
        (void)held.thread.WaitThread();
        EXPECT_EQ(held.timedOut, c.timedOut);
    }
}

// The dialog's answer, the choice kept in the process and what reaches the
// shared settings: the entry only with auto-dial on, nothing on cancel.
TEST_F(MainFrameLogicTest, DialupDialogKeepsAndWritesTheChoice) {
    struct Case {
        bool confirm;
        int choice;
        osl::LRESULT answer;
        int flag;
        const char* entry;
        int storedFlag;
        const char* storedEntry;
    };
    const Case cases[] = {
        {false, 1, -1, 0, "Old", -1, "none"},
        {true, 1, 0, 1, "Office", 1, "Office"},
        {true, 0, 0, 0, "Office", 0, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(&c - cases));
        const TempDeviceRoot root;
        host.process.SetUseAutoDialFlag(0);
        host.process.SetRasEntryName(u"Old");
        prompt.confirm = c.confirm;
        prompt.choice = c.choice;
        for (const osl::WPARAM fromConnect : {osl::WPARAM{0}, osl::WPARAM{1}}) {
            EXPECT_EQ(Send(ZE_WM_PLATFORM_RASDIALOG, fromConnect, nullptr), c.answer);
            EXPECT_EQ(host.process.GetUseAutoDialFlag(), c.flag);
            EXPECT_EQ(Utf8(host.process.GetRasEntryName()), c.entry);
        }
        const Ze_ProgramProfile profile;
        EXPECT_EQ(profile.GetProfileInt(kSharedSettingsSection, u"UseAutoDial", -1), c.storedFlag);
        EXPECT_EQ(Utf8(profile.GetProfileString(kSharedSettingsSection, u"RasEntryName", u"none")), c.storedEntry);
    }
    EXPECT_EQ(prompt.shown, 6);
}

TEST(RasResultText, KnownCodesAndTheFallback) {
    const std::pair<osl::DWORD, std::string> cases[] = {
        {678, "No one answered the phone"},
        {623, "Unable to find specified RAS entry."},
        {0x2a, "Ras Connection Unknown error.\n ErrorCode=2a"},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(Utf8(Ze_RasResultText(code)), text) << code;
}

TEST_F(MainFrameLogicTest, CopyDataIsReadWithinItsByteCount) {
    ASSERT_EQ(
        Load("function Copy(o, t, n) { log = log + t + '/' + n + ';'; }", "Id=\"f\" OnCopyData=\"Copy\"").GetLastCode(),
        0);
    // "abc" with no NUL, followed by bytes that must not be read.
    const char16_t bytes[] = {u'a', u'b', u'c', u'X', u'Y', 0};
    struct {
        osl::DWORD tag;
        osl::DWORD bytes;
        const void* data;
    } record{7, 6, bytes};
    Send(osl::WM_COPYDATA, 0, &record);
    record.bytes = 12;  // stops at the NUL
    Send(osl::WM_COPYDATA, 0, &record);
    EXPECT_EQ(Log(), "abc/6;abcXY/12;");
}

TEST_F(MainFrameLogicTest, CloseRunsOnce) {
    logic.Close();
    logic.Close();
    EXPECT_EQ(host.documentCloses, 1);
}

}  // namespace
