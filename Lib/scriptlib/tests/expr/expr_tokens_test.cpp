// Token rules and the stand-alone syntax check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expr_test_support.h"
#include "ze_exprop.h"

namespace {

// Calls FindToken on what is left of the text until it returns less than 1. An unterminated
// literal therefore ends the list just as the end of the text does, so failures are tested on
// FindToken itself.
std::vector<std::u16string> Tokens(const std::u16string& text) {
    std::vector<std::u16string> out;
    int pos = 0;
    const int len = static_cast<int>(text.size());
    for (;;) {
        int start = 0;
        int length = 0;
        const int end = ze_expr::FindToken(text.c_str() + pos, len - pos, start, length);
        if (end < 1)
            break;
        // start counts from pos, not from the beginning of the text, and so does end, by which pos
        // then moves on.
        out.push_back(text.substr(pos + start, length));
        pos += end;
    }
    return out;
}

// A dot starts a number only when a digit follows: "x.5" gives two tokens, "ab.cd" three. A quoted
// token keeps its quotes and backslashes, and an escaped quote does not end it.
TEST(ExprTokens, SplitsOperatorsWordsNumbersAndQuotes) {
    struct Case {
        std::u16string text;
        std::vector<std::u16string> tokens;
    } cases[] = {
        {u"x<>1", {u"x", u"<>", u"1"}},
        {u"a==b", {u"a", u"==", u"b"}},
        {u"3.5+x", {u"3.5", u"+", u"x"}},
        {u"ab.cd", {u"ab", u".", u"cd"}},
        {u"a||b", {u"a||b"}},
        {u"a || b", {u"a", u"||", u"b"}},
        {u"i++ - --j", {u"i", u"++", u"-", u"--", u"j"}},
        {u"'it\\'s'", {u"'it\\'s'"}},
        {u"f(a,b[1])", {u"f", u"(", u"a", u",", u"b", u"[", u"1", u"]", u")"}},
        {u"x.5", {u"x", u".5"}},
        {u"a & b", {u"a", u"&", u"b"}},
    };
    // Copying each unit into a char for the message works because these texts are plain ASCII.
    for (const auto& c : cases)
        EXPECT_EQ(Tokens(c.text), c.tokens) << std::string(c.text.begin(), c.text.end());
}

// Both outputs start at -1, so the checks show that FindToken wrote them even when it found
// nothing.
TEST(ExprTokens, BlanksAndUnterminatedLiteralsGiveNoToken) {
    int start = -1;
    int length = -1;
    EXPECT_EQ(ze_expr::FindToken(u"   ", 3, start, length), 0);
    EXPECT_EQ(start, 3);
    EXPECT_EQ(length, 0);
    EXPECT_LT(ze_expr::FindToken(u"'abc", 4, start, length), 1);
    // On failure length carries the error code instead of a length; FindQuotEnd returns its code
    // directly.
    EXPECT_EQ(length, ze_expr::kUnclosedSingleQuote);
    EXPECT_EQ(ze_expr::FindQuotEnd(u"\"ab", 3, u'"'), ze_expr::kUnclosedDoubleQuote);
    EXPECT_EQ(ze_expr::FindToken(nullptr, 5, start, length), 0);
}

TEST(ExprTokens, NumbersNamesAndConstants) {
    EXPECT_EQ(ze_expr::ChkNumber(u"-12", 3), 1);
    EXPECT_EQ(ze_expr::ChkNumber(u"1.5", 3), 2);
    EXPECT_EQ(ze_expr::ChkNumber(u"1.2.3", 5), 0);
    EXPECT_EQ(ze_expr::ChkNumber(u"1 2", 3), 0);
    EXPECT_EQ(ze_expr::ChkName(u"_a1", 3), 1);
    EXPECT_EQ(ze_expr::ChkName(u"\uC774\uB984", 2), 1);
    EXPECT_EQ(ze_expr::ChkName(u"1a", 2), 0);
    EXPECT_EQ(ze_expr::ChkName(u"a-b", 3), 0);
    // Case is ignored, but the whole word must match: "trueish" is refused although it begins with
    // "true".
    EXPECT_EQ(ze_expr::IsConstant(u"NIL", 3), 1);
    EXPECT_EQ(ze_expr::IsConstant(u"trueish", 7), 0);

    Ze_Variant v(u"keep");
    EXPECT_EQ(ze_expr::GetConstant(Ze_WString(u"TRUE"), v), 1);
    EXPECT_EQ(v.vt, ZE_VT_INTEGER);
    EXPECT_EQ(v.ToInteger(), 1);
    EXPECT_EQ(ze_expr::GetConstant(Ze_WString(u"Nil"), v), 1);
    EXPECT_EQ(v.vt, ZE_VT_EMPTY);
    // A known value, to show that a word that is no constant leaves the variant untouched.
    v = 5;
    EXPECT_EQ(ze_expr::GetConstant(Ze_WString(u"yes"), v), 0);
    EXPECT_EQ(v.ToInteger(), 5);
    EXPECT_EQ(ze_expr::GetTokenType(u"  (x"), 3);
    EXPECT_EQ(ze_expr::GetTokenType(u" ]"), 9);
    EXPECT_EQ(ze_expr::GetTokenType(u"   "), -1);
}

// A sign may follow an operator ("a * -b") where another binary operator may not ("a + * b"), and
// a comma needs an enclosing bracket.
TEST(ExprValidate, SyntaxCodes) {
    struct Case {
        std::u16string text;
        int code;
    } cases[] = {
        {u"f(a, b[1]) + 2", 0},
        {u"a + * b", -0x3010},
        {u"a, b", -0x3060},
        {u"a]", -0x3050},
        {u"a[1", -0x2030},
        {u"a +", -0x2030},
        {u"a + 1x", -0x2010},
        {u"[1, 2]", 0},
        {u"[1, 2", -0x3040},
        {u"a * -b", 0},
        {u"(a))", -0x3030},
        {u"x.y.z(1)", 0},
        {u"a + 'abc", ze_expr::kUnclosedSingleQuote},
        {u"\"abc", ze_expr::kUnclosedDoubleQuote},
        {u"", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ze_expr::IsValidExpr(c.text.c_str(), static_cast<int>(c.text.size())), c.code)
            << std::string(c.text.begin(), c.text.end());
    }
}

// Pins the limit from both sides: 64 open brackets pass, 65 fail.
TEST(ExprValidate, RejectsNestingDeeperThanTheBracketStack) {
    const std::u16string ok = std::u16string(64, u'(') + u"1" + std::u16string(64, u')');
    EXPECT_EQ(ze_expr::IsValidExpr(ok.c_str(), static_cast<int>(ok.size())), 0);
    const std::u16string deep = std::u16string(65, u'(') + u"1" + std::u16string(65, u')');
    EXPECT_EQ(ze_expr::IsValidExpr(deep.c_str(), static_cast<int>(deep.size())), ze_expr::kTooDeep);
    // Index brackets count towards the depth too. These are never closed, yet kTooDeep is what
    // must be reported.
    std::u16string index = u"a";
    for (int k = 0; k < 200; ++k)
        index += u"[a";
    EXPECT_EQ(ze_expr::IsValidExpr(index.c_str(), static_cast<int>(index.size())), ze_expr::kTooDeep);
}

}  // namespace
