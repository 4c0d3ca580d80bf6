// The formatter beside snprintf on the same formats: integers, doubles and
// strings. Each pair formats into a buffer that is reused across iterations.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "ze_format.h"
#include "ze_string.h"

namespace {

// Times one format string and its arguments through ZeFormatText, the Format member of a narrow or
// wide string, and std::snprintf. Captures that share a case name use equal formats and values, so
// their times compare directly. ReusedOutput gives the formatter its storage: Grow points the
// base's data and capacity at a string that lives as long as the benchmark.
class ReusedOutput final : public Ze_FormatOutput<char> {
public:
    // Only the length drops; the grown buffer and its capacity stay for the next iteration.
    void Clear() { length_ = 0; }

protected:
    bool Grow(std::size_t need) override {
        // Doubling leaves headroom: a need of 40 gives 80 characters. resize, unlike reserve,
        // makes them real elements that may be written through data_.
        buffer_.resize(need * 2);
        // resize may move the storage, so the pointer is read again after it.
        data_ = buffer_.data();
        capacity_ = buffer_.size();
        return true;
    }

private:
    std::string buffer_;
};

template <class... A>
void Formatter(benchmark::State& state, const char* format, A... args) {
    ReusedOutput out;
    // Built once outside the loop, so wrapping the arguments is not timed here.
    const auto list = ZeFormatArgList(args...);
    for (auto _ : state) {
        out.Clear();
        ZeFormatText(out, format, list.View());
        benchmark::DoNotOptimize(out.Data());
    }
}

// The same through the string members, which format into a pooled string.
template <class... A>
void NarrowString(benchmark::State& state, const char* format, A... args) {
    Ze_AString text;
    for (auto _ : state)
        benchmark::DoNotOptimize(text.Format(format, args...));
}

template <class... A>
void WideString(benchmark::State& state, const char16_t* format, A... args) {
    Ze_WString text;
    for (auto _ : state)
        benchmark::DoNotOptimize(text.Format(format, args...));
}

template <class... A>
void Snprintf(benchmark::State& state, const char* format, A... args) {
    char buffer[512];
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(buffer, sizeof(buffer), format, args...));
        benchmark::DoNotOptimize(buffer);
    }
}

}  // namespace

BENCHMARK_CAPTURE(Formatter, Integers, "%d, %5d, %-8x|%08u", 123456, -42, 0xBEEFu, 77u);
BENCHMARK_CAPTURE(NarrowString, Integers, "%d, %5d, %-8x|%08u", 123456, -42, 0xBEEFu, 77u);
BENCHMARK_CAPTURE(WideString, Integers, u"%d, %5d, %-8x|%08u", 123456, -42, 0xBEEFu, 77u);
BENCHMARK_CAPTURE(Snprintf, Integers, "%d, %5d, %-8x|%08u", 123456, -42, 0xBEEFu, 77u);
BENCHMARK_CAPTURE(Formatter, Doubles, "%.2f %e %g", 1234.5678, 0.000123, 1e20);
BENCHMARK_CAPTURE(NarrowString, Doubles, "%.2f %e %g", 1234.5678, 0.000123, 1e20);
BENCHMARK_CAPTURE(Snprintf, Doubles, "%.2f %e %g", 1234.5678, 0.000123, 1e20);
// In printf terms %10s puts seven spaces before "abc" and %.3s cuts "truncated" to "tru".
BENCHMARK_CAPTURE(Formatter, Strings, "name=%s; value=%10s; %.3s", "customer", "abc", "truncated");
BENCHMARK_CAPTURE(NarrowString, Strings, "name=%s; value=%10s; %.3s", "customer", "abc", "truncated");
BENCHMARK_CAPTURE(Snprintf, Strings, "name=%s; value=%10s; %.3s", "customer", "abc", "truncated");

BENCHMARK_MAIN();
