// A request in flight keeps a program that exits when idle (ZE_EXIT=idle)
// running: from its start, before its worker's first hand-off, until its
// callback has returned. The program's own loop runs here: GetMessage with
// the display's idle check.
#include <stdlib.h>

#include "osl/display/display.h"
#include "osl/kernel/thread.h"
#include "request_test_support.h"

namespace {

// Read once by the display when the loop first runs.
const bool kExitsWhenIdle = [] {
    return ::setenv("ZE_EXIT", "idle", 1) == 0;
}();

class RequestIdleExitTest : public ::testing::Test {
protected:
    RequestIdleExitTest() {
        osl::display::Install();
        loop.Connect(manager, dataGroups);
        requester.Initialize(&context);
    }
    ~RequestIdleExitTest() override { manager.Clear(); }

    // Runs the program's loop until the idle exit; the trail as it stood
    // when the loop ended.
    std::vector<std::string> RunUntilIdleExit() {
        osl::MSG message;
        while (osl::GetMessage(&message, nullptr, 0, 0) > 0)
            (void)osl::DispatchMessage(&message);
        return context.trail;
    }

    LoopAdapterSetup loop{"zeidle", ZE_ADAPTER_FIXTURE_DIR};
    Ze_CacheMng manager;
    Ze_AppGroupList dataGroups;
    HandOffContext context{manager};
    RecordingRequester requester{context.trail};
    Ze_VariableList variables;
};

TEST_F(RequestIdleExitTest, AHeldWorkerKeepsTheLoopUntilItsCallbackHasReturned) {
    ASSERT_TRUE(kExitsWhenIdle);
    ASSERT_EQ(manager.GetScript(&requester, u"loop://block/form.xml", variables, 0, 0).GetLastCode(), 0);
    // Pending before the worker has handed anything over.
    EXPECT_TRUE(osl::display::IsWorkPending());
    EXPECT_TRUE(context.trail.empty());
    // The worker is held in its transfer until a timer of this loop lets
    // it go; an idle exit before that would end the loop without the
    // delivery.
    static Ze_CommParam* held;
    held = manager.GetRequests().GetItem(0);
    const osl::UINT_PTR release = osl::SetTimer(
        nullptr, 0, 50, [](osl::HWND, osl::UINT, osl::UINT_PTR, osl::DWORD) { held->protocolObject->Stop(); });
    const std::vector<std::string> atExit = RunUntilIdleExit();
    (void)osl::KillTimer(nullptr, release);
    EXPECT_EQ(atExit, (std::vector<std::string>{"busy1", "busy0", "stream", "release"}));
    EXPECT_FALSE(osl::display::IsWorkPending());
}

TEST_F(RequestIdleExitTest, AStoppedRequestNoLongerHoldsTheLoopOnceItsWorkerHasEnded) {
    ASSERT_EQ(manager.GetScript(&requester, u"loop://block/form.xml", variables, 0, 0).GetLastCode(), 0);
    ASSERT_TRUE(context.PumpUntil([&] { return context.busyCount == 1; }));
    manager.Stop(nullptr, 0);
    manager.KillThread(nullptr);
    EXPECT_FALSE(osl::display::IsWorkPending());
    EXPECT_EQ(RunUntilIdleExit(), (std::vector<std::string>{"busy1", "busy0", "release"}));
}

}  // namespace
