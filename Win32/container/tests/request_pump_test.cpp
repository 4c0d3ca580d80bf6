// The program's side of the request hand-offs: busy counting with the
// form's OnCommunication, delivery and release of requests through the
// pump window, releases of requests freed meanwhile, and a protocol
// object's user-interface half run from a worker.
#include <chrono>
#include <thread>

#include "container_support.h"
#include "osl/ui/message_loop.h"
#include "ze_cachemng.h"
#include "ze_commbase.h"
#include "ze_protocoladp.h"
#include "ze_win32requestpump.h"

namespace {

// Counts deliveries and keeps the last result code, so a test can check a delivery after the
// request itself has gone.
class CountingRequester : public Ze_CommBase {
public:
    void SetStream(Ze_CommParam* request) override {
        ++streams;
        // Copied now because WorkerDeliversThroughThePumpAndIsReleased looks only once the manager
        // holds no request any more.
        lastCode = request->result.GetLastCode();
    }
    void SetDSList(Ze_CommParam*) override {}
    void SetNextData(Ze_CommParam*) override {}
    int streams = 0;
    int lastCode = 0;
};

// Answers the thread its user-interface half ran on.
class ThreadNotingObject : public Ze_ProtocolObject {
public:
    // The 7 differs from the 0 that the waiting test starts its answer with, so a non-zero answer
    // shows that this half has run.
    Ze_Result CallBackFromMainWnd(void*) override {
        ranOn = std::this_thread::get_id();
        return Ze_Result(7);
    }
    Ze_Result CommunicationData(ComAdaptorArg&) override { return {}; }
    Ze_Result CommunicationNextData(ComAdaptorArg&) override { return {}; }
    Ze_Result CommunicationStream(ComAdaptorArg&) override { return {}; }
    void Stop() override {}
    std::thread::id ranOn;
};

class RequestPumpTest : public Win32ContainerTest {
protected:
    void SetUp() override {
        Win32ContainerTest::SetUp();
        // As in the program, one window is both main and pump window.
        shell.mainWindow = pump.GetHandle();
        shell.pumpWindow = pump.GetHandle();
        requester.Initialize(&container);
        user.Initialize(&container);
        user.SetRequestName(u"User");
    }
    // Takes a request from the manager, which keeps it: a test does not free it. With waitCursor 0
    // the request stays out of the busy count.
    Ze_CommParam* NewRequest(Ze_CommBase& by, int waitCursor = 1) {
        Ze_CommParam* request = manager.GetRequests().GetEmptyComm();
        request->cacheMng = &manager;
        request->requester = &by;
        request->windowContext = &container;
        request->requesterContext = &container;
        request->waitCursor = waitCursor;
        return request;
    }
    // Dispatches what is queued, sleeps 2 ms and tries again, for at most 500 rounds, so about a
    // second. The final done() call gives the answer, so a condition met in the last round still
    // counts. A condition that is never true turns this into a fixed time of pumping.
    bool PumpUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 500 && !done(); ++i) {
            osl::MSG message{};
            while (osl::PeekMessage(&message, nullptr, 0, 0, osl::PM_REMOVE) != 0)
                (void)osl::DispatchMessage(&message);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    // Declared before the pump, which is built on it and so must be destroyed first.
    Ze_CacheMng manager;
    Ze_Win32RequestPump pump{manager};
    CountingRequester requester;
    CountingRequester user;
};

TEST_F(RequestPumpTest, FirstAndLastCountedRequestTellTheForm) {
    ASSERT_EQ(Load("function Comm(o, s) { log = log + 'comm ' + s + ';'; }", "Id=\"f\" OnCommunication=\"Comm\"")
                  .GetLastCode(),
              0);
    Ze_CommParam* first = NewRequest(requester);
    Ze_CommParam* second = NewRequest(requester);
    Ze_CommParam* ofUser = NewRequest(user);
    Ze_CommParam* quiet = NewRequest(requester, 0);
    // Only first and second count: ofUser belongs to the requester named User and quiet has
    // waitCursor 0. The count ends at 2, but the form hears "comm 1" once, on the step from 0 to
    // 1.
    for (Ze_CommParam* request : {first, second, ofUser, quiet})
        container.SetCommBusy(request, 1);
    EXPECT_EQ(pump.GetBusyCount(), 2);
    EXPECT_EQ(Log(), "comm 1;");
    // A request told idle twice (its stop, then its worker) counts once.
    container.SetCommBusy(first, 0);
    container.SetCommBusy(first, 0);
    container.SetCommBusy(ofUser, 0);
    EXPECT_EQ(Log(), "comm 1;");
    // The last counted request to go idle takes the count from 1 to 0, which is the step the form
    // hears as "comm 0".
    container.SetCommBusy(second, 0);
    EXPECT_EQ(Log(), "comm 1;comm 0;");
    EXPECT_EQ(pump.GetBusyCount(), 0);
}

TEST_F(RequestPumpTest, WorkerDeliversThroughThePumpAndIsReleased) {
    // The request has no protocol object, so the worker has nothing to run. It still delivers,
    // with the error as its result, and the release follows.
    ASSERT_EQ(NewRequest(requester)->StartThread(), 0);
    ASSERT_TRUE(PumpUntil([&] { return manager.GetRequests().Count() == 0; }));
    EXPECT_EQ(requester.streams, 1);
    EXPECT_EQ(requester.lastCode, ze_ErrNullObject);  // no protocol object
    EXPECT_EQ(pump.GetBusyCount(), 0);
}

TEST_F(RequestPumpTest, ReleaseOfARequestFreedMeanwhileIsIgnored) {
    // The release is still waiting in the queue when Clear frees its request. Pumped later, it
    // must not take the new request instead.
    container.SetEventThreadDeleteParam(&requester, NewRequest(requester));
    manager.Clear();
    Ze_CommParam* next = NewRequest(requester);
    PumpUntil([] { return false; });
    EXPECT_EQ(manager.GetRequests().Count(), 1);
    EXPECT_EQ(manager.GetRequests().GetItem(0), next);
}

TEST_F(RequestPumpTest, CallbackRunsOnTheUserInterfaceThreadAndAnswers) {
    ThreadNotingObject object;
    std::atomic<int> answer{0};
    // The worker stays inside the call until this thread dispatches the callback, so the pumping
    // has to come before the join.
    std::thread worker([&] { answer = container.CallMainWndCallBack(&object, nullptr); });
    ASSERT_TRUE(PumpUntil([&] { return answer.load() != 0; }));
    worker.join();
    EXPECT_EQ(answer.load(), 7);
    EXPECT_EQ(object.ranOn, std::this_thread::get_id());
}

}  // namespace
