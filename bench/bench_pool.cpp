// Taking N blocks from a pool and giving them back, per block.
//
// A burst of N blocks of one size class fills N / 256 chunks of 32-byte
// blocks and empties them again, so every chunk beyond the head is made and
// given back once per iteration: the cost of opening and closing chunks next
// to the cost of the slots themselves. The element pool run does the same
// with a named pool; the threaded run shares one pool between four threads,
// the way strings are shared across threads. The first run of a burst of
// 65536 blocks is timed on its own as well (one iteration, registered first,
// so that in a fresh process it meets pools that have never grown); run with
// --benchmark_repetitions=3 for medians of the steady state.
//
// The churn run holds N elements of a pool and, per step, gives one back
// from somewhere in the pool and takes one: the cost of finding the first
// chunk with room among many full ones, which the pool finds without
// walking them; the heap run beside it does the same through the heap.
//
// Class blocks pass through the calling thread's stock, so a burst takes a
// class pool's lock once per half stock. An element pool locks per slot
// unless it allows thread stocks (as the pools of values and records do):
// the plain and the stocked element runs side by side show what the stocks
// save.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "ze_pool.h"

namespace {

void Bursts(benchmark::internal::Benchmark* b) {
    for (int n : {16, 257, 4096, 65536})
        b->Arg(n);
}

// Takes n blocks of 20 bytes and gives them back, once per iteration.
void TimeBufferBursts(benchmark::State& state, int n) {
    std::vector<Ze_BufferData*> blocks(static_cast<std::size_t>(n));
    for (auto _ : state) {
        for (Ze_BufferData*& block : blocks)
            block = Ze_BufferPool::AllocBuffer(20);
        for (Ze_BufferData* block : blocks)
            Ze_BufferPool::FreeBuffer(block);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_BufferBurstFirst(benchmark::State& state) {
    TimeBufferBursts(state, 65536);
}
BENCHMARK(BM_BufferBurstFirst)->Iterations(1);

void BM_BufferBurst(benchmark::State& state) {
    TimeBufferBursts(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_BufferBurst)->Apply(Bursts);

// Takes state.range(0) slots of the pool, then frees them, per iteration.
void TimeElementBursts(benchmark::State& state, Ze_ObjBufPool& pool) {
    std::vector<Ze_ObjBufData*> slots(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        for (Ze_ObjBufData*& slot : slots)
            slot = pool.Alloc();
        for (Ze_ObjBufData* slot : slots)
            pool.Free(slot);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ElementBurst(benchmark::State& state) {
    Ze_ObjBufPool pool("Bench", 48, 128);
    TimeElementBursts(state, pool);
}
BENCHMARK(BM_ElementBurst)->Apply(Bursts);

// A stocked pool must outlive the calling thread's stock: it stays until
// the process ends.
struct StockedBenchPool : Ze_ObjBufPool {
    StockedBenchPool() : Ze_ObjBufPool("BenchStocked", 48, 128) { UseThreadStocks(); }
};

void BM_StockedElementBurst(benchmark::State& state) {
    static StockedBenchPool pool;
    TimeElementBursts(state, pool);
}
BENCHMARK(BM_StockedElementBurst)->Apply(Bursts);

// Places among n, at random but the same from run to run.
class RandomPlaces {
public:
    explicit RandomPlaces(std::size_t n) : m_n(n) {}
    std::size_t Next() {
        m_seed ^= m_seed << 13;
        m_seed ^= m_seed >> 7;
        m_seed ^= m_seed << 17;
        return m_seed % m_n;
    }

private:
    std::size_t m_n;
    std::uint64_t m_seed = 88172645463325252ULL;
};

// Holds state.range(0) elements; each step frees one at a random place
// and takes one in its stead.
void BM_ElementChurn(benchmark::State& state) {
    Ze_ObjBufPool pool("BenchChurn", 48, 128);
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<Ze_ObjBufData*> live(n);
    for (Ze_ObjBufData*& slot : live)
        slot = pool.Alloc();
    RandomPlaces places(n);
    for (auto _ : state) {
        const std::size_t at = places.Next();
        pool.Free(live[at]);
        live[at] = pool.Alloc();
    }
    for (Ze_ObjBufData* slot : live)
        pool.Free(slot);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ElementChurn)->Arg(4096)->Arg(65536)->Arg(1 << 20);

// The same churn through the heap, as the yardstick of what touching a
// random element among many costs the machine: beyond the caches each step
// waits for memory whatever finds the slot.
void BM_HeapChurn(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<std::unique_ptr<std::byte[]>> live(n);
    for (auto& element : live)
        element = std::make_unique<std::byte[]>(48);
    RandomPlaces places(n);
    for (auto _ : state) {
        const std::size_t at = places.Next();
        live[at].reset();
        live[at] = std::make_unique<std::byte[]>(48);
        benchmark::DoNotOptimize(live[at].get());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeapChurn)->Arg(4096)->Arg(65536)->Arg(1 << 20);

void BM_BufferBurstShared(benchmark::State& state) {
    std::vector<Ze_BufferData*> blocks(257);
    for (auto _ : state) {
        for (Ze_BufferData*& block : blocks)
            block = Ze_BufferPool::AllocBuffer(100);
        for (Ze_BufferData* block : blocks)
            Ze_BufferPool::FreeBuffer(block);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 257);
}
BENCHMARK(BM_BufferBurstShared)->Threads(1)->Threads(4)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
