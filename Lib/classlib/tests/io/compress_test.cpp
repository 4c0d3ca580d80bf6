// The compressed container: encoding, decoding in both byte orders, and inputs
// that pass through unchanged.
#include "ze_compress.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "ze_util.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes ToBytes(const Ze_Buffer& b) {
    const unsigned char* p = b;
    return p == nullptr ? Bytes() : Bytes(p, p + b.GetLength());
}

Ze_Buffer ToBuffer(const Bytes& b) {
    return Ze_Buffer(b.data(), static_cast<long>(b.size()));
}

Bytes FromText(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// A plain reading of the stream written without the library's code: the
// header is skipped, the window starts as spaces with the first write at
// 4078, and the flag bits are taken from the least significant up.
Bytes ReferenceDecode(const Bytes& container) {
    std::array<unsigned char, 4096> window;
    window.fill(' ');
    int write = 4078;
    Bytes out;
    std::size_t i = 6;
    while (i < container.size()) {
        const unsigned char flags = container[i++];
        for (int bit = 0; bit < 8; ++bit) {
            if ((flags >> bit) & 1) {
                if (i >= container.size())
                    return out;
                const unsigned char c = container[i++];
                out.push_back(c);
                window[write] = c;
                write = (write + 1) % 4096;
            } else {
                if (i + 1 >= container.size())
                    return out;
                const int position = container[i] | ((container[i + 1] & 0xF0) << 4);
                const int length = (container[i + 1] & 0x0F) + 3;
                i += 2;
                for (int k = 0; k < length; ++k) {
                    const unsigned char c = window[(position + k) % 4096];
                    out.push_back(c);
                    window[write] = c;
                    write = (write + 1) % 4096;
                }
            }
        }
    }
    return out;
}

// A container around a hand-written stream, in either byte order.
Bytes MakeContainer(const Bytes& stream, bool bigEndian) {
    const unsigned int crc = ze_crc32(0, stream.data(), static_cast<int>(stream.size()));
    Bytes c;
    c.push_back(bigEndian ? 0xFF : 0xAC);
    c.push_back(bigEndian ? 0xAC : 0xFF);
    for (int k = 0; k < 4; ++k)
        c.push_back(static_cast<unsigned char>(crc >> (bigEndian ? 24 - 8 * k : 8 * k)));
    c.insert(c.end(), stream.begin(), stream.end());
    return c;
}

Bytes Encode(const Bytes& in) {
    Ze_Compress z;
    Ze_Buffer out;
    EXPECT_EQ(z.Encode(ToBuffer(in), out), 0);
    return ToBytes(out);
}

Bytes Decode(const Bytes& in) {
    Ze_Compress z;
    Ze_Buffer out;
    EXPECT_EQ(z.Decode(ToBuffer(in), out), 0);
    return ToBytes(out);
}

// Inputs of different character: text like a dataset body, random bytes,
// long runs, and mixtures, in sizes around the window and group edges.
Bytes Sample(int kind, std::size_t size, std::mt19937& rng) {
    Bytes b;
    b.reserve(size);
    static const char* const words[] = {"<Column id=\"", "NAME",  "AMOUNT", "\" type=\"STRING\" size=\"",
                                        "</Row>",        "<Row>", "2026",   "Seoul",
                                        "0.00",          "\r\n"};
    while (b.size() < size) {
        switch (kind) {
        case 0: {  // dataset-like text
            const std::string w = words[rng() % 10];
            b.insert(b.end(), w.begin(), w.end());
            if (rng() % 3 == 0)
                b.push_back(static_cast<unsigned char>('0' + rng() % 10));
            break;
        }
        case 1:  // random bytes
            b.push_back(static_cast<unsigned char>(rng()));
            break;
        case 2:  // runs of a few byte values
            b.insert(b.end(), 1 + rng() % 40, static_cast<unsigned char>("\0 a\xFF"[rng() % 4]));
            break;
        default:  // short random stretches repeated from not far back
            if (b.size() > 20 && rng() % 2) {
                const std::size_t from = b.size() - 1 - rng() % std::min<std::size_t>(b.size() - 1, 5000);
                const std::size_t n = 1 + rng() % 30;
                for (std::size_t k = 0; k < n; ++k)
                    b.push_back(b[from + k]);
            } else {
                b.push_back(static_cast<unsigned char>(rng()));
            }
        }
    }
    b.resize(size);
    return b;
}

TEST(Compress, ShortInputsAndContainersPassThroughEncode) {
    EXPECT_TRUE(Encode({}).empty());
    const Bytes seventeen = FromText("seventeen bytes!!");
    ASSERT_EQ(seventeen.size(), 17u);
    EXPECT_EQ(Encode(seventeen), seventeen);

    const Bytes text = FromText(std::string(300, 'x').append("a container is never compressed twice"));
    const Bytes container = Encode(text);
    ASSERT_NE(container, text);
    EXPECT_EQ(Encode(container), container);
}

TEST(Compress, EncodedOutputHasHeaderAndDecodesBack) {
    std::mt19937 rng(20261214);
    const std::size_t sizes[] = {18, 19, 25, 100, 4095, 4096, 4097, 4113, 10000, 70000};
    for (int kind = 0; kind < 4; ++kind) {
        for (std::size_t size : sizes) {
            const Bytes input = Sample(kind, size, rng);
            const Bytes container = Encode(input);
            SCOPED_TRACE("kind " + std::to_string(kind) + " size " + std::to_string(size));
            if (container == input) {
                // Only input whose container would be too short stays as it is.
                EXPECT_LT(size, 200u);
                continue;
            }
            ASSERT_GE(container.size(), 18u);
            EXPECT_EQ(container[0], 0xFF);
            EXPECT_EQ(container[1], 0xAC);
            const unsigned int crc = ze_crc32(0, container.data() + 6, static_cast<int>(container.size() - 6));
            EXPECT_EQ((unsigned(container[2]) << 24) | (unsigned(container[3]) << 16) | (unsigned(container[4]) << 8) |
                          container[5],
                      crc);
            EXPECT_EQ(ReferenceDecode(container), input);
            EXPECT_EQ(Decode(container), input);
        }
    }
}

TEST(Compress, CompressesTextAndRuns) {
    std::mt19937 rng(7);
    const Bytes text = Sample(0, 50000, rng);
    EXPECT_LT(Encode(text).size(), text.size() / 2);

    // The window starts as spaces, so spaces are references from the first byte.
    const Bytes spaces(100, ' ');
    const Bytes container = Encode(spaces);
    ASSERT_GT(container.size(), 6u);
    EXPECT_EQ(container[6], 0x00);  // the first group holds references only
    EXPECT_EQ(Decode(container), spaces);
}

TEST(Compress, InputWhoseContainerWouldBeTooShortStaysPlain) {
    // Forty equal bytes make a literal and three references: 14 bytes in all,
    // which Decode would not recognise; Encode leaves them as they are.
    const Bytes run(40, 'a');
    EXPECT_EQ(Encode(run), run);
    EXPECT_EQ(Decode(Encode(run)), run);
    EXPECT_EQ(Ze_Compress::IsCompressBuffer(ToBuffer(run)), 0);
}

TEST(Compress, DecodesHandWrittenStreamInBothByteOrders) {
    const Bytes stream = {
        0xF3, 'A',  'B',                  // literals A, B
        0xEE, 0xF3,                       // 6 bytes from 4078: the copy overlaps what it writes
        0x00, 0x0F,                       // 18 bytes from 0, never written: spaces
        'C',  'D',  'E', 'F', 0x01, 'G',  // a short last group
        0x00, 0x40,                       // a reference cut short by the end is dropped
    };
    const Bytes expected = FromText("ABABABAB" + std::string(18, ' ') + "CDEFG");
    for (bool bigEndian : {true, false}) {
        const Bytes container = MakeContainer(Bytes(stream.begin(), stream.end() - 1), bigEndian);
        SCOPED_TRACE(bigEndian ? "FF AC" : "AC FF");
        EXPECT_EQ(Ze_Compress::IsCompressBuffer(ToBuffer(container)), 1);
        EXPECT_EQ(Decode(container), expected);
    }
}

TEST(Compress, DamagedOrForeignContainersPassThroughDecode) {
    std::mt19937 rng(99);
    const Bytes good = Encode(Sample(0, 2000, rng));
    ASSERT_EQ(Ze_Compress::IsCompressBuffer(ToBuffer(good)), 1);

    Bytes badCrc = good;
    badCrc[5] ^= 1;
    Bytes badBody = good;
    badBody[good.size() / 2] ^= 0x40;
    Bytes wrongOrder = good;  // reversed magic with the CRC still big-endian
    wrongOrder[0] = 0xAC;
    wrongOrder[1] = 0xFF;
    Bytes tooShort = MakeContainer(FromText("\xFF"
                                            "abcdefgh"),
                                   true);  // 15 bytes
    const Bytes cases[] = {badCrc, badBody, wrongOrder, tooShort, FromText("plain text, not a container")};
    for (const Bytes& c : cases) {
        EXPECT_EQ(Ze_Compress::IsCompressBuffer(ToBuffer(c)), 0);
        EXPECT_EQ(Decode(c), c);
    }
}

TEST(Compress, OutputMayBeTheInputBuffer) {
    std::mt19937 rng(5);
    const Bytes input = Sample(3, 9000, rng);
    Ze_Compress z;
    Ze_Buffer buf = ToBuffer(input);
    z.Encode(buf, buf);
    EXPECT_EQ(Ze_Compress::IsCompressBuffer(buf), 1);
    z.Decode(buf, buf);
    EXPECT_EQ(ToBytes(buf), input);
}

TEST(Compress, PassThroughSharesTheInput) {
    const Ze_Buffer in = ToBuffer(FromText("not a container, just text"));
    Ze_Compress z;
    Ze_Buffer out;
    z.Decode(in, out);
    EXPECT_EQ(static_cast<const unsigned char*>(out), static_cast<const unsigned char*>(in));
}

}  // namespace
