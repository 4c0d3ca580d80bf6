// A cache hit in real mode for a 4 KB and a 64 KB form body (open and read
// the file, split off the header, check and expand the container) beside
// reading a zlib file of the same body from the same folder and inflating
// it. Both files lie below a device root of their own in /tmp, so the
// page cache serves them alike.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "ze_cachemng.h"

namespace {

// The body of a form: repeated component elements with varying ids,
// positions and captions.
std::string FormBody(std::size_t size) {
    std::mt19937 rng(77);
    std::string s = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<window id=\"main\" width=\"240\" height=\"320\">\n";
    for (int i = 0; s.size() < size; ++i)
        s += "  <button id=\"btn" + std::to_string(i) + "\" left=\"" + std::to_string(rng() % 240) + "\" top=\"" +
             std::to_string(rng() % 320) + "\" width=\"60\" height=\"20\" text=\"Item " + std::to_string(rng() % 1000) +
             "\" onclick=\"btn_OnClick\"/>\n";
    s.resize(size);
    return s;
}

// A device root for the run, with the cache file and the zlib file of one
// body written once.
class HitFixture {
public:
    explicit HitFixture(std::size_t size) : body_(FormBody(size)) {
        std::string pattern = (std::filesystem::temp_directory_path() / "zecachebench-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : "";
        ::setenv("ZE_DEVICE_ROOT", root_.c_str(), 1);
        cache_.SetBaseDir(Ze_WString(u"\\Cache"));
        const Ze_Buffer bytes(reinterpret_cast<const unsigned char*>(body_.data()), static_cast<long>(body_.size()));
        cache_.WriteCacheFile(Ze_WString(u"forms/main.xml"), Ze_WString(u"main"), Ze_WString(u"xml"), Ze_WString(),
                              bytes, 0, 1, ZE_CACHE_STATIC, Ze_WString(u"\"v1\""), 0, Ze_WString(), 1);
        uLongf packedSize = compressBound(body_.size());
        std::vector<unsigned char> packed(packedSize);
        compress2(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(body_.data()), body_.size(), 6);
        zlibPath_ = (std::filesystem::path(root_) / "Cache" / "main" / "main.xml.z").string();
        std::ofstream(zlibPath_, std::ios::binary)
            .write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packedSize));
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

    long ReadZlib() const {
        std::FILE* file = std::fopen(zlibPath_.c_str(), "rb");
        if (file == nullptr)
            return -1;
        std::vector<unsigned char> packed(static_cast<std::size_t>(std::filesystem::file_size(zlibPath_)));
        const std::size_t read = std::fread(packed.data(), 1, packed.size(), file);
        std::fclose(file);
        std::vector<unsigned char> out(body_.size());
        uLongf outSize = out.size();
        if (uncompress(out.data(), &outSize, packed.data(), read) != Z_OK)
            return -1;
        return static_cast<long>(outSize);
    }

    std::size_t Size() const { return body_.size(); }

private:
    std::string body_;
    std::string root_;
    std::string zlibPath_;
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
