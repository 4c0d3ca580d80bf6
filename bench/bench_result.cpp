// Results returned through a chain of calls: without messages (the common
// success path, which must not allocate), and with one message added per
// layer on the way up, as failures are reported.
#include <benchmark/benchmark.h>

#include "ze_result.h"

namespace {

constexpr int kLayers = 8;

__attribute__((noinline)) Ze_Result Succeed(int depth) {
    if (depth == 0)
        return Ze_Result();
    Ze_Result r = Succeed(depth - 1);
    if (r.GetLastCode() < 0)
        return r;
    return r;
}

__attribute__((noinline)) Ze_Result Fail(int depth) {
    if (depth == 0) {
        Ze_Result r;
        r.AddMsg(-1, u"innermost");
        return r;
    }
    Ze_Result r = Fail(depth - 1);
    if (r.GetLastCode() < 0)
        r.AddMsg(-100 - depth, u"layer");
    return r;
}

void BM_ResultSuccessPath(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Succeed(kLayers).GetLastCode());
}
BENCHMARK(BM_ResultSuccessPath);

void BM_ResultFailureWithMessages(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Fail(kLayers).Count());
}
BENCHMARK(BM_ResultFailureWithMessages);

// Copies and accumulating assignment of a result that carries messages.
void BM_ResultCopyAndAccumulate(benchmark::State& state) {
    Ze_Result failure;
    failure.AddMsg(-1, u"a", u"b");
    for (auto _ : state) {
        Ze_Result collected;
        for (int i = 0; i < kLayers; ++i) {
            const Ze_Result copy(failure);
            collected = copy;
        }
        benchmark::DoNotOptimize(collected.GetLastCode());
        failure.Set(Ze_Result(-1));
        failure.AddMsg(-1, u"a", u"b");
    }
}
BENCHMARK(BM_ResultCopyAndAccumulate);

}  // namespace

BENCHMARK_MAIN();
