// Which window a worker's hand-offs reach: a popup's container reports to
// its popup window, the main form's busy state goes to the main window and
// its other hand-offs to the pump window, each from a real request worker.
// With no window at all nothing is sent, and the request stays with the
// cache manager until it is cleared.
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "container_support.h"
#include "osl/ui/input.h"
#include "osl/ui/message_loop.h"
#include "ze_cachemng.h"
#include "ze_commbase.h"
#include "ze_win32messages.h"
#include "ze_win32requestpump.h"

namespace {

// Starts requests on worker threads and compares, window by window, the messages that come out.
// Three recording windows share one class and one request pump; each logs a message by kind and
// passes it on, so requests still run to completion. NewRequest ties a request to a requester and
// a context, the test starts it, and PumpUntil dispatches messages on the test's own thread. The
// context, popup or main container, is what sets the two routes apart.
constexpr char16_t kRecorderClass[] = u"ZeHandOffRecorder";

// A window that notes each hand-off it receives, then lets the request pump
// do the work, as the program's windows share the pump's handling.
class RecordingWindow {
public:
    explicit RecordingWindow(osl::HWND pump) : m_pump(pump) {
        osl::WNDCLASS existing{};
        // The class outlives its windows and the fixture makes three recorders, so a repeated
        // registration, which would fail, is skipped.
        if (osl::GetClassInfo(nullptr, kRecorderClass, &existing) == 0) {
            osl::WNDCLASS wc{};
            wc.lpfnWndProc = &RecordingWindow::Procedure;
            wc.lpszClassName = kRecorderClass;
            (void)osl::RegisterClass(&wc);
        }
        m_window =
            osl::CreateWindowEx(0, kRecorderClass, u"", osl::WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        (void)osl::SetWindowLongPtr(m_window, osl::GWL_USERDATA, reinterpret_cast<osl::LONG_PTR>(this));
    }
    RecordingWindow(const RecordingWindow&) = delete;
    RecordingWindow& operator=(const RecordingWindow&) = delete;
    // The user data is cleared first, so messages sent during DestroyWindow take the null branch
    // of Procedure instead of reaching a dying recorder.
    ~RecordingWindow() {
        (void)osl::SetWindowLongPtr(m_window, osl::GWL_USERDATA, 0);
        (void)osl::DestroyWindow(m_window);
    }
    osl::HWND Handle() const { return m_window; }
    std::vector<std::string> log;

private:
    static osl::LRESULT Procedure(osl::HWND window, osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
        auto* self = reinterpret_cast<RecordingWindow*>(osl::GetWindowLongPtr(window, osl::GWL_USERDATA));
        // Messages sent while CreateWindowEx still runs arrive before the constructor has stored
        // the object; they and the system's own messages below WM_USER stay out of the log.
        if (self == nullptr || message < osl::WM_USER)
            return osl::DefWindowProc(window, message, wParam, lParam);
        switch (message) {
        case ZE_WM_PLATFORM_COMMSTATUS: self->log.push_back("busy " + std::to_string(wParam)); break;
        case ZE_WM_PLATFORM_RUNMAINTHREAD: self->log.push_back("part"); break;
        case ZE_WM_PLATFORM_DELETECOMMPARAM: self->log.push_back("release"); break;
        default: self->log.push_back("other"); break;
        }
        // Logged before it is forwarded, so entries keep their order of arrival; the pump's answer
        // goes back to the sender.
        return osl::SendMessage(self->m_pump, message, wParam, lParam);
    }

    osl::HWND m_pump;
    osl::HWND m_window = nullptr;
};

class NullRequester : public Ze_CommBase {
public:
    void SetStream(Ze_CommParam*) override { ++streams; }
    void SetDSList(Ze_CommParam*) override {}
    void SetNextData(Ze_CommParam*) override {}
    int streams = 0;
};

class HandOffRoutingTest : public Win32ContainerTest {
protected:
    void SetUp() override {
        Win32ContainerTest::SetUp();
        shell.mainWindow = mainWindow.Handle();
        shell.pumpWindow = pumpWindow.Handle();
        popup.Init(&application, Ze_WString());
        Ze_NamedStrList environment;
        (void)popup.InitContainer(popupWindow.Handle(), Ze_WString(ZE_COMPONENT_FIXTURE_DIR), &environment);
        popup.SetPopupFlag(1);
        mainRequester.Initialize(&container);
        popupRequester.Initialize(&popup);
    }
    void TearDown() override {
        // Requests left over hold the popup's address as their context, so they are cleared before
        // the container is freed.
        manager.Clear();
        (void)popup.FreeContainer();
    }
    Ze_CommParam* NewRequest(Ze_CommBase& by, Ze_Context& context) {
        Ze_CommParam* request = manager.GetRequests().GetEmptyComm();
        request->cacheMng = &manager;
        request->requester = &by;
        request->windowContext = &context;
        request->requesterContext = &context;
        return request;
    }
    // Runs at most 1000 rounds with a 2 ms sleep in each, so a condition that stays false costs
    // two seconds or more. It is tested once more at the end, so the last round counts.
    bool PumpUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 1000 && !done(); ++i) {
            osl::MSG message{};
            while (osl::PeekMessage(&message, nullptr, 0, 0, osl::PM_REMOVE) != 0)
                (void)osl::DispatchMessage(&message);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    // The order of these members matters: the pump is built on the manager, and each recorder
    // needs the pump's window handle.
    Ze_CacheMng manager;
    Ze_Win32RequestPump pump{manager};
    RecordingWindow mainWindow{pump.GetHandle()};
    RecordingWindow pumpWindow{pump.GetHandle()};
    RecordingWindow popupWindow{pump.GetHandle()};
    Ze_Win32Container popup{shell};
    NullRequester mainRequester;
    NullRequester popupRequester;
};

TEST_F(HandOffRoutingTest, PopupReportsToItsWindowAndMainBusyGoesToTheMainWindow) {
    ASSERT_EQ(NewRequest(popupRequester, popup)->StartThread(), 0);
    ASSERT_EQ(NewRequest(mainRequester, container)->StartThread(), 0);
    // An empty request list means both releases were handled. The two workers may overlap, so only
    // the order within each window is compared.
    ASSERT_TRUE(PumpUntil([&] { return manager.GetRequests().Count() == 0; }));

    const std::vector<std::string> whole = {"busy 1", "busy 0", "part", "release"};
    EXPECT_EQ(popupWindow.log, whole);
    EXPECT_EQ(mainWindow.log, (std::vector<std::string>{"busy 1", "busy 0"}));
    EXPECT_EQ(pumpWindow.log, (std::vector<std::string>{"part", "release"}));
    EXPECT_EQ(mainRequester.streams, 1);
    EXPECT_EQ(popupRequester.streams, 1);
    EXPECT_EQ(pump.GetBusyCount(), 0);
}

TEST_F(HandOffRoutingTest, WithoutAnyWindowNothingIsSentAndTheManagerFreesTheRequest) {
    Ze_Win32Shell windowless;
    Ze_Win32Container lone(windowless);
    lone.Init(&application, Ze_WString());
    NullRequester requester;
    requester.Initialize(&lone);
    // Hiding the only shown window leaves no active window.
    (void)osl::ShowWindow(view.GetHandle(), osl::SW_HIDE);
    ASSERT_EQ(osl::GetActiveWindow(), nullptr);

    Ze_CommParam* request = NewRequest(requester, lone);
    ASSERT_EQ(request->StartThread(), 0);
    // The request can be polled directly here because no release message frees it; the other test
    // has to watch the count instead.
    ASSERT_TRUE(PumpUntil([&] { return request->IsWorkerDone() != 0; }));
    // The condition is never true, so all 1000 rounds run and a stray late message would have time
    // to show up in a log.
    PumpUntil([] { return false; });
    EXPECT_EQ(requester.streams, 0);
    EXPECT_EQ(manager.GetRequests().Count(), 1);
    for (RecordingWindow* window : {&mainWindow, &pumpWindow, &popupWindow})
        EXPECT_TRUE(window->log.empty());
    manager.Clear();
    EXPECT_EQ(manager.GetRequests().Count(), 0);
    (void)lone.FreeContainer();
    (void)osl::ShowWindow(view.GetHandle(), osl::SW_SHOW);
}

}  // namespace
