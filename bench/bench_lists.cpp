// Appending N items to a list, one Add at a time, and releasing the list.
//
// An object list of strings takes, per item, one element slot from its
// handler's pool, one pooled text block, and a share of the growth of its
// entry array. A raw int list has only the array. Reading the per-item time
// across N = 100, 1000, 10000 and 100000 shows whether a cost grows with the
// length of the list: the array growth (an array beyond 8192 bytes), or the
// pools (slots are searched from the head of a chunk chain that grows with
// the number of live elements). The presized run takes the array growth out
// of the object list, so the difference between the two is what growing the
// array costs.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ze_rawlist.h"
#include "ze_strlist.h"

namespace {

const char16_t kText[] = u"CUSTOMER";

void Lengths(benchmark::internal::Benchmark* b) {
    for (int n : {100, 1000, 10000, 100000})
        b->Arg(n);
}

// Times fill(list, n) alone; the list is released outside the timing.
template <class List, class Fill>
void TimeFill(benchmark::State& state, Fill fill) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        List list;
        fill(list, n);
        benchmark::DoNotOptimize(&list);
        benchmark::ClobberMemory();
        state.PauseTiming();
        list = List();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// Times the release of a list that fill(list, n) built outside the timing.
template <class List, class Fill>
void TimeRelease(benchmark::State& state, Fill fill) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        List list;
        fill(list, n);
        state.ResumeTiming();
        list = List();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void AddTexts(Ze_WStrList& list, int n) {
    for (int i = 0; i < n; ++i)
        list.Add(kText);
}

void AddTextsPresized(Ze_WStrList& list, int n) {
    list.AllocItems(n);
    list.Delete(0, n);  // the array keeps its capacity
    AddTexts(list, n);
}

void PushTexts(std::vector<std::u16string>& list, int n) {
    for (int i = 0; i < n; ++i)
        list.push_back(kText);
}

void AddInts(Ze_IntList& list, int n) {
    for (int i = 0; i < n; ++i)
        list.Add(i);
}

void PushInts(std::vector<int>& list, int n) {
    for (int i = 0; i < n; ++i)
        list.push_back(i);
}

void BM_WStrList_Add(benchmark::State& s) {
    TimeFill<Ze_WStrList>(s, AddTexts);
}
void BM_WStrList_AddPresized(benchmark::State& s) {
    TimeFill<Ze_WStrList>(s, AddTextsPresized);
}
void BM_WStrList_Release(benchmark::State& s) {
    TimeRelease<Ze_WStrList>(s, AddTexts);
}
void BM_U16StringVector_PushBack(benchmark::State& s) {
    TimeFill<std::vector<std::u16string>>(s, PushTexts);
}
void BM_IntList_Add(benchmark::State& s) {
    TimeFill<Ze_IntList>(s, AddInts);
}
void BM_IntVector_PushBack(benchmark::State& s) {
    TimeFill<std::vector<int>>(s, PushInts);
}

BENCHMARK(BM_WStrList_Add)->Apply(Lengths);
BENCHMARK(BM_WStrList_AddPresized)->Apply(Lengths);
BENCHMARK(BM_WStrList_Release)->Apply(Lengths);
BENCHMARK(BM_U16StringVector_PushBack)->Apply(Lengths);
BENCHMARK(BM_IntList_Add)->Apply(Lengths);
BENCHMARK(BM_IntVector_PushBack)->Apply(Lengths);

}  // namespace

BENCHMARK_MAIN();
