// Copying, appending and releasing short UTF-16 strings. A copy of a
// Ze_WString shares its block (one pointer store and one atomic increment);
// std::u16string copies its characters (within its small-string buffer for
// short texts). The append runs build a short text from pieces, so pooled
// blocks are taken and given back on every iteration.
#include <benchmark/benchmark.h>

#include <string>

#include "ze_string.h"

namespace {

const char16_t kShort[] = u"CUSTOMER_NAME";
const char16_t kLonger[] = u"a column name longer than the small-string buffer";
const char16_t* const kPieces[] = {u"SELECT ", u"NAME", u", ", u"CODE", u" FROM ", u"CUSTOMER"};

template <class S>
void Copy(benchmark::State& state, const char16_t* text) {
    const S source(text);
    for (auto _ : state) {
        S copy(source);
        benchmark::DoNotOptimize(copy);
        S second = copy;
        benchmark::DoNotOptimize(second);
    }
}

template <class S>
void Append(benchmark::State& state) {
    for (auto _ : state) {
        S text;
        for (const char16_t* piece : kPieces)
            text += piece;
        text += u'!';
        benchmark::DoNotOptimize(text);
    }
}

template <class S>
void CopyAndModify(benchmark::State& state) {
    const S source(kShort);
    for (auto _ : state) {
        S copy(source);
        copy += u"_1";  // the first write unshares
        benchmark::DoNotOptimize(copy);
    }
}

void BM_ZeWString_CopyShort(benchmark::State& s) {
    Copy<Ze_WString>(s, kShort);
}
void BM_U16String_CopyShort(benchmark::State& s) {
    Copy<std::u16string>(s, kShort);
}
void BM_ZeWString_CopyLonger(benchmark::State& s) {
    Copy<Ze_WString>(s, kLonger);
}
void BM_U16String_CopyLonger(benchmark::State& s) {
    Copy<std::u16string>(s, kLonger);
}
void BM_ZeWString_Append(benchmark::State& s) {
    Append<Ze_WString>(s);
}
void BM_U16String_Append(benchmark::State& s) {
    Append<std::u16string>(s);
}
void BM_ZeWString_CopyAndModify(benchmark::State& s) {
    CopyAndModify<Ze_WString>(s);
}
void BM_U16String_CopyAndModify(benchmark::State& s) {
    CopyAndModify<std::u16string>(s);
}

BENCHMARK(BM_ZeWString_CopyShort)->Threads(1)->Threads(4);
BENCHMARK(BM_U16String_CopyShort)->Threads(1)->Threads(4);
BENCHMARK(BM_ZeWString_CopyLonger)->Threads(1)->Threads(4);
BENCHMARK(BM_U16String_CopyLonger)->Threads(1)->Threads(4);
BENCHMARK(BM_ZeWString_Append)->Threads(1)->Threads(4);
BENCHMARK(BM_U16String_Append)->Threads(1)->Threads(4);
BENCHMARK(BM_ZeWString_CopyAndModify)->Threads(1)->Threads(4);
BENCHMARK(BM_U16String_CopyAndModify)->Threads(1)->Threads(4);

}  // namespace

BENCHMARK_MAIN();
