// The spin's text rules: number formats from increments, values in them,
// thousands separators (a sign stays in front), and the text one key leaves.
#include <gtest/gtest.h>

#include <string>

#include "spin/spin_text.h"

namespace {

// Copies by length into a standard string, so that comparisons look at the characters and not at
// pointers.
std::u16string Text(const Ze_WString& s) {
    return std::u16string(std::u16string_view(s, static_cast<std::size_t>(s.GetLength())));
}

TEST(SpinText, FormatsFollowTheIncrement) {
    struct Case {
        const char16_t* increment;
        const char16_t* format;
        double value;
        const char16_t* shown;
    };
    // The digits after the point decide the format, so "10.0" gives one decimal although it is
    // whole, and ".5" counts as whole. Whole formats cut towards zero: 3.9 shows as 3 and -2.7 as
    // -2.
    const Case cases[] = {
        {u"1", u"%d", 12.5, u"12"},    {u"0.5", u"%.1f", 3, u"3.0"}, {u"0.25", u"%.2f", 1.5, u"1.50"},
        {u"10.0", u"%.1f", 7, u"7.0"}, {u".5", u"%d", 3.9, u"3"},    {u"5", u"%d", -2.7, u"-2"},
    };
    for (const Case& c : cases) {
        const Ze_WString format = ZeSpinNumberFormat(Ze_WString(c.increment));
        EXPECT_EQ(Text(format), c.format);
        EXPECT_EQ(Text(ZeSpinFormatValue(c.value, format)), c.shown);
    }
    // A value too large for an int stops at the largest int.
    EXPECT_EQ(Text(ZeSpinFormatValue(1e300, Ze_WString(u"%d"))), u"2147483647") << "no overflow";
}

TEST(SpinText, SeparatorsGroupTheWholePartOnly) {
    struct Case {
        const char16_t* plain;
        const char16_t* grouped;
    };
    const Case cases[] = {
        {u"1234567", u"1,234,567"},
        {u"123", u"123"},
        {u"1234.50", u"1,234.50"},
        {u"131072", u"131,072"},
        {u"-123", u"-123"},
        {u"-1234", u"-1,234"},
        {u"", u""},
        {u".5", u".5"},
    };
    // Each pair is checked in both directions, so removing the separators must restore the plain
    // text exactly.
    for (const Case& c : cases) {
        EXPECT_EQ(Text(ZeSpinAddComma(Ze_WString(c.plain))), c.grouped);
        EXPECT_EQ(Text(ZeSpinRemoveCommas(Ze_WString(c.grouped))), c.plain);
    }
}

TEST(SpinText, TheTextOneKeyLeaves) {
    struct Case {
        // A character code when isChar is 1, otherwise a virtual key: 0x2E is the point as a
        // character but Delete as a key.
        unsigned key;
        int isChar;
        int start;
        int end;
        const char16_t* after;
    };
    // The start may lie behind the end: 2 and 0 select "12", and typing 9 leaves "93". Backspace
    // at the very start and Delete at the very end change nothing.
    const Case cases[] = {
        {u'4', 1, 1, 1, u"1423"}, {8, 1, 1, 1, u"23"},  {0x2E, 0, 1, 1, u"13"},  {8, 1, 0, 3, u""},
        {u'.', 1, 3, 3, u"123."}, {8, 1, 0, 0, u"123"}, {0x2E, 0, 3, 3, u"123"}, {u'9', 1, 2, 0, u"93"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(ZeSpinTextAfterKey(Ze_WString(u"123"), c.key, c.isChar, c.start, c.end)), c.after)
            << c.key << " " << c.start << "-" << c.end;
}

}  // namespace
