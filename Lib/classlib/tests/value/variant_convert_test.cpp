// Conversions of values between types, ChangeType, the text setters and
// comparison of values.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fake_var_object.h"
#include "variant_values.h"
#include "ze_variant.h"

namespace {

// ---- conversions

TEST(VariantConvert, TextOfEachType) {
    Ze_VariantList items;
    items.Add(Ze_Variant(1));
    items.Add(Ze_Variant(u"a"));
    items.Add(Ze_Variant(2.5));
    Ze_VariantList gap;
    gap.Add(Ze_Variant(1));
    // The last argument 1 lets Set write past the end: the list holds one item, so index 1 is
    // filled with a null entry, which prints as nothing between its commas.
    gap.Set(2, Ze_Variant(3), 1);

    // Empty and null both read as no text, and binary data prints a fixed marker instead of its
    // bytes. Currency drops trailing zeros, so -1.50 reads -1.5.
    const struct {
        Ze_Variant value;
        const char16_t* text;
    } cases[] = {
        {Ze_Variant(), u""},
        {Null(), u""},
        {Ze_Variant(-42), u"-42"},
        {Ze_Variant(2.5), u"2.5"},
        {Money(u"-1.50"), u"-1.5"},
        {Date(2004, 1, 15, 9, 5, 7), u"20040115 09:05:07"},
        {Ze_Variant(u"as is"), u"as is"},
        {Binary({1, 2}), u"[binary]"},
        {Ze_Variant(items), u"[1,a,2.5]"},
        {Ze_Variant(Ze_VariantList()), u"[]"},
        {Ze_Variant(gap), u"[1,,3]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text(c.value.ToString()), c.text) << c.value.vt;
        // The overload with an output argument has to replace what the string held; the old text
        // would show up if the result were appended or not written.
        Ze_WString out(u"overwritten");
        c.value.ToString(out);
        EXPECT_EQ(Text(out), c.text);
    }
    EXPECT_EQ(std::string(static_cast<const char*>(Ze_Variant(items).ToAString(0))), "[1,a,2.5]");
}

TEST(VariantConvert, NumbersOfEachType) {
    // Currency is counted in ten-thousandths, so 7 becomes 70000. Integers are cut towards zero
    // (-2.75 gives -2), and 1e300 stops at INT32_MAX while its currency becomes kOverflow. The
    // date lies 18 hours before day 0, 30 December 1899: one day back plus six hours, -1 + 0.25 =
    // -0.75. The word TRUE counts in the integer reading alone; as decimal or currency it gives 0.
    const struct {
        Ze_Variant value;
        int integer;
        double decimal;
        std::int64_t currency;
    } cases[] = {
        {Ze_Variant(), 0, 0.0, 0},
        {Ze_Variant(7), 7, 7.0, 70000},
        {Ze_Variant(-2.75), -2, -2.75, -27500},
        {Ze_Variant(1e300), INT32_MAX, 1e300, Ze_Currency::kOverflow},
        {Money(u"-1.5"), -1, -1.5, -15000},
        {Date(1899, 12, 29, 6, 0, 0), 0, -0.75, -7500},
        {Ze_Variant(u"TRUE"), 1, 0.0, 0},
        {Ze_Variant(u"False"), 0, 0.0, 0},
        {Ze_Variant(u"12abc"), 12, 12.0, 120000},
        {Ze_Variant(u"yes"), 0, 0.0, 0},
        {Ze_Variant(u"2.5"), 2, 2.5, 25000},
        {Binary({1}), 0, 0.0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.ToInteger(), c.integer) << c.value.vt;
        EXPECT_DOUBLE_EQ(c.value.ToDouble(), c.decimal) << c.value.vt;
        EXPECT_EQ(c.value.ToCurrency().GetValue(), c.currency) << c.value.vt;
    }
}

TEST(VariantConvert, DatesOfEachType) {
    // Text becomes a date from 8 digits, or from 14 with the time; the 4 digits of 2004 leave day
    // 0.
    EXPECT_EQ(Ze_Variant(u"20040115093000").ToDateTime(), Date(2004, 1, 15, 9, 30, 0).ToDateTime());
    EXPECT_EQ(Ze_Variant(u"20040115").ToDateTime(), Date(2004, 1, 15).ToDateTime());
    EXPECT_EQ(Ze_Variant(u"2004").ToDateTime().GetStoredValue(), 0.0);
    // A number is a linear count of days, while the stored double keeps the time of day as a
    // fraction beside the signed day. -0.75 means day -1 at 6:00, stored as -1.25. After day 0
    // both forms agree, as with 2 and 1.5.
    EXPECT_EQ(Ze_Variant(-0.75).ToDateTime().GetStoredValue(), -1.25);
    EXPECT_EQ(Ze_Variant(2).ToDateTime().GetStoredValue(), 2.0);
    EXPECT_EQ(Money(u"1.5").ToDateTime().GetStoredValue(), 1.5);
    EXPECT_EQ(Binary({1}).ToDateTime().GetStoredValue(), 0.0);
}

TEST(VariantConvert, ObjectsStandForTheirDefaultProperty) {
    FakeVarObject withValue(u"edit1");
    withValue.SetDefault(Ze_Variant(u"42"));
    const Ze_Variant v = ObjectValue(withValue);
    EXPECT_EQ(Text(v.ToString()), u"42");
    EXPECT_EQ(v.ToInteger(), 42);
    EXPECT_DOUBLE_EQ(v.ToDouble(), 42.0);
    EXPECT_EQ(v.ToCurrency().GetValue(), 420000);

    FakeVarObject failing(u"btn1");
    // The second argument makes the read of the property fail. The 7 is then not used: the text
    // falls back to the bracketed name and the number to 0.
    failing.SetDefault(Ze_Variant(7), -1);
    EXPECT_EQ(Text(ObjectValue(failing).ToString()), u"[object:btn1]");
    EXPECT_EQ(ObjectValue(failing).ToInteger(), 0);

    FakeVarObject anonymous(u"");
    EXPECT_EQ(Text(ObjectValue(anonymous).ToString()), u"[object:]");
    EXPECT_EQ(ObjectValue(anonymous).ToDateTime().GetStoredValue(), 0.0);

    Ze_Variant nothing;
    nothing.SetObject(nullptr, nullptr, nullptr);
    EXPECT_EQ(nothing.vt, ZE_VT_OBJECT);
    EXPECT_EQ(Text(nothing.ToString()), u"");
}

// ---- ChangeType

TEST(VariantChangeType, ConvertsToNumbersDatesAndText) {
    // 38001 is the number of days from 30 December 1899 to 15 January 2004, so date and number
    // turn into each other. The six digits of 200401 give day 0. Currency keeps four places:
    // 1,234.56789 loses its comma and rounds to 1234.5679. Null, binary data and empty text give 0
    // instead of failing.
    const struct {
        Ze_Variant source;
        unsigned short type;
        Ze_Variant expected;
    } cases[] = {
        {Ze_Variant(-2.9), ZE_VT_INTEGER, Ze_Variant(-2)},
        {Ze_Variant(u"true"), ZE_VT_INTEGER, Ze_Variant(1)},
        {Ze_Variant(u""), ZE_VT_INTEGER, Ze_Variant(0)},
        {Binary({9}), ZE_VT_INTEGER, Ze_Variant(0)},
        {Date(2004, 1, 15), ZE_VT_DECIMAL, Ze_Variant(38001.0)},
        {Ze_Variant(u"1e3"), ZE_VT_DECIMAL, Ze_Variant(1000.0)},
        {Null(), ZE_VT_DECIMAL, Ze_Variant(0.0)},
        // Text becomes currency through the decimal reading.
        {Ze_Variant(u"12.5"), ZE_VT_CURRENCY, Money(u"12.5")},
        {Ze_Variant(u"1,234.56789"), ZE_VT_CURRENCY, Money(u"1234.5679")},
        {Ze_Variant(u""), ZE_VT_CURRENCY, Money(u"0")},
        {Ze_Variant(3), ZE_VT_CURRENCY, Money(u"3")},
        {Ze_Variant(u"20040115"), ZE_VT_DATE, Date(2004, 1, 15)},
        {Ze_Variant(u"200401"), ZE_VT_DATE, Date(1899, 12, 30)},
        {Ze_Variant(38001), ZE_VT_DATE, Date(2004, 1, 15)},
        {Date(2004, 1, 15, 9, 5, 7), ZE_VT_STRING, Ze_Variant(u"20040115 09:05:07")},
        {Money(u"0.05"), ZE_VT_STRING, Ze_Variant(u"0.05")},
        {Ze_Variant(), ZE_VT_STRING, Ze_Variant(u"")},
    };
    for (const auto& c : cases) {
        Ze_Variant v(c.source);
        v.ChangeType(c.type);
        // Equality between two values needs equal tags, so a result of 1 shows that both the tag
        // and the payload are right.
        EXPECT_EQ(v == c.expected, 1) << c.source.vt << " -> " << c.type;

        // From another source: the source stays as it was.
        Ze_Variant target(u"old");
        Ze_Variant source(c.source);
        target.ChangeType(c.type, &source);
        EXPECT_EQ(target == c.expected, 1);
        EXPECT_EQ(source == c.source, 1);
    }
}

TEST(VariantChangeType, SameTagDoesNothing) {
    Ze_Variant v(u"12.5");
    const char16_t* before = *v.GetConstStr();
    v.ChangeType(ZE_VT_STRING);
    EXPECT_EQ(static_cast<const char16_t*>(*v.GetConstStr()), before);
}

TEST(VariantChangeType, InPlaceOnlyTypes) {
    Ze_Variant text(u"AB");
    // The text hands over its stored bytes, two for each UTF-16 unit with the low byte first and
    // without the terminator, so two characters make four bytes.
    text.ChangeType(ZE_VT_BINARY);
    EXPECT_EQ(text.vt, ZE_VT_BINARY);
    EXPECT_EQ(Bytes(*text.GetConstBinary()), (std::vector<unsigned char>{0x41, 0x00, 0x42, 0x00}));

    Ze_Variant n(5);
    n.ChangeType(ZE_VT_NULL);
    EXPECT_EQ(n.vt, ZE_VT_NULL);
    EXPECT_EQ(n.ToInteger(), 0);

    // No payload is reinterpreted: other types become empty ones.
    Ze_Variant number(123456);
    number.ChangeType(ZE_VT_BINARY);
    EXPECT_EQ(number.vt, ZE_VT_BINARY);
    EXPECT_EQ(number.GetConstBinary()->GetLength(), 0);
    Ze_Variant list(u"x");
    list.ChangeType(ZE_VT_ARRAY);
    EXPECT_EQ(list.vt, ZE_VT_ARRAY);
    EXPECT_EQ(list.GetConstArray()->Count(), 0);
    list.GetArray()->Add(Ze_Variant(1));
    Ze_Variant object(2.5);
    object.ChangeType(ZE_VT_OBJECT);
    EXPECT_EQ(object.vt, ZE_VT_OBJECT);
    EXPECT_EQ(object.GetConstObject()->GetObjectW(), nullptr);
    Ze_Variant odd(u"text");
    odd.ChangeType(0x77);
    EXPECT_EQ(odd.vt, 0x77);
    EXPECT_EQ(Text(odd.ToString()), u"");

    // From another source these types change nothing.
    Ze_Variant target(7);
    const Ze_Variant source(u"AB");
    // In place these types take effect, as above, but here the target is left alone. One target
    // serves the whole loop because it still holds 7 after each step.
    for (unsigned short type : {ZE_VT_BINARY, ZE_VT_EMPTY, ZE_VT_NULL, ZE_VT_ARRAY, ZE_VT_OBJECT}) {
        target.ChangeType(type, &source);
        EXPECT_EQ(target == Ze_Variant(7), 1) << type;
    }
}

// ---- setters from text

TEST(VariantSetters, ReadText) {
    Ze_Variant v;
    // Blanks before the number are skipped and reading ends at the first character that does not
    // fit, so 42abc gives 42 and x1 gives 0. Numbers beyond 32 bits stop at the nearest limit
    // instead of wrapping.
    const struct {
        const char16_t* text;
        int value;
    } integers[] = {{u" 42abc", 42},
                    {u"-7", -7},
                    {u"", 0},
                    {nullptr, 0},
                    {u"x1", 0},
                    {u"99999999999", INT32_MAX},
                    {u"-99999999999", INT32_MIN}};
    for (const auto& c : integers) {
        v.SetInteger(c.text);
        EXPECT_EQ(v.vt, ZE_VT_INTEGER);
        EXPECT_EQ(v.ToInteger(), c.value);
    }
    v.SetDouble(u" 2.5e3xyz");
    EXPECT_EQ(v == 2500.0, 1);
    v.SetDouble(nullptr);
    EXPECT_EQ(v == 0.0, 1);
    v.SetCurrency(u"1,000.5");
    EXPECT_EQ(v == Ze_Currency(1000, 5000), 1);
    v.SetCurrency(2.5);
    EXPECT_EQ(v == Ze_Currency(2, 5000), 1);
    // The two parts are added with their own signs: -1 * 10000 + 5000 = -5000 ten-thousandths,
    // which is -0.5 and not -1.5.
    v.SetCurrency(-1, 5000);
    EXPECT_EQ(v == Ze_Currency(u"-0.5"), 1);
    v.SetDate(Ze_WString(u"20040115"));
    EXPECT_EQ(v == Date(2004, 1, 15), 1);
    v.SetDate(Ze_WString(u"2004"));
    EXPECT_EQ(v.vt, ZE_VT_DATE);
    EXPECT_EQ(v.GetConstDateTime()->GetStoredValue(), 0.0);
}

// ---- comparison

TEST(VariantCompare, OrdersValuesOfOneTag) {
    EXPECT_EQ(Ze_Variant().Compare(Null()), 0);
    // Taking the difference would give the wrong sign here, as INT32_MIN - 1 wraps to INT32_MAX.
    EXPECT_LT(Ze_Variant(INT32_MIN).Compare(Ze_Variant(1)), 0);
    EXPECT_GT(Ze_Variant(INT32_MAX).Compare(Ze_Variant(-1)), 0);
    EXPECT_EQ(Ze_Variant(2.5).Compare(Ze_Variant(3.5)), -1);
    EXPECT_EQ(Date(2004, 1, 15).Compare(Date(2004, 1, 10)), 1);
    // Before day 0 the order follows the linear count, not the stored double.
    EXPECT_EQ(Date(1899, 12, 29, 6).Compare(Date(1899, 12, 29)), 1);
    // Amounts whose difference leaves the 64-bit range still order by sign.
    EXPECT_EQ(Money(u"900000000000000").Compare(Money(u"-900000000000000")), 1);
    EXPECT_EQ(Money(u"1.5").Compare(Money(u"1.5")), 0);
    // Text is ordered by character code, not alphabetically: B is 0x42 and a is 0x61, so B comes
    // first.
    EXPECT_LT(Ze_Variant(u"B").Compare(Ze_Variant(u"a")), 0);
    EXPECT_EQ(Ze_Variant(u"").Compare(Ze_Variant(u"")), 0);
    EXPECT_LT(Binary({1, 2}).Compare(Binary({1, 2, 0})), 0);
    EXPECT_GT(Binary({2}).Compare(Binary({1})), 0);
    EXPECT_EQ(Binary({}).Compare(Binary({})), 0);
    EXPECT_EQ(Ze_Variant(Ze_VariantList()).Compare(Ze_Variant(Ze_VariantList())), 0);
}

TEST(VariantCompare, DifferentTagsAreNotOrdered) {
    // 1 in both directions: Compare is no strict weak order across tags.
    EXPECT_EQ(Ze_Variant(1).Compare(Ze_Variant(1.0)), 1);
    EXPECT_EQ(Ze_Variant(1.0).Compare(Ze_Variant(1)), 1);
    EXPECT_EQ(Ze_Variant(u"1").Compare(Ze_Variant()), 1);
    // IsComparable needs more than equal tags. It says no for two binaries and for two empties,
    // although Compare returns 0 for both pairs, so one cannot stand in for the other.
    EXPECT_EQ(Ze_Variant(1).IsComparable(Ze_Variant(2)), 1);
    EXPECT_EQ(Ze_Variant(1).IsComparable(Ze_Variant(2.0)), 0);
    EXPECT_EQ(Binary({}).IsComparable(Binary({})), 0);
    EXPECT_EQ(Ze_Variant().IsComparable(Ze_Variant()), 0);
}

TEST(VariantCompare, ObjectsCompareByReference) {
    // The names play no part: a and b differ in case only and still count as different. Compare
    // then returns 1, which tells them apart but gives no order.
    FakeVarObject a(u"same");
    FakeVarObject b(u"SAME");
    FakeVarObject c(u"other");
    EXPECT_EQ(ObjectValue(a).Compare(ObjectValue(a)), 0);
    EXPECT_EQ(ObjectValue(a) == ObjectValue(a), 1);
    EXPECT_EQ(ObjectValue(a).Compare(ObjectValue(b)), 1);
    EXPECT_EQ(ObjectValue(a) == ObjectValue(c), 0);
}

TEST(VariantEquality, AgainstValuesAndPlainTypes) {
    // Equality is stricter than Compare: empty differs from null, and two empty lists are unequal,
    // although Compare returns 0 for both pairs.
    EXPECT_EQ(Ze_Variant() == Null(), 0);
    EXPECT_EQ(Null() == Null(), 1);
    EXPECT_EQ(Ze_Variant(1) == Ze_Variant(1.0), 0);
    EXPECT_EQ(Binary({1, 2}) == Binary({1, 2}), 1);
    EXPECT_EQ(Binary({1, 2}) == Binary({1, 3}), 0);
    EXPECT_EQ(Ze_Variant(Ze_VariantList()) == Ze_Variant(Ze_VariantList()), 0);
    EXPECT_EQ(Date(2004, 1, 15) == Date(2004, 1, 15), 1);

    EXPECT_EQ(Ze_Variant(u"abc") == u"abc", 1);
    EXPECT_EQ(Ze_Variant(u"") == static_cast<const char16_t*>(nullptr), 1);
    EXPECT_EQ(Ze_Variant(1) == u"1", 0);

    EXPECT_EQ(Money(u"1.5") == 1, 1);  // truncated
    EXPECT_EQ(Ze_Variant(2.0) == 2, 1);
    EXPECT_EQ(Date(1900, 1, 1, 12) == 2, 1);
    EXPECT_EQ(Ze_Variant(u"2") == 2, 0);

    EXPECT_EQ(Ze_Variant(3) == 3.0, 1);
    EXPECT_EQ(Money(u"0.05") == 0.05, 1);
    EXPECT_EQ(Date(1899, 12, 29, 6) == -0.75, 1);

    // The tag on the left decides how the currency is read: an integer cuts 1.9 down to 1 and
    // matches, while a decimal compares with the fraction.
    EXPECT_EQ(Ze_Variant(1) == Ze_Currency(u"1.9"), 1);
    EXPECT_EQ(Ze_Variant(1.5) == Ze_Currency(u"1.5"), 1);
    EXPECT_EQ(Money(u"2") == Ze_Currency(2, 0), 1);
    EXPECT_EQ(Date(1900, 1, 1, 12) == Ze_Currency(u"2.5"), 1);

    const Ze_DateTime noon(1900, 1, 1, 12, 0, 0);
    // Noon on 1 January 1900 is 2.5 days after day 0. An integer matches it by whole days, so 2 is
    // enough; text is not parsed, even when it spells the same moment.
    EXPECT_EQ(Ze_Variant(2) == noon, 1);
    EXPECT_EQ(Ze_Variant(2.5) == noon, 1);
    EXPECT_EQ(Money(u"2.5") == noon, 1);
    EXPECT_EQ(Date(1900, 1, 1, 12) == noon, 1);
    EXPECT_EQ(Ze_Variant(u"19000101 12:00:00") == noon, 0);
}

// Sorting values needs an order that ranks the tags first; Compare alone
// would hand std::sort an inconsistent order.
TEST(VariantCompare, SortableWithTagsRankedFirst) {
    std::vector<Ze_Variant> values = {Ze_Variant(3), Ze_Variant(u"b"), Ze_Variant(1.5),
                                      Ze_Variant(1), Ze_Variant(u"a"), Ze_Variant(0.5)};
    // Payloads are compared only within one tag. Integers (3) come before decimals (5) and text
    // (8), so the result is 1, 3, 0.5, 1.5, a, b: 3 stands before 0.5 although it is larger.
    std::sort(values.begin(), values.end(),
              [](const Ze_Variant& x, const Ze_Variant& y) { return x.vt != y.vt ? x.vt < y.vt : x.Compare(y) < 0; });
    EXPECT_EQ(values[0] == 1, 1);
    EXPECT_EQ(values[1] == 3, 1);
    EXPECT_EQ(values[2] == 0.5, 1);
    EXPECT_EQ(values[5] == u"b", 1);
}

// ---- +=

TEST(VariantAppend, AddsByTheValuesTag) {
    // An empty value takes over the tag and payload of the first thing added; after that its type
    // stays and later operands are converted to it.
    Ze_Variant v;
    v += 5;
    EXPECT_EQ(v.vt, ZE_VT_INTEGER);
    EXPECT_EQ(v.ToInteger(), 5);
    // Each operand is cut to an integer before it is added: 2.9 adds 2 and 1.5 adds 1. Keeping the
    // fractions would bring the sum to 22.4 instead of 21.
    v += u"12";
    v += 2.9;
    v += Ze_Currency(u"1.5");
    v += Ze_Variant(u"true");
    EXPECT_EQ(v.ToInteger(), 5 + 12 + 2 + 1 + 1);
    Ze_Variant wrap(INT32_MAX);
    // The sum wraps around, unlike a conversion, which stops at the limit.
    wrap += 1;
    EXPECT_EQ(wrap.ToInteger(), INT32_MIN);

    Ze_Variant d(0.5);
    d += 1;
    d += Ze_WString(u"0.25");
    d += Ze_Currency(u"0.125");
    EXPECT_DOUBLE_EQ(d.ToDouble(), 1.875);

    // Added up: 1 + 1000.5 + 2.5 + 3 + 2.5 = 1009.5, where the last 2.5 is the date as days since
    // day 0.
    Ze_Variant money(Ze_Currency(u"1"));
    money += u"1,000.5";          // decimal reading
    money += Ze_Variant(u"2.5");  // through the double
    money += 3;
    money += Date(1900, 1, 1, 12).ToDateTime();
    EXPECT_EQ(money == Ze_Currency(u"1009.5"), 1);

    Ze_Variant date = Date(2004, 1, 31, 6);
    date += 1;
    date += Ze_Variant(0.25);
    EXPECT_EQ(Text(date.ToString()), u"20040201 12:00:00");

    Ze_Variant text(u"a");
    text += 5;
    text += 0.5;
    text += Ze_Variant(Ze_Currency(u"1.25"));
    text += Ze_WString(u"-");
    text += Date(2004, 1, 15).ToDateTime();
    EXPECT_EQ(Text(text.ToString()), u"a50.51.25-20040115");

    Ze_Variant fromEmpty;
    fromEmpty += u"x";
    EXPECT_EQ(fromEmpty == u"x", 1);
    Ze_Variant fromNull = Null();
    fromNull += Ze_Variant(Ze_VariantList());
    EXPECT_EQ(fromNull.vt, ZE_VT_ARRAY);
}

TEST(VariantAppend, BinaryTakesBytesAndWholeTexts) {
    Ze_Variant b = Binary({1, 2});
    b += Binary({3});
    EXPECT_EQ(Bytes(*b.GetConstBinary()), (std::vector<unsigned char>{1, 2, 3}));
    b += Ze_Variant(u"AB");  // every stored byte of the text
    EXPECT_EQ(Bytes(*b.GetConstBinary()), (std::vector<unsigned char>{1, 2, 3, 0x41, 0, 0x42, 0}));
    // Integers add nothing to binary data, as a value or as a plain int, so the length stays at 3
    // + 4 = 7.
    b += Ze_Variant(7);
    b += 7;
    EXPECT_EQ(b.GetConstBinary()->GetLength(), 7);
    const Ze_Variant& self = b;
    // Source and target share one buffer, which has to grow without losing the bytes still to be
    // copied.
    b += self;
    EXPECT_EQ(b.GetConstBinary()->GetLength(), 14);
}

TEST(VariantAppend, ArraysAppendItemsOrOneItem) {
    Ze_VariantList items;
    items.Add(Ze_Variant(1));
    Ze_Variant a(items);
    Ze_Variant other(items);
    other.GetArray()->Add(Ze_Variant(2));
    // An array adds its items one by one, while the text after it becomes a single item: [1] with
    // [1,2] and x gives [1,1,2,x].
    a += other;
    a += Ze_Variant(u"x");
    EXPECT_EQ(Text(a.ToString()), u"[1,1,2,x]");
    EXPECT_EQ(other.GetConstArray()->Count(), 2);

    // A value appended to itself, or to a copy sharing its items.
    Ze_Variant twice(a);
    const Ze_Variant& self = twice;
    // A loop that read the item count anew after each append would not end here; the result has to
    // stop at exactly two copies.
    twice += self;
    EXPECT_EQ(Text(twice.ToString()), u"[1,1,2,x,1,1,2,x]");
    Ze_Variant copy(a);
    a += copy;
    EXPECT_EQ(a.GetConstArray()->Count(), 8);
    EXPECT_EQ(copy.GetConstArray()->Count(), 4);

    a += 5;  // only Ze_Variant arguments reach an array
    EXPECT_EQ(a.GetConstArray()->Count(), 8);
}

TEST(VariantAppend, ObjectsAndUnknownTagsIgnoreIt) {
    FakeVarObject o;
    Ze_Variant v = ObjectValue(o);
    v += 5;
    v += Ze_Variant(u"x");
    EXPECT_EQ(v.vt, ZE_VT_OBJECT);
    EXPECT_EQ(v.GetConstObject()->GetObjectW(), &o);
}

}  // namespace
