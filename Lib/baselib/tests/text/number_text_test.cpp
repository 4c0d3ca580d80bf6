// Number texts of the strings: integers, doubles, grouped numbers, masks.
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>

#include "ze_string.h"

namespace {

// Checks how the 8-bit and the wide string turn numbers into text: plain integers, doubles,
// numbers grouped with commas, and characters laid into a mask. Most tables hold one narrow
// expected text, which Widen converts for the wide string, so both classes must agree. Doubles in
// exponent form are the exception and have a column for each class.
std::u16string Text(const Ze_WString& s) {
    return s.GetLength() == 0 ? u"" : std::u16string(s, s.GetLength());
}
std::string Text(const Ze_AString& s) {
    return s.GetLength() == 0 ? "" : std::string(s, s.GetLength());
}
// Copies char by char without a code page, so it suits ASCII texts only.
std::u16string Widen(const std::string& s) {
    return std::u16string(s.begin(), s.end());
}

TEST(NumberText, Integers) {
    const struct {
        // INT_MIN is the edge case: its magnitude 2147483648 does not fit an int, so it cannot
        // simply be negated before printing.
        int value;
        const char* text;
    } cases[] = {{0, "0"}, {7, "7"}, {-15, "-15"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Text(Ze_AString::FromInteger(c.value)), c.text);
        EXPECT_EQ(Text(Ze_WString::FromInteger(c.value)), Widen(c.text));
    }
    Ze_AString a("n=");
    // The int is appended as digits, not as the character with code 42.
    a += 42;
    EXPECT_EQ(Text(a), "n=42");
}

TEST(NumberText, Doubles) {
    // Fixed texts carry at most 15 significant digits, so 12345678901234567 becomes
    // 123456789012346 followed by two zeros. In exponent form the narrow text has 14 digits after
    // the point and the wide one 15. Negative zero loses its sign.
    const struct {
        double value;
        const char* narrow;
        const char* wide;
    } cases[] = {
        {1.5, "1.5", "1.5"},
        {100.0, "100", "100"},
        {-0.25, "-0.25", "-0.25"},
        {0.0, "0", "0"},
        {-0.0, "0", "0"},
        {1.0 / 3, "0.333333333333333", "0.333333333333333"},
        {2.0 / 3, "0.666666666666667", "0.666666666666667"},
        {1e16, "10000000000000000", "10000000000000000"},
        {12345678901234567.0, "12345678901234600", "12345678901234600"},
        {1e-8, "1.00000000000000e-08", "1.000000000000000e-08"},
        {1e20, "1.00000000000000e+20", "1.000000000000000e+20"},
        {-1e20, "-1.00000000000000e+20", "-1.000000000000000e+20"},
        {6e-8, "0.00000006", "0.00000006"},  // 2^-24 and above stay fixed
        {std::numeric_limits<double>::infinity(), "1.#INF", "1.#INF"},
        {-std::numeric_limits<double>::infinity(), "-1.#INF", "-1.#INF"},
        {std::numeric_limits<double>::quiet_NaN(), "1.#QNAN", "1.#QNAN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text(Ze_AString::FromDouble(c.value)), c.narrow) << c.value;
        EXPECT_EQ(Text(Ze_WString::FromDouble(c.value)), Widen(c.wide)) << c.value;
    }
    // Appending a double takes the 8-bit text in both strings.
    Ze_WString w(u"x=");
    // The 14 digits after the point tell this text from the 15 that the wide FromDouble gives for
    // the same value.
    w += 1e-8;
    EXPECT_EQ(Text(w), u"x=1.00000000000000e-08");
}

TEST(NumberText, NumFormat) {
    // Negative decimals divide by that power of ten and round: 123456 with -2 is 1234.56, shown as
    // "1,235". INT_MIN has no positive counterpart in an int, yet must give "0" like -200. The
    // return value is the text length, commas included.
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {1234567.891, 2, "1,234,567.89"}, {-1234, 0, "-1,234"}, {123456, -2, "1,235"}, {0.5, 1, "0.5"}, {999, 0, "999"},
        {-100000, 1, "-100,000.0"},       {1234.5, -200, "0"},  {5.0, INT_MIN, "0"},
    };
    for (const auto& c : cases) {
        Ze_AString a;
        EXPECT_EQ(a.NumFormat(c.value, 1, c.decimals), static_cast<int>(std::string(c.text).size()));
        EXPECT_EQ(Text(a), c.text) << c.value;
        Ze_WString w;
        EXPECT_EQ(w.NumFormat(c.value, 1, c.decimals), static_cast<int>(std::string(c.text).size()));
        EXPECT_EQ(Text(w), Widen(c.text)) << c.value;
    }
    // The printed number is cut at 128 characters before the commas go in.
    Ze_AString big;
    // 1.0 with 200 decimals would take 202 characters; its single digit before the point needs no
    // comma, so exactly 128 remain.
    big.NumFormat(1.0, 1, 200);
    EXPECT_EQ(big.GetLength(), 128);
}

TEST(NumberText, MaskStr) {
    Ze_AString a;
    // Each @ takes the next source character and other mask characters are copied. An @ left over
    // once the source runs out becomes a blank, so the length equals the mask's 5.
    EXPECT_EQ(a.MaskStr("123", "@@-@@"), 5);
    EXPECT_EQ(Text(a), "12-3 ");
    Ze_WString w;
    EXPECT_EQ(w.MaskStr(u"ab", u"(@)@@"), 5);
    EXPECT_EQ(Text(w), u"(a)b ");
    EXPECT_EQ(w.MaskStr(u"ab", Ze_WString()), 0);

    // The mask keeps its text when the result is written.
    const Ze_AString mask("@@");
    a.MaskStr("xy", mask);
    EXPECT_EQ(Text(mask), "@@");
    EXPECT_EQ(Text(a), "xy");
}

}  // namespace
