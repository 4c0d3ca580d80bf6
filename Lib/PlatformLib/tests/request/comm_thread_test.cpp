// Requests on real worker threads: the order of the hand-offs, who frees a
// request and when, and what a stopped or kept request does.
#include "request_test_support.h"

namespace {

class CommThreadTest : public ::testing::Test {
protected:
    // A request of the script kind for the recording requester.
    Ze_CommParam* NewRequest() {
        Ze_CommParam* request = manager.GetRequests().GetEmptyComm();
        request->cacheMng = &manager;
        request->requester = &requester;
        request->windowContext = &context;
        request->requesterContext = &context;
        requester.Initialize(&context);
        requester.Initialize(request);
        return request;
    }

    Ze_CacheMng manager;
    HandOffContext context{manager};
    RecordingRequester requester{context.trail};
};

TEST_F(CommThreadTest, ThreadedRequestIsBusyThenDeliveredThenReleased) {
    ASSERT_EQ(NewRequest()->StartThread(), 0);
    ASSERT_TRUE(context.PumpUntil([&] { return manager.GetRequests().Count() == 0; }));
    EXPECT_EQ(context.trail, (std::vector<std::string>{"busy1", "busy0", "stream", "release"}));
    // Without a protocol object the transfer fails, and the failure is what
    // the requester receives.
    EXPECT_EQ(requester.codes, std::vector<int>{ze_ErrNullObject});
    EXPECT_EQ(context.busyCount, 0);
}

TEST_F(CommThreadTest, SynchronousRunDeliversBeforeItReturnsAndIsNotReleased) {
    Ze_CommParam* request = NewRequest();
    const Ze_Result result = request->Run();
    EXPECT_EQ(result.GetLastCode(), ze_ErrNullObject);
    EXPECT_EQ(context.trail, (std::vector<std::string>{"busy1", "busy0", "stream"}));
    EXPECT_EQ(request->threaded, 0);
    EXPECT_EQ(manager.DeleteCommParam(request).GetLastCode(), 0);
    EXPECT_EQ(manager.DeleteCommParam(request).GetLastCode(), -1);
}

TEST_F(CommThreadTest, ReceiverThatStopsTheRequestKeepsItUntilClear) {
    requester.stopOnDelivery = 1;
    ASSERT_EQ(NewRequest()->StartThread(), 0);
    ASSERT_TRUE(context.PumpUntil([&] { return manager.GetRequests().GetItem(0)->IsWorkerDone() != 0; }));
    context.PumpBriefly();  // a release would have come by now
    EXPECT_EQ(context.trail, (std::vector<std::string>{"busy1", "busy0", "stream"}));
    EXPECT_EQ(manager.GetRequests().Count(), 1);
    manager.Clear();
    EXPECT_EQ(manager.GetRequests().Count(), 0);
}

TEST_F(CommThreadTest, RequestStoppedBeforeItRunsDeliversNothing) {
    Ze_CommParam* request = NewRequest();
    request->Stop();
    ASSERT_EQ(request->StartThread(), 0);
    request->Join();
    context.PumpBriefly();
    // It was never counted busy, so its stop changes no count.
    EXPECT_TRUE(context.trail.empty());
    EXPECT_EQ(manager.GetRequests().Count(), 1);
}

TEST_F(CommThreadTest, DeliveryToAClosedFormIsDropped) {
    Ze_CommParam* request = NewRequest();
    Ze_VarObjectCtx::UnRegisterContainer(&context);
    manager.RunMainThread(request);
    Ze_VarObjectCtx::RegisterContainer(&context);
    EXPECT_TRUE(context.trail.empty());
}

TEST_F(CommThreadTest, ReleaseOfAFreedRequestIsIgnored) {
    Ze_CommParam* request = NewRequest();
    const unsigned long serial = request->GetSerial();
    manager.Clear();
    EXPECT_EQ(manager.IsLiveRequest(request, serial), 0);
    Ze_CommParam* next = NewRequest();
    EXPECT_NE(next->GetSerial(), serial);
    EXPECT_EQ(manager.IsLiveRequest(next, serial), 0);
}

}  // namespace
