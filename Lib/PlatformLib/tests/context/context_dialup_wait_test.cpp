// A worker's wait for a dial-up: resumed in time it goes on with no error
// and nobody is told anything; when its time runs out the context is told
// to forget the worker before the wait answers the network error.
#include <gtest/gtest.h>

#include <future>

#include "context_test_support.h"
#include "ze_thread.h"

namespace {

class RecordingContext : public StubContext {
public:
    std::uint32_t DialupWaitMs() override { return waitMs; }
    void ForgetDialupWaiter(Ze_Thread& worker) override { forgotten = &worker; }
    std::uint32_t waitMs = 20;
    Ze_Thread* forgotten = nullptr;
};

struct Waiter {
    explicit Waiter(RecordingContext& owner) : context(&owner) {}
    RecordingContext* context;
    Ze_Thread thread;
    std::promise<void> started;
    int code = -1;

    static unsigned long Run(void* p) {
        auto* self = static_cast<Waiter*>(p);
        self->started.get_future().wait();
        self->code = self->context->WaitForDialup(self->thread, u"http://host/a").GetLastCode();
        return 0;
    }
};

TEST(ContextDialupWait, ATimedOutWorkerIsForgottenAResumedOneIsNot) {
    for (const bool resume : {false, true}) {
        SCOPED_TRACE(resume ? "resumed" : "timed out");
        RecordingContext context;
        context.waitMs = resume ? 10000 : 20;
        Waiter waiter(context);
        ASSERT_EQ(waiter.thread.CreateThread(Waiter::Run, &waiter, 0, 0), 0);
        waiter.started.set_value();
        // A resume that comes before the wait is counted, so the wait
        // then returns at once.
        if (resume)
            (void)waiter.thread.ResumeThread();
        (void)waiter.thread.WaitThread();
        EXPECT_EQ(waiter.code, resume ? 0 : static_cast<int>(0x83b03028));
        EXPECT_EQ(context.forgotten, resume ? nullptr : &waiter.thread);
    }
}

}  // namespace
