// The expression parser: operation lists, grouping markers and syntax errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expr_test_support.h"

namespace {

// Reads the list as it stands, so the caller has to parse first.
std::vector<unsigned short> Codes(Ze_Expr& expr) {
    std::vector<unsigned short> out;
    const Ze_ExprOpList& ops = expr.GetOpList();
    for (int k = 0; k < ops.Count(); ++k)
        out.push_back(ops[k].opcode);
    return out;
}

std::u16string Message(const Ze_Expr& expr) {
    // A null message becomes an empty string, which lets the tables write "no message" as u"".
    const char16_t* m = expr.GetErrorMessage();
    return m != nullptr ? std::u16string(m) : std::u16string();
}

TEST(ExprParser, FlatOperationLists) {
    // Each list here ends in 0x7999. The 0x7000 entry stands before the + in "a * b + c" but is
    // absent from "a + b * c", where the second operator binds tighter. A name before a bracket is
    // a call even with a space between, a call left open still parses, and AND1 is a name although
    // it begins with an operator word.
    struct Case {
        std::u16string text;
        std::vector<unsigned short> codes;
    } cases[] = {
        {u"a * b + c", {0x1040, 0x3347, 0x1040, 0x7000, 0x3316, 0x1040, 0x7999}},
        {u"a + b * c", {0x1040, 0x3316, 0x1040, 0x3347, 0x1040, 0x7999}},
        {u"x > 1 and y < 2", {0x1040, 0x3224, 0x1030, 0x7000, 0x3122, 0x1040, 0x3244, 0x1030, 0x7999}},
        {u"f()", {0x1110, 0x3010, 0x7100, 0x7999}},
        {u"a (b)", {0x1110, 0x3010, 0x1040, 0x7100, 0x7999}},
        {u"a.b(", {0x1040, 0x1349, 0x3010, 0x7999}},
        {u"a == -b", {0x1040, 0x3214, 0x3326, 0x1040, 0x7999}},
        {u"(-b)", {0x3010, 0x3326, 0x1040, 0x7100, 0x7999}},
        {u"!a", {0x3138, 0x1040, 0x7999}},
        {u"i++ + ++j", {0x1040, 0x4011, 0x3316, 0x3418, 0x1040, 0x7999}},
        {u"1.5 + 'q'", {0x1031, 0x3316, 0x1020, 0x7999}},
        {u"AND1 Or b", {0x1040, 0x3111, 0x1040, 0x7999}},
        {u"a * (b || (c)) + d",
         {0x1040, 0x3347, 0x3010, 0x1040, 0x3111, 0x3010, 0x1040, 0x7100, 0x7100, 0x7000, 0x3316, 0x1040, 0x7999}},
    };
    for (auto& c : cases) {
        Ze_Expr expr(c.text.c_str());
        // With a null text, Parse works on the text given to the constructor.
        EXPECT_EQ(expr.Parse(static_cast<const char16_t*>(nullptr)).GetLastCode(), 0)
            << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(Codes(expr), c.codes) << std::string(c.text.begin(), c.text.end());
    }
    Ze_Expr grouped(u"a * (b || (c)) + d");
    ASSERT_EQ(grouped.Parse(static_cast<const char16_t*>(nullptr)).GetLastCode(), 0);
    // Entry 9 is the 0x7000 that follows the two closing brackets.
    EXPECT_EQ(grouped.GetOpList()[9].count, 1);
}

TEST(ExprParser, LiteralsKeepTheirValues) {
    Ze_Expr expr(u"  'it\\'s' + 42 - 2.5 + true ");
    ASSERT_EQ(expr.Parse(static_cast<const char16_t*>(nullptr)).GetLastCode(), 0);
    const Ze_ExprOpList& ops = expr.GetOpList();
    EXPECT_EQ(ToU16(ops[0].text), u"it's");
    EXPECT_EQ(ops[2].number.integer, 42);
    // The decimal is at 5 and not 4 because an extra grouping entry precedes the minus; another
    // one puts true at 8.
    EXPECT_DOUBLE_EQ(ops[5].number.decimal, 2.5);
    EXPECT_EQ(ToU16(ops[8].text), u"true");
    // The outer blanks are gone, but the backslash stays in the source text; only the operand's
    // own text has it resolved.
    EXPECT_EQ(ToU16(expr.GetExpr()), u"'it\\'s' + 42 - 2.5 + true");
}

TEST(ExprParser, SyntaxErrorsAndTheirTexts) {
    struct Case {
        std::u16string text;
        std::u16string message;  // empty: no message
    } cases[] = {
        {u"a + -b", u"Invalid Operator -"},
        {u"a * -b", u"Invalid Operator -"},
        {u"a && !b", u"Invalid Operator !"},
        {u"1 (2)", u"Invalid token '(' : "},
        {u"a + )", u"Invalid token ))"},
        {u"a * / b", u"Invalid Operator /"},
        {u"a <> <= b", u"Invalid Operator <"},
        {u"a.", u""},
        {u"1.2.3", u""},
        {u"a + 1x", u""},
    };
    for (const auto& c : cases) {
        Ze_Expr expr(c.text.c_str());
        EXPECT_EQ(expr.Parse(static_cast<const char16_t*>(nullptr)).GetLastCode(), -1)
            << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(Message(expr), c.message) << std::string(c.text.begin(), c.text.end());
        // A failed parse may leave entries behind, but never the closing 0x7999.
        for (int k = 0; k < expr.GetOpList().Count(); ++k)
            EXPECT_NE(expr.GetOpList()[k].opcode, 0x7999);
    }
}

TEST(ExprParser, UnterminatedQuoteIsAnError) {
    Ze_Expr expr(u"a + 'abc");
    // An open quote has its own return code, unlike the -1 of the errors above.
    EXPECT_EQ(expr.Parse(static_cast<const char16_t*>(nullptr)).GetLastCode(), ze_expr::kUnclosedSingleQuote);
    EXPECT_EQ(Message(expr), u"Not Found Matching Quotation ''");
}

TEST(ExprParser, ArrayLiteralsEmptyTextsAndReparsing) {
    Ze_Expr array(u" [1, 2] ");
    EXPECT_EQ(array.Parse(static_cast<const char16_t*>(nullptr)).GetLastCode(), 0);
    EXPECT_EQ(array.IsArrayLiteral(), 1);
    // The brackets are stripped and no operations are made; the items remain as text.
    EXPECT_EQ(array.GetOpList().Count(), 0);
    EXPECT_EQ(ToU16(array.GetExpr()), u"1, 2");

    Ze_Expr blank(u"   ");
    EXPECT_EQ(blank.Parse(static_cast<const char16_t*>(nullptr)).GetLastCode(), 0);
    EXPECT_EQ(blank.GetOpList().Count(), 0);

    Ze_Expr expr(u"a +* b");
    EXPECT_EQ(expr.Parse(static_cast<const char16_t*>(nullptr)).GetLastCode(), -1);
    // A new text discards the failed state, so the same object can be parsed again.
    expr.SetExpr(u"a + b");
    EXPECT_EQ(expr.IsParsed(), 0);
    EXPECT_EQ(expr.Parse(static_cast<const char16_t*>(nullptr)).GetLastCode(), 0);
    // The copy takes over the text but not the parsed state, so it needs a parse of its own.
    Ze_Expr copy(expr);
    EXPECT_EQ(copy.IsParsed(), 0);
    EXPECT_EQ(ToU16(copy.GetExpr()), u"a + b");
}

TEST(ExprParser, NestingIsCapped) {
    // The brackets are balanced, so depth alone makes this fail.
    const std::u16string deep = std::u16string(200, u'(') + u"1" + std::u16string(200, u')');
    Ze_Expr expr(deep.c_str());
    EXPECT_EQ(expr.Parse(static_cast<const char16_t*>(nullptr)).GetLastCode(), -1);
    EXPECT_EQ(Message(expr), u"Too deep nesting");
}

}  // namespace
