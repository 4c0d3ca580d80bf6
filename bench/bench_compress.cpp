// Container Encode and Decode of 1 MB of dataset-like bytes beside zlib at
// levels 1 and 6, and the container's CRC-32 beside zlib's crc32. Each run
// reports its speed (bytes processed) and the compressed size as a ratio of
// the input. The first Encode of the process (cold code, fresh memory for
// the work area and the output) is timed once before the steady-state runs
// and shown in the context lines, beside zlib's first level-6 compress.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <string>
#include <vector>

#include "compress_sample_rows.h"
#include "ze_compress.h"
#include "ze_util.h"

namespace {

constexpr std::size_t kSize = 1 << 20;

const std::vector<unsigned char>& DatasetMegabyte() {
    static const std::vector<unsigned char> data = ze_compress_sample::DatasetRows(kSize);
    return data;
}

const Ze_Buffer& InputBuffer() {
    static const Ze_Buffer buffer(DatasetMegabyte().data(), static_cast<long>(kSize));
    return buffer;
}

void Report(benchmark::State& state, std::size_t inputBytes, std::size_t packedBytes) {
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(inputBytes));
    state.counters["ratio"] = static_cast<double>(packedBytes) / static_cast<double>(kSize);
}

void BM_ContainerEncode(benchmark::State& state) {
    Ze_Compress z;
    Ze_Buffer out;
    for (auto _ : state) {
        z.Encode(InputBuffer(), out);
        benchmark::DoNotOptimize(out.GetLength());
    }
    Report(state, kSize, static_cast<std::size_t>(out.GetLength()));
}
BENCHMARK(BM_ContainerEncode)->Unit(benchmark::kMillisecond);

void BM_ContainerDecode(benchmark::State& state) {
    Ze_Compress z;
    Ze_Buffer packed, out;
    z.Encode(InputBuffer(), packed);
    for (auto _ : state) {
        z.Decode(packed, out);
        benchmark::DoNotOptimize(out.GetLength());
    }
    Report(state, kSize, static_cast<std::size_t>(packed.GetLength()));
}
BENCHMARK(BM_ContainerDecode)->Unit(benchmark::kMillisecond);

std::vector<unsigned char> ZlibCompress(int level) {
    const auto& in = DatasetMegabyte();
    uLongf size = compressBound(in.size());
    std::vector<unsigned char> out(size);
    compress2(out.data(), &size, in.data(), in.size(), level);
    out.resize(size);
    return out;
}

void BM_ZlibCompress(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    std::vector<unsigned char> out;
    for (auto _ : state) {
        out = ZlibCompress(level);
        benchmark::DoNotOptimize(out.data());
    }
    Report(state, kSize, out.size());
}
BENCHMARK(BM_ZlibCompress)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);

void BM_ZlibUncompress(benchmark::State& state) {
    const std::vector<unsigned char> packed = ZlibCompress(static_cast<int>(state.range(0)));
    std::vector<unsigned char> out(kSize);
    for (auto _ : state) {
        uLongf size = kSize;
        uncompress(out.data(), &size, packed.data(), packed.size());
        benchmark::DoNotOptimize(out.data());
    }
    Report(state, kSize, packed.size());
}
BENCHMARK(BM_ZlibUncompress)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);

void BM_ContainerCrc32(benchmark::State& state) {
    const auto& in = DatasetMegabyte();
    for (auto _ : state)
        benchmark::DoNotOptimize(ze_crc32(0, in.data(), static_cast<int>(in.size())));
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(kSize));
}
BENCHMARK(BM_ContainerCrc32);

void BM_ZlibCrc32(benchmark::State& state) {
    const auto& in = DatasetMegabyte();
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32(0L, in.data(), static_cast<uInt>(in.size())));
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(kSize));
}
BENCHMARK(BM_ZlibCrc32);

// Milliseconds one call of run takes, as text for a context line.
template <class Run>
std::string TimedOnce(Run run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    return std::to_string(took.count());
}

}  // namespace

int main(int argc, char** argv) {
    InputBuffer();  // the input is made before anything is timed
    benchmark::AddCustomContext("container_encode_first_run_ms", TimedOnce([] {
                                    Ze_Compress z;
                                    Ze_Buffer out;
                                    z.Encode(InputBuffer(), out);
                                }));
    benchmark::AddCustomContext("zlib6_compress_first_run_ms", TimedOnce([] { ZlibCompress(6); }));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
