// Currency amounts: decimal text, double conversion, parts and saturating
// arithmetic.
#include "ze_currency.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Checks a money type whose 64-bit value counts ten-thousandths of a unit, so 15000 is 1.5. Raw
// sets that count directly, while the constructors take text, doubles or parts; results are read
// back with GetValue or Text, which keeps each conversion apart from the others. Sums and
// quotients that leave the range are expected as kMarker, whereas products wrap.
std::u16string Text(const Ze_Currency& c) {
    const Ze_WString s = c.ToString();
    const char16_t* p = s;
    return p ? std::u16string(p) : std::u16string();
}

Ze_Currency Raw(std::int64_t v) {
    Ze_Currency c;
    c.SetValue(v);
    return c;
}

constexpr std::int64_t kMax = INT64_MAX;
// The marker is INT64_MIN, as its text in the first table shows, which leaves -kMax to kMax for
// ordinary amounts.
constexpr std::int64_t kMarker = Ze_Currency::kOverflow;

TEST(CurrencyText, WritesShortestExactForm) {
    const struct {
        std::int64_t raw;
        const char16_t* text;
    } cases[] = {
        {0, u"0"},
        {15000, u"1.5"},
        {-15000, u"-1.5"},
        {123400, u"12.34"},
        {500, u"0.05"},
        {1, u"0.0001"},
        {-1, u"-0.0001"},
        {1000000, u"100"},
        {120000, u"12"},
        {-5000, u"-0.5"},
        {kMax, u"922337203685477.5807"},
        {kMarker, u"-922337203685477.5808"},
    };
    // 123400 is 12 units and 3400 parts, written without its trailing zeros as 12.34. For 500 the
    // zero after the point must stay, giving 0.05, and -5000 needs its sign although its whole
    // part is 0.
    for (const auto& c : cases)
        EXPECT_EQ(Text(Raw(c.raw)), c.text) << c.raw;
}

TEST(CurrencyText, ReadsDecimalText) {
    const struct {
        const char16_t* text;
        std::int64_t raw;
    } cases[] = {
        {u"1.05", 10500},
        {u"19", 190000},
        {u"-2.5", -25000},
        {u"1.23456", 12346},  // the fifth fraction digit rounds
        {u"1.23454", 12345},
        {u"-1.23456", -12346},  // rounding is half away from zero
        {u"0.99995", 10000},
        {u"12ab", 12000000},  // letters of the whole part shift one place
        {u"", 0},
        {u"abc", 0},
        {u"1.5.5", 15500},  // a second point restarts the positions only
        {u"922337203685477.5807", kMax},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ze_Currency(c.text).GetValue(), c.raw)
            << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
    // The cast selects the text constructor; a null pointer reads as zero, like empty text.
    EXPECT_EQ(Ze_Currency(static_cast<const char16_t*>(nullptr)).GetValue(), 0);
}

TEST(CurrencyText, GroupingCommasAreSkipped) {
    // A comma must not shift the digits as a letter does: 1,234 is 1234 units, while a shifting
    // comma would make it 10234.
    EXPECT_EQ(Ze_Currency(u"1,234").GetValue(), 12340000);
    EXPECT_EQ(Ze_Currency(u"-1,234,567.5").GetValue(), -12345675000);
}

TEST(CurrencyText, TextBeyondTheRangeGivesTheOverflowMarker) {
    // 922337203685478 units need 9223372036854780000 counts, just above kMax. The text ending in
    // .58075 leaves the range only through rounding, to .5808. Negative text gives the same
    // marker, so the sign of the excess is lost.
    for (const char16_t* text : {u"922337203685478", u"-922337203685478", u"922337203685477.5808",
                                 u"922337203685477.58075", u"99999999999999999999999999", u"1e400000000000000000000"})
        EXPECT_EQ(Ze_Currency(text).GetValue(), kMarker) << std::u16string(text).size();
}

TEST(CurrencyDouble, GoesThroughTheFixedText) {
    EXPECT_EQ(Ze_Currency(2.5).GetValue(), 25000);
    EXPECT_EQ(Ze_Currency(-0.1).GetValue(), -1000);
    EXPECT_EQ(Ze_Currency(1.23456).GetValue(), 12346);
    // 1e16 units would be 1e20 counts and 9e15 units 9e19, while 64 bits hold about 9.22e18.
    EXPECT_EQ(Ze_Currency(1e16).GetValue(), kMarker);
    EXPECT_EQ(Ze_Currency(-1e16).GetValue(), kMarker);
    // Below 1e16 but beyond the 64-bit count: the marker, not a wrapped value.
    EXPECT_EQ(Ze_Currency(9e15).GetValue(), kMarker);
    EXPECT_DOUBLE_EQ(Raw(500).ToDouble(), 0.05);
    EXPECT_DOUBLE_EQ(Raw(-15000).ToDouble(), -1.5);
}

TEST(CurrencyParts, UnitsAndFraction) {
    // The fraction is added to the signed units: -10000 + 5000 is -5000, so these parts mean -0.5
    // and not -1.5.
    EXPECT_EQ(Ze_Currency(-1, 5000).GetValue(), -5000);
    EXPECT_EQ(Ze_Currency(2, 5000).GetValue(), 25000);
    // A negative fraction counts as zero; it is not subtracted from the units.
    EXPECT_EQ(Ze_Currency(2, -5000).GetValue(), 20000);
    EXPECT_EQ(Ze_Currency(INT32_MIN, 0).GetValue(), std::int64_t(INT32_MIN) * 10000);
    Ze_Currency c;
    c = 7;
    EXPECT_EQ(c.GetValue(), 70000);
}

TEST(CurrencyArithmetic, AddAndSubtractSaturateToTheMarker) {
    EXPECT_EQ((Raw(kMax) + Raw(1)).GetValue(), kMarker);
    EXPECT_EQ((Raw(kMarker) - Raw(10000)).GetValue(), kMarker);
    // -kMax - 2 lies one below INT64_MIN, the nearest difference that no longer fits.
    EXPECT_EQ((Raw(-kMax) - Raw(2)).GetValue(), kMarker);
    EXPECT_EQ((Raw(kMax) - Raw(-1)).GetValue(), kMarker);
    EXPECT_EQ((Raw(kMax) + Raw(-1)).GetValue(), kMax - 1);
    EXPECT_EQ((Raw(15000) - Raw(25000)).GetValue(), -10000);
    Ze_Currency c = Raw(10000);
    c += Raw(5000);
    c -= Raw(1);
    EXPECT_EQ(c.GetValue(), 14999);
}

TEST(CurrencyArithmetic, MultiplyAndDivideByAnInteger) {
    EXPECT_EQ((Raw(-75000) / 2).GetValue(), -37500);
    EXPECT_EQ((Raw(10000) / 3).GetValue(), 3333);
    EXPECT_EQ((Raw(10000) / 0).GetValue(), kMarker);
    EXPECT_EQ((Raw(75000) * -2).GetValue(), -150000);
    EXPECT_EQ((Raw(-75000) * -2).GetValue(), 150000);
    EXPECT_EQ((Raw(kMarker) * 1).GetValue(), kMarker);
    // The marker does not stick in a product; it is multiplied like any other count.
    EXPECT_EQ((Raw(kMarker) * 0).GetValue(), 0);
    // The true quotient, 2^63, is one more than a signed 64-bit number holds, so this division
    // needs an answer of its own.
    EXPECT_EQ((Raw(kMarker) / -1).GetValue(), kMarker);
    EXPECT_EQ((Raw(kMarker) / INT32_MIN).GetValue(), std::int64_t(1) << 32);
    EXPECT_EQ((Raw(std::int64_t(1) << 40) / 3).GetValue(), (std::int64_t(1) << 40) / 3);
    // Products beyond the range wrap modulo 2^64.
    EXPECT_EQ((Raw(std::int64_t(1) << 62) * 4).GetValue(), 0);
    // 2 * (2^63 - 1) is 2^64 - 2, which reads as -2 in signed 64 bits.
    EXPECT_EQ((Raw(kMax) * 2).GetValue(), -2);
    Ze_Currency c = Raw(30000);
    c *= 3;
    c /= -2;
    EXPECT_EQ(c.GetValue(), -45000);
}

TEST(CurrencyArithmetic, NegationAndComparison) {
    EXPECT_EQ((-Raw(15000)).GetValue(), -15000);
    EXPECT_EQ((-Raw(kMarker)).GetValue(), kMarker);
    const Ze_Currency low = Raw(1);
    // The low 32 bits equal those of low, so a comparison that looked at half of the value would
    // call the two equal.
    const Ze_Currency high = Raw((std::int64_t(1) << 32) + 1);
    EXPECT_EQ(low != high, 1);
    EXPECT_EQ(low == high, 0);
    EXPECT_EQ(low < high, 1);
    EXPECT_EQ(Raw(-1) < Raw(1), 1);
    EXPECT_EQ(high >= high, 1);
    EXPECT_EQ(high <= low, 0);
    EXPECT_EQ(high > low, 1);
}

TEST(CurrencyConversions, IntegerAndWholeness) {
    EXPECT_EQ(Raw(-15000).ToInteger(), -1);
    // The fraction is cut off towards zero, not rounded: 2.9999 gives 2, and -1.5 above gives -1.
    EXPECT_EQ(Raw(29999).ToInteger(), 2);
    EXPECT_EQ(Raw(-20000).IsInt(), 1);
    EXPECT_EQ(Raw(25000).IsInt(), 0);
    EXPECT_EQ(Raw(kMarker).IsInt(), 0);
    // 2^32 is 4294967296, which leaves 7296 parts, though its low 32 bits are all zero.
    EXPECT_EQ(Raw(std::int64_t(1) << 32).IsInt(), 0);
}

}  // namespace
