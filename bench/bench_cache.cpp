// A cache hit in real mode for a 4 KB and a 64 KB form body (open and read
// the file, split off the header, check and expand the container) beside
// reading a zlib file of the same body from the same folder and inflating
// it. Both files lie below a device root of their own in /tmp, so the
// page cache serves them alike.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "form_body_zlib.h"
#include "ze_cachemng.h"

namespace {

// A device root for the run, with the cache file and the zlib file of one
// body written once.
class HitFixture {
public:
    explicit HitFixture(std::size_t size) : body_(BenchFormBody(size)) {
        std::string pattern = (std::filesystem::temp_directory_path() / "zecachebench-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : "";
        ::setenv("ZE_DEVICE_ROOT", root_.c_str(), 1);
        cache_.SetBaseDir(Ze_WString(u"\\Cache"));
        const Ze_Buffer bytes(reinterpret_cast<const unsigned char*>(body_.data()), static_cast<long>(body_.size()));
        cache_.WriteCacheFile(Ze_WString(u"forms/main.xml"), Ze_WString(u"main"), Ze_WString(u"xml"), Ze_WString(),
                              bytes, 0, 1, ZE_CACHE_STATIC, Ze_WString(u"\"v1\""), 0, Ze_WString(), 1);
        zlib_ = std::make_unique<BenchZlibFile>(
            (std::filesystem::path(root_) / "Cache" / "main" / "main.xml.z").string(), body_);
    }
    ~HitFixture() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    long ReadHit() {
        Ze_Buffer body;
        Ze_WString eTag, date;
        ZE_CACHELEVEL level = ZE_CACHE_STATIC;
        int session = 0;
        return cache_.ReadCacheFile(Ze_WString(u"forms/main.xml"), Ze_WString(u"utf-8"), Ze_WString(u"main"),
                                    Ze_WString(u"xml"), Ze_WString(), body, date, 0, 1, level, eTag, session);
    }

    long ReadZlib() const { return zlib_->Read(); }

    std::size_t Size() const { return body_.size(); }

private:
    std::string body_;
    std::string root_;
    std::unique_ptr<BenchZlibFile> zlib_;
    Ze_CacheMng cache_;
};

void Report(benchmark::State& state, std::size_t size) {
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(size));
}

void BM_CacheHit(benchmark::State& state) {
    HitFixture fixture(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const long length = fixture.ReadHit();
        if (length != static_cast<long>(fixture.Size()))
            state.SkipWithError("the cache file did not read back");
        benchmark::DoNotOptimize(length);
    }
    Report(state, fixture.Size());
}
BENCHMARK(BM_CacheHit)->Arg(4 << 10)->Arg(64 << 10)->Unit(benchmark::kMicrosecond);

void BM_ZlibReadInflate(benchmark::State& state) {
    HitFixture fixture(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const long length = fixture.ReadZlib();
        if (length != static_cast<long>(fixture.Size()))
            state.SkipWithError("the zlib file did not read back");
        benchmark::DoNotOptimize(length);
    }
    Report(state, fixture.Size());
}
BENCHMARK(BM_ZlibReadInflate)->Arg(4 << 10)->Arg(64 << 10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
