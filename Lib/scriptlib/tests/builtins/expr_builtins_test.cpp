// The built-in functions: the table and its lookup, and each function's
// results on the cases that tell its rules apart.
#include <gtest/gtest.h>

#include <string>

#include "builtins/builtin_table.h"
#include "expr_test_support.h"
#include "ze_text.h"

namespace {

// Runs script expressions through Eval and compares error code, type name and text with fixed
// expectations. Most cases are rows of a Case table that Check walks with one shared context;
// results that need a range, a length, an object or a failure are tested singly behind the table.
// The first test bypasses expressions and looks at the function table itself.
std::string Narrow(const std::u16string& s) {
    return std::string(s.begin(), s.end());
}

TEST(ExprBuiltins, TableIsSortedAndEveryNameIsFoundInAnyCase) {
    const ze_builtins::FuncRow* table = ze_builtins::GetTable();
    for (int k = 0; k < ze_builtins::kFuncCount; ++k) {
        // Strictly less, ignoring case, also rules out two names that differ only in case. A new
        // row has to go in at its sorted place.
        if (k > 0) {
            EXPECT_LT(ze_stricmpW(table[k - 1].name, table[k].name), 0) << k;
        }
        std::u16string upper(table[k].name);
        for (auto& c : upper)
            c = (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
        EXPECT_EQ(ze_builtins::GetIntFunc(upper.c_str()), table[k].function) << Narrow(upper);
    }
    // "len" is only the beginning of "length", so a partial match must not count. "aaa" and "zzz"
    // try the two ends of the order, and a null name must be answered with null as well.
    EXPECT_EQ(ze_builtins::GetIntFunc(u"len"), nullptr);
    EXPECT_EQ(ze_builtins::GetIntFunc(u"zzz"), nullptr);
    EXPECT_EQ(ze_builtins::GetIntFunc(u"aaa"), nullptr);
    EXPECT_EQ(ze_builtins::GetIntFunc(nullptr), nullptr);
}

// One expression with the type name and the text its result must have. An empty text alone would
// not tell a null from an empty string, hence the type.
struct Case {
    const char16_t* text;
    const char16_t* type;
    const char16_t* value;
};

// Every row must evaluate without an error, so expected failures cannot go into a table. The
// checks do not stop the loop, and the expression is printed with each mismatch.
void Check(const Case* cases, std::size_t n, Ze_ExprContext* ctx) {
    for (std::size_t k = 0; k < n; ++k) {
        const Case& c = cases[k];
        Evaluated e = Eval(c.text, ctx);
        EXPECT_EQ(e.code, 0) << Narrow(c.text);
        EXPECT_EQ(e.Type(), c.type) << Narrow(c.text);
        EXPECT_EQ(e.Text(), c.value) << Narrow(c.text);
    }
}

// Positions count from 0 in mid, charat and indexOf, but pieces count from 1 in NToken. A
// delimiter of two units is passed by one unit only: piece 2 of 'a::b::c' is ":b". Missing
// arguments may give null, as in left(), or a plain value, as in bound().
TEST(ExprBuiltins, TextFunctions) {
    // The rows also fix which results keep the type of their argument: lpad(7, '0') lacks a width
    // and stays an INTEGER. In the width conversions a kana with a voice mark is one unit in full
    // width and two in half width, so the length changes both ways.
    static const Case cases[] = {
        {u"left('abc', 0)", u"STRING", u"abc"},
        {u"left('abc', 5)", u"STRING", u"abc"},
        {u"left('abc', -1)", u"STRING", u""},
        {u"left()", u"null", u""},
        {u"right('abcdef', 2)", u"STRING", u"ef"},
        {u"mid('abcdef', 2, 2)", u"STRING", u"cd"},
        {u"substr('abcdef', 10)", u"STRING", u""},
        {u"mid('abcdef', -3, 2)", u"STRING", u"ab"},
        {u"midb('abcdef', 1, 3)", u"STRING", u"bcd"},
        {u"charat('abc', 3)", u"STRING", u""},
        {u"charat('abc', -1)", u"STRING", u""},
        {u"charat('abc', 1)", u"STRING", u"b"},
        {u"charat('abc')", u"null", u""},
        {u"length(12345)", u"INTEGER", u"0"},
        {u"length('12345')", u"INTEGER", u"5"},
        {u"bound()", u"INTEGER", u"0"},
        {u"lengthb('ab')", u"INTEGER", u"2"},
        {u"lpad(7, '0', 3)", u"STRING", u"007"},
        {u"lpad('7', '', 3)", u"STRING", u"7"},
        {u"rpad('7', '', 3)", u"STRING", u"7  "},
        {u"lpad(7, '0')", u"INTEGER", u"7"},
        {u"trim(' \t a b \r\n')", u"STRING", u"a b"},
        {u"ltrim('  a ')", u"STRING", u"a "},
        {u"rtrim('  a ')", u"STRING", u"  a"},
        {u"trim('')", u"null", u""},
        {u"replace('a-b-c', '-', '+')", u"STRING", u"a+b+c"},
        {u"replace('a-b-c', '-')", u"STRING", u"abc"},
        {u"replace('', '-', '+')", u"STRING", u""},
        {u"replace(5)", u"INTEGER", u"5"},
        {u"replace('abc', '', 'x')", u"STRING", u"abc"},
        {u"NToken('a,b,c', ',', 2)", u"STRING", u"b"},
        {u"NToken('a,b,c', ',', 3)", u"STRING", u"c"},
        {u"NToken('a,b,c', ',', 4)", u"STRING", u""},
        {u"NToken('a,,c', ',', 2)", u"STRING", u""},
        {u"NToken('a::b::c', '::', 2)", u"STRING", u":b"},
        {u"NToken('a::b::c', '::', 3)", u"STRING", u":c"},
        {u"NToken('a,b', ',', 0)", u"STRING", u""},
        {u"indexOf('abcabc', 'c')", u"INTEGER", u"2"},
        {u"pos('abcabc', 'c', 3)", u"INTEGER", u"5"},
        {u"indexOf('abc', '')", u"INTEGER", u"-1"},
        {u"indexOf('abc', 'c', -1)", u"INTEGER", u"-1"},
        {u"asc('A')", u"INTEGER", u"65"},
        {u"asc('')", u"INTEGER", u"0"},
        {u"chr(66)", u"STRING", u"B"},
        {u"space(3)", u"STRING", u"   "},
        {u"space(-2)", u"STRING", u""},
        {u"toUpper('aBc1')", u"STRING", u"ABC1"},
        {u"toLowerCase('aBc1')", u"STRING", u"abc1"},
        {u"quote('a\"b')", u"STRING", u"\"a\\\"b\""},
        {u"quote('')", u"STRING", u"\"\""},
        {u"unquote('\"a\\\\\"b\"')", u"STRING", u"a\"b"},
        {u"binToText('abc')", u"STRING", u"abc"},
        {u"binToText(5)", u"STRING", u""},
        {u"Half2Full('A1 ')", u"STRING", u"\uFF21\uFF11\u3000"},
        {u"full2half('\uFF21\uFF11\u3000')", u"STRING", u"A1 "},
        {u"Half2Full('\uFF76\uFF9E\uFF8A\uFF9F')", u"STRING", u"\u30AC\u30D1"},
        {u"full2half('\u30AC\u30D1\u30F4')", u"STRING", u"\uFF76\uFF9E\uFF8A\uFF9F\uFF73\uFF9E"},
        {u"full2half(5)", u"null", u""},
    };
    Ze_ExprContext ctx;
    Check(cases, sizeof(cases) / sizeof(cases[0]), &ctx);
}

// Empty pieces are dropped unless the third argument is 1: 'a,,b' gives 2 pieces or 3, with b then
// at index 2. Without a delimiter the text stays whole, and a quoted piece keeps its comma but
// loses its quotes.
TEST(ExprBuiltins, SplitGivesArrays) {
    Ze_ExprContext ctx;
    EXPECT_EQ(Eval(u"split('a,,b', ',').length", &ctx).Text(), u"2");
    EXPECT_EQ(Eval(u"split('a,,b', ',', 1).length", &ctx).Text(), u"3");
    EXPECT_EQ(Eval(u"split('a,,b', ',', 1)[2]", &ctx).Text(), u"b");
    EXPECT_EQ(Eval(u"split('a b')[0]", &ctx).Text(), u"a b");
    EXPECT_EQ(Eval(u"split('x,\"y,z\"', ',')[1]", &ctx).Text(), u"y,z");
}

// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3, while truncate cuts toward zero
// and turns -1.9 into -1. Both give a DECIMAL even for a whole number, whereas abs keeps INTEGER.
TEST(ExprBuiltins, NumberAndValueFunctions) {
    // The last row pins an upper limit: asking space for 2000000000 units yields 1048576, which is
    // 1024 times 1024.
    static const Case cases[] = {
        {u"abs(-3)", u"INTEGER", u"3"},
        {u"abs(-2.5)", u"DECIMAL", u"2.5"},
        {u"abs()", u"DECIMAL", u"0"},
        {u"round(2.5)", u"DECIMAL", u"3"},
        {u"round(-2.5)", u"DECIMAL", u"-3"},
        {u"round(1.234, 2)", u"DECIMAL", u"1.23"},
        {u"round(0.125, 2)", u"DECIMAL", u"0.13"},
        {u"truncate(1.239, 2)", u"DECIMAL", u"1.23"},
        {u"truncate(-1.9)", u"DECIMAL", u"-1"},
        {u"truncate(7)", u"DECIMAL", u"7"},
        {u"sqrt(16)", u"DECIMAL", u"4"},
        {u"pow(2, 10)", u"DECIMAL", u"1024"},
        {u"pow(2)", u"DECIMAL", u"0"},
        {u"floor(-1.5) + ceil(1.2)", u"DECIMAL", u"0"},
        {u"greatest(3, 7, 5)", u"INTEGER", u"7"},
        {u"least(3, 7, 5)", u"INTEGER", u"3"},
        {u"greatest()", u"null", u""},
        {u"parseInt('42abc')", u"INTEGER", u"42"},
        {u"toInteger()", u"INTEGER", u"0"},
        {u"parseFloat('2.5')", u"DECIMAL", u"2.5"},
        {u"toNumber()", u"DECIMAL", u"0"},
        {u"currency(2)", u"CURRENCY", u"2"},
        {u"currency('1.5')", u"CURRENCY", u"1.5"},
        {u"parseCurrency()", u"DECIMAL", u"0"},
        {u"NumFormat(1234567.891, 2)", u"STRING", u"1,234,567.89"},
        {u"NumFormat()", u"STRING", u"0"},
        {u"stripNum('1,234.50')", u"DECIMAL", u"1234.5"},
        {u"stripNum('$ 12')", u"DECIMAL", u"12"},
        {u"stripNum('')", u"STRING", u""},
        {u"stripNum(3)", u"INTEGER", u"3"},
        {u"stripNum()", u"null", u""},
        {u"type('a')", u"STRING", u"STRING"},
        {u"type(1.5)", u"STRING", u"DECIMAL"},
        {u"type()", u"STRING", u"null"},
        {u"isValid(1)", u"INTEGER", u"0"},
        {u"array(3).length", u"INTEGER", u"3"},
        {u"array(0).length", u"INTEGER", u"0"},
        {u"array().length", u"INTEGER", u"0"},
        {u"space(2000000000).length", u"INTEGER", u"1048576"},
    };
    Ze_ExprContext ctx;
    Check(cases, sizeof(cases) / sizeof(cases[0]), &ctx);
    // A random result can only be held to its bounds; with equal bounds a single value is left, so
    // that one is compared exactly.
    const int first = Eval(u"random(1, 10)", &ctx).value.ToInteger();
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 10);
    EXPECT_EQ(Eval(u"random(4, 4)", &ctx).value.ToInteger(), 4);
}

// addDate without a count moves one day on. addMonth keeps to the target month: 31 January 2004
// plus one month gives 29 February, the last day of that leap year.
TEST(ExprBuiltins, DateAndCalendarFunctions) {
    // 1 February 2004 was a Sunday, so getDay gives 0 and WorkDate steps back to Saturday the
    // 31st. Text that is no date comes back unchanged. The day count behind datetime gives 1 for
    // 18991231, and an impossible or incomplete date gives 0.
    static const Case cases[] = {
        {u"addDate('20040131')", u"STRING", u"20040201"},
        {u"addDate('20040131', -1)", u"STRING", u"20040130"},
        {u"addDate('20040131', 0)", u"STRING", u"20040131"},
        {u"addMonth('20040131', 1)", u"STRING", u"20040229"},
        {u"addDate()", u"null", u""},
        {u"getDay('20040201')", u"INTEGER", u"0"},
        {u"getDay()", u"INTEGER", u"-1"},
        {u"WorkDate('20040201')", u"STRING", u"20040131"},
        {u"WorkDate(20040202)", u"INTEGER", u"20040202"},
        {u"WorkDate('bad')", u"STRING", u"bad"},
        {u"lunar2solar(solar2lunar('20040315'))", u"STRING", u"20040315"},
        {u"type(datetime(2004, 2, 29))", u"STRING", u"DATE"},
        {u"parseInt(datetime(2004, 2, 30))", u"INTEGER", u"0"},
        {u"parseInt(datetime(2004, 2))", u"INTEGER", u"0"},
        {u"parseInt(datetime('18991231'))", u"INTEGER", u"1"},
        {u"urlEncode('a b&c')", u"STRING", u"a%20b%26c"},
        {u"urlDecode('a%20b+c')", u"STRING", u"a b+c"},
        {u"time()", u"null", u""},
    };
    Ze_ExprContext ctx;
    Check(cases, sizeof(cases) / sizeof(cases[0]), &ctx);
    // These two depend on the clock, so only the length is checked: 8 units for a date, 14 for a
    // date with the time.
    EXPECT_EQ(Eval(u"today()", &ctx).Text().size(), 8u);
    EXPECT_EQ(Eval(u"getDate()", &ctx).Text().size(), 14u);
}

// In decode the value is compared with the first of each pair, and a single argument left over is
// the default. decode(1, 'y') has no pair at all and gives 'y'. For iif the text 'true' counts as
// true, 'yes' does not.
TEST(ExprBuiltins, ChoicesAndEvaluation) {
    static const Case cases[] = {
        {u"iif(1, 'a', 'b')", u"STRING", u"a"},
        {u"iif(0, 'a')", u"null", u""},
        {u"iif('true', 'a', 'b')", u"STRING", u"a"},
        {u"iif('yes', 'a', 'b')", u"STRING", u"b"},
        {u"decode(2, 1, 'one', 2, 'two', 'other')", u"STRING", u"two"},
        {u"decode(3, 1, 'one', 2, 'two', 'other')", u"STRING", u"other"},
        {u"decode(3, 1, 'one', 2, 'two')", u"null", u""},
        {u"decode(1, 'y')", u"STRING", u"y"},
        {u"eval('1+2')", u"INTEGER", u"3"},
        {u"eval()", u"null", u""},
        {u"object('')", u"null", u""},
    };
    RecordingContext ctx;
    Check(cases, sizeof(cases) / sizeof(cases[0]), &ctx);

    Evaluated bad = Eval(u"eval('1 +* 2')", &ctx);
    EXPECT_EQ(bad.code, ZE_MSG_EXPR_SYNTAX);
    // The context is the one the table used, so a count of one shows both that the inner syntax
    // error was reported once and that no row above reported any.
    EXPECT_EQ(ctx.errors.size(), 1u);
    EXPECT_EQ(Eval(u"object('nochild.x')", &ctx).code, ZE_MSG_INVALID_OBJECT);
    EXPECT_EQ(Eval(u"object('nothing')", &ctx).code, ZE_MSG_INVALID_OBJECT);

    // Declared before the context that holds its address, so it is destroyed after it.
    Ze_Dataset ds;
    FillDataset(ds, {u"a"});
    Ze_ExprContext withData(nullptr, nullptr, &ds, nullptr, nullptr);
    Evaluated obj = Eval(u"object('curdata')", &withData);
    // Must stop the test on failure, because the object of the value is dereferenced below.
    ASSERT_EQ(obj.code, 0);
    EXPECT_EQ(obj.value.vt, ZE_VT_OBJECT);
    // Comparing addresses shows that the object leads to the context's own dataset and not to a
    // copy.
    EXPECT_EQ(obj.value.GetConstObject()->GetObjectW(), withData.GetDefaultDataset());
}

}  // namespace
