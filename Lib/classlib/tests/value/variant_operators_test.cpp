// The script language's binary operators over values: arithmetic, arrays,
// objects, comparisons and logic.
#include <gtest/gtest.h>

#include <string>

#include "fake_var_object.h"
#include "variant_values.h"
#include "ze_variant.h"

namespace {

// The expected result when a currency sum leaves its 64-bit count of ten-thousandths:
// 922337203685477 + 1 passes the largest amount, 922337203685477.5807.
Ze_Variant OverflowMarker() {
    Ze_Currency c;
    c.SetValue(Ze_Currency::kOverflow);
    return Ze_Variant(c);
}

using BinaryOp = void (*)(const Ze_Variant&, const Ze_Variant&, Ze_Variant&);

Ze_Variant Apply(BinaryOp op, const Ze_Variant& a, const Ze_Variant& b) {
    // The result starts as unrelated text, so an operator that gives up without writing it fails
    // the tag check instead of passing as empty.
    Ze_Variant result(u"stale");
    op(a, b, result);
    return result;
}

struct Case {
    const char* name;
    BinaryOp op;
    Ze_Variant a;
    Ze_Variant b;
    Ze_Variant expected;
};

// The result's tag and value (equality within the tag).
void Check(const Case& c) {
    const Ze_Variant got = Apply(c.op, c.a, c.b);
    EXPECT_EQ(got.vt, c.expected.vt) << c.name;
    const Ze_AString text = got.ToAString(0);
    EXPECT_EQ(got == c.expected, 1) << c.name << ": " << (text.IsEmpty() ? "" : static_cast<const char*>(text));
}

// Addition picks the result type from both operands: integers stay integers and wrap, currency
// with an integer stays currency, and either of them with a decimal gives a decimal. Text joins
// with a number on either side as text, so "1" + 2 gives 12; two dates, or binary data and text,
// join the same way. An empty or null operand yields the other one, and null + null gives empty. A
// date plus a number moves by days.
TEST(VarOperators, Arithmetic) {
    const Ze_Variant empty;
    // Subtraction gives empty for text or binary data. An empty or null left side negates a number
    // on the right; INT32_MIN has no positive counterpart and wraps to itself. Two dates give
    // their distance as a date: 5 days is 4 January 1900. With a date of 2.5 days on the right the
    // left type decides: 10 becomes 8 as an integer, since the date is cut to 2, and 7.5 as
    // decimal or currency. In multiplication 65536 * 65536 = 2^32 wraps to 0, and two currencies
    // stay currency if one of them is whole.
    const Case cases[] = {
        {"int+int", Var_Add, Ze_Variant(1), Ze_Variant(2), Ze_Variant(3)},
        {"int+dec", Var_Add, Ze_Variant(1), Ze_Variant(2.5), Ze_Variant(3.5)},
        {"cur+int", Var_Add, Money(u"1.5"), Ze_Variant(2), Money(u"3.5")},
        {"cur+dec", Var_Add, Money(u"1.5"), Ze_Variant(0.25), Ze_Variant(1.75)},
        {"wrap", Var_Add, Ze_Variant(INT32_MAX), Ze_Variant(1), Ze_Variant(INT32_MIN)},
        {"cur overflow", Var_Add, Money(u"922337203685477"), Money(u"1"), OverflowMarker()},
        {"str+int", Var_Add, Ze_Variant(u"1"), Ze_Variant(2), Ze_Variant(u"12")},
        {"int+str", Var_Add, Ze_Variant(2), Ze_Variant(u"1"), Ze_Variant(u"21")},
        {"str+str", Var_Add, Ze_Variant(u"a"), Ze_Variant(u"b"), Ze_Variant(u"ab")},
        {"null+int", Var_Add, Null(), Ze_Variant(5), Ze_Variant(5)},
        {"int+empty", Var_Add, Ze_Variant(5), empty, Ze_Variant(5)},
        {"empty+empty", Var_Add, empty, empty, empty},
        {"null+null", Var_Add, Null(), Null(), empty},
        {"date+int", Var_Add, Date(2004, 1, 15, 9), Ze_Variant(1), Date(2004, 1, 16, 9)},
        {"int+date", Var_Add, Ze_Variant(1), Date(2004, 1, 15, 9), Date(2004, 1, 16, 9)},
        {"date+date", Var_Add, Date(2004, 1, 15), Date(2004, 1, 16), Ze_Variant(u"2004011520040116")},
        {"bin+bin", Var_Add, Binary({1}), Binary({2, 3}), Binary({1, 2, 3})},
        {"bin+str", Var_Add, Binary({1}), Ze_Variant(u"x"), Ze_Variant(u"[binary]x")},

        {"str-int", Var_Sub, Ze_Variant(u"5"), Ze_Variant(2), empty},
        {"int-int", Var_Sub, Ze_Variant(INT32_MIN), Ze_Variant(1), Ze_Variant(INT32_MAX)},
        {"cur-int", Var_Sub, Money(u"1.5"), Ze_Variant(2), Money(u"-0.5")},
        {"dec-int", Var_Sub, Ze_Variant(1.5), Ze_Variant(2), Ze_Variant(-0.5)},
        {"empty-int", Var_Sub, empty, Ze_Variant(5), Ze_Variant(-5)},
        {"empty-minint", Var_Sub, empty, Ze_Variant(INT32_MIN), Ze_Variant(INT32_MIN)},
        {"null-dec", Var_Sub, Null(), Ze_Variant(2.5), Ze_Variant(-2.5)},
        {"empty-cur", Var_Sub, empty, Money(u"1.5"), Money(u"-1.5")},
        {"empty-date", Var_Sub, empty, Date(1900, 1, 1, 12), Money(u"-2.5")},
        {"int-empty", Var_Sub, Ze_Variant(5), empty, Ze_Variant(5)},
        {"empty-null", Var_Sub, empty, Null(), empty},
        {"date-dec", Var_Sub, Date(2004, 1, 15, 12), Ze_Variant(0.5), Date(2004, 1, 15)},
        {"date-date", Var_Sub, Date(2004, 1, 15), Date(2004, 1, 10), Date(1900, 1, 4)},
        {"int-date", Var_Sub, Ze_Variant(10), Date(1900, 1, 1, 12), Ze_Variant(8)},
        {"dec-date", Var_Sub, Ze_Variant(10.0), Date(1900, 1, 1, 12), Ze_Variant(7.5)},
        {"cur-date", Var_Sub, Money(u"10"), Date(1900, 1, 1, 12), Money(u"7.5")},
        {"bin-int", Var_Sub, Binary({1}), Ze_Variant(1), empty},

        {"int*int", Var_Mul, Ze_Variant(65536), Ze_Variant(65536), Ze_Variant(0)},
        {"str*int", Var_Mul, Ze_Variant(u"2"), Ze_Variant(3), empty},
        {"cur*cur whole", Var_Mul, Money(u"2"), Money(u"3"), Money(u"6")},
        {"cur*cur one whole", Var_Mul, Money(u"1.5"), Money(u"3"), Money(u"4.5")},
        {"cur*cur neither", Var_Mul, Money(u"1.5"), Money(u"2.5"), Ze_Variant(3.75)},
        {"cur*int", Var_Mul, Money(u"1.5"), Ze_Variant(3), Money(u"4.5")},
        {"int*cur", Var_Mul, Ze_Variant(-3), Money(u"1.5"), Money(u"-4.5")},
        {"dec*int", Var_Mul, Ze_Variant(1.5), Ze_Variant(3), Ze_Variant(4.5)},
        {"date*int", Var_Mul, Date(1900, 1, 1, 12), Ze_Variant(2), Ze_Variant(5.0)},
        {"null*int", Var_Mul, Null(), Ze_Variant(2), empty},

        {"int/int", Var_Div, Ze_Variant(7), Ze_Variant(2), Ze_Variant(3.5)},
        {"int/int exact", Var_Div, Ze_Variant(6), Ze_Variant(3), Ze_Variant(2.0)},
        {"int/zero", Var_Div, Ze_Variant(5), Ze_Variant(0.0), empty},
        {"int/tiny", Var_Div, Ze_Variant(5), Ze_Variant(1e-16), empty},
        {"cur/cur", Var_Div, Money(u"1"), Money(u"4"), Ze_Variant(0.25)},
        {"str/int", Var_Div, Ze_Variant(u"4"), Ze_Variant(2), empty},

        {"mod", Var_Mod, Ze_Variant(7), Ze_Variant(2), Ze_Variant(1)},
        {"mod negative", Var_Mod, Ze_Variant(-7), Ze_Variant(2), Ze_Variant(-1)},
        {"mod min by -1", Var_Mod, Ze_Variant(INT32_MIN), Ze_Variant(-1), Ze_Variant(0)},
        {"mod by 0.4", Var_Mod, Ze_Variant(5), Ze_Variant(0.4), empty},
        {"mod dec", Var_Mod, Ze_Variant(7.9), Ze_Variant(2.5), Ze_Variant(1)},
        {"mod str", Var_Mod, Ze_Variant(u"7"), Ze_Variant(2), empty},

        {"cat", Var_Cat, Ze_Variant(1.5), Null(), Ze_Variant(u"1.5")},
        {"cat date", Var_Cat, Ze_Variant(u"on "), Date(2004, 1, 15), Ze_Variant(u"on 20040115")},
    };
    // Division gives a decimal even for 6 / 3, and empty when the divisor is zero or as close to
    // it as 1e-16. Var_Mod cuts both sides to integers first: 7.9 and 2.5 become 7 and 2,
    // remainder 1, while 0.4 becomes 0 and gives empty. INT32_MIN by -1 needs its own answer,
    // because the C++ remainder is undefined for that pair.
    for (const Case& c : cases)
        Check(c);
}

TEST(VarOperators, ArraysJoinByAddition) {
    EXPECT_EQ(Text(Apply(Var_Add, Array({1, 2}), Ze_Variant(3)).ToString()), u"[1,2,3]");
    EXPECT_EQ(Text(Apply(Var_Add, Ze_Variant(0), Array({1, 2})).ToString()), u"[0,1,2]");
    EXPECT_EQ(Text(Apply(Var_Add, Array({1}), Array({2, 3})).ToString()), u"[1,2,3]");
    EXPECT_EQ(Text(Apply(Var_Add, Ze_Variant(u"s"), Array({})).ToString()), u"[s]");
    // An array added to itself keeps both halves.
    const Ze_Variant a = Array({1, 2});
    EXPECT_EQ(Text(Apply(Var_Add, a, a).ToString()), u"[1,2,1,2]");
    EXPECT_EQ(a.GetConstArray()->Count(), 2);
}

TEST(VarOperators, ResultMayBeAnOperand) {
    Ze_Variant x(u"a");
    // Result and operands are one object, so both sides have to be read before the result is
    // cleared; clearing first would join two empty texts.
    Var_Add(x, x, x);
    EXPECT_EQ(Text(x.ToString()), u"aa");
    Ze_Variant arr = Array({1});
    Var_Add(arr, arr, arr);
    EXPECT_EQ(Text(arr.ToString()), u"[1,1]");
    Ze_Variant n(7);
    // Here the tag changes as well, from integer to decimal: 7 must be read before 3.5 takes its
    // place.
    Var_Div(n, Ze_Variant(2), n);
    EXPECT_EQ(n == 3.5, 1);
    Ze_Variant b = Binary({1});
    Var_Add(b, b, b);
    EXPECT_EQ(b.GetConstBinary()->GetLength(), 2);
}

TEST(VarOperators, ObjectOperandsStandForTheirValue) {
    FakeVarObject six(u"six");
    six.SetDefault(Ze_Variant(6));
    FakeVarObject plain(u"plain");  // no default property
    FakeVarObject failing(u"failing");
    // The operators use the 4 even so, and 4 + 1 gives 5. The conversions differ: ToInteger gives
    // 0 after a failed read.
    failing.SetDefault(Ze_Variant(4), -1);  // the value written, but the read fails
    const Ze_Variant objSix = ObjectValue(six);
    const Ze_Variant objPlain = ObjectValue(plain);
    const Ze_Variant objFailing = ObjectValue(failing);
    const Ze_Variant empty;

    // An object without a default property counts as its bracketed name when added to an integer
    // or joined by Var_Cat, but as empty in subtraction and multiplication: plain - 1 gives -1.
    // Two such objects add up to empty, not to two names. Null minus such an object stays null,
    // whereas empty minus null gives empty.
    const Case cases[] = {
        {"obj+int", Var_Add, objSix, Ze_Variant(1), Ze_Variant(7)},
        {"int+obj", Var_Add, Ze_Variant(1), objSix, Ze_Variant(7)},
        {"plain+int", Var_Add, objPlain, Ze_Variant(1), Ze_Variant(u"[object:plain]1")},
        {"plain+plain", Var_Add, objPlain, objPlain, empty},
        {"failed read counts", Var_Add, objFailing, Ze_Variant(1), Ze_Variant(5)},
        {"obj-int", Var_Sub, objSix, Ze_Variant(1), Ze_Variant(5)},
        {"plain-int", Var_Sub, objPlain, Ze_Variant(1), Ze_Variant(-1)},
        {"int-plain", Var_Sub, Ze_Variant(3), objPlain, Ze_Variant(3)},
        {"null-plain", Var_Sub, Null(), objPlain, Null()},
        {"plain-plain", Var_Sub, objPlain, objPlain, empty},
        {"obj*int", Var_Mul, objSix, Ze_Variant(2), Ze_Variant(12)},
        {"plain*int", Var_Mul, objPlain, Ze_Variant(2), empty},
        {"obj/int", Var_Div, objSix, Ze_Variant(4), Ze_Variant(1.5)},
        {"obj%int", Var_Mod, Ze_Variant(20), objSix, Ze_Variant(2)},
        {"cat", Var_Cat, objSix, objPlain, Ze_Variant(u"6[object:plain]")},
    };
    for (const Case& c : cases)
        Check(c);

    EXPECT_EQ(Var_Cmp(objSix, Ze_Variant(6), ZE_OP_EQ), 1);
    EXPECT_EQ(Var_Cmp(objSix, objSix, ZE_OP_EQ), 1);  // same tags: by reference
    EXPECT_EQ(Var_Cmp(objPlain, Ze_Variant(0), ZE_OP_EQ), 0);
    EXPECT_EQ(Var_AndOr(objSix, Ze_Variant(1), ZE_OP_AND), 1);
    EXPECT_EQ(Var_AndOr(objPlain, Ze_Variant(1), ZE_OP_AND), 0);
}

TEST(VarOperators, Comparisons) {
    const Ze_Variant empty;
    // A number or date is compared with text as text: "10" sorts before 9 because the character 1
    // comes before 9, and a date equals its written form. Binary data is left out of that rule.
    // Arrays count as equal even with different items. Pairs without a common order, such as empty
    // and 0, fail all five tests, so a failed "less" does not imply "greater or equal".
    const struct {
        Ze_Variant a;
        Ze_Variant b;
        int eq, gt, ge, lt, le;
    } cases[] = {
        {empty, Null(), 1, 0, 1, 0, 1},
        {empty, Ze_Variant(0), 0, 0, 0, 0, 0},
        {Ze_Variant(u"10"), Ze_Variant(9), 0, 0, 0, 1, 1},  // text order
        {Ze_Variant(9), Ze_Variant(u"10"), 0, 1, 1, 0, 0},
        {Ze_Variant(2), Ze_Variant(2.0), 1, 0, 1, 0, 1},
        {Ze_Variant(INT32_MIN), Ze_Variant(INT32_MAX), 0, 0, 0, 1, 1},
        {Money(u"1.5"), Ze_Variant(1), 0, 1, 1, 0, 0},
        {Date(1900, 1, 1), Ze_Variant(2), 1, 0, 1, 0, 1},
        {Ze_Variant(u"b"), Ze_Variant(u"a"), 0, 1, 1, 0, 0},
        {Array({1}), Array({2}), 1, 0, 1, 0, 1},
        {Array({1}), Ze_Variant(1), 0, 0, 0, 0, 0},
        {Binary({1}), Ze_Variant(u"[binary]"), 0, 0, 0, 0, 0},
        {Date(2004, 1, 15), Ze_Variant(u"20040115"), 1, 0, 1, 0, 1},
    };
    for (const auto& c : cases) {
        const int expected[] = {c.eq, c.gt, c.ge, c.lt, c.le};
        // The codes 31 to 35 stand for ==, >, >=, < and <=, the order of the array above, so op -
        // 31 is the index.
        for (short op = 31; op <= 35; ++op)
            EXPECT_EQ(Var_Cmp(c.a, c.b, op), expected[op - 31]) << c.a.vt << " vs " << c.b.vt << " op " << op;
        // Codes outside that range give 0, even for equal values.
        EXPECT_EQ(Var_Cmp(c.a, c.b, 36), 0);
        EXPECT_EQ(Var_Cmp(c.a, c.b, 0), 0);
    }
}

TEST(VarOperators, LogicalAndOr) {
    // Text is true as the word true in either case, but not as "1". Numbers are cut to integers
    // first, so 0.5 counts as false while -1 counts as true.
    const struct {
        Ze_Variant a;
        Ze_Variant b;
        int andResult, orResult;
    } cases[] = {
        {Ze_Variant(u"TRUE"), Ze_Variant(0), 0, 1},
        {Ze_Variant(u"1"), Ze_Variant(1), 0, 1},
        {Ze_Variant(u"true"), Ze_Variant(-1), 1, 1},
        {Ze_Variant(0.5), Ze_Variant(1), 0, 1},
        {Ze_Variant(), Null(), 0, 0},
        {Money(u"2"), Date(1900, 1, 1), 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Var_AndOr(c.a, c.b, ZE_OP_AND), c.andResult);
        EXPECT_EQ(Var_AndOr(c.a, c.b, ZE_OP_OR), c.orResult);
        // A code other than ZE_OP_AND, such as 7, gives the OR result.
        EXPECT_EQ(Var_AndOr(c.a, c.b, 7), c.orResult);
    }
}

}  // namespace
