// Comparison, search, copying and in-place editing of null-terminated texts.
#include "ze_pool.h"
#include "ze_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Runs the free functions on null-terminated text in both widths: comparing, searching, copying,
// editing in place and replacing. Null arguments are part of the checked behaviour, and the answer
// varies by function: an equal or lower rank, -1, 0, null or an empty text. In the copying and
// editing tests the caller owns the buffer and gives it room for the result. The replace functions
// work differently: they take text from the pool, may move it, and their result takes the place of
// the old pointer.
constexpr const char16_t* kNullW = nullptr;

// Null and an empty text look alike after this, so checks that must tell them apart compare the
// pointer itself.
std::u16string W(const char16_t* p) {
    return p ? std::u16string(p) : std::u16string();
}

TEST(TextCompare, NullEmptyAndCase) {
    // Null ranks as an empty text: equal to one and below any other text, on either side.
    EXPECT_EQ(ze_stricmpW(nullptr, u""), 0);
    EXPECT_EQ(ze_stricmpW(nullptr, nullptr), 0);
    EXPECT_EQ(ze_stricmpW(nullptr, u"a"), -1);
    EXPECT_EQ(ze_stricmpW(u"a", nullptr), 1);
    EXPECT_EQ(ze_stricmpW(u"ABC", u"abc"), 0);
    EXPECT_LT(ze_stricmpW(u"abc", u"abd"), 0);
    EXPECT_EQ(ze_strcmpW(u"abc", u"abd"), -1);
    EXPECT_EQ(ze_strcmpW(u"b", u"a"), 1);
    EXPECT_GT(ze_strcmpW(u"\uFFFF", u"a"), 0);  // units compare unsigned
    EXPECT_NE(ze_strcmpW(u"ABC", u"abc"), 0);
    EXPECT_LT(ze_strcmpW(u"ab", u"abc"), 0);
    // Folding is ASCII only.
    EXPECT_NE(ze_stricmpW(u"\u00C9", u"\u00E9"), 0);
    // E9 is 233 as an unsigned byte, above the 122 of z; signed, it would be -23 and sort below.
    EXPECT_GT(ze_stricmpA("\xE9", "z"), 0);  // bytes compare unsigned
}

TEST(TextCompare, LimitedForms) {
    EXPECT_EQ(ze_strncmpA("abcX", "abcY", 3), 0);
    EXPECT_LT(ze_strncmpA("abcX", "abcY", 4), 0);
    // A limit of 0 or less compares nothing, so different texts count as equal.
    EXPECT_EQ(ze_strncmpW(u"x", u"y", 0), 0);
    EXPECT_EQ(ze_strncmpW(u"x", u"y", -3), 0);
    EXPECT_EQ(ze_strncmpW(nullptr, u"y", 0), -1);  // the null rule comes first
    // Six units cover hello and the blank. The seventh is w against t, which makes the next check
    // differ.
    EXPECT_EQ(ze_strnicmpW(u"HELLO world", u"hello there", 6), 0);
    EXPECT_NE(ze_strnicmpA("HELLO world", "hello there", 7), 0);
    EXPECT_EQ(ze_strncmpW(u"ab", u"ab", 10), 0);
}

TEST(TextCompare, WideAgainstBytesUsesSignExtendedBytes) {
    // The byte E9 is widened with its sign to FFE9, so it equals extended and not latin. Bytes
    // above 0x7F therefore do not match the wide character of the same value.
    const char16_t latin[] = {0xE9, 0};
    const char16_t extended[] = {0xFFE9, 0};
    EXPECT_NE(ze_stricmpWA(latin, "\xE9"), 0);
    EXPECT_EQ(ze_strcmpWA(extended, "\xE9"), 0);
    EXPECT_EQ(ze_stricmpWA(u"Select", "SELECT"), 0);
    EXPECT_NE(ze_strcmpWA(u"Select", "SELECT"), 0);
    EXPECT_EQ(ze_strncmpWA(u"abcd", "abxx", 2), 0);
    EXPECT_EQ(ze_strnicmpWA(u"ABcd", "abxx", 2), 0);
    EXPECT_EQ(ze_strcmpWA(nullptr, ""), 0);
    EXPECT_EQ(ze_strcmpWA(nullptr, "a"), -1);
}

TEST(TextSearch, CharactersAndNeedles) {
    const char16_t* text = u"a.b.c";
    EXPECT_EQ(ze_strlenW(text), 5);
    EXPECT_EQ(ze_strlenW(nullptr), 0);
    EXPECT_EQ(ze_strchrW(text, '.'), text + 1);
    // The two directions treat 0 differently: the forward search finds nothing, the backward one
    // returns the terminator, here at text + 5.
    EXPECT_EQ(ze_strchrW(text, 0), nullptr);
    EXPECT_EQ(ze_strchrW(kNullW, 'a'), nullptr);
    EXPECT_EQ(ze_strrchrW(text, '.'), text + 3);
    EXPECT_EQ(ze_strrchrW(text, 0), text + 5);
    EXPECT_EQ(ze_strrchrW(text, 'x'), nullptr);
    const char* bytes = "x/y/z";
    EXPECT_EQ(ze_strrchrA(bytes, '/' + 0x100), bytes + 3);  // low byte only

    EXPECT_EQ(ze_strstrW(text, u"b.c"), text + 2);
    EXPECT_EQ(ze_strstrW(text, u"c."), nullptr);
    // An empty or null needle matches at the start of the text, but a null text has no match at
    // all.
    EXPECT_EQ(ze_strstrW(text, u""), text);
    EXPECT_EQ(ze_strstrW(text, nullptr), text);
    EXPECT_EQ(ze_strstrW(kNullW, u"a"), nullptr);
    EXPECT_EQ(ze_strstrW(u"ab", u"abc"), nullptr);
    const char16_t* mixed = u"Hello World";
    EXPECT_EQ(ze_stristrW(mixed, u"WORLD"), mixed + 6);
    EXPECT_EQ(ze_stristrW(mixed, u"o"), mixed + 4);
    const char* mixedA = "xxABCabc";
    // The match spans the change of case: C at 4, then a and b.
    EXPECT_EQ(ze_stristrA(mixedA, "cAb"), mixedA + 4);
    EXPECT_EQ(ze_stristrA(mixedA, "abd"), nullptr);
}

TEST(TextSearch, SetsAndCounts) {
    const char16_t* text = u"key=value;x";
    EXPECT_EQ(ze_strpbrkW(text, u";="), text + 3);
    // A null set returns the text itself, an empty set finds nothing.
    EXPECT_EQ(ze_strpbrkW(text, nullptr), text);
    EXPECT_EQ(ze_strpbrkW(text, u""), nullptr);
    EXPECT_EQ(ze_strpbrkW(u"", u"a"), nullptr);
    EXPECT_EQ(ze_strpbrkA("abc", "xyz"), nullptr);

    EXPECT_EQ(ze_strspnW(u"aabx", u"ab"), 3);
    // Null on either side gives -1, which leaves 0 to say that the first unit is not in the set.
    EXPECT_EQ(ze_strspnW(u"aabx", nullptr), -1);
    EXPECT_EQ(ze_strspnW(nullptr, u"a"), -1);
    EXPECT_EQ(ze_strspnW(u"aabx", u""), 0);
    EXPECT_EQ(ze_strspnA("", "a"), 0);

    // Matches do not overlap: aaaa holds aa at 0 and at 2, not at 1.
    EXPECT_EQ(ze_countstrA("aaaa", "aa"), 2);
    EXPECT_EQ(ze_countstrA("aaaa", ""), 0);
    EXPECT_EQ(ze_countstrA(nullptr, "a"), 0);
    EXPECT_EQ(ze_countstrW(u"a,b,,c", u","), 3);
}

TEST(TextSearch, FindBrace) {
    struct Case {
        const char* text;
        int pos;
        int expected;
    };
    // The unit at pos has to open a bracket or quote, and the result is the index of its partner
    // or -1. Nested brackets of the same kind are counted, so (a(b)c) closes at 6, while starting
    // at the inner brace of {a{b}c}, index 2, gives 4. A doubled quote is no escape: 'it''s'
    // closes at 3.
    const Case cases[] = {
        {"(a(b)c)", 0, 6},    {"(a\")\"b)", 0, 6},                         // a bracket inside quotes does not count
        {"\"a\\\"b\"", 0, 5},                                              // escaped quote
        {"(abc", 0, -1},      {"x", 0, -1},           {"[a(b]c)]", 0, 4},  // other bracket kinds have no meaning
        {"{a{b}c}", 2, 4},    {"'it''s'", 0, 3},      {"\"ab\\", 0, -1},   // backslash before the terminator
        {"(\"a\\", 0, -1},    {"(\"unclosed", 0, -1}, {"((((", 0, -1},    {"", 0, -1}, {"(a)", -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ze_findbraceA(c.text, c.pos), c.expected) << c.text;
        // The cases are plain ASCII, so widening byte by byte gives the same text for the wide
        // function.
        std::u16string wide(c.text, c.text + std::char_traits<char>::length(c.text));
        EXPECT_EQ(ze_findbraceW(wide.c_str(), c.pos), c.expected) << c.text;
    }
    EXPECT_EQ(ze_findbraceW(nullptr, 0), -1);
}

TEST(TextSearch, WhiteSpaceRuns) {
    const char* text = " \t\r\nab  ";
    EXPECT_EQ(ze_skipspaceA(text, 8), text + 4);
    // The limit ends the scan even though the unit at 3 is white space too.
    EXPECT_EQ(ze_skipspaceA(text, 3), text + 3);
    EXPECT_EQ(ze_skipspaceA(nullptr, 3), nullptr);
    // These return a count and not a pointer: four white space characters at the front.
    EXPECT_EQ(ze_findskipA(text, 8), 4);
    EXPECT_EQ(ze_findskipA(text, 2), 2);
    EXPECT_EQ(ze_findskipA(text, 0), 0);
    // Counts back from the given length, not from the terminator: with 8 the text ends in two
    // blanks, with 6 it ends in b.
    EXPECT_EQ(ze_findrskipA(text, 8), 2);
    EXPECT_EQ(ze_findrskipA(text, 6), 0);
    EXPECT_EQ(ze_findrskipW(u"a \n", 3), 2);
    EXPECT_EQ(ze_findrskipW(u"   ", 3), 3);
    EXPECT_EQ(ze_findskipW(nullptr, 3), 0);
    const char16_t* blank = u"  ";
    EXPECT_EQ(ze_skipspaceW(blank, 2), blank + 2);
}

TEST(TextCopy, CopyJoinAndWiden) {
    char16_t buf[16];
    EXPECT_EQ(W(ze_strcpyW(buf, u"abc")), u"abc");
    EXPECT_EQ(W(ze_strcpyW(buf, nullptr)), u"");
    EXPECT_EQ(ze_strcpyW(nullptr, u"x"), nullptr);
    // The copy gets its terminator even when the limit cuts the source.
    EXPECT_EQ(W(ze_strncpyW(buf, u"abcdef", 3)), u"abc");
    EXPECT_EQ(W(ze_strncpyW(buf, u"ab", 5)), u"ab");
    ze_strcpyW(buf, u"ab");
    EXPECT_EQ(W(ze_strcatW(buf, u"cd")), u"abcd");
    EXPECT_EQ(W(ze_strcatW(buf, nullptr)), u"abcd");
    // The limit counts what is taken from the source, not the room in the buffer; ef is added and
    // the text closed again.
    EXPECT_EQ(W(ze_strncatW(buf, u"efgh", 2)), u"abcdef");
    EXPECT_EQ(W(ze_strncatW(buf, u"xyz", 0)), u"abcdef");
    char abuf[16] = "ab";
    EXPECT_STREQ(ze_strncatA(abuf, "cdef", 10), "abcdef");

    // Here bytes widen without their sign, E9 to 00E9, unlike in the comparisons of wide text
    // against bytes.
    ze_ascii2wide(buf, "\xE9z", 8);
    EXPECT_EQ(buf[0], 0x00E9);
    EXPECT_EQ(buf[1], u'z');
    EXPECT_EQ(buf[2], 0);
    // Each unit loses its high byte, so 0x0100 leaves a zero byte in the middle. The end is judged
    // on the whole unit, which is 0 at index 3.
    const char16_t units[] = {0x0141, 0x0100, u'b', 0};
    ze_wide2ascii(abuf, units, 8);
    EXPECT_EQ(abuf[0], 0x41);
    EXPECT_EQ(abuf[1], 0);  // written, but the copy went on
    EXPECT_EQ(abuf[2], 'b');
    EXPECT_EQ(abuf[3], 0);
    EXPECT_STREQ(ze_wide2ascii(abuf, u"abcdef", 2), "ab");
}

TEST(TextCopy, SubstringsAndDuplicates) {
    char out[16];
    struct Case {
        int start;
        int count;
        const char* expected;
    };
    // A start at the length, 6, or beyond it, 9, gives an empty text. A count past the end is cut:
    // 10 units from 4 are ef.
    const Case cases[] = {{2, 3, "cde"}, {6, 1, ""}, {4, 10, "ef"}, {0, 0, ""}, {9, 2, ""}};
    for (const Case& c : cases)
        EXPECT_STREQ(ze_substrA("abcdef", c.start, c.count, out), c.expected);
    EXPECT_STREQ(ze_substrA(nullptr, 0, 3, out), "");
    EXPECT_STREQ(ze_rightA("abcdef", 2, out), "ef");
    // Asking for more than the text has gives all of it.
    EXPECT_STREQ(ze_rightA("abcdef", 10, out), "abcdef");
    EXPECT_STREQ(ze_rightA("abcdef", 0, out), "");
    EXPECT_STREQ(ze_rightA(nullptr, 2, out), "");
    char16_t wout[8];
    EXPECT_EQ(W(ze_substrW(u"abcdef", 1, 2, wout)), u"bc");
    EXPECT_EQ(W(ze_rightW(u"abcdef", 3, wout)), u"def");

    char16_t* dup = _ze_strdupW(u"copy");
    ASSERT_NE(dup, nullptr);
    EXPECT_EQ(W(dup), u"copy");
    // The duplicate belongs to the caller and goes back through ze_free.
    ze_free(dup);
    // An empty text has no duplicate, so a null result does not by itself mean that memory ran
    // out.
    EXPECT_EQ(_ze_strdupA(""), nullptr);
    EXPECT_EQ(_ze_strdupA(nullptr), nullptr);
}

TEST(TextEdit, CaseAndTrims) {
    char text[32] = "aBc1!";
    EXPECT_STREQ(ze_struprA(text), "ABC1!");
    EXPECT_STREQ(ze_strlwrA(text), "abc1!");
    // ze_strrevA swaps upper and lower case and leaves the order of the letters.
    EXPECT_STREQ(ze_strrevA(std::strcpy(text, "aBc")), "AbC");
    char16_t wide[] = u"x\u00e9Y";
    // Only ASCII letters change; 00E9 keeps its value.
    EXPECT_EQ(W(ze_struprW(wide)), u"X\u00e9Y");
    EXPECT_EQ(ze_struprA(nullptr), nullptr);

    std::strcpy(text, " \t ab c \r\n");
    // The result is the length left. The text is moved to the front of the buffer, and the inner
    // blank stays.
    EXPECT_EQ(ze_trimA(text), 4);
    EXPECT_STREQ(text, "ab c");
    std::strcpy(text, "  ab ");
    EXPECT_EQ(ze_ltrimA(text), 3);
    EXPECT_STREQ(text, "ab ");
    EXPECT_EQ(ze_rtrimA(text), 2);
    EXPECT_STREQ(text, "ab");
    std::strcpy(text, "   ");
    EXPECT_EQ(ze_trimA(text), 0);
    EXPECT_EQ(ze_trimW(nullptr), 0);
}

TEST(TextEdit, PaddingAndPacking) {
    char16_t w[8] = u"42";
    // The last argument is the length wanted, not the number of units to add: 42 gets three zeros.
    // Text that is already longer stays whole and its own length, 6, is returned.
    EXPECT_EQ(ze_lpadW(w, u'0', 5), 5);
    EXPECT_EQ(W(w), u"00042");
    char16_t longer[8] = u"123456";
    EXPECT_EQ(ze_lpadW(longer, u'0', 5), 6);
    EXPECT_EQ(W(longer), u"123456");
    char a[8] = "ab";
    EXPECT_EQ(ze_rpadA(a, '.', 4), 4);
    EXPECT_STREQ(a, "ab..");
    EXPECT_EQ(ze_rpadA(a, '.', 2), 4);

    char packed[16] = "a b,c\t";
    // Drops white space and the characters of the list, wherever they stand. With a null list just
    // white space goes, so x,y keeps its comma.
    EXPECT_EQ(ze_packstrA(packed, ","), 3);
    EXPECT_STREQ(packed, "abc");
    char packed2[16] = " x, y ";
    EXPECT_EQ(ze_packstrA(packed2, nullptr), 3);
    EXPECT_STREQ(packed2, "x,y");
    EXPECT_EQ(ze_packstrW(nullptr, u","), 0);
}

TEST(TextEdit, TrimBrace) {
    struct Case {
        const char* text;
        int esc;
        const char* expected;
    };
    // With esc set, both \n and \r decode to a line feed and \t to a tab, and an escaped quote
    // does not close the text. Text behind the closing bracket or quote is dropped; without an
    // opener just the outer white space goes.
    const Case cases[] = {
        {"  \"a\\nb\"x", 1, "a\nb"},
        {"\"a\\rb\\tc\\\\d\\\"e\"", 1, "a\nb\tc\\d\"e"},
        {"\"a\\\"b\"", 0, "a\\"},  // without escapes the backslash protects nothing
        {"'ab", 1, "ab"},
        {"\"ab\\", 1, "ab"},  // a trailing backslash is dropped
        {"(a(b)c)d", 0, "a(b)c"},
        {"(abc", 0, "abc"},
        {" [x] ", 0, "x"},
        {"plain ", 0, "plain"},
        {"   ", 0, ""},
        {"()", 0, ""},
    };
    for (const Case& c : cases) {
        char buf[64];
        std::strcpy(buf, c.text);
        EXPECT_EQ(ze_trimbraceA(buf, c.esc), static_cast<int>(std::strlen(c.expected))) << c.text;
        EXPECT_STREQ(buf, c.expected) << c.text;
        std::u16string wide(c.text, c.text + std::strlen(c.text));
        // Pushed as a unit of its own, so the edit in place, terminator included, stays within the
        // string's own units.
        wide.push_back(0);
        ze_trimbraceW(wide.data(), c.esc);
        EXPECT_EQ(W(wide.c_str()), std::u16string(c.expected, c.expected + std::strlen(c.expected))) << c.text;
    }
    EXPECT_EQ(ze_trimbraceA(nullptr, ZE_TRIM_DECODE_ESCAPES), 0);
}

TEST(TextEdit, ReplaceInPooledText) {
    // The text must come from the pool, because ze_replaceA may move it; from here on only the
    // returned pointer counts.
    char* text = _ze_strdupA("a-b-c");
    // The replacement contains the needle. It is not searched again, so each dash is replaced
    // once.
    text = ze_replaceA(text, "-", "+-+");
    EXPECT_STREQ(text, "a+-+b+-+c");
    text = ze_replaceA(text, "+-+", "");
    EXPECT_STREQ(text, "abc");
    // No match, a null needle or an empty one: the same pointer comes back with its text
    // unchanged.
    EXPECT_EQ(ze_replaceA(text, "x", "y"), text);
    EXPECT_EQ(ze_replaceA(text, nullptr, nullptr), text);
    EXPECT_EQ(ze_replaceA(text, "", "y"), text);
    text = ze_replaceA(text, "b", nullptr);
    EXPECT_STREQ(text, "ac");
    ze_free(text);

    // Growth beyond the block's capacity moves the text.
    char16_t* wide = _ze_strdupW(u"xx");
    const std::u16string many(40, u'y');
    // Two x become 80 units, far more than the block made for xx.
    wide = ze_replaceW(wide, u"x", many.c_str());
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(W(wide), many + many);
    ze_free(wide);

    EXPECT_EQ(ze_replaceA(nullptr, "a", "b"), nullptr);
    // Allocated by hand, since _ze_strdupA returns null for an empty text.
    char* empty = static_cast<char*>(_ze_malloc(4));
    empty[0] = 0;
    // The result is null, yet the block is not released: the caller must keep the old pointer and
    // free it, as done next.
    EXPECT_EQ(ze_replaceA(empty, "a", "b"), nullptr);
    ze_free(empty);
}

}  // namespace
