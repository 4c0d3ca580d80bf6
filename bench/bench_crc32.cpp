// CRC-32 over 1 MB: ours, and zlib's on the same bytes for comparison.
#include <benchmark/benchmark.h>

#include <vector>

#include "ze_util.h"

#if ZE_BENCH_WITH_ZLIB
#include <zlib.h>
#endif

namespace {

// The bytes are generated on the first call and then shared by reference, so both checksums run
// over identical input, and the fixed seed repeats it in every run.
const std::vector<unsigned char>& Megabyte() {
    static const std::vector<unsigned char> data = [] {
        std::vector<unsigned char> d(1 << 20);
        unsigned int x = 12345;
        for (unsigned char& b : d) {
            x = x * 1103515245u + 12345u;
            // Bits 16 to 23 are taken because the low bits of a generator that wraps at 2^32
            // repeat after few steps; the first step gives x = 3554416254 and so the byte 220.
            b = static_cast<unsigned char>(x >> 16);
        }
        return d;
    }();
    return data;
}

void BM_ZeCrc32(benchmark::State& state) {
    // Fetched before the loop, so that building the data is not timed.
    const auto& data = Megabyte();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ze_crc32(0, data.data(), static_cast<int>(data.size())));
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(data.size()));
}
BENCHMARK(BM_ZeCrc32);

#if ZE_BENCH_WITH_ZLIB
void BM_ZlibCrc32(benchmark::State& state) {
    const auto& data = Megabyte();
    for (auto _ : state) {
        // Without DoNotOptimize the unused checksum could be dropped and the loop would time
        // nothing.
        benchmark::DoNotOptimize(crc32(0L, data.data(), static_cast<uInt>(data.size())));
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(data.size()));
}
BENCHMARK(BM_ZlibCrc32);
#endif

}  // namespace

BENCHMARK_MAIN();
