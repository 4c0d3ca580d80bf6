// Posts that wait for the running script events: a host rewritten by its
// own sub-form's handler swaps only after the handler has returned, even
// when the handler shows a message box whose loop dispatches messages.
#include "container_test_support.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/window.h"

namespace {

constexpr osl::UINT kSwapMessage = 0x0400 + 77;

// Its Alert stands for a message box: while it shows, the container looks
// at the running event and asks for the swap, as a rewritten host does.
class AlertProbe : public TestContainer {
public:
    void Alert(const Ze_WString&) override {
        runningDuringAlert = IsRunningEvent();
        PostWhenIdle(window, kSwapMessage);
        PostWhenIdle(window, kSwapMessage);
        postedDuringAlert = TakeSwaps();
    }
    int TakeSwaps() {
        int count = 0;
        osl::MSG message{};
        while (osl::PeekMessage(&message, window, kSwapMessage, kSwapMessage, osl::PM_REMOVE) != 0)
            ++count;
        return count;
    }

    osl::HWND window = nullptr;
    bool runningDuringAlert = false;
    int postedDuringAlert = -1;
};

class IdlePostTest : public ContainerTest {
protected:
    void SetUp() override {
        ContainerTest::SetUp();
        osl::WNDCLASS existing{};
        if (!osl::GetClassInfo(nullptr, u"IdleProbeWindow", &existing)) {
            osl::WNDCLASS wc{};
            wc.lpfnWndProc = &osl::DefWindowProc;
            wc.lpszClassName = u"IdleProbeWindow";
            osl::RegisterClass(&wc);
        }
        probe.window = osl::CreateWindowEx(0, u"IdleProbeWindow", u"", osl::WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                           nullptr, nullptr);
        probe.Init(&application, Ze_WString());
    }
    void TearDown() override { osl::DestroyWindow(probe.window); }

    AlertProbe probe;
};

TEST_F(IdlePostTest, APostAskedForDuringAnEventWaitsUntilTheEventHasReturned) {
    ASSERT_EQ(probe.Load(Form("function Rewrite(o) { Alert('shown'); log = 'returned'; }\n", "Id=\"f\"")).GetLastCode(),
              0);
    EXPECT_FALSE(probe.IsRunningEvent());
    ZE_SENDMSG message;
    message.eventId = ZE_EVENT_ONCLICK;
    message.functionName = u"Rewrite";
    (void)probe.FireEvent(&message);

    EXPECT_TRUE(probe.runningDuringAlert);
    EXPECT_EQ(probe.postedDuringAlert, 0);  // nothing reaches the box's loop
    EXPECT_EQ(probe.Global(u"log"), "returned");
    EXPECT_FALSE(probe.IsRunningEvent());
    EXPECT_EQ(probe.TakeSwaps(), 1);  // one post for both requests, once idle
}

TEST_F(IdlePostTest, APostAskedForWhenNoEventRunsGoesAtOnce) {
    probe.PostWhenIdle(probe.window, kSwapMessage);
    EXPECT_EQ(probe.TakeSwaps(), 1);
}

}  // namespace
