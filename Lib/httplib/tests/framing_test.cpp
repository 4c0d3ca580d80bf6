// Chunk-size lines: hexadecimal sizes of any letter case, extensions
// skipped, and sizes past the cap or malformed lines refused.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "ze_httpframing.h"

namespace {

// Runs one table of chunk-size lines through ZeHttpChunkSize and compares each result with the
// expected size, where -1 means the line was refused. The length passed covers the whole text,
// line end included, so a missing newline or bytes after it count as malformed.
TEST(ChunkSizeLine, Table) {
    struct Case {
        std::string line;
        long long cap;
        long long size;
    };
    // The cap itself is still accepted: 3e8 is 1000 and passes, 3e9 is 1001 and fails.
    // 10000000000000001 is 2^64 + 1, which would wrap to 1 in 64 bits.
    const Case cases[] = {
        {"1a\r\n", 1000, 26},
        {"1A\n", 1000, 26},
        {"0\r\n", 1000, 0},
        {"1 \r\n", 1000, 1},
        {"5;name=abcdef\r\n", 1000, 5},
        {"5 ;x\r\n", 1000, 5},
        {"3e8\r\n", 1000, 1000},
        {"3e9\r\n", 1000, -1},
        {"10000000000000001\r\n", LLONG_MAX, -1},
        {"00000000000000000001\r\n", 10, 1},
        {"1\r\n", 0, -1},
        {"7fffffffffffffff\r\n", LLONG_MAX, LLONG_MAX},
        {"\r\n", 1000, -1},
        {"g\r\n", 1000, -1},
        {"1a", 1000, -1},
        {"1a x\r\n", 1000, -1},
        {"1a\r\nx", 1000, -1},
        {"-1\r\n", 1000, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZeHttpChunkSize(reinterpret_cast<const unsigned char*>(c.line.data()),
                                  static_cast<long>(c.line.size()), c.cap),
                  c.size)
            << c.line;
    }
}

}  // namespace
