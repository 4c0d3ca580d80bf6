// The process font cache as forms use it: a cache already holding N fonts
// (one face in N sizes) is asked for one of them by a description in
// another letter case while another user holds it. A hit finds the entry
// under the cache's lock and counts one more use; giving the use back
// leaves the font in place.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ze_fontitem.h"

namespace {

Ze_FontInfo Info(const std::u16string& text) {
    Ze_FontInfo info;
    int changed = 0;
    info.SetStr(text.c_str(), changed);
    return info;
}

std::u16string Description(const char16_t* face, int size) {
    std::u16string text = face;
    text += u',';
    for (const char c : std::to_string(size))
        text += static_cast<char16_t>(c);
    return text;
}

void BM_FontCacheHit(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Ze_FontItemList cache;
    std::vector<osl::HFONT> held;
    for (int size = 1; size <= count; ++size)
        held.push_back(cache.CreateFont(Info(Description(u"Tahoma", size))));
    const Ze_FontInfo wanted = Info(Description(u"TAHOMA", count));
    for (auto _ : state) {
        const osl::HFONT font = cache.CreateFont(wanted);
        benchmark::DoNotOptimize(font);
        cache.DestroyFont(font);
    }
    for (const osl::HFONT font : held)
        cache.DestroyFont(font);
}
BENCHMARK(BM_FontCacheHit)->Arg(1)->Arg(16)->Arg(128);

}  // namespace

BENCHMARK_MAIN();
