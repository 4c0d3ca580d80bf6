// File object throughput: 10 MB written with Write and read back with Read
// (text in the process code page, through the sandbox), beside fwrite and
// fread of the same bytes on a host file. The ratio of the two pairs is
// the cost of the component and its text conversions. Each side opens,
// transfers and closes the file in every iteration, and every run starts
// after a warm-up, so that no figure is one cold first iteration (the first
// reads and writes fault their buffers in). The file object's Write flushes
// the file to the disk, as its contract says; the fwrite beside it is read
// once as it stands and once with the same flush (fdatasync).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "com_file/com_file.h"

namespace {

constexpr int kBytes = 10 * 1024 * 1024;
constexpr double kWarmUpSeconds = 0.5;
constexpr double kMinSeconds = 2.0;

enum MethodId : int { kOpen = 1, kClose = 2, kRead = 3, kWrite = 4 };

// A device root of its own below /tmp, removed at exit.
struct BenchRoot {
    BenchRoot() {
        char pattern[] = "/tmp/bench-comfile-XXXXXX";
        path = ::mkdtemp(pattern) != nullptr ? pattern : "/tmp";
        ::setenv("ZE_DEVICE_ROOT", path.c_str(), 1);
        ::setenv("ZE_FILE_SANDBOX", "\\Sandbox", 1);
    }
    ~BenchRoot() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

BenchRoot& Root() {
    static BenchRoot root;
    return root;
}

// A file object with its native part, naming "big.txt".
struct FileObject {
    FileObject() {
        osl::HWND none = nullptr;
        (void)file.CreateNativeWindow(0, none);
        (void)file.SetPropertyById(0, nullptr, Ze_Variant(u"big.txt"));
    }
    void Call(int id, const Ze_Variant& arg, Ze_Variant& ret) {
        Ze_VariantList args;
        args.Add(arg);
        (void)file.CallMethodById(id, &args, &ret);
    }
    Ze_ComFile file;
};

Ze_Variant Payload() {
    return Ze_Variant(Ze_WString(std::u16string(kBytes, u'a').c_str()));
}

void BM_FileObjectWrite(benchmark::State& state) {
    Root();
    FileObject f;
    const Ze_Variant data = Payload();
    Ze_Variant ret;
    for (auto _ : state) {
        f.Call(kOpen, Ze_Variant(u"w"), ret);
        f.Call(kWrite, data, ret);
        benchmark::DoNotOptimize(ret.vt);
        f.Call(kClose, Ze_Variant(), ret);
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK(BM_FileObjectWrite)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds)->MinTime(kMinSeconds);

void BM_FileObjectRead(benchmark::State& state) {
    Root();
    FileObject f;
    Ze_Variant ret;
    f.Call(kOpen, Ze_Variant(u"w"), ret);
    f.Call(kWrite, Payload(), ret);
    f.Call(kClose, Ze_Variant(), ret);
    Ze_Variant text;
    for (auto _ : state) {
        f.Call(kOpen, Ze_Variant(u"r"), ret);
        f.Call(kRead, Ze_Variant(kBytes), text);
        benchmark::DoNotOptimize(text.GetConstStr());
        f.Call(kClose, Ze_Variant(), ret);
    }
    if (text.GetConstStr() == nullptr || text.GetConstStr()->GetLength() != kBytes)
        state.SkipWithError("the file object did not read the whole file");
    state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK(BM_FileObjectRead)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds)->MinTime(kMinSeconds);

// sync: the file's data is flushed to the disk before it is closed, as the
// file object's Write does.
void PlainFwrite(benchmark::State& state, bool sync) {
    const std::string path = Root().path + "/plain.txt";
    const std::string data(kBytes, 'a');
    for (auto _ : state) {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        benchmark::DoNotOptimize(std::fwrite(data.data(), 1, data.size(), out));
        std::fflush(out);
        if (sync)
            ::fdatasync(::fileno(out));
        std::fclose(out);
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}
void BM_PlainFwrite(benchmark::State& state) {
    PlainFwrite(state, false);
}
void BM_PlainFwriteSync(benchmark::State& state) {
    PlainFwrite(state, true);
}
BENCHMARK(BM_PlainFwrite)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds)->MinTime(kMinSeconds);
BENCHMARK(BM_PlainFwriteSync)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds)->MinTime(kMinSeconds);

void BM_PlainFread(benchmark::State& state) {
    const std::string path = Root().path + "/plain.txt";
    {
        const std::string data(kBytes, 'a');
        std::FILE* out = std::fopen(path.c_str(), "wb");
        std::fwrite(data.data(), 1, data.size(), out);
        std::fclose(out);
    }
    std::vector<char> buffer(kBytes);
    for (auto _ : state) {
        std::FILE* in = std::fopen(path.c_str(), "rb");
        benchmark::DoNotOptimize(std::fread(buffer.data(), 1, buffer.size(), in));
        std::fclose(in);
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK(BM_PlainFread)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds)->MinTime(kMinSeconds);

}  // namespace

BENCHMARK_MAIN();
