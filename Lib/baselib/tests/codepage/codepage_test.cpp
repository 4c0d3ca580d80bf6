// Code pages: charset names, the process code page, conversions between
// UTF-16 and 8-bit text, and lead bytes.
#include "ze_codepage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "codepage/charset_table.h"

namespace {

// Runs first: nothing in this program has read the process code page yet.
TEST(LocaleCodePage, SetBeforeAnyReadReturnsZeroAndIsKept) {
    // The setter answers the previous value: 0 at first, then 949. The last call leaves 1252 in
    // place for the tests that follow.
    EXPECT_EQ(ZeSetLocaleCP(949), 0u);
    EXPECT_EQ(ZeGetLocaleCP(), 949u);
    EXPECT_EQ(ZeSetLocaleCP(1252), 949u);
}

TEST(CharsetNames, EveryRowIsFoundInAnyLetterCase) {
    // A new row in the table means changing this count as well.
    ASSERT_EQ(g_zeCharsetRowCount, 165);
    for (int i = 0; i < g_zeCharsetRowCount; ++i) {
        const Ze_CharsetRow& row = g_zeCharsetRows[i];
        SCOPED_TRACE(row.name);
        if (i > 0) {
            // Strictly less, so the table must be sorted without regard to case, and no two names
            // may differ in case alone.
            EXPECT_LT(strcasecmp(g_zeCharsetRows[i - 1].name, row.name), 0);
        }
        EXPECT_EQ(ze_findcodepageA(row.name), row.codePage);
        std::string upper(row.name);
        // toupper is undefined for negative values other than EOF, hence the step through unsigned
        // char.
        for (char& c : upper)
            c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(ze_findcodepageA(upper.c_str()), row.codePage);
    }
}

TEST(CharsetNames, LooksUpNamesAndRefusesUnknownOnes) {
    // Spelling matters apart from letter case: euc_jp is 932 while euc-jp is 51932, and a trailing
    // blank makes "utf-8 " unknown. Unknown names give 0.
    const std::pair<const char*, unsigned int> cases[] = {
        {"UTF-8", 65001}, {"Shift_JIS", 932}, {"iso8859_5", 28595}, {"utf_8", 65001}, {"iso2022kr", 949},
        {"euc_jp", 932},  {"euc-jp", 51932},  {"EUC-KR", 949},      {"nonsense", 0},  {"", 0},
        {"aaa", 0},       {"zzz", 0},         {"utf-8 ", 0},
    };
    for (const auto& [name, cp] : cases)
        EXPECT_EQ(ze_findcodepageA(name), cp) << name;
    EXPECT_EQ(ze_findcodepageA(nullptr), 0u);

    EXPECT_EQ(ze_findcodepageW(u"Utf-8"), 65001u);
    EXPECT_EQ(ze_findcodepageW(nullptr), 0u);
    // A long wide name is narrowed by its first 32 units only.
    std::u16string longName = u"utf-8" + std::u16string(200, u'x');
    // The first 32 units are "utf-8" and 27 times 'x', which is no charset name. A cut after five
    // units would wrongly find UTF-8.
    EXPECT_EQ(ze_findcodepageW(longName.c_str()), 0u);
}

TEST(CharsetNames, ReverseTableAndReduction) {
    EXPECT_STREQ(ze_findcharset(949), "euc-kr");
    EXPECT_STREQ(ze_findcharset(50220), "iso-2022-jp-2");
    EXPECT_STREQ(ze_findcharset(936), "ASCII");
    // Related pages are reduced to one working page, such as 50220 to 932 and 1200 to 65001, while
    // 852 stays as it is.
    const std::pair<unsigned int, unsigned int> cases[] = {
        {1200, 65001}, {28593, 1254}, {28599, 1252}, {38598, 1255}, {708, 1256}, {50220, 932},
        {52936, 936},  {50225, 949},  {21866, 1251}, {28591, 1252}, {0, 1252},   {852, 852},
    };
    for (const auto& [cp, active] : cases)
        EXPECT_EQ(ze_activecodepage(cp), active) << cp;
}

TEST(LeadBytes, RangesOfTheDoubleByteCodePages) {
    EXPECT_TRUE(ze_isleadbyte(932, 0x81));
    EXPECT_TRUE(ze_isleadbyte(932, 0xFC));
    EXPECT_FALSE(ze_isleadbyte(932, 0xA0));  // half-width katakana
    EXPECT_TRUE(ze_isleadbyte(949, 0xFE));
    EXPECT_FALSE(ze_isleadbyte(949, 0x80));
    EXPECT_FALSE(ze_isleadbyte(1252, 0xC7));
    // A page without lead bytes has no range object at all, so callers must check for null before
    // they read count.
    EXPECT_EQ(ze_leadbyteranges(1252), nullptr);
    ASSERT_NE(ze_leadbyteranges(950), nullptr);
    EXPECT_EQ(ze_leadbyteranges(950)->count, 1);
}

TEST(Conversion, ToAsciiAndToUnicodeFollowTheSizeRules) {
    // Size query: null destination, size 0; nothing written.
    EXPECT_EQ(ZeToAscii(nullptr, 0, u"한글", -1, 949), 4);
    // Four bytes form two double-byte characters, hence two units; the terminator is not counted.
    EXPECT_EQ(ZeToUnicode(nullptr, 0, "\xC7\xD1\xB1\xDB", -1, 949), 2);

    char bytes[8];
    std::memset(bytes, 'x', sizeof bytes);
    EXPECT_EQ(ZeToAscii(bytes, 0, u"abc", -1, 1252), 0);
    EXPECT_EQ(bytes[0], 'x');  // a zero size writes nothing
    // The size does not include the terminator: four bytes fit a size of 4, and the terminator
    // goes into a fifth. A buffer therefore needs one element more than the size passed.
    EXPECT_EQ(ZeToAscii(bytes, 4, u"한글", -1, 949), 4);
    EXPECT_STREQ(bytes, "\xC7\xD1\xB1\xDB");
    // Three bytes would hold the first character, but no partial result is kept: the answer is 0
    // and the buffer is emptied.
    EXPECT_EQ(ZeToAscii(bytes, 3, u"한글", -1, 949), 0);  // does not fit
    EXPECT_STREQ(bytes, "");

    char16_t wide[8];
    // An explicit source length of 4 bytes is given here, and size 7 leaves the eighth unit for
    // the terminator.
    EXPECT_EQ(ZeToUnicode(wide, 7, "\x93\xFA\x96\x7B", 4, 932), 2);
    EXPECT_EQ(std::u16string(wide), u"日本");
    EXPECT_EQ(ZeToUnicode(wide, 7, "abc", 2, 1252), 2);
    EXPECT_EQ(std::u16string(wide), u"ab");
    // A null source is a failure that still leaves a terminated, empty destination.
    EXPECT_EQ(ZeToUnicode(wide, 7, nullptr, 3, 1252), 0);
    EXPECT_EQ(wide[0], 0);
}

TEST(Conversion, CodePageZeroIsTheProcessCodePage) {
    // The old page is put back at the end, because the setting is shared by the whole process and
    // later tests would see 949.
    unsigned int old = ZeSetLocaleCP(949);
    char bytes[8];
    EXPECT_EQ(ZeToAscii(bytes, 7, u"한", 1, 0), 2);
    EXPECT_STREQ(bytes, "\xC7\xD1");
    // Page 0 is resolved for lead bytes too: 0xC7 is one in 949 but not in 1252.
    EXPECT_EQ(ze_isleadbyte(0, 0xC7), 1);
    ZeSetLocaleCP(old);
}

TEST(ConvCodePage, ConvertsBetweenCodePagesWithoutLosingText) {
    // Ten euro signs of 1252 become 30 bytes of UTF-8: more than the
    // len + len / 2 + 1 bytes that a fixed destination size would allow.
    const std::string euros(10, '\x80');
    std::string utf8Euros;
    for (int i = 0; i < 10; ++i)
        utf8Euros += "\xE2\x82\xAC";
    char wide[64];
    // Each euro sign takes three bytes in UTF-8, so 10 become 30, where the formula above would
    // allow only 10 + 5 + 1 = 16.
    EXPECT_EQ(Ze_ConvCodePageSize(euros.c_str(), -1, 1252, 65001), 30);
    EXPECT_EQ(Ze_ConvCodePage(wide, euros.c_str(), -1, 1252, 65001), 30);
    EXPECT_EQ(std::string(wide), utf8Euros);

    const std::string korean = "\xC7\xD1\xB1\xDB\xC7\xD1\xB1\xDB";
    const std::string utf8 = "\xED\x95\x9C\xEA\xB8\x80\xED\x95\x9C\xEA\xB8\x80";
    char out[32];
    // Four syllables of two bytes each become 4 * 3 = 12 bytes, and the way back gives 8 again.
    EXPECT_EQ(Ze_ConvCodePage(out, korean.c_str(), -1, 949, 65001), 12);
    EXPECT_EQ(std::string(out), utf8);
    EXPECT_EQ(Ze_ConvCodePage(out, utf8.c_str(), static_cast<int>(utf8.size()), 65001, 949), 8);
    EXPECT_EQ(std::string(out), korean);
    // Only len bytes are read.
    EXPECT_EQ(Ze_ConvCodePage(out, korean.c_str(), 2, 949, 65001), 3);
    EXPECT_EQ(std::string(out), "\xED\x95\x9C");

    // The overload with a size answers a null destination of size 0 with the length needed. Eleven
    // is one byte short and empties the buffer; twelve is enough, as the terminator is not
    // counted.
    EXPECT_EQ(Ze_ConvCodePage(nullptr, 0, korean.c_str(), -1, 949, 65001), 12);
    EXPECT_EQ(Ze_ConvCodePage(out, 11, korean.c_str(), -1, 949, 65001), 0);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(Ze_ConvCodePage(out, 12, korean.c_str(), -1, 949, 65001), 12);

    // Without a size parameter a null destination is no length query but simply gives 0.
    EXPECT_EQ(Ze_ConvCodePage(nullptr, korean.c_str(), -1, 949, 65001), 0);
    EXPECT_EQ(Ze_ConvCodePage(out, nullptr, -1, 949, 65001), 0);
    // Planted so that the check below proves a terminator was written for the empty source.
    out[0] = 'x';
    EXPECT_EQ(Ze_ConvCodePage(out, "", -1, 949, 65001), 0);
    EXPECT_STREQ(out, "");
}

}  // namespace
