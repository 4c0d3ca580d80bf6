// The direct UTF-8 and 1252 encoders must give exactly what iconv gives:
// the same bytes and the same "default used" answer, with and without a
// default character, for lone surrogates and characters 1252 lacks.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "codecs_internal.h"
#include "osl/nls/nls.h"

namespace {

using osl::nls_detail::ByteSink;
using osl::nls_detail::EncodeOptions;

// Runs the direct encoder and the iconv encoder over the same UTF-16 text and compares their bytes
// and their "default used" flags. Encode first counts into a sink without storage, then writes
// into a string of the counted size, and returns bytes and flag together. ExpectSameAsIconv does
// this for both encoders under three default settings, and the tests built on it only vary the
// text. The last test goes through osl::WideCharToMultiByte, which adds the size query and the
// short destination.
struct Encoded {
    std::string bytes;
    bool usedDefault = false;
};

// The returned flag comes from the counting pass, so counting alone must already settle whether
// the default was used. Each pass gets its own options, because the encoder writes usedDefault and
// a true left from an earlier pass would hide one that failed to set it.
Encoded Encode(bool direct, unsigned int cp, const std::u16string& text, const char* defaultChar) {
    EncodeOptions options;
    options.defaultChar = defaultChar;
    ByteSink count(nullptr, 0);
    const bool served = direct ? osl::nls_detail::DirectEncode(cp, text.data(), text.size(), count, options)
                               : osl::nls_detail::IconvEncode(cp, text.data(), text.size(), count, options);
    EXPECT_TRUE(served);
    Encoded out;
    out.usedDefault = options.usedDefault;
    out.bytes.assign(count.Used(), '\0');
    ByteSink sink(out.bytes.data(), out.bytes.size());
    EncodeOptions again;
    again.defaultChar = defaultChar;
    if (direct)
        osl::nls_detail::DirectEncode(cp, text.data(), text.size(), sink, again);
    else
        osl::nls_detail::IconvEncode(cp, text.data(), text.size(), sink, again);
    EXPECT_FALSE(sink.Overflow());
    if (direct) {
        // Room for the most any unit can give: the encoder writes in place.
        const std::size_t most = 3 + (defaultChar != nullptr ? std::strlen(defaultChar) : 0);
        // A unit gives at most three bytes in UTF-8, and a surrogate pair gives four for its two
        // units. Adding the default's length leaves room for replacements: one unit with "<?>"
        // gets 1 * 6 + 1 = 7 bytes.
        std::string roomy(text.size() * most + 1, '\0');
        ByteSink inPlace(roomy.data(), roomy.size());
        EncodeOptions third;
        third.defaultChar = defaultChar;
        osl::nls_detail::DirectEncode(cp, text.data(), text.size(), inPlace, third);
        EXPECT_EQ(roomy.substr(0, inPlace.Used()), out.bytes);
        EXPECT_EQ(third.usedDefault, out.usedDefault);
    }
    return out;
}

void ExpectSameAsIconv(unsigned int cp, const std::u16string& text) {
    // A three-byte default shifts everything behind a replacement, which a single character cannot
    // show. The cast gives the list one common element type.
    for (const char* defaultChar : {static_cast<const char*>(nullptr), "#", "<?>"}) {
        SCOPED_TRACE(defaultChar == nullptr ? "no default" : defaultChar);
        const Encoded direct = Encode(true, cp, text, defaultChar);
        const Encoded viaIconv = Encode(false, cp, text, defaultChar);
        std::size_t at = 0;
        while (at < direct.bytes.size() && at < viaIconv.bytes.size() && direct.bytes[at] == viaIconv.bytes[at])
            ++at;
        // If the direct bytes are only a prefix of iconv's, this check fails; if they merely run
        // on past them, only the size check below does.
        EXPECT_EQ(at, viaIconv.bytes.size()) << "first difference at byte " << at;
        EXPECT_EQ(direct.bytes.size(), viaIconv.bytes.size());
        EXPECT_EQ(direct.usedDefault, viaIconv.usedDefault);
    }
}

TEST(DirectEncode, ServesOnlyUtf8And1252) {
    EncodeOptions options;
    ByteSink sink(nullptr, 0);
    EXPECT_TRUE(osl::nls_detail::DirectEncode(65001, u"a", 1, sink, options));
    EXPECT_TRUE(osl::nls_detail::DirectEncode(1252, u"a", 1, sink, options));
    EXPECT_FALSE(osl::nls_detail::DirectEncode(949, u"a", 1, sink, options));
}

// Each unit alone, so a replacement's "default used" answer is checked
// unit by unit; every unit of the plane, surrogates included.
TEST(DirectEncode, EveryUnitAloneMatchesIconv) {
    for (const unsigned int cp : {65001u, 1252u}) {
        // The counter is wider than char16_t, which would wrap from 0xFFFF to 0 and never end the
        // loop. Page 1252 takes all 65536 units, while UTF-8 takes every 61st, 1075 of them from 0
        // to 65514.
        for (char32_t unit = 0; unit <= 0xFFFF; unit += cp == 1252 ? 1 : 61) {
            SCOPED_TRACE(testing::Message() << "code page " << cp << ", unit " << static_cast<unsigned>(unit));
            ExpectSameAsIconv(cp, std::u16string(1, static_cast<char16_t>(unit)));
        }
    }
}

TEST(DirectEncode, SurrogatesAndMixedTextsMatchIconv) {
    const std::u16string cases[] = {
        u"caf\u00e9 \u20ac \u0081\u008d\u008f\u0090\u009d",  // 1252's own and its undefined bytes
        u"\U0001F600 pair",
        std::u16string(u"lone high \xD83D x"),
        std::u16string(u"lone low \xDE00 x"),
        std::u16string(u"high at the end \xD83D"),
        std::u16string(u"\xD83D\xD83D\xDE00 two highs"),
        u"\ud55c\uad6d\uc5b4 \u4e2d\u6587",
    };
    for (const unsigned int cp : {65001u, 1252u})
        for (const std::u16string& text : cases) {
            SCOPED_TRACE(testing::Message() << "code page " << cp);
            ExpectSameAsIconv(cp, text);
        }
}

// ASCII texts around the lengths of the encoder's ASCII batches, each with
// one other character at every position, so every batch boundary meets a
// character that leaves the batch path.
TEST(DirectEncode, OneCharacterAtEveryPlaceOfAsciiTextMatchesIconv) {
    const std::u16string others[] = {u"\u00e9",
                                     u"\u20ac",
                                     u"\u0081",
                                     u"\U0001F600",
                                     std::u16string(1, char16_t{0xD83D}),
                                     u"\u4e2d",
                                     std::u16string(1, char16_t{0})};
    for (const unsigned int cp : {65001u, 1252u})
        for (const std::size_t length : {7u, 8u, 9u, 16u, 17u, 24u, 33u})
            for (const std::u16string& other : others)
                for (std::size_t at = 0; at <= length; ++at) {
                    std::u16string text(length, u'x');
                    // The position runs up to the length itself, so the last insert appends.
                    // Length 8 gives nine texts for each character, and U+1F600 makes each of them
                    // ten units long.
                    text.insert(at, other);
                    SCOPED_TRACE(testing::Message() << "code page " << cp << ", length " << length << ", at " << at);
                    ExpectSameAsIconv(cp, text);
                }
}

TEST(DirectEncode, RandomTextsMatchIconv) {
    std::mt19937 random(20261215);
    const char16_t pieces[] = {u'a',   0x7F,   0x80,   0x81,   0x9F,   0xE9,  0x20AC,
                               0x0178, 0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xFFFF};
    for (int round = 0; round < 200; ++round) {
        std::u16string text;
        const int n = 1 + static_cast<int>(random() % 64);
        for (int i = 0; i < n; ++i) {
            const unsigned r = random();
            // About one unit in three is one of the 13 edge values and the rest span the whole
            // 16-bit range, so surrogates turn up paired, alone and in the wrong order.
            text += r % 3 == 0 ? pieces[(r >> 8) % 13] : static_cast<char16_t>((r >> 8) % 0x10000);
        }
        SCOPED_TRACE(round);
        ExpectSameAsIconv(65001, text);
        ExpectSameAsIconv(1252, text);
    }
}

// Through the public entry point: long texts cross the encoder's runs, and
// a destination one byte short fails the whole conversion.
TEST(DirectEncode, LongTextsAndShortDestinations) {
    std::u16string text;
    // Each step adds two units, 6000 in all. In UTF-8 these are 429 pairs of 4 bytes, 514 pieces
    // of 5 and 2057 of 2, together 8400 bytes.
    for (int i = 0; i < 3000; ++i)
        text += i % 7 == 0 ? u"\U0001F600" : (i % 5 == 0 ? u"\u00e9\u20ac" : u"ab");
    for (const unsigned int cp : {65001u, 1252u}) {
        SCOPED_TRACE(cp);
        const int size = static_cast<int>(text.size());
        const int bytes = osl::WideCharToMultiByte(cp, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
        EXPECT_EQ(static_cast<std::size_t>(bytes), Encode(false, cp, text, nullptr).bytes.size());
        std::string out(static_cast<std::size_t>(bytes), '\0');
        // One byte short must give 0, not a partial count. The call with the exact size comes
        // after it, so the bytes compared below are from the full conversion.
        EXPECT_EQ(osl::WideCharToMultiByte(cp, 0, text.data(), size, out.data(), bytes - 1, nullptr, nullptr), 0);
        EXPECT_EQ(osl::WideCharToMultiByte(cp, 0, text.data(), size, out.data(), bytes, nullptr, nullptr), bytes);
        EXPECT_EQ(out, Encode(false, cp, text, nullptr).bytes);
    }
}

}  // namespace
