// Comparison, search, substrings, editing, numbers and code pages of the
// strings, for both widths.
#include "string_views.h"
#include "ze_codepage.h"
#include "ze_string.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the comparing, searching, cutting and editing members on short literals, then number
// parsing and recoding. U and A turn a string into a standard string by its length, while Block
// shows whether a member kept, shared or replaced the storage. Two rules recur: an edit of a copy
// leaves the other holder's text alone, and a member that finds nothing to change keeps the block
// shared. Positions outside the text are not refused; they are clamped or lead to -1 or an empty
// text, depending on the member.
TEST(StringCompare, NullAndEmptyAreEqual) {
    Ze_WString trimmed(u"   ");
    trimmed.Trim();
    EXPECT_NE(Block(trimmed), nullptr);  // keeps a block of length 0
    // Both forms of empty, the null pointer and a block of length 0, must give the same answers.
    for (const Ze_WString* s : {&Ze_WString::_ZeNullString, &trimmed}) {
        EXPECT_EQ(s->GetLength(), 0);
        EXPECT_EQ(s->Compare(nullptr), 0);
        EXPECT_EQ(s->Compare(u""), 0);
        EXPECT_LT(s->Compare(u"a"), 0);
        EXPECT_EQ(s->CompareNoCase(nullptr), 0);
        EXPECT_EQ(s->Find(u'a'), -1);
        // An empty needle is not found in an empty string, although abc finds one at its very end;
        // the missing text decides first.
        EXPECT_EQ(s->Find(u""), -1);
        EXPECT_EQ(s->Findi(u"a"), -1);
        EXPECT_EQ(s->ReverseFind(u'\0'), -1);
        EXPECT_EQ(s->FindOneOf(nullptr), -1);
    }
    EXPECT_EQ(Ze_AString().Compare(nullptr), 0);
    EXPECT_GT(Ze_AString("a").Compare(""), 0);
    EXPECT_LT(Ze_AString("a").Compare("b"), 0);
    // As a signed char E9 would be negative and sort before a, so the bytes must compare unsigned.
    EXPECT_GT(Ze_AString("\xE9").Compare("a"), 0);
    EXPECT_EQ(Ze_WString(u"Name").CompareNoCase(u"nAME"), 0);
    EXPECT_NE(Ze_WString(u"Name").Compare(u"nAME"), 0);
}

TEST(StringSearch, FindFamily) {
    const Ze_WString abc(u"abc");
    EXPECT_EQ(abc.Find(u'c'), 2);
    EXPECT_EQ(abc.Find(u'c', 3), -1);
    // The widths differ for a zero character. The wide Find never reports it here, while the 8-bit
    // Find below gives the terminator's place, 3, unless the search already starts there.
    EXPECT_EQ(abc.Find(u'\0'), -1);
    // An empty or null needle matches at the start position itself, up to and including the
    // length: 3 is valid for abc, 4 is past the end.
    EXPECT_EQ(abc.Find(u"", 3), 3);
    EXPECT_EQ(abc.Find(u"", 4), -1);
    EXPECT_EQ(abc.Find(nullptr, 1), 1);
    EXPECT_EQ(abc.Find(u"bc"), 1);
    EXPECT_EQ(abc.Find(u"bc", 2), -1);
    // A negative start counts as 0.
    EXPECT_EQ(abc.Find(u"bc", -4), 1);
    EXPECT_EQ(abc.Findi(u"BC"), 1);
    EXPECT_EQ(Ze_AString("abc").Find('\0'), 3);
    EXPECT_EQ(Ze_AString("abc").Find('\0', 3), -1);

    const Ze_WString path(u"a/b/c");
    EXPECT_EQ(path.ReverseFind(u'/'), 3);
    // Unlike the wide Find, ReverseFind does see the terminator, which follows the five units at
    // index 5.
    EXPECT_EQ(path.ReverseFind(u'\0'), 5);
    EXPECT_EQ(path.ReverseFind(u'x'), -1);
    // The earliest unit of the text wins, not the first of the set: b lies at 2, c at 4.
    EXPECT_EQ(path.FindOneOf(u"cb"), 2);
    // A null set matches at once at 0, while an empty set matches nothing.
    EXPECT_EQ(path.FindOneOf(nullptr), 0);
    EXPECT_EQ(path.FindOneOf(u""), -1);
    EXPECT_EQ(path.FindOneOf(u"xyz"), -1);
}

TEST(StringSubstrings, MidLeftRight) {
    const Ze_WString s(u"abcdef");
    EXPECT_EQ(U(s.Mid(2, 100)), u"cdef");
    EXPECT_EQ(U(s.Mid(10, 2)), u"");
    // The start is raised to 0 before the count applies, so two units from -3 are ab.
    EXPECT_EQ(U(s.Mid(-3, 2)), u"ab");
    EXPECT_EQ(U(s.Mid(2)), u"cdef");
    EXPECT_EQ(U(s.Mid(6)), u"");
    EXPECT_EQ(U(s.Left(-1)), u"");
    EXPECT_EQ(U(s.Left(2)), u"ab");
    EXPECT_EQ(U(s.Right(2)), u"ef");
    EXPECT_EQ(U(s.Right(-2)), u"");
    // The whole string comes back shared.
    EXPECT_EQ(Block(s.Mid(0, 6)), Block(s));
    // A count above the length, here 10 of 6, also means the whole string.
    EXPECT_EQ(Block(s.Right(10)), Block(s));
    EXPECT_EQ(Block(s.Left(6)), Block(s));
    EXPECT_NE(Block(s.Mid(1, 2)), Block(s));
    EXPECT_EQ(A(Ze_AString("hello").Mid(1, 3)), "ell");
}

TEST(StringEdit, EditsOfACopyLeaveTheOriginal) {
    struct Edit {
        const char* name;
        void (*apply)(Ze_WString&);
        std::u16string expected;
    };
    // Trimming with a set goes on as long as the outermost unit belongs to it: the set -a takes
    // both dashes and the last a off the right end, and stops at b.
    const Edit edits[] = {
        {"Replace text", [](Ze_WString& s) { s.Replace(u"b", u"X"); }, u" aXa--"},
        {"Replace same length", [](Ze_WString& s) { s.Replace(u"a", u"z"); }, u" zbz--"},
        {"Replace char", [](Ze_WString& s) { s.Replace(u'a', u'q'); }, u" qbq--"},
        {"TrimRight char", [](Ze_WString& s) { s.TrimRight(u'-'); }, u" aba"},
        {"TrimLeft", [](Ze_WString& s) { s.TrimLeft(); }, u"aba--"},
        {"TrimLeft set", [](Ze_WString& s) { s.TrimLeft(u" a"); }, u"ba--"},
        {"TrimRight set", [](Ze_WString& s) { s.TrimRight(u"-a"); }, u" ab"},
        {"Trim", [](Ze_WString& s) { s.Trim(); }, u"aba--"},
        {"MakeUpper", [](Ze_WString& s) { s.MakeUpper(); }, u" ABA--"},
        {"Remove", [](Ze_WString& s) { s.Remove(u'a'); }, u" b--"},
        {"Insert", [](Ze_WString& s) { s.Insert(1, u"<>"); }, u" <>aba--"},
        {"Delete", [](Ze_WString& s) { s.Delete(0, 2); }, u"ba--"},
        {"TrimBrace", [](Ze_WString& s) { s.TrimBrace(ZE_TRIM_KEEP_ESCAPES); }, u"aba--"},
    };
    for (const Edit& e : edits) {
        const Ze_WString original(u" aba--");
        Ze_WString copy(original);
        e.apply(copy);
        EXPECT_EQ(U(copy), e.expected) << e.name;
        EXPECT_EQ(U(original), u" aba--") << e.name;
    }
}

// Replacing a by a counts as 0 replacements. Unsharing in any of these calls would cost a copy of
// the text for no change.
TEST(StringEdit, NothingChangedMeansNothingUnshared) {
    const Ze_WString original(u"abc");
    Ze_WString copy(original);
    EXPECT_EQ(copy.Replace(u'x', u'y'), 0);
    EXPECT_EQ(copy.Replace(u'a', u'a'), 0);
    EXPECT_EQ(copy.Replace(u"x", u"y"), 0);
    EXPECT_EQ(copy.Remove(u'x'), 0);
    copy.Trim();
    copy.TrimLeft(u"xyz");
    copy.TrimRight(nullptr);
    EXPECT_EQ(Block(copy), Block(original));
}

TEST(StringEdit, ReplaceDoesNotRescanInsertedText) {
    Ze_WString s(u"aaa");
    // The search goes on behind the inserted aa; looking at it again would find a new match each
    // time and never end.
    EXPECT_EQ(s.Replace(u"a", u"aa"), 3);
    EXPECT_EQ(U(s), u"aaaaaa");
    Ze_WString five(u"aaaaa");
    // Matches do not overlap: units 0 to 1 and 2 to 3 go, the fifth stays. A null replacement
    // deletes.
    EXPECT_EQ(five.Replace(u"aa", nullptr), 2);
    EXPECT_EQ(U(five), u"a");
    Ze_AString grow("x-y-z");
    EXPECT_EQ(grow.Replace("-", "<==>"), 2);
    EXPECT_EQ(A(grow), "x<==>y<==>z");
    EXPECT_EQ(grow.Replace("", "q"), 0);
    Ze_WString self(u"abab");
    // The needle is the ab at unit 2, so it has to be kept readable while the string is rewritten.
    EXPECT_EQ(self.Replace(static_cast<const char16_t*>(self) + 2, u"x"), 2);  // old lies inside the string
    EXPECT_EQ(U(self), u"xx");
}

TEST(StringEdit, InsertDeleteRemove) {
    Ze_WString s(u"abc");
    // A position past the end means the end and a negative one the start. The result is the new
    // length.
    EXPECT_EQ(s.Insert(100, u'x'), 4);
    EXPECT_EQ(U(s), u"abcx");
    s = u"abc";
    EXPECT_EQ(s.Insert(-5, u'x'), 4);
    EXPECT_EQ(U(s), u"xabc");
    EXPECT_EQ(s.Insert(2, u""), 4);
    // xabc goes into itself after xa: xa, xabc, bc, eight units in all.
    EXPECT_EQ(s.Insert(2, static_cast<const char16_t*>(s)), 8);  // text inside the string
    EXPECT_EQ(U(s), u"xaxabcbc");
    s = u"abc";
    EXPECT_EQ(s.Delete(1, 100), 1);
    EXPECT_EQ(U(s), u"a");
    s = u"abc";
    EXPECT_EQ(s.Delete(5), 3);
    EXPECT_EQ(s.Delete(1, 0), 3);
    // The position is raised to 0 and the count stays 1, so just the a goes.
    EXPECT_EQ(s.Delete(-2, 1), 2);
    EXPECT_EQ(U(s), u"bc");
    Ze_WString empty;
    EXPECT_EQ(empty.Delete(0, 1), 0);
    EXPECT_EQ(empty.Insert(0, u'z'), 1);
    EXPECT_EQ(U(empty), u"z");
    Ze_AString r("banana");
    EXPECT_EQ(r.Remove('a'), 3);
    EXPECT_EQ(A(r), "bnn");
}

TEST(StringEdit, CaseTrimAndBraces) {
    Ze_WString s(u"aBc!");
    // MakeReverse swaps upper and lower case; the order of the units stays.
    s.MakeReverse();
    EXPECT_EQ(U(s), u"AbC!");
    s.MakeLower();
    EXPECT_EQ(U(s), u"abc!");
    Ze_WString trimmed(u"xx--yxx");
    trimmed.TrimLeft(u'x');
    trimmed.TrimRight(u'x');
    EXPECT_EQ(U(trimmed), u"--y");
    Ze_WString set(u"[ab]");
    set.TrimLeft(static_cast<const char16_t*>(set));  // the set is the string itself
    EXPECT_EQ(U(set), u"");

    struct Case {
        const char16_t* text;
        int esc;
        const char16_t* expected;
    };
    // After leading blanks an opening bracket or quote goes, together with its partner and what
    // follows it. Inner pairs are counted, so (a(b)c) keeps its (b). Without a partner, as in 'q,
    // just the opener goes.
    const Case cases[] = {
        {u"  \"a\\nb\"x", 1, u"a\nb"},
        {u" (a(b)c)d ", 0, u"a(b)c"},
        {u"'q", 0, u"q"},
        {u"plain", 1, u"plain"},
    };
    for (const Case& c : cases) {
        Ze_WString w(c.text);
        w.TrimBrace(c.esc);
        EXPECT_EQ(U(w), c.expected);
    }
    Ze_WString none;
    none.TrimBrace(ZE_TRIM_DECODE_ESCAPES);
    // Trimming a string without a block must not create one.
    EXPECT_EQ(Block(none), nullptr);
}

TEST(StringNumbers, ToIntegerAndToDouble) {
    struct Case {
        const char16_t* text;
        int expected;
    };
    // Leading blanks and a sign are accepted, and reading stops at the first unit that is no
    // digit: 42abc gives 42. Without digits at the front the result is 0, apart from TRUE.
    const Case cases[] = {{u"TRUE", 1}, {u"true ", 0}, {u" 42abc", 42}, {u"-7", -7},
                          {u"", 0},     {u"x1", 0},    {u"+15", 15},    {u"12\u00e93", 12}};
    for (const Case& c : cases) {
        EXPECT_EQ(Ze_WString(c.text).ToInteger(), c.expected);
        std::string narrow;
        // Each unit is cut to its low byte for the 8-bit twin. 00E9 becomes E9, no digit either,
        // so both widths stop at 12.
        for (const char16_t* p = c.text; *p; ++p)
            narrow += static_cast<char>(*p);
        EXPECT_EQ(Ze_AString(narrow.c_str()).ToInteger(), c.expected) << narrow;
    }
    EXPECT_DOUBLE_EQ(Ze_WString(u"1.5e3").ToDouble(), 1500.0);
    EXPECT_DOUBLE_EQ(Ze_AString(" -0.25x").ToDouble(), -0.25);
    EXPECT_DOUBLE_EQ(Ze_WString().ToDouble(), 0.0);
}

TEST(StringCodePages, ConvertCodePageFrom) {
    Ze_AString s;
    // The target code page comes first and the source one last. Four bytes become five, as E9
    // takes two bytes in UTF-8, and the new length is returned.
    EXPECT_EQ(s.ConvertCodePageFrom(65001, "caf\xE9", -1, 1252), 5);
    EXPECT_EQ(A(s), "caf\xC3\xA9");
    EXPECT_EQ(s.ConvertCodePageFrom(1252, "caf\xC3\xA9", -1, 1252), 5);  // same code page: copied
    EXPECT_EQ(A(s), "caf\xC3\xA9");
    // A null source empties the string, even with a count of 3.
    EXPECT_EQ(s.ConvertCodePageFrom(1252, nullptr, 3, 949), 0);
    EXPECT_EQ(s.GetLength(), 0);
}

}  // namespace
