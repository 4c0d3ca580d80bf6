// The message tables of each language and the directory that finds them by
// code page.
#include "ze_msgtable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Far more rows than any table has: a table without its end row fails here
// instead of reading past its end.
constexpr size_t kRowLimit = 2000;

// The row count leaves out the end row and has to change whenever a row is added to or removed
// from the table.
struct TableCase {
    const char* name;
    const Ze_MsgRow* table;
    size_t rowCount;
};

const TableCase kTables[] = {
    {"English", ze_MsgTableEnglish, 327},
    {"Korean", ze_MsgTableKorean, 226},
    {"Japanese", ze_MsgTableJapanese, 198},
};

// The rows in front of the end row; empty when no end row is found in reach.
std::vector<Ze_MsgRow> RowsOf(const Ze_MsgRow* table) {
    // Rows are copied, but their text pointers still refer to the table, so texts taken from the
    // result outlive the vector.
    std::vector<Ze_MsgRow> rows;
    for (size_t i = 0; i < kRowLimit; ++i) {
        // Tested before the copy, so the end row with its null text never reaches callers that
        // build string views from every row.
        if (table[i].code == ze_MsgTableEndCode)
            return rows;
        rows.push_back(table[i]);
    }
    // This failure does not stop the calling test, which goes on with an empty list.
    ADD_FAILURE() << "no end row within " << kRowLimit << " rows";
    return {};
}

// Order and repeated codes are kept, so comparing two such lists also checks row order and the
// number of rows per code.
std::vector<int> CodesOf(const std::vector<Ze_MsgRow>& rows) {
    std::vector<int> codes;
    for (const Ze_MsgRow& row : rows)
        codes.push_back(row.code);
    return codes;
}

// Scans from the top, so a code with several rows gives the first one; null means the table has no
// such code.
const char16_t* FirstText(const Ze_MsgRow* table, int code) {
    for (const Ze_MsgRow& row : RowsOf(table))
        if (row.code == code)
            return row.text;
    return nullptr;
}

// Texts of each code, in table order.
std::map<int, std::vector<std::u16string_view>> TextsByCode(const std::vector<Ze_MsgRow>& rows) {
    // The position in a code's vector is its occurrence number, which the tests use to match the
    // second row of a code in one table with the second row in another.
    std::map<int, std::vector<std::u16string_view>> texts;
    for (const Ze_MsgRow& row : rows)
        texts[row.code].push_back(row.text);
    return texts;
}

// The printf conversions of a text in order ("%s", "%d", "%- 14s", "%x").
std::vector<std::u16string> Directives(std::u16string_view text) {
    std::vector<std::u16string> found;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'%')
            continue;
        // Steps over both characters of "%%", otherwise the second one would be taken for the
        // start of a conversion.
        if (i + 1 < text.size() && text[i + 1] == u'%') {
            ++i;
            continue;
        }
        // Walks over flags, width, precision and length characters to the conversion letter. In
        // "%- 14s" it passes "- 14" and stops at "s", so the piece taken is six characters long.
        size_t end = i + 1;
        while (end < text.size() &&
               std::u16string_view(u"-+ #0123456789.hlL").find(text[end]) != std::u16string_view::npos)
            ++end;
        // The minimum keeps a lone "%" at the end of the text in range: the piece is then just
        // "%", as PlaceholderScan expects.
        found.emplace_back(text.substr(i, std::min(end + 1, text.size()) - i));
        i = end;
    }
    return found;
}

// The range covers the composed Hangul syllables, not single jamo letters.
bool HasHangul(std::u16string_view text) {
    return std::any_of(text.begin(), text.end(), [](char16_t c) { return c >= 0xAC00 && c <= 0xD7A3; });
}

// The first range covers hiragana and katakana, the second the common Chinese characters, so a
// text written in kanji alone passes too.
bool HasKanaOrKanji(std::u16string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char16_t c) { return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF); });
}

// A text made of placeholders and punctuation only, such as "%s\n%s".
bool HasWords(std::u16string_view text) {
    // Conversions are erased first because their letters would count as words: "%s\n%s" shrinks to
    // a line break and has none. Anything from 0x80 up counts as a word character, which takes in
    // Korean and Japanese text.
    std::u16string rest(text);
    for (const std::u16string& directive : Directives(text))
        rest.erase(rest.find(directive), directive.size());
    return std::any_of(rest.begin(), rest.end(),
                       [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c >= 0x80; });
}

// Codes that only the Korean and Japanese tables have.
const int kKoreanOnlyCodes[] = {
    ze_MsgCode(0x83B10201), ze_MsgCode(0x83B10202), ze_MsgCode(0x83B10203), ze_MsgCode(0x83B10204),
    ze_MsgCode(0x83B10205), ze_MsgCode(0x83B10206), ze_MsgCode(0x83B10207), ze_MsgCode(0x83B10208),
    ze_MsgCode(0x83B10209), ze_MsgCode(0x83B10210), ze_MsgCode(0x83B10211), ze_MsgCode(0x83B10212),
    ze_MsgCode(0x83B10301), ze_MsgCode(0x83B10302), ze_MsgCode(0x83B10303), ze_MsgCode(0x83B10304),
    ze_MsgCode(0x83B10305), ze_MsgCode(0x83B10306), ze_MsgCode(0x83B10307), ze_MsgCode(0x83B10308),
    ze_MsgCode(0x83B10309), ze_MsgCode(0x83B10310), ze_MsgCode(0x83B10311), ze_MsgCode(0x13B04008),
    ze_MsgCode(0x13B04009), ze_MsgCode(0x83B01201),
};

bool IsKoreanOnly(int code) {
    return std::find(std::begin(kKoreanOnlyCodes), std::end(kKoreanOnlyCodes), code) != std::end(kKoreanOnlyCodes);
}

// The English codes the Korean table carries: success and failure, run-time
// basics, database access, the client runtime and the database worker.
bool InKoreanFamilies(int code) {
    // A family is the upper half of the code: 0x83B03009 belongs to 0x83B0, and -1 to 0xFFFF. The
    // cast to unsigned comes before the shift, since shifting the negative int would normally
    // carry the sign down and give 0xFFFF83B0, which matches no entry.
    static const std::set<unsigned int> families = {0x0000, 0xFFFF, 0x8100, 0x13B0, 0x81A5, 0x83B0, 0x83B1};
    // These three belong to family 0x81A5 but have no Korean row, so the family test alone would
    // expect too much.
    static const std::set<int> left_out = {ze_MsgCode(0x81A50144), ze_MsgCode(0x81A50145), ze_MsgCode(0x81A50146)};
    return families.count(static_cast<unsigned int>(code) >> 16) != 0 && left_out.count(code) == 0;
}

// Korean codes that have no Japanese row.
const int kNotInJapanese[] = {
    ze_MsgCode(0x13B04006), ze_MsgCode(0x13B04007), ze_MsgCode(0x13B04008), ze_MsgCode(0x13B04009),
    ze_MsgCode(0x83B04019), ze_MsgCode(0x83B0303B), ze_MsgCode(0x83B03053), ze_MsgCode(0x83B03054),
    ze_MsgCode(0x83B03055), ze_MsgCode(0x83B03056), ze_MsgCode(0x83B03057), ze_MsgCode(0x83B01031),
    ze_MsgCode(0x83B03110), ze_MsgCode(0x83B03120), ze_MsgCode(0x83B03130), ze_MsgCode(0x83B03140),
    ze_MsgCode(0x83B03150), ze_MsgCode(0x83B03160), ze_MsgCode(0x83B03210), ze_MsgCode(0x83B01034),
    ze_MsgCode(0x83B01035), ze_MsgCode(0x83B01036), ze_MsgCode(0x83B01037), ze_MsgCode(0x83B01038),
    ze_MsgCode(0x83B01039), ze_MsgCode(0x83B01040), ze_MsgCode(0x83B01044), ze_MsgCode(0x83B01045),
    ze_MsgCode(0x83B01201),
};

TEST(MessageTables, HaveTheirRowsAndEndWithTheEndRow) {
    for (const TableCase& tc : kTables) {
        SCOPED_TRACE(tc.name);
        const std::vector<Ze_MsgRow> rows = RowsOf(tc.table);
        // Asserted before the next line, which uses the count as the index of the end row.
        ASSERT_EQ(rows.size(), tc.rowCount);
        EXPECT_EQ(tc.table[rows.size()].text, nullptr);
        for (const Ze_MsgRow& row : rows) {
            // Stops the test on a null text, because building a string view from null is
            // undefined.
            ASSERT_NE(row.text, nullptr) << std::hex << row.code;
            EXPECT_FALSE(std::u16string_view(row.text).empty()) << std::hex << row.code;
        }
    }
}

TEST(MessageTables, DirectoryNamesOneTablePerCodePage) {
    // The order of the entries is checked as well as their content, and the list closes with code
    // page 0 and a null table.
    EXPECT_EQ(ze_MsgTableDirectory[0].codePage, 1252u);
    EXPECT_EQ(ze_MsgTableDirectory[0].table, ze_MsgTableEnglish);
    EXPECT_EQ(ze_MsgTableDirectory[1].codePage, 949u);
    EXPECT_EQ(ze_MsgTableDirectory[1].table, ze_MsgTableKorean);
    EXPECT_EQ(ze_MsgTableDirectory[2].codePage, 932u);
    EXPECT_EQ(ze_MsgTableDirectory[2].table, ze_MsgTableJapanese);
    EXPECT_EQ(ze_MsgTableDirectory[3].codePage, 0u);
    EXPECT_EQ(ze_MsgTableDirectory[3].table, nullptr);
}

TEST(EnglishTable, FirstRowOfACodeGivesItsText) {
    struct Case {
        int code;
        std::u16string_view text;
    };
    const Case cases[] = {
        {0, u"Succeeded."},
        {-1, u"Failed."},
        // codes with several rows: the first one wins
        {ze_MsgCode(0x83B03009), u"Failed to call the CreateFrameObject function."},
        {ze_MsgCode(0x83AA1001), u"No Base URL is specified for script."},
        {ze_MsgCode(0x83AA0201), u"Fail to Transform Dataset."},
        // escapes stand for the characters themselves; spacing stays as it is
        {ze_MsgCode(0x81A90201), u"Fail to get config value [%s],\"%s\"."},
        {ze_MsgCode(0x13B04001), u"Fail to receive the display information.\n can i use cache file?\n"},
        {ze_MsgCode(0x21A90001), u"%- 14s=[%s]"},
        {ze_MsgCode(0x83B03029), u"Fail to Get the data or script  from the Cache.\n(%s)"},
        // a Korean text in the English table
        {ze_MsgCode(0x83B03030), u"Cache에 파일을 쓰는데 실패하였습니다.\n(%s)"},
        {ze_MsgCode(0x83B01200), u"%s Protocol Adaptor에서 에러가 발생하였습니다."},
    };
    for (const Case& c : cases) {
        const char16_t* text = FirstText(ze_MsgTableEnglish, c.code);
        ASSERT_NE(text, nullptr) << std::hex << c.code;
        EXPECT_EQ(std::u16string_view(text), c.text) << std::hex << c.code;
    }
    // This code is in kKoreanOnlyCodes, so the English table must not have it.
    EXPECT_EQ(FirstText(ze_MsgTableEnglish, ze_MsgCode(0x83B01201)), nullptr);
}

TEST(EnglishTable, KeepsItsKoreanRowsAsUnicodeText) {
    const std::vector<Ze_MsgRow> rows = RowsOf(ze_MsgTableEnglish);
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const Ze_MsgRow& row) { return HasHangul(row.text); }), 57);
    // no row holds code-page bytes widened one by one
    for (const Ze_MsgRow& row : rows) {
        // Korean text in code page 949 stores the syllable U+AC00 as the bytes B0 A1. Copied byte
        // by byte it would become U+00B0 U+00A1, both inside the range rejected here, while real
        // Hangul lies far above it.
        const std::u16string_view text(row.text);
        EXPECT_TRUE(std::none_of(text.begin(), text.end(), [](char16_t c) { return c >= 0x80 && c <= 0xFF; }))
            << std::hex << row.code;
    }
}

TEST(KoreanTable, CarriesTheEnglishCodesOfItsFamiliesInOrderPlusItsOwn) {
    // Built from the English rows in their order, repeats included, so a Korean row that is moved,
    // lost or doubled breaks the comparison.
    std::vector<int> expected;
    for (const Ze_MsgRow& row : RowsOf(ze_MsgTableEnglish))
        if (InKoreanFamilies(row.code))
            expected.push_back(row.code);

    std::vector<int> shared, own;
    // Splits the Korean codes in two without reordering them. Each half is then compared with its
    // own list, so where the Korean-only rows sit among the shared ones does not matter.
    for (int code : CodesOf(RowsOf(ze_MsgTableKorean)))
        (IsKoreanOnly(code) ? own : shared).push_back(code);

    EXPECT_EQ(shared, expected);
    EXPECT_EQ(own, std::vector<int>(std::begin(kKoreanOnlyCodes), std::end(kKoreanOnlyCodes)));
}

TEST(KoreanTable, UsesTheKoreanTextsOfTheEnglishTable) {
    const auto korean = TextsByCode(RowsOf(ze_MsgTableKorean));
    std::map<int, size_t> seen;
    for (const Ze_MsgRow& row : RowsOf(ze_MsgTableEnglish)) {
        // Counted for every row, before any is skipped. The first English row of 0x83B03009 has no
        // Hangul and is passed over, yet a second row must still be matched with index 1.
        const size_t occurrence = seen[row.code]++;
        if (!InKoreanFamilies(row.code) || !HasHangul(row.text))
            continue;
        // Guards the subscript on the next line; at throws if the Korean table lacks the code
        // altogether.
        ASSERT_LT(occurrence, korean.at(row.code).size()) << std::hex << row.code;
        EXPECT_EQ(korean.at(row.code)[occurrence], std::u16string_view(row.text)) << std::hex << row.code;
    }
}

TEST(JapaneseTable, IsTheKoreanTableLessCodesWithoutJapaneseText) {
    std::vector<int> expected;
    for (int code : CodesOf(RowsOf(ze_MsgTableKorean))) {
        // Drops every row of a listed code, so the remaining codes must appear in the Korean
        // order.
        if (std::find(std::begin(kNotInJapanese), std::end(kNotInJapanese), code) != std::end(kNotInJapanese))
            continue;
        expected.push_back(code);
        // a second row of this code stands where the other tables keep 0x83B0303B
        if (code == ze_MsgCode(0x83B0303C))
            expected.push_back(code);
    }
    EXPECT_EQ(CodesOf(RowsOf(ze_MsgTableJapanese)), expected);
}

TEST(MessageTables, CodesWithTwoRowsKeepBoth) {
    struct Case {
        const char* table_name;
        const Ze_MsgRow* table;
        int code;
        long rows;
    };
    // The last two cases show the one code whose row count differs: 0x83B0303C stands once in
    // Korean and twice in Japanese.
    const Case cases[] = {
        {"English", ze_MsgTableEnglish, ze_MsgCode(0x83B03009), 2},
        {"Korean", ze_MsgTableKorean, ze_MsgCode(0x83B03009), 2},
        {"Japanese", ze_MsgTableJapanese, ze_MsgCode(0x83B03009), 2},
        {"Korean", ze_MsgTableKorean, ze_MsgCode(0x83B0303C), 1},
        {"Japanese", ze_MsgTableJapanese, ze_MsgCode(0x83B0303C), 2},
    };
    for (const Case& c : cases) {
        const std::vector<int> codes = CodesOf(RowsOf(c.table));
        EXPECT_EQ(std::count(codes.begin(), codes.end(), c.code), c.rows) << c.table_name << std::hex << c.code;
    }
}

// Callers format a text with the arguments its English row expects, so every
// translation keeps the same conversions in the same order.
TEST(TranslatedTables, KeepThePlaceholdersOfTheirEnglishRow) {
    // The views point at the table texts, so they stay valid after the temporary row lists are
    // gone.
    const auto english = TextsByCode(RowsOf(ze_MsgTableEnglish));
    const auto korean = TextsByCode(RowsOf(ze_MsgTableKorean));
    const auto japanese = TextsByCode(RowsOf(ze_MsgTableJapanese));
    // Pointers rather than copies, so that the address tells below which of the two translations
    // is being checked.
    for (const auto* translated : {&korean, &japanese}) {
        for (const auto& [code, texts] : *translated) {
            for (size_t i = 0; i < texts.size(); ++i) {
                std::u16string_view reference;
                if (english.count(code) != 0) {
                    const auto& rows = english.at(code);
                    // A translation can have more rows of a code than English. The second Japanese
                    // row of 0x83B0303C has index 1 while English has one row, so it is held
                    // against that last row, index 0.
                    reference = rows[std::min(i, rows.size() - 1)];
                } else {
                    // codes without English text: both translations agree
                    const auto& other = (translated == &korean ? japanese : korean);
                    // Without a counterpart there is nothing to compare: 0x83B01201 is missing
                    // from both the English and the Japanese table, so its Korean row is skipped.
                    if (other.count(code) == 0 || i >= other.at(code).size())
                        continue;
                    reference = other.at(code)[i];
                }
                EXPECT_EQ(Directives(texts[i]), Directives(reference)) << std::hex << code << " row " << i;
            }
        }
    }
}

TEST(TranslatedTables, AreWrittenInTheirOwnLanguage) {
    for (const Ze_MsgRow& row : RowsOf(ze_MsgTableKorean)) {
        // Rows made of placeholders and punctuation alone are the same in any language and are let
        // through.
        if (HasWords(row.text)) {
            EXPECT_TRUE(HasHangul(row.text)) << std::hex << row.code;
        }
    }
    for (const Ze_MsgRow& row : RowsOf(ze_MsgTableJapanese)) {
        if (HasWords(row.text)) {
            EXPECT_TRUE(HasKanaOrKanji(row.text)) << std::hex << row.code;
        }
        // Applies to every Japanese row, with or without words, so a Korean text copied over by
        // mistake is caught even if it also contains kanji.
        EXPECT_FALSE(HasHangul(row.text)) << std::hex << row.code;
    }
}

TEST(PlaceholderScan, FindsConversionsInOrder) {
    struct Case {
        std::u16string_view text;
        std::vector<std::u16string> directives;
    };
    // The "%%" in the second text adds nothing to the list, and the bare "x" before "%x" is plain
    // text.
    const Case cases[] = {
        {u"%- 14s=[%s]", {u"%- 14s", u"%s"}},
        {u"[%d line]x %x 100%% %s", {u"%d", u"%x", u"%s"}},
        {u"no placeholders", {}},
        {u"ends with %", {u"%"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Directives(c.text), c.directives);
}

}  // namespace
