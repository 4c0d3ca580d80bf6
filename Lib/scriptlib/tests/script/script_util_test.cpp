// Scanning of script text and the syntax-error lines.
#include "script/script_util.h"

#include <gtest/gtest.h>

#include <string>

using namespace ze_script;

namespace {

// Checks the scanners that cut script text into comments, blocks, statements and labels, and the
// writer of the syntax-error lines. The scanners take a text with its length in UTF-16 units,
// which Len supplies, and answer with a position or an error code. An unclosed quote or comment
// also has its start written to err, so the tests preset err to -7 to show when it was left alone.
// Str turns the engine's strings into standard ones for comparison.
int Len(const char16_t* s) {
    return int(std::char_traits<char16_t>::length(s));
}

// An empty string is handled apart, so nothing depends on the pointer its conversion would give.
std::u16string Str(const Ze_WString& s) {
    return s.IsEmpty() ? std::u16string() : std::u16string(s, s.GetLength());
}

TEST(ScriptScan, CountsLineBreaksWithCrLfAsOne) {
    EXPECT_EQ(CountCRLF(u"a\r\nb\rc\nd", 8), 3);
    // The length cuts the text between CR and LF, and the lone CR still counts as one break.
    EXPECT_EQ(CountCRLF(u"a\r\n", 2), 1);
    EXPECT_EQ(CountCRLF(u"a\nb", 0), 0);
    // The result is the position after the break, or the text length when there is none.
    EXPECT_EQ(FindCRLF(u"ab\r\ncd", 6), 4);
    EXPECT_EQ(FindCRLF(u"ab", 2), 2);
}

TEST(ScriptScan, CommentEnd) {
    EXPECT_EQ(FindCommentEnd(u"/* x */ y", 9), 7);
    // The star that opens the comment cannot also close it, so three characters are too few.
    EXPECT_EQ(FindCommentEnd(u"/*/", 3), kNoCommentEnd);
    EXPECT_EQ(FindCommentEnd(u"/* x", 4), kNoCommentEnd);
}

TEST(ScriptScan, BraceEndSkipsLiteralsAndComments) {
    int err = -7;
    EXPECT_EQ(FindBraceEnd(u"{ a { b } c } d", 15, u'}', err), 13);
    EXPECT_EQ(FindBraceEnd(u"( '(' )", 7, u')', err), 7);
    EXPECT_EQ(FindBraceEnd(u"{ /* } */ // }\n }", 17, u'}', err), 17);
    // The code for a missing end follows from the closing character asked for, and err stays
    // untouched. An open quote instead sets err to its own position, 2 below.
    EXPECT_EQ(FindBraceEnd(u"{ a ", 4, u'}', err), kNoBraceEnd);
    EXPECT_EQ(FindBraceEnd(u"( a ", 4, u')', err), kNoParenEnd);
    EXPECT_EQ(FindBraceEnd(u"[ a ", 4, u']', err), kNoIndexEnd);
    EXPECT_EQ(err, -7);
    EXPECT_EQ(FindBraceEnd(u"{ 'abc }", 8, u'}', err), kNoSingleQuoteEnd);
    EXPECT_EQ(err, 2);
}

TEST(ScriptScan, NextTokenSkipsCommentsAndReportsOpenComment) {
    int err = -7;
    const char16_t* text = u"  // x\r\n  /* y */ z";
    EXPECT_EQ(FindNextToken(text, Len(text), err), Len(text) - 1);
    EXPECT_EQ(FindNextToken(u"   ", 3, err), 3);
    // A slash that starts no comment is itself the token, at position 1.
    EXPECT_EQ(FindNextToken(u" / 2", 4, err), 1);
    EXPECT_EQ(err, -7);
    EXPECT_EQ(FindNextToken(u" /* y", 5, err), kNoCommentEnd);
    EXPECT_EQ(err, 1);
}

TEST(ScriptScan, LineAndColonEnds) {
    int err = -7;
    const char16_t* text = u"a = \";\"; b;";
    EXPECT_EQ(FindLineEnd(text, Len(text), err), 8);
    // The closing semicolon is missing, which gives -1 and leaves err alone.
    EXPECT_EQ(FindLineEnd(u"a = 1", 5, err), -1);
    EXPECT_EQ(FindLineEnd(u"a /* ; */ ;", 11, err), 11);
    EXPECT_EQ(err, -7);
    EXPECT_EQ(FindLineEnd(u"a = \"x;", 7, err), kNoDoubleQuoteEnd);
    EXPECT_EQ(err, 4);
    // Unlike FindLineEnd, which answers with the position after the semicolon, this gives the
    // position of the colon itself. The colon at 2 is inside the literal and is passed over.
    EXPECT_EQ(FindColonEnd(u"'a:' : b", 8, err), 5);
    EXPECT_EQ(FindColonEnd(u"ab", 2, err), -1);
}

TEST(ScriptScan, SetOperatorAtTopDepth) {
    // The result is the position of the first assignment sign outside brackets and literals, or 0
    // when there is none. In the first text the sign at 4 is inside the index, so 9 is found. An
    // unclosed parenthesis gives the same code as a stray closing one.
    struct Case {
        const char16_t* text;
        int expected;
    } cases[] = {
        {u"a[i = 1] = 2", 9},
        {u"f(a) ", 0},
        {u"a) = 1", kNoParenStart},
        {u"b] = 1", kNoIndexStart},
        {u"f(a = 1", kNoParenStart},
        {u"s = '='", 2},
        {u"'=' + x", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindSetOP(c.text, Len(c.text)), c.expected) << std::string(c.text, c.text + Len(c.text));
}

TEST(ScriptScan, SplitLineAtTopLevelCommas) {
    Ze_WStrList list;
    const char16_t* text = u"a, f(b, c), \"d,e\"";
    // Commas inside the call and the literal do not split, and the blank after a splitting comma
    // is dropped.
    ASSERT_EQ(SplitLine(text, Len(text), list), 3);
    EXPECT_EQ(Str(list[1]), u"f(b, c)");
    EXPECT_EQ(Str(list[2]), u"\"d,e\"");

    Ze_WStrList bad;
    EXPECT_EQ(SplitLine(u"a), b", 5, bad), -1);

    Ze_WStrList edges;
    EXPECT_EQ(SplitLine(u",a,", 3, edges), 2);  // leading comma: empty piece; trailing: none
    EXPECT_EQ(Str(edges[0]), u"");
    EXPECT_EQ(Str(edges[1]), u"a");
}

TEST(ScriptScan, SplitLineKeepsCharactersOutsideTheCodePage) {
    Ze_WStrList list;
    // The last character in the literal is a surrogate pair and takes two units, so lengths must
    // count units, not characters.
    const char16_t* text = u"s = '\u4E2D\U0001F600', t";
    ASSERT_EQ(SplitLine(text, Len(text), list), 2);
    EXPECT_EQ(Str(list[0]), u"s = '\u4E2D\U0001F600'");
}

TEST(ScriptScan, BlocksCoverTheirBodies) {
    int start = 0, inner = 0, err = -7;
    const char16_t* loop = u"while (x) { y; } z;";
    EXPECT_EQ(FindBlock(loop, Len(loop), start, inner, err), 16);
    const char16_t* sw = u"switch (v) { case 1: a; } z;";
    EXPECT_EQ(FindBlock(sw, Len(sw), start, inner, err), 25);
    const char16_t* ifs = u"if (a) x; else if (b) { y; } else z; w;";
    // The whole else-if chain is one block: 36 is just after the semicolon of z, and w is left for
    // the next call.
    EXPECT_EQ(FindBlock(ifs, Len(ifs), start, inner, err), 36);
    const char16_t* brace = u"  { a; }";
    EXPECT_EQ(FindBlock(brace, Len(brace), start, inner, err), 8);
    // For a braced block start and inner give the trimmed content: a; starts at 4 and is 2 long.
    // For a plain statement below, the 6 units include its semicolon.
    EXPECT_EQ(start, 4);
    EXPECT_EQ(inner, 2);
    const char16_t* line = u" a = 1; b;";
    EXPECT_EQ(FindBlock(line, Len(line), start, inner, err), 7);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(inner, 6);
}

TEST(ScriptScan, HeaderBlocks) {
    int start = 0, inner = 0, err = -7;
    EXPECT_EQ(FindLineBlock(u" ( a + b  ) x", 13, start, inner, err), 11);
    EXPECT_EQ(start, 3);
    EXPECT_EQ(inner, 5);
    EXPECT_EQ(FindLineBlock(u" (   )", 6, start, inner, err), 6);
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(FindLineBlock(u"  x", 3, start, inner, err), kNoParenStart);
    EXPECT_EQ(err, 2);
    EXPECT_EQ(FindLineBlock(u"  ", 2, start, inner, err), kUnexpectedEnd);
    EXPECT_EQ(FindBraceBlock(u" x", 2, start, inner, err), kNoBlockStart);
    EXPECT_EQ(FindBraceBlock(u"\n { a", 5, start, inner, err), kNoBraceEnd);
    err = -7;
    EXPECT_EQ(FindBraceBlock(u" { 'a }", 7, start, inner, err), kNoSingleQuoteEnd);
    // The position counts from the start of the text passed in, not from the brace, so the quote
    // is at 3.
    EXPECT_EQ(err, 3);
}

TEST(ScriptScan, DeepNestingIsRefused) {
    std::u16string text;
    // The ifs have no braces, so the depth has to be counted per nested statement, not per
    // bracket.
    for (int i = 0; i < kMaxStatementDepth + 5; ++i)
        text += u"if (a) ";
    text += u"x;";
    int start = 0, inner = 0, err = -7;
    EXPECT_EQ(FindBlock(text.data(), int(text.size()), start, inner, err), kTooDeep);
}

TEST(ScriptScan, CaseTokenAtStatementLevel) {
    int err = -7;
    const char16_t* text = u"a(); { b(); } case 2: c();";
    EXPECT_EQ(FindCaseToken(text, Len(text), err), 14);
    const char16_t* upper = u"CASE 2: x;";
    // Label words must be in lower case. When no label is found the result is the text length,
    // whereas an unfinished statement gives -1, as in the last check.
    EXPECT_EQ(FindCaseToken(upper, Len(upper), err), Len(upper));
    const char16_t* def = u"x = 'case 1'; default: y;";
    EXPECT_EQ(FindCaseToken(def, Len(def), err), 14);
    // A label after a compound statement without a statement in between.
    const char16_t* compound = u"if (a) { b(); } case 2: c();";
    EXPECT_EQ(FindCaseToken(compound, Len(compound), err), 16);
    EXPECT_EQ(FindCaseToken(u"a() ", 4, err), -1);
}

TEST(ScriptScan, RemoveComment) {
    // A line comment becomes one line feed and a block comment one blank, so the tokens around it
    // stay apart. Literals are kept, but an unclosed quote protects nothing after it, and an
    // unclosed block comment loses just its slash.
    struct Case {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {
        {u"a// x\r\nb", u"a\nb"},         {u"a/*x*/b", u"a b"},        {u"s = '/*x*/';", u"s = '/*x*/';"},
        {u"x = 'a//b';", u"x = 'a//b';"}, {u"a /* open", u"a * open"}, {u"a 'open // c", u"a 'open \n"},
    };
    for (const Case& c : cases) {
        Ze_WString s(c.in);
        RemoveComment(s);
        EXPECT_EQ(Str(s), std::u16string(c.out));
    }
}

TEST(ScriptErrors, LineFormat) {
    Ze_WStrList errors;
    SetSyntexError(&errors, kInvalidKeyword, nullptr, u"x", 0);
    SetSyntexError(&errors, -1, u"f", nullptr, 4);
    SetSyntexError(&errors, kInvalidArgument, u"g", u"a b", 12);
    EXPECT_EQ(Str(errors[0]), u"SYNTEX Error (line 0) : x : Invalid Keyword");
    // A null text or function name leaves out its part of the line. The code -1 has no reason
    // text, so the line ends after the colon and a blank.
    EXPECT_EQ(Str(errors[1]), u"SYNTEX Error (line 4) : in Function (f) : ");
    EXPECT_EQ(Str(errors[2]), u"SYNTEX Error (line 12) : a b : in Function (g) : Invalid Argument");
    Ze_WStrList two;
    two.Add(errors[0]);
    two.Add(errors[1]);
    EXPECT_EQ(Str(GetSyntexError(&two)),
              u"SYNTEX Error (line 0) : x : Invalid Keyword\r\nSYNTEX Error (line 4) : in Function (f) : ");
    EXPECT_TRUE(GetSyntexError(nullptr).IsEmpty());
    SetSyntexError(nullptr, kInvalidKeyword, nullptr, nullptr, 0);  // ignored
}

}  // namespace
