// The table-driven double-byte code pages (932, 936, 949, 950): every pair of
// every page against the generated table and the bad-byte rule, the round
// trip of every mapped code, and the cases that used to fault or lose bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "codecs_internal.h"
#include "dbcs_table_internal.h"
#include "osl/nls/nls.h"

namespace {

using osl::nls_detail::DbcsTableData;

constexpr char16_t kBad = 0xFFFD;

std::u16string ToWide(unsigned int cp, const std::string& bytes) {
    int n = osl::MultiByteToWideChar(cp, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::u16string out(static_cast<std::size_t>(n), u'\0');
    EXPECT_EQ(osl::MultiByteToWideChar(cp, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), n), n);
    return out;
}

std::string ToBytes(unsigned int cp, const std::u16string& text, bool* usedDefault = nullptr,
                    const char* defaultChar = nullptr) {
    osl::BOOL used = osl::FALSE;
    int n =
        osl::WideCharToMultiByte(cp, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, defaultChar, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    EXPECT_EQ(
        osl::WideCharToMultiByte(cp, 0, text.data(), static_cast<int>(text.size()), out.data(), n, defaultChar, &used),
        n);
    if (usedDefault != nullptr)
        *usedDefault = used != osl::FALSE;
    return out;
}

// A page's table read straight from its generated form.
struct PageTable {
    const DbcsTableData* data;
    std::map<unsigned int, char16_t> codes;  // every mapped code, single bytes included

    explicit PageTable(const DbcsTableData& d) : data(&d) {
        for (unsigned int b = 0x80; b < 0x100; ++b) {
            char16_t u = d.singles[b - 0x80];
            if (u != osl::nls_detail::kDbcsLeadByte && u != kBad)
                codes[b] = u;
        }
        for (const auto& span : d.spans)
            for (unsigned int i = 0; i < span.count; ++i)
                codes[span.first + i] = d.values[span.offset + i];
    }
    bool IsLead(unsigned int b) const { return b >= 0x80 && data->singles[b - 0x80] == osl::nls_detail::kDbcsLeadByte; }
    bool IsDecodeOnly(unsigned int code) const {
        return std::binary_search(data->decodeOnly.begin(), data->decodeOnly.end(), code);
    }
};

const DbcsTableData* const kPages[] = {&osl::nls_detail::kCp932Table, &osl::nls_detail::kCp936Table,
                                       &osl::nls_detail::kCp949Table, &osl::nls_detail::kCp950Table};

std::string Bytes(std::initializer_list<unsigned int> values) {
    std::string s;
    for (unsigned int v : values)
        s += static_cast<char>(v);
    return s;
}

// Every byte 80..FF followed by every byte 00..FF: a mapped pair gives its
// character; a lead byte with any other byte gives U+FFFD and keeps an ASCII
// byte behind it; a byte that starts no pair decodes on its own.
TEST(DbcsCodec, EveryLeadAndTrailPairFollowsTheTable) {
    for (const DbcsTableData* page : kPages) {
        SCOPED_TRACE(page->codePage);
        const PageTable table(*page);
        int wrong = 0;
        for (unsigned int lead = 0x80; lead < 0x100; ++lead) {
            for (unsigned int trail = 0; trail < 0x100; ++trail) {
                std::u16string expected;
                auto pair = table.codes.find(lead << 8 | trail);
                if (pair != table.codes.end()) {
                    expected = std::u16string(1, pair->second);
                } else if (table.IsLead(lead)) {
                    expected = trail < 0x80 ? std::u16string{kBad, static_cast<char16_t>(trail)} : std::u16string{kBad};
                } else {
                    auto single = table.codes.find(lead);
                    expected = single != table.codes.end() ? std::u16string(1, single->second) : std::u16string{kBad};
                    expected += ToWide(page->codePage, Bytes({trail}));
                }
                std::u16string got = ToWide(page->codePage, Bytes({lead, trail}));
                if (got != expected && ++wrong <= 5)
                    ADD_FAILURE() << std::hex << lead << " " << trail;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// Each mapped code decodes and encodes back to itself; a decode-only code's
// character encodes to another code that decodes to the same character.
TEST(DbcsCodec, EveryMappedCodeRoundTrips) {
    for (const DbcsTableData* page : kPages) {
        SCOPED_TRACE(page->codePage);
        const PageTable table(*page);
        int wrong = 0;
        for (const auto& [code, unit] : table.codes) {
            const std::string bytes = code > 0xFF ? Bytes({code >> 8, code & 0xFF}) : Bytes({code});
            bool usedDefault = true;
            const std::string back = ToBytes(page->codePage, std::u16string(1, unit), &usedDefault);
            const bool ok = table.IsDecodeOnly(code)
                                ? back != bytes && ToWide(page->codePage, back) == std::u16string(1, unit)
                                : back == bytes;
            if ((!ok || usedDefault) && ++wrong <= 5)
                ADD_FAILURE() << std::hex << code;
        }
        EXPECT_EQ(wrong, 0);
    }
}

// Known characters, read from the pages themselves rather than the tables,
// including the choices between two codes of one character.
TEST(DbcsCodec, KnownCharactersBothWays) {
    struct Case {
        unsigned int cp;
        std::string bytes;
        std::u16string text;
    };
    const Case cases[] = {
        {949, "\xB0\xA1\x8C\x63", u"가똠"},  // KS X 1001 and the extended Hangul
        {949, "\xA2\xE6", u"€"},
        {932, "\x81\x40\x93\xFA\xB1", u"\u3000日ｱ"},
        {932, "\x87\x54\x81\xE0\x81\xCA", u"Ⅰ≒\uFFE2"},  // NEC row 13 and JIS rows win over IBM ones
        {932, "\xFA\x40\xFA\x68", u"ⅰ\u4E28"},           // IBM rows win over the NEC-selected ED/EE
        {932, "\xF0\x40", u"\uE000"},                    // user-defined area
        {936, "\xB0\xA1\x81\x40\x80", u"啊丂€"},
        {950, "\xA4\x40\xA4\x51\xA2\xA4", u"一十═"},
        {950, "\xC6\xA1\xC8\xFE", u"\uF6B1\uF848"},  // kept as user-defined characters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cp);
        EXPECT_EQ(ToWide(c.cp, c.bytes), c.text);
        EXPECT_EQ(ToBytes(c.cp, c.text), c.bytes);
    }
    // Codes that decode to a character written as another code.
    EXPECT_EQ(ToWide(932, "\xEE\xEF\xED\x4C\xFA\x4A"), u"ⅰ\u4E28Ⅰ");
    EXPECT_EQ(ToWide(950, "\xA2\xCC\xF9\xF9"), u"十═");
}

// Bytes that form no character: one U+FFFD each, never a lost ASCII byte.
TEST(DbcsCodec, BadBytesBecomeReplacementsAndKeepAscii) {
    struct Case {
        unsigned int cp;
        std::string bytes;
        std::u16string text;
    };
    const Case cases[] = {
        {949, "\x41\xA2\xE8\x42", u"A\uFFFDB"},  // an unmapped pair with a trail byte 80..FF
        {949, "\xA2\xE8", u"\uFFFD"},
        {949, "\xA2\xE8\xB0\xA1", u"\uFFFD가"},  // decoding goes on in step behind it
        {949,
         "\xC9\xA1"
         "x",
         u"\uFFFDx"},                                    // user-defined area: not mapped
        {949, "\xB0\x22\xB0\x5C", u"\uFFFD\"\uFFFD\\"},  // an ASCII byte behind a lead byte is its own
        {949,
         "\x80\xFF"
         "a",
         u"\uFFFD\uFFFDa"},                           // bytes that start no pair
        {949, "a\xB0", u"a\uFFFD"},                   // a lead byte at the end
        {932, "\x85\x40\xEB\xA1", u"\uFFFD@\uFFFD"},  // lead bytes without characters
        {936, "\xFF\xA1\xA1", u"\uFFFD\u3000"},
        {950, "\x80\xA1\x30", u"\u0080\uFFFD0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        EXPECT_EQ(ToWide(c.cp, c.bytes), c.text);
    }
}

// 932's single bytes 80, A0, FD, FE, FF map to characters of their own.
TEST(DbcsCodec, Cp932SingleBytesSurviveTheRoundTrip) {
    const std::string bytes = "\x80\xA0\xFD\xFE\xFF";
    EXPECT_EQ(ToWide(932, bytes), u"\u0080\uF8F0\uF8F1\uF8F2\uF8F3");
    bool usedDefault = true;
    EXPECT_EQ(ToBytes(932, ToWide(932, bytes), &usedDefault), bytes);
    EXPECT_FALSE(usedDefault);
}

// Characters 932 lacks but writes as a near character of its own, as text
// has always been encoded; the bytes read back as the page's characters.
TEST(DbcsCodec, Cp932WritesNearCharactersOneWay) {
    bool usedDefault = true;
    EXPECT_EQ(ToBytes(932, u"\u00A5\u2014\u301C\u203E", &usedDefault), "\x5C\x81\x5C\x81\x60\x7E");
    EXPECT_FALSE(usedDefault);
    EXPECT_EQ(ToWide(932, "\x5C\x81\x5C"), u"\\\u2015");
}

TEST(DbcsCodec, CharactersThePageLacksBecomeTheDefault) {
    bool usedDefault = false;
    EXPECT_EQ(ToBytes(949, u"a\u00A5\U0001F600b", &usedDefault), "a??b");  // a surrogate pair counts once
    EXPECT_TRUE(usedDefault);
    EXPECT_EQ(ToBytes(932, std::u16string{u'\u00A4', char16_t(0xDC00)}, nullptr, "*"), "**");
    EXPECT_EQ(ToBytes(936, std::u16string(u"\0z", 2)), std::string("\0z", 2));
}

// Random text of mapped characters, ASCII mixed in, survives both ways.
TEST(DbcsCodec, RandomTextRoundTrips) {
    std::mt19937 rng(20240611);
    for (const DbcsTableData* page : kPages) {
        SCOPED_TRACE(page->codePage);
        const PageTable table(*page);
        std::vector<char16_t> units;
        for (const auto& [code, unit] : table.codes)
            if (!table.IsDecodeOnly(code))
                units.push_back(unit);
        std::uniform_int_distribution<std::size_t> pick(0, units.size() - 1);
        for (int round = 0; round < 200; ++round) {
            std::u16string text;
            for (int i = 0; i < 40; ++i)
                text += rng() % 4 == 0 ? static_cast<char16_t>(0x20 + rng() % 0x5F) : units[pick(rng)];
            bool usedDefault = true;
            ASSERT_EQ(ToWide(page->codePage, ToBytes(page->codePage, text, &usedDefault)), text);
            ASSERT_FALSE(usedDefault);
        }
    }
}

// A destination too small is refused whole, as for every other page.
TEST(DbcsCodec, SmallDestinationsAreRefused) {
    char16_t two[2];
    EXPECT_EQ(osl::MultiByteToWideChar(949, 0,
                                       "\xB0\xA1\xB0\xA1"
                                       "a",
                                       5, two, 2),
              0);
    char three[3];
    EXPECT_EQ(osl::WideCharToMultiByte(932, 0, u"日本", 2, three, 3, nullptr, nullptr), 0);
}

}  // namespace
