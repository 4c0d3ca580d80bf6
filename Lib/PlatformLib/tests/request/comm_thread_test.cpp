// Requests on real worker threads: the order of the hand-offs, who frees a
// request and when, what a stopped or kept request does, and the workers
// kept for later requests.
#include <cstdint>
#include <memory>

#include "request_test_support.h"
#include "ze_protocoladp.h"

namespace {

// The thread behind a Ze_Thread: copies share it.
class ThreadIdentity : public Ze_Thread {
public:
    explicit ThreadIdentity(const Ze_Thread& thread) : Ze_Thread(thread) {}
    const void* Handle() const { return m_handle.get(); }
};

// A transfer that waits briefly to be resumed, as a dial-up wait does, and
// notes what the wait answered.
class SuspendingObject : public Ze_ProtocolObject {
public:
    Ze_Result CallBackFromMainWnd(void*) override { return {}; }
    Ze_Result CommunicationData(ComAdaptorArg&) override { return {}; }
    Ze_Result CommunicationNextData(ComAdaptorArg&) override { return {}; }
    Ze_Result CommunicationStream(ComAdaptorArg& arg) override {
        waits.push_back(arg.thread != nullptr ? arg.thread->SuspendThreadFor(50) : 0u);
        return {};
    }
    void Stop() override {}

    std::vector<std::uint32_t> waits;
};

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

TEST_F(CommThreadTest, WorkersAreKeptForLaterRequestsAndBusyOnesAreNotShared) {
    Ze_CommParam* first = NewRequest();
    Ze_CommParam* second = NewRequest();
    ASSERT_EQ(first->StartThread(), 0);
    ASSERT_EQ(second->StartThread(), 0);
    const ThreadIdentity firstWorker(first->workerThread);
    const ThreadIdentity secondWorker(second->workerThread);
    EXPECT_NE(firstWorker.Handle(), secondWorker.Handle());
    ASSERT_TRUE(context.PumpUntil([&] { return manager.GetRequests().Count() == 0; }));
    Ze_CommParam* third = NewRequest();
    ASSERT_EQ(third->StartThread(), 0);
    const ThreadIdentity thirdWorker(third->workerThread);
    EXPECT_TRUE(thirdWorker.Handle() == firstWorker.Handle() || thirdWorker.Handle() == secondWorker.Handle());
    ASSERT_TRUE(context.PumpUntil([&] { return manager.GetRequests().Count() == 0; }));
    EXPECT_EQ(std::count(context.trail.begin(), context.trail.end(), "release"), 3);
    EXPECT_EQ(context.busyCount, 0);
}

TEST_F(CommThreadTest, ResumeThatComesAfterItsRequestDoesNotEndTheNextRequestsWait) {
    SuspendingObject transfer;
    Ze_CommParam* first = NewRequest();
    first->protocolObject = &transfer;
    ASSERT_EQ(first->StartThread(), 0);
    Ze_Thread worker = first->workerThread;
    ASSERT_TRUE(context.PumpUntil([&] { return manager.GetRequests().Count() == 0; }));
    (void)worker.ResumeThread();  // too late for the first request
    Ze_CommParam* second = NewRequest();
    second->protocolObject = &transfer;
    ASSERT_EQ(second->StartThread(), 0);
    EXPECT_EQ(ThreadIdentity(second->workerThread).Handle(), ThreadIdentity(worker).Handle());
    ASSERT_TRUE(context.PumpUntil([&] { return manager.GetRequests().Count() == 0; }));
    EXPECT_EQ(transfer.waits, (std::vector<std::uint32_t>{258u, 258u}));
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

// A requester that ends while its reply is on its way (a loader or
// dataset freed with its sub-form) is never called: the request's link to
// it reads null, even when its context is still registered (or another
// context took its address).
TEST_F(CommThreadTest, DeliveryToAnEndedRequesterIsDropped) {
    // Final, so that it ends through its own type.
    struct EndingRequester final : RecordingRequester {
        using RecordingRequester::RecordingRequester;
    };
    auto ending = std::make_unique<EndingRequester>(context.trail);
    ending->Initialize(&context);
    Ze_CommParam* request = NewRequest();
    request->requester = ending.get();
    ending.reset();
    EXPECT_EQ(request->requester.Get(), nullptr);
    manager.RunMainThread(request);
    EXPECT_TRUE(context.trail.empty());
    // It still belongs to its context, which ends it.
    manager.EndRequests(static_cast<const Ze_Context*>(&context));
    EXPECT_EQ(manager.GetRequests().Count(), 0);
}

// A receiver whose delivery ends its own requests, as a sub-form host does
// when a handler run by the delivery writes the host again.
class SelfEndingRequester : public Ze_CommBase {
public:
    explicit SelfEndingRequester(Ze_CacheMng& manager) : m_manager(manager) {}
    void SetStream(Ze_CommParam*) override { m_manager.EndRequests(this); }
    void SetDSList(Ze_CommParam*) override {}
    void SetNextData(Ze_CommParam*) override {}

private:
    Ze_CacheMng& m_manager;
};

TEST_F(CommThreadTest, EndingRequestsStopsWaitsForAndFreesOnlyTheirs) {
    RecordingRequester other{context.trail};
    other.Initialize(&context);
    StubContext elsewhere;
    Ze_CommParam* started = NewRequest();
    ASSERT_EQ(started->StartThread(), 0);
    Ze_CommParam* kept = manager.GetRequests().GetEmptyComm();
    kept->cacheMng = &manager;
    kept->requester = &other;
    kept->requesterContext = &elsewhere;
    manager.EndRequests(static_cast<const Ze_CommBase*>(&requester));
    context.PumpBriefly();
    EXPECT_EQ(manager.GetRequests().Count(), 1);
    EXPECT_EQ(manager.GetRequests().GetItem(0), kept);
    EXPECT_EQ(kept->IsStopped(), 0);
    for (const std::string& step : context.trail)
        EXPECT_NE(step, "stream");
    // By context: the requests made for a requester of that context only.
    manager.EndRequests(static_cast<const Ze_Context*>(&context));
    EXPECT_EQ(manager.GetRequests().Count(), 1);
    manager.EndRequests(static_cast<const Ze_Context*>(&elsewhere));
    EXPECT_EQ(manager.GetRequests().Count(), 0);
}

TEST_F(CommThreadTest, RequestInHandIsOnlyStoppedWhenItsRequesterEndsIt) {
    SelfEndingRequester ending(manager);
    ending.Initialize(&context);
    Ze_CommParam* request = manager.GetRequests().GetEmptyComm();
    request->cacheMng = &manager;
    request->requester = &ending;
    request->windowContext = &context;
    request->requesterContext = &context;
    (void)request->Run();
    ASSERT_EQ(manager.GetRequests().Count(), 1);
    EXPECT_NE(request->IsStopped(), 0);
    manager.EndRequests(static_cast<const Ze_CommBase*>(&ending));
    EXPECT_EQ(manager.GetRequests().Count(), 0);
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
