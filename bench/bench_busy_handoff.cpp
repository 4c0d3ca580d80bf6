// A worker's busy report round trip: a worker thread sends "busy" and then
// "idle" for its request through the container to the program's request
// pump, as a request's worker does at its start and end, and waits for the
// user-interface thread to count each one (two sent messages per
// iteration). Beside it, two threads ping-ponging twice through a mutex and
// condition variable, the least a hand-off between two threads costs.
#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "headless_form_host.h"
#include "osl/ui/message_loop.h"
#include "ze_cachemng.h"
#include "ze_commparam.h"
#include "ze_win32requestpump.h"

namespace {

constexpr std::int64_t kBatch = 2000;
constexpr osl::UINT kWorkerDone = osl::WM_USER + 0x70;

// The form host whose main and pump windows are one request pump.
class BusyBench : private HeadlessFormHost {
public:
    BusyBench() : HeadlessFormHost(u"bench"), m_pump(m_cache) {
        shell.mainWindow = m_pump.GetHandle();
        shell.pumpWindow = m_pump.GetHandle();
    }
    ~BusyBench() { m_cache.Clear(); }

    // One worker reports busy and idle `count` times while this thread
    // pumps messages; answers false when a count went astray.
    bool RoundTrips(std::int64_t count) {
        const osl::HWND pump = m_pump.GetHandle();
        std::thread worker([&] {
            for (std::int64_t i = 0; i < count; ++i) {
                (void)container.SetCommBusy(&m_request, 1);
                (void)container.SetCommBusy(&m_request, 0);
            }
            (void)osl::PostMessage(pump, kWorkerDone, 0, 0);
        });
        osl::MSG message{};
        while (osl::GetMessage(&message, nullptr, 0, 0) > 0 && message.message != kWorkerDone)
            (void)osl::DispatchMessage(&message);
        worker.join();
        return m_pump.GetBusyCount() == 0;
    }

private:
    Ze_CacheMng m_cache;
    Ze_Win32RequestPump m_pump;
    Ze_CommParam m_request;
};

void BM_BusyRoundTripThroughThePump(benchmark::State& state) {
    BusyBench bench;
    while (state.KeepRunningBatch(kBatch))
        if (!bench.RoundTrips(kBatch))
            state.SkipWithError("the pump's busy count went astray");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BusyRoundTripThroughThePump)->UseRealTime();

// Two round trips per iteration, as above: the worker hands a turn over and
// waits for it to come back, twice.
void BM_ConditionVariablePingPong(benchmark::State& state) {
    std::mutex lock;
    std::condition_variable changed;
    std::int64_t turn = 0;  // odd: the other thread's turn
    while (state.KeepRunningBatch(kBatch)) {
        const std::int64_t rounds = 2 * kBatch;
        std::thread other([&] {
            for (std::int64_t i = 0; i < rounds; ++i) {
                std::unique_lock<std::mutex> hold(lock);
                changed.wait(hold, [&] { return turn % 2 == 1; });
                ++turn;
                changed.notify_one();
            }
        });
        for (std::int64_t i = 0; i < rounds; ++i) {
            std::unique_lock<std::mutex> hold(lock);
            ++turn;
            changed.notify_one();
            changed.wait(hold, [&] { return turn % 2 == 0; });
        }
        other.join();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ConditionVariablePingPong)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
