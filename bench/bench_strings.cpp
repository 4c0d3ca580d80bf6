// Copying, appending and releasing short UTF-16 strings. A copy of a
// Ze_WString shares its block (one pointer store and one atomic increment);
// std::u16string copies its characters (within its small-string buffer for
// short texts). The "short" text (13 units) is longer than that buffer (7
// units in libstdc++), so its copies allocate on both sides; the "fits"
// text lies within the buffer, where std::u16string copies without
// allocating and Ze_WString still shares. The append runs build a short text from pieces, so pooled
// blocks are taken and given back on every iteration.
//
// Beside them, the direct UTF-8 and 1252 encoders of the platform layer and
// glibc's iconv convert the same 4 KiB of UTF-16 text (Latin letters with
// accents, punctuation and the euro sign, all of which 1252 holds), so the
// ratio of the two reads off one run.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <string>
#include <vector>

#include "osl/nls/nls.h"
#include "ze_string.h"

namespace {

const char16_t kFits[] = u"CUST_ID";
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

void BM_ZeWString_CopyFits(benchmark::State& s) {
    Copy<Ze_WString>(s, kFits);
}
void BM_U16String_CopyFits(benchmark::State& s) {
    if (std::u16string(kFits).capacity() != std::u16string().capacity())
        s.SkipWithError("the text does not fit the small-string buffer");
    Copy<std::u16string>(s, kFits);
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

std::u16string EncodeSample() {
    std::u16string text;
    while (text.size() < 2048)
        text += u"Gr\u00FC\u00DFe aus dem Caf\u00E9 \u2014 na\u00EFve fa\u00E7ade, 12,50 \u20AC; ";
    return text;
}

// The platform layer's conversion, which serves UTF-8 and 1252 directly.
void EncodeDirect(benchmark::State& state, unsigned int codePage) {
    const std::u16string text = EncodeSample();
    std::vector<char> out(text.size() * 4);
    for (auto _ : state) {
        const int made = osl::WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(),
                                                  static_cast<int>(out.size()), nullptr, nullptr);
        benchmark::DoNotOptimize(made);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size() * sizeof(char16_t)));
}

void EncodeIconv(benchmark::State& state, const char* target) {
    const std::u16string text = EncodeSample();
    std::vector<char> out(text.size() * 4);
    iconv_t cd = iconv_open(target, "UTF-16LE");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        state.SkipWithError("iconv_open failed");
        return;
    }
    for (auto _ : state) {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(reinterpret_cast<const char*>(text.data()));
        std::size_t inLeft = text.size() * sizeof(char16_t);
        char* dst = out.data();
        std::size_t dstLeft = out.size();
        const std::size_t result = iconv(cd, &in, &inLeft, &dst, &dstLeft);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(dst);
    }
    iconv_close(cd);
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size() * sizeof(char16_t)));
}

void BM_Encode_Utf8_Direct(benchmark::State& s) {
    EncodeDirect(s, 65001);
}
void BM_Encode_Utf8_Iconv(benchmark::State& s) {
    EncodeIconv(s, "UTF-8");
}
void BM_Encode_1252_Direct(benchmark::State& s) {
    EncodeDirect(s, 1252);
}
void BM_Encode_1252_Iconv(benchmark::State& s) {
    EncodeIconv(s, "CP1252");
}

BENCHMARK(BM_ZeWString_CopyFits)->Threads(1)->Threads(4);
BENCHMARK(BM_U16String_CopyFits)->Threads(1)->Threads(4);
BENCHMARK(BM_ZeWString_CopyShort)->Threads(1)->Threads(4);
BENCHMARK(BM_U16String_CopyShort)->Threads(1)->Threads(4);
BENCHMARK(BM_ZeWString_CopyLonger)->Threads(1)->Threads(4);
BENCHMARK(BM_U16String_CopyLonger)->Threads(1)->Threads(4);
BENCHMARK(BM_ZeWString_Append)->Threads(1)->Threads(4);
BENCHMARK(BM_U16String_Append)->Threads(1)->Threads(4);
BENCHMARK(BM_ZeWString_CopyAndModify)->Threads(1)->Threads(4);
BENCHMARK(BM_U16String_CopyAndModify)->Threads(1)->Threads(4);
BENCHMARK(BM_Encode_Utf8_Direct);
BENCHMARK(BM_Encode_Utf8_Iconv);
BENCHMARK(BM_Encode_1252_Direct);
BENCHMARK(BM_Encode_1252_Iconv);

}  // namespace

BENCHMARK_MAIN();
