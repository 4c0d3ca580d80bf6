// The mask edit's formatting engine and value reading over tables of
// cases: Number mode cuts decimals and leading digits rather than rounding,
// String mode lays text over the template position by position.
#include <gtest/gtest.h>

#include <string>

#include "mask_edit/mask_rules.h"

namespace {

// Builds the string from the stored length rather than up to the first null, so a stray null in a
// result would make the comparison fail.
std::u16string Text(const Ze_WString& text) {
    return std::u16string(static_cast<const char16_t*>(text), static_cast<std::size_t>(text.GetLength()));
}

Ze_MaskRules NumberRules(int decimalLen, int digitLen = 0, bool comma = true) {
    Ze_MaskRules rules;
    rules.decimalLen = decimalLen;
    rules.digitLen = digitLen;
    rules.displayComma = comma;
    return rules;
}

// The template has to be made from the same mask and placeholder as the rules, because String mode
// lays the text over it.
Ze_MaskRules StringRules(const char16_t* mask, char16_t maskChar = u'_') {
    Ze_MaskRules rules;
    rules.stringMode = true;
    rules.mask = mask;
    rules.maskChar = maskChar;
    rules.maskTemplate = ZeMaskTemplate(rules.mask, maskChar);
    return rules;
}

TEST(MaskFormat, NumberModeShowsSeparatorsFixedDecimalsAndCutDigits) {
    struct Case {
        int decimalLen;
        int digitLen;
        bool comma;
        const char16_t* text;
        const char16_t* shown;
    };
    // Decimals are cut, so 1234.567 with two gives 1,234.56. The digit limit counts the whole part
    // and keeps its right end: 12345.6 with three gives 345.6. With decimalLen -1 the decimals
    // stay as given, and with 0 existing ones are kept, while a bare "12." gets one zero. Text
    // that is no number gives an empty string.
    const Case cases[] = {
        {2, 0, true, u"1234.5", u"1,234.50"},
        {2, 0, true, u"1234", u"1,234.00"},
        {2, 0, true, u"1234.567", u"1,234.56"},
        {0, 0, true, u"12.", u"12.0"},
        {0, 0, true, u"0.25", u"0.25"},
        {0, 3, true, u"123456", u"456"},
        {0, 3, true, u"12345.6", u"345.6"},
        {0, 3, true, u"12.5", u"12.5"},
        {0, 0, true, u"-0012", u"-12"},
        {0, 0, true, u"000", u"0"},
        {0, 0, true, u"+5", u"+5"},
        {0, 0, true, u"1,234", u"1,234"},
        {0, 0, true, u"1a2", u""},
        {0, 0, true, u"", u""},
        {0, 0, true, u"1234567", u"1,234,567"},
        {0, 0, false, u"1234567", u"1234567"},
        {2, 0, true, u".5", u"0.50"},
        {-1, 0, true, u"-1234.125", u"-1,234.125"},
    };
    for (const Case& c : cases) {
        const Ze_MaskRules rules = NumberRules(c.decimalLen, c.digitLen, c.comma);
        EXPECT_EQ(Text(ZeMaskFormat(rules, c.text)), c.shown) << c.decimalLen << " " << c.digitLen;
    }
}

TEST(MaskFormat, StringModeLaysTextOverTheTemplate) {
    struct Case {
        const char16_t* mask;
        char16_t maskChar;
        const char16_t* text;
        const char16_t* shown;
    };
    // Text with or without the dash gives the same result, since a literal that matches its place
    // is used up there. Characters beyond the last slot are dropped, so 123456789 ends as 12-34,
    // and an empty mask shows nothing whatever the text.
    const Case cases[] = {
        {u"##-##", u'_', u"1234", u"12-34"},      {u"##-##", u'_', u"12-34", u"12-34"},
        {u"##-##", u'_', u"12", u"12-__"},        {u"###-@@@", u'_', u"", u"___-___"},
        {u"###-@@@", u'_', u"12x", u"12x-___"},   {u"##/##", u'*', u"", u"**/**"},
        {u"##-##", u'_', u"123456789", u"12-34"}, {u"", u'_', u"abc", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(ZeMaskFormat(StringRules(c.mask, c.maskChar), c.text)), c.shown);
}

TEST(MaskFormat, ValueLeavesOutSeparatorsAndTemplateCharacters) {
    // Commas are removed even when the rules do not show them, so text grouped earlier still reads
    // as a number.
    EXPECT_EQ(Text(ZeMaskValue(NumberRules(0, 0, false), u"1,234")), u"1234");
    // The sign, the point and the fixed decimals belong to the value; the comma does not.
    EXPECT_EQ(Text(ZeMaskValue(NumberRules(2), u"-1,234.50")), u"-1234.50");
    EXPECT_EQ(Text(ZeMaskValue(NumberRules(0), u"")), u"");
    EXPECT_EQ(Text(ZeMaskValue(StringRules(u"##-##"), u"12-3_")), u"123");
    EXPECT_EQ(Text(ZeMaskValue(StringRules(u"##-###"), u"12-ab_")), u"12ab");
    // A template with no slot filled reads as empty, not as its dash.
    EXPECT_EQ(Text(ZeMaskValue(StringRules(u"##-##"), u"__-__")), u"");
}

// The limit is the digits plus one separator for each full group of three behind the first digit:
// 3 digits need none, 4 need one and give 5, and 12 need three and give 15.
TEST(MaskFormat, NumberLimitLeavesRoomForSeparators) {
    EXPECT_EQ(ZeMaskNumberLimit(1), 1);
    EXPECT_EQ(ZeMaskNumberLimit(3), 3);
    EXPECT_EQ(ZeMaskNumberLimit(4), 5);
    EXPECT_EQ(ZeMaskNumberLimit(12), 15);
}

}  // namespace
