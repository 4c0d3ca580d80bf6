// The small utilities: random numbers, debugger output, CRC-32, the bits of
// a double and raw memory helpers.
#include "ze_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// The running value starts at 0 and the length comes from the string object, so zero bytes inside
// the text would count too.
unsigned int Crc(const std::string& s) {
    return ze_crc32(0, reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()));
}

// Bit-by-bit reference, independent of the table-driven code.
unsigned int ReferenceCrc(const std::vector<unsigned char>& bytes) {
    // Starting from all ones and inverting at the end happens in here, which is why the result
    // compares directly with ze_crc32 started at 0.
    unsigned int c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        // Each round shifts out the lowest bit and folds in the reflected polynomial when that bit
        // was 1.
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return ~c;
}

TEST(Crc32, KnownValuesAndArguments) {
    EXPECT_EQ(Crc("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
    const unsigned char five[5] = {1, 2, 3, 4, 5};
    // A length of zero or less hands back the running value, while a null pointer gives 0 even
    // when a running value was passed.
    EXPECT_EQ(ze_crc32(0x1234u, five, 0), 0x1234u);
    EXPECT_EQ(ze_crc32(0x1234u, five, -3), 0x1234u);
    EXPECT_EQ(ze_crc32(0x1234u, nullptr, 5), 0u);
    EXPECT_EQ(ze_crc32(0, nullptr, 0), 0u);
}

TEST(Crc32, AnySplitAndLengthMatchesTheReference) {
    std::vector<unsigned char> data(300);
    // 131 is odd, so the byte values (7, 138, 13, ...) repeat only after 256 positions.
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<unsigned char>(i * 131 + 7);
    for (std::size_t len : {1u, 7u, 8u, 9u, 15u, 16u, 17u, 299u, 300u}) {
        std::vector<unsigned char> part(data.begin(), data.begin() + static_cast<long>(len));
        unsigned int whole = ze_crc32(0, part.data(), static_cast<int>(len));
        EXPECT_EQ(whole, ReferenceCrc(part)) << len;
        // Length 1 gives a cut of 0, so the first call must return its start value; length 17
        // splits into 5 and 12.
        int cut = static_cast<int>(len / 3);
        unsigned int chained = ze_crc32(ze_crc32(0, part.data(), cut), part.data() + cut, static_cast<int>(len) - cut);
        EXPECT_EQ(chained, whole) << len;
    }
}

TEST(DoubleBytes, PortableFormAndExponent) {
    char out[8];
    ze_dtobyte(1.0, out);
    // 1.0 has sign 0, stored exponent 1023 (0x3FF) and an empty fraction, hence 3F F0 first. The
    // explicit length 8 keeps the zero bytes in the string.
    EXPECT_EQ(std::string(out, 8), std::string("\x3F\xF0\0\0\0\0\0\0", 8));
    EXPECT_EQ(ze_bytetod(out), 1.0);
    for (double v : {-2.5, 1e-310, 123456.789, -0.0, std::numeric_limits<double>::max()}) {
        ze_dtobyte(v, out);
        double back = ze_bytetod(out);
        // -0.0 == 0.0 holds, so only the sign bit shows that a negative zero survived.
        EXPECT_EQ(std::signbit(back), std::signbit(v));
        EXPECT_EQ(back, v);
    }
    EXPECT_EQ(ze_dblexponent(1.0), 0);
    EXPECT_EQ(ze_dblexponent(8.0), 3);
    // Zero and subnormals store exponent 0, giving 0 - 1023; infinity stores 2047, giving 1024.
    EXPECT_EQ(ze_dblexponent(0.0), -1023);
    EXPECT_EQ(ze_dblexponent(1e-310), -1023);
    EXPECT_EQ(ze_dblexponent(INFINITY), 1024);

    EXPECT_EQ(ze_isinf(INFINITY), 1);
    EXPECT_EQ(ze_isinf(-INFINITY), -1);
    EXPECT_EQ(ze_isinf(std::numeric_limits<double>::max()), 0);
    EXPECT_EQ(ze_isinf(-std::nan("")), -1);
}

TEST(Random, StaysInRangeAndVaries) {
    // Seeded once, not on every call: a run of calls does not repeat one value.
    std::vector<int> seen;
    for (int i = 0; i < 50; ++i) {
        int v = ze_random(1, 6);
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 6);
        seen.push_back(v);
    }
    EXPECT_NE(std::count(seen.begin(), seen.end(), seen[0]), 50);
    EXPECT_EQ(ze_random(4, 4), 4);
    EXPECT_EQ(ze_random(5, 4), 5);  // empty range: no division by zero
    // This range holds 2^32 values, a width that does not fit in 32 bits.
    int wide = ze_random(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    (void)wide;  // the whole int range does not overflow
}

TEST(Memory, MemccpyStopsAtAnyByteValue) {
    const unsigned char src[] = {'a', 'b', 0xE9, 'c'};
    unsigned char dst[4] = {};
    // 0xE9 is above 127: it must still stop the copy.
    EXPECT_EQ(ze_memccpy(dst, src, 0xE9, 4), dst + 2);
    EXPECT_EQ(dst[0], 'a');
    // Unlike the standard memccpy, the stop byte is not copied, and the result points at the place
    // it would have taken.
    EXPECT_EQ(dst[2], 0);
    // Without a match all four bytes are copied and the result is one past the last.
    EXPECT_EQ(ze_memccpy(dst, src, 'z', 4), dst + 4);
    EXPECT_EQ(dst[3], 'c');
    EXPECT_EQ(ze_memccpy(dst, src, 'a', 4), dst);
    EXPECT_EQ(ze_memccpy(nullptr, src, 'a', 4), nullptr);
    EXPECT_EQ(ze_memccpy(dst, nullptr, 'a', 4), dst);

    const unsigned char bytes[] = {0, 0, 7, 3};
    // The result is the first non-zero byte within the length, or 0 when there is none.
    EXPECT_EQ(ze_memnullcmp(bytes, 4), 7);
    EXPECT_EQ(ze_memnullcmp(bytes, 2), 0);
    EXPECT_EQ(ze_memnullcmp(bytes, 0), 0);
    EXPECT_EQ(ze_memnullcmp(nullptr, 4), 0);
    const unsigned char high[] = {0, 0xF0};
    // The byte comes back unsigned, as 240 and not -16.
    EXPECT_EQ(ze_memnullcmp(high, 2), 0xF0);
}

TEST(Debug, MessagesGoToTheDebuggerOutput) {
    setenv("ZE_DEBUG", "1", 1);
    testing::internal::CaptureStderr();
    ZeDebugMsg2("form.cpp", 42);
    ZeDebugMsg(u"%d rows in %s\n", 3, u"orders");
    std::string err = testing::internal::GetCapturedStderr();
    // The variable belongs to the whole process, so it is removed before later tests run.
    unsetenv("ZE_DEBUG");
    EXPECT_NE(err.find("form.cpp(42): "), std::string::npos) << err;
    EXPECT_NE(err.find("3 rows in orders"), std::string::npos) << err;
}

TEST(Misc, TicksAndStopwatch) {
    unsigned int a = ze_getcursec();
    // Both readings may fall in the same tick, so equality passes.
    EXPECT_GE(ze_getcursec(), a);
    Ze_ElapsedTime watch;
    watch.SetStartTime();
    EXPECT_EQ(watch.GetElapsedTime(), 0.0);
}

}  // namespace
