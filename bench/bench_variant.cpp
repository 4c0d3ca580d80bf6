// Values: copies share their text and items (one reference each), list
// items come from a pool, and ToString / ToInteger are the most called
// conversions. Copies of a std::variant holding the same text run beside
// the value copies for scale.
#include <benchmark/benchmark.h>

#include <string>
#include <variant>

#include "ze_variant.h"

namespace {

// At 53 characters this is past the small-string buffer of std::u16string, so a std copy of it
// must allocate.
const char16_t kText[] = u"a text long enough to live in a heap block of its own";

void CopyStringValue(benchmark::State& state) {
    const Ze_Variant source(kText);
    for (auto _ : state) {
        // The copy dies at the end of each pass, so the time covers taking and dropping it; source
        // outlives the loop and keeps the text alive.
        Ze_Variant copy(source);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(CopyStringValue);

void CopyStdVariantText(benchmark::State& state) {
    // Copying this variant duplicates the whole string, an allocation and a free per pass.
    const std::variant<int, double, std::u16string> source{std::u16string(kText)};
    for (auto _ : state) {
        auto copy(source);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(CopyStdVariantText);

void CopyArrayValue(benchmark::State& state) {
    Ze_VariantList items;
    for (int i = 0; i < 100; ++i)
        items.Add(Ze_Variant(i));
    // Built before the loop, so filling the 100 items is not timed.
    const Ze_Variant source(items);
    for (auto _ : state) {
        Ze_Variant copy(source);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(CopyArrayValue);

void BuildList(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // A new list per pass makes each one start empty, and its destruction is timed along with
        // the adds.
        Ze_VariantList list;
        for (int i = 0; i < count; ++i)
            list.Add(Ze_Variant(i));
        benchmark::DoNotOptimize(list.Count());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
// Rates are per item, so a cost that grows with length shows as a lower rate at 4000 than at 1000.
BENCHMARK(BuildList)->Arg(1000)->Arg(4000);

void IntegerToString(benchmark::State& state) {
    const Ze_Variant value(123456);
    for (auto _ : state)
        benchmark::DoNotOptimize(value.ToString());
}
BENCHMARK(IntegerToString);

void DecimalToString(benchmark::State& state) {
    // The fraction is 9/16, which a double holds exactly.
    const Ze_Variant value(1234.5625);
    for (auto _ : state)
        benchmark::DoNotOptimize(value.ToString());
}
BENCHMARK(DecimalToString);

void StringToInteger(benchmark::State& state) {
    const Ze_Variant value(u"123456");
    for (auto _ : state)
        benchmark::DoNotOptimize(value.ToInteger());
}
BENCHMARK(StringToInteger);

void SaveAndLoadRecords(benchmark::State& state) {
    const Ze_Variant values[] = {Ze_Variant(42), Ze_Variant(2.5), Ze_Variant(kText), Ze_Variant(Ze_Currency(u"12.34"))};
    for (auto _ : state) {
        // Starts empty each pass, so it holds just the four records of that pass.
        Ze_Buffer stream;
        for (const Ze_Variant& v : values)
            v.Save(stream, 1252);
        Ze_Variant back;
        // Load answers the offset where the next record starts, so the loop relies on it advancing
        // until it reaches the stream's length. Both directions must name the same code page,
        // 1252, for the text to match.
        for (int offset = 0; offset < stream.GetLength();)
            offset = back.Load(stream, offset, 1252);
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(SaveAndLoadRecords);

}  // namespace

BENCHMARK_MAIN();
