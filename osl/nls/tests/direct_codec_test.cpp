// The direct UTF-8 and 1252 decoders must give exactly what iconv gives,
// for bad and truncated input as much as for good text.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "codecs_internal.h"
#include "osl/nls/nls.h"

namespace {

using osl::nls_detail::DirectDecode;
using osl::nls_detail::IconvDecode;
using osl::nls_detail::Utf16Sink;

bool Decode(bool direct, unsigned int cp, const std::string& bytes, Utf16Sink& sink) {
    return direct ? DirectDecode(cp, bytes.data(), bytes.size(), sink)
                  : IconvDecode(cp, bytes.data(), bytes.size(), sink);
}

// The units of the bytes, counted first and then written into a destination
// of just that size; the direct decoder must also give them when it has
// room for one unit per byte, which it fills in place.
std::u16string Decoded(bool direct, unsigned int cp, const std::string& bytes) {
    Utf16Sink count(nullptr, 0);
    EXPECT_TRUE(Decode(direct, cp, bytes, count));
    std::u16string out(count.Used(), u'\0');
    Utf16Sink sink(out.data(), out.size());
    Decode(direct, cp, bytes, sink);
    EXPECT_FALSE(sink.Overflow());
    EXPECT_EQ(sink.Used(), out.size());
    if (direct) {
        std::u16string roomy(bytes.size() + 1, u'\0');
        Utf16Sink inPlace(roomy.data(), roomy.size());
        Decode(direct, cp, bytes, inPlace);
        EXPECT_EQ(roomy.substr(0, inPlace.Used()), out);
    }
    return out;
}

// Compares in full, naming the first unit that differs.
void ExpectSameAsIconv(unsigned int cp, const std::string& bytes) {
    const std::u16string direct = Decoded(true, cp, bytes);
    const std::u16string viaIconv = Decoded(false, cp, bytes);
    std::size_t at = 0;
    while (at < direct.size() && at < viaIconv.size() && direct[at] == viaIconv[at])
        ++at;
    EXPECT_EQ(at, viaIconv.size()) << "first difference at unit " << at;
    EXPECT_EQ(direct.size(), viaIconv.size());
}

std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

TEST(DirectCodec, ServesOnlyUtf8And1252) {
    Utf16Sink sink(nullptr, 0);
    EXPECT_TRUE(DirectDecode(65001, "a", 1, sink));
    EXPECT_TRUE(DirectDecode(1252, "a", 1, sink));
    EXPECT_FALSE(DirectDecode(949, "a", 1, sink));
    EXPECT_FALSE(DirectDecode(1250, "a", 1, sink));
}

TEST(DirectCodec, Utf8EdgeCasesMatchIconv) {
    const std::string cases[] = {
        "",
        "plain ascii",
        Bytes({0}),
        Bytes({'a', 0, 'b'}),
        "\xC3\xA9",
        "\xE2\x82\xAC",
        "\xF0\x9F\x98\x80",
        "\xF4\x8F\xBF\xBF",          // good, up to U+10FFFF
        "\xEF\xBB\xBFx",             // a byte-order mark
        "\xEF\xBF\xBE\xEF\xBF\xBF",  // non-characters
        "\x80",
        "\xBFx",
        "\xC0\x80",
        "\xC1\xBF",
        "\xE0\x80\x80",
        "\xE0\x9F\xBF",  // stray and overlong
        "\xF0\x80\x80\x80",
        "\xF0\x8F\xBF\xBF",
        "\xED\xA0\x80",
        "\xED\xBF\xBF",
        "\xED\x9F\xBF",              // surrogates and the last below
        "\xED\xA0\xBD\xED\xB8\x80",  // an encoded surrogate pair
        "\xF4\x90\x80\x80",
        "\xF5\x80\x80\x80",
        "\xF8\x88\x80\x80\x80",
        "\xFC\x84\x80\x80\x80\x80",
        "\xFE",
        "\xFF",
        "\xFE\xFF",
        "\xC3",
        "\xE2\x82",
        "\xF0\x9F\x98",
        "x\xC3",
        "x\xE2",
        "x\xF0\x9F",  // cut off at the end
        "\xC3x",
        "\xE2\x82x",
        "\xF0\x9F\x98x",
        "\xE2x\xAC",
        "\xF0\x9Fx\x80",  // cut off in the middle
        "\xC3\xC3\xA9",
        "\xE2\xE2\x82\xAC",
        "\xF0\xF0\x9F\x98\x80",
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        ExpectSameAsIconv(65001, bytes);
    }
}

// Every lead byte with every second byte and pairs of a few telling follow
// bytes, so cut-off sequences also meet the next lead byte. One short text
// per lead and second byte keeps the run quick in the sanitizer build.
TEST(DirectCodec, Utf8SequencesOfEveryLeadByteMatchIconv) {
    const int follow[] = {0x00, 0x41, 0x80, 0x8F, 0x9F, 0xA0, 0xBF, 0xC3};
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
        for (int second = 0x00; second <= 0xFF; ++second) {
            std::string text;
            for (int third : follow)
                for (int fourth : follow)
                    text += Bytes({lead, second, third, fourth});
            SCOPED_TRACE(testing::Message() << "lead " << lead << ", second " << second);
            ExpectSameAsIconv(65001, text);
        }
    }
}

TEST(DirectCodec, RandomUtf8LikeBytesMatchIconv) {
    std::mt19937 random(20261214);
    const int pieces[] = {0x41, 0x80, 0xBF, 0xC2, 0xDF, 0xE0, 0xE1, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
    for (int round = 0; round < 200; ++round) {
        std::string text;
        const int n = 1 + static_cast<int>(random() % 64);
        for (int i = 0; i < n; ++i) {
            const unsigned r = random();
            text += static_cast<char>(r % 3 == 0 ? pieces[(r >> 8) % 13] : (r >> 8) % 256);
        }
        SCOPED_TRACE(round);
        ExpectSameAsIconv(65001, text);
    }
}

// ASCII texts around the lengths of the decoders' ASCII batches and
// blocks, each with one other byte sequence at every position, so every
// batch and block boundary meets bytes that leave the ASCII path.
TEST(DirectCodec, OneSequenceAtEveryPlaceOfAsciiTextMatchesIconv) {
    const std::string others[] = {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\x80",    "\x81", "\x9F",
                                  "\xA0",     "\xFF",         "\xE2\x82",         Bytes({0})};
    for (const unsigned int cp : {65001u, 1252u})
        for (const std::size_t length : {7u, 15u, 16u, 17u, 31u, 32u, 33u, 48u, 63u, 64u, 65u, 129u})
            for (const std::string& other : others)
                for (std::size_t at = 0; at <= length; ++at) {
                    std::string text(length, 'x');
                    text.insert(at, other);
                    SCOPED_TRACE(testing::Message() << "code page " << cp << ", length " << length << ", at " << at);
                    ExpectSameAsIconv(cp, text);
                }
}

TEST(DirectCodec, Every1252ByteMatchesIconv) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    ExpectSameAsIconv(1252, all);
}

// Through the public entry point: long texts cross the decoder's runs, and
// a destination one unit short fails the whole conversion.
TEST(DirectCodec, LongTextsAndShortDestinations) {
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += i % 7 == 0 ? "\xF0\x9F\x98\x80" : (i % 5 == 0 ? "\xC3\xA9\xFF" : "ab");
    for (const unsigned int cp : {65001u, 1252u}) {
        SCOPED_TRACE(cp);
        const int units = osl::MultiByteToWideChar(cp, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
        EXPECT_EQ(static_cast<std::size_t>(units), Decoded(false, cp, text).size());
        std::u16string out(static_cast<std::size_t>(units), u'\0');
        EXPECT_EQ(osl::MultiByteToWideChar(cp, 0, text.data(), static_cast<int>(text.size()), out.data(), units - 1),
                  0);
        EXPECT_EQ(osl::MultiByteToWideChar(cp, 0, text.data(), static_cast<int>(text.size()), out.data(), units),
                  units);
        EXPECT_EQ(out, Decoded(false, cp, text));
    }
}

}  // namespace

namespace {

// Random bytes, mostly the ones that open, continue or break UTF-8
// sequences, with some ASCII runs long enough for the ASCII batches.
std::string RandomUtf8LikeText(std::mt19937& random) {
    const int pieces[] = {0x41, 0x80, 0xBF, 0xC2, 0xDF, 0xE0, 0xE1, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF, 0x9F, 0xA0};
    std::string text;
    const int n = 1 + static_cast<int>(random() % 80);
    for (int i = 0; i < n; ++i) {
        const unsigned r = random();
        if (r % 7 == 0)
            text += std::string(r % 40, 'a');
        else
            text += static_cast<char>(r % 3 == 0 ? pieces[(r >> 8) % 15] : (r >> 8) % 256);
    }
    return text;
}

std::u16string WholeDecoded(unsigned int cp, const std::string& bytes) {
    std::u16string out(bytes.size() + 1, u'\0');
    const int n = osl::MultiByteToWideChar(cp, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(),
                                           static_cast<int>(out.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

}  // namespace

TEST(DirectCodec, DecodesInPlaceOnlyForUtf8And1252) {
    EXPECT_TRUE(osl::DecodesInPlace(65001));
    EXPECT_TRUE(osl::DecodesInPlace(1252));
    EXPECT_FALSE(osl::DecodesInPlace(949));
    EXPECT_FALSE(osl::DecodesInPlace(1250));
    EXPECT_EQ(osl::DecodeSplitPoint(949, "\xB0\xA1\xB0", 3), 3);
    EXPECT_EQ(osl::DecodeSplitPoint(1252, "\xC3", 1), 1);
}

// Bytes in the upper half of the destination itself decode as they do
// from a buffer of their own.
TEST(DirectCodec, BytesInTheUpperHalfOfTheDestinationDecodeInPlace) {
    std::mt19937 random(20261216);
    for (const unsigned int cp : {65001u, 1252u})
        for (int round = 0; round < 300; ++round) {
            const std::string bytes = RandomUtf8LikeText(random);
            const int n = static_cast<int>(bytes.size());
            std::vector<char16_t> block(bytes.size() + 1, u'\0');
            char* upper = reinterpret_cast<char*>(block.data()) + n;
            std::memcpy(upper, bytes.data(), bytes.size());
            const int made = osl::MultiByteToWideChar(cp, 0, upper, n, block.data(), n);
            SCOPED_TRACE(testing::Message() << "code page " << cp << ", round " << round);
            EXPECT_EQ(std::u16string(block.data(), static_cast<std::size_t>(made)), WholeDecoded(cp, bytes));
        }
}

// Text cut at the split point of every prefix, the part before decoded
// first and the rest with the next prefix, gives the units of the whole.
TEST(DirectCodec, TextCutAtItsSplitPointsDecodesAsAWhole) {
    std::mt19937 random(20261217);
    for (int round = 0; round < 300; ++round) {
        const std::string bytes = RandomUtf8LikeText(random) + RandomUtf8LikeText(random);
        const std::u16string whole = WholeDecoded(65001, bytes);
        for (std::size_t step = 1; step <= 5; ++step) {
            std::u16string pieces;
            std::size_t decoded = 0;
            for (std::size_t arrived = step; arrived < bytes.size(); arrived += step) {
                const int cut =
                    osl::DecodeSplitPoint(65001, bytes.data() + decoded, static_cast<int>(arrived - decoded));
                ASSERT_GE(static_cast<std::size_t>(cut) + 3, arrived - decoded);
                pieces += WholeDecoded(65001, bytes.substr(decoded, static_cast<std::size_t>(cut)));
                decoded += static_cast<std::size_t>(cut);
            }
            pieces += WholeDecoded(65001, bytes.substr(decoded));
            SCOPED_TRACE(testing::Message() << "round " << round << ", step " << step);
            EXPECT_EQ(pieces, whole);
        }
    }
}

// Texts large enough for the units to be written around the cache: long
// ASCII runs broken by other bytes, decoded at every alignment of the
// destination and in place, give what iconv gives.
TEST(DirectCodec, LargeTextsAtEveryDestinationAlignmentMatchIconv) {
    std::mt19937 random(20261218);
    const std::string others[] = {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\x80",
                                  "\xFF",     "\xE2\x82",     Bytes({0})};
    std::string text;
    while (text.size() < 160 * 1024) {
        text += std::string(random() % 300, static_cast<char>('a' + random() % 26));
        text += others[random() % std::size(others)];
    }
    for (const unsigned int cp : {65001u, 1252u}) {
        const std::u16string expected = Decoded(false, cp, text);
        for (std::size_t shift = 0; shift < 8; ++shift) {
            std::vector<char16_t> block(shift + text.size() + 1, u'\0');
            Utf16Sink sink(block.data() + shift, text.size() + 1);
            ASSERT_TRUE(DirectDecode(cp, text.data(), text.size(), sink));
            SCOPED_TRACE(testing::Message() << "code page " << cp << ", shift " << shift);
            EXPECT_EQ(std::u16string(block.data() + shift, sink.Used()), expected);
        }
        const int n = static_cast<int>(text.size());
        std::vector<char16_t> block(text.size() + 1, u'\0');
        char* upper = reinterpret_cast<char*>(block.data()) + n;
        std::memcpy(upper, text.data(), text.size());
        const int made = osl::MultiByteToWideChar(cp, 0, upper, n, block.data(), n);
        EXPECT_EQ(std::u16string(block.data(), static_cast<std::size_t>(made)), expected);
    }
}
