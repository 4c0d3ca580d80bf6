// Image lists as forms use them: a package of N small 16x16 images read
// into a list, then bitmaps asked for by id in another letter case. A hit
// finds the item and shares its bitmap; a first use also decodes the DIB.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ze_imageitemlist.h"

namespace {

constexpr int kSide = 16;

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// An "SK" package of count 16x16 24-bit images named "icon_<n>".
std::vector<std::uint8_t> Package(int count) {
    const std::uint32_t pixelBytes = kSide * kSide * 3;
    std::vector<std::uint8_t> out{'S', 'K'};
    for (int n = 0; n < count; ++n) {
        const std::string id = "icon_" + std::to_string(n);
        PutU32(out, static_cast<std::uint32_t>(id.size()));
        out.insert(out.end(), id.begin(), id.end());
        PutU32(out, 0);
        PutU32(out, 14 + 40 + pixelBytes);
        out.insert(out.end(), {'B', 'M'});
        for (std::uint32_t v : {14u + 40u + pixelBytes, 0u, 54u, 40u, std::uint32_t{kSide}, std::uint32_t{kSide}})
            PutU32(out, v);
        out.insert(out.end(), {1, 0, 24, 0});
        for (std::uint32_t v : {0u, pixelBytes, 0u, 0u, 0u, 0u})
            PutU32(out, v);
        out.insert(out.end(), pixelBytes, static_cast<std::uint8_t>(n));
    }
    PutU32(out, static_cast<std::uint32_t>(count));
    return out;
}

void Load(Ze_ImageItemList& list, const std::vector<std::uint8_t>& package) {
    list.ReadPackage(package.data(), static_cast<long>(package.size()));
}

void BM_ReadPackage(benchmark::State& state) {
    const auto package = Package(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Ze_ImageItemList list;
        Load(list, package);
        benchmark::DoNotOptimize(list.Count());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * package.size()));
}
BENCHMARK(BM_ReadPackage)->Arg(16)->Arg(128);

// The last image of the list, by an id in upper case, while another user
// holds its bitmap: the look-up and the shared use.
void BM_ImageListHit(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Ze_ImageItemList list;
    Load(list, Package(count));
    Ze_WString id;
    id.Set(("ICON_" + std::to_string(count - 1)).c_str());
    const osl::HBITMAP held = list.CreateBitmap(id);
    for (auto _ : state) {
        const osl::HBITMAP bitmap = list.CreateBitmap(id);
        benchmark::DoNotOptimize(bitmap);
        list.DestroyBitmap(bitmap);
    }
    list.DestroyBitmap(held);
}
BENCHMARK(BM_ImageListHit)->Arg(1)->Arg(16)->Arg(128);

// The first use of an image: the bitmap is made from its DIB and deleted
// again with its last use.
void BM_ImageFirstUse(benchmark::State& state) {
    Ze_ImageItemList list;
    Load(list, Package(1));
    const Ze_WString id(u"icon_0");
    for (auto _ : state) {
        const osl::HBITMAP bitmap = list.CreateBitmap(id);
        benchmark::DoNotOptimize(bitmap);
        list.DestroyBitmap(bitmap);
    }
}
BENCHMARK(BM_ImageFirstUse);

}  // namespace

BENCHMARK_MAIN();
