// Colour texts to values and back: every route of the parser, the table's
// historical spellings, and numbers beyond the 32-bit range.
#include <gtest/gtest.h>

#include <string>

#include "ze_helper_block.h"

namespace {

// Checks both directions of the colour conversion against fixed tables, then chains them to see
// that a written text reads back to its value. Expected values are COLORREFs with red in the low
// byte, so "#FF0000" pairs with 0x000000FF.
struct TextCase {
    const char16_t* text;
    osl::COLORREF expected;
};

TEST(StringToColor, ReadsEveryForm) {
    const TextCase cases[] = {
        {u"#FF0000", 0x000000FF},
        {u"#ff0000", 0x000000FF},
        {u"#", 0},
        {u"#F", 0xF0},
        {u"#FFF", 0xF0FF},
        {u"#12345678", 0x00563412},
        {u"#12G456", 0x12},
        {u"#0000fF", 0x00FF0000},
        {u"RED", 0x000000FF},
        {u"Red", 0x000000FF},
        {u"red", 0x000000FF},
        {u"fuchia", 0x00FF00FF},
        {u"fuchsia", kZeNoColor},
        {u"none", 0x00FF0000},
        {u"default", 0x00FFFFFF},
        {u"YellowGreen", 0x0032CD9A},
        {u"reds", kZeNoColor},
        {u"re", kZeNoColor},
        {u"-1", 0x00FFFFFF},
        {u"-1abc", 0x00FFFFFF},
        {u"-2", kZeNoColor},
        {u"-", kZeNoColor},
        {u"", kZeNoColor},
        {u"16777215", 0x00FFFFFF},
        {u"255", 0x000000FF},
        {u"255.9", 0x000000FF},
        {u"12abc", 12},
        {u"1e3", 1000},
        {u"4294967295", 0xFFFFFFFF},
        {u"4294967296", 0xFFFFFFFF},
        {u"1e20", 0xFFFFFFFF},
        {u"9e999", 0xFFFFFFFF},
        {u"0", 0},
        {u"r\u00C9d", kZeNoColor},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(ZeStringToColor(c.text), c.expected) << std::u16string(c.text).size() << " units";
    // Kept out of the table because the loop builds a string from each text for its message, which
    // a null pointer does not allow.
    EXPECT_EQ(ZeStringToColor(nullptr), kZeNoColor);
}

// Digits cut short by the text's end are never read beyond it.
TEST(StringToColor, StopsAtTheTextsEnd) {
    // Hex digits placed after the terminator would change the result if they were read, so 0xAB
    // proves that the parser stopped at the zero.
    const char16_t hash[] = {u'#', u'A', u'B', 0, u'C', u'D'};
    EXPECT_EQ(ZeStringToColor(hash), 0xABu);
    const char16_t number[] = {u'7', 0, u'9'};
    EXPECT_EQ(ZeStringToColor(number), 7u);
}

TEST(ColorToString, NamesTheFirstRowOrWritesHex) {
    // Values that differ only in the top byte separate the two routes: 0x00FFFFFF finds "white",
    // while 0x01FFFFFF and 0xFFFFFFFF find no row and become "#ffffff".
    const struct {
        osl::COLORREF color;
        const char16_t* expected;
    } cases[] = {
        {0x00FF0000, u"none"},    {0x00FFFFFF, u"white"},   {0x00FFFF00, u"aqua"},
        {0x00FF00FF, u"fuchia"},  {0x00000000, u"black"},   {0x00123456, u"#563412"},
        {0x01FFFFFF, u"#ffffff"}, {0xFFFFFFFF, u"#ffffff"}, {0x000A0B0C, u"#0c0b0a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::u16string(ZeColorToString(c.color)), std::u16string(c.expected)) << std::hex << c.color;
}

// A name or hex text read back gives the value it was written from.
TEST(ColorToString, ReadsBackToTheSameValue) {
    // All these values have a zero top byte, which the texts cannot carry. 0x00FF0000 makes the
    // trip through the name "none", and 0x00123456 through "#563412".
    for (osl::COLORREF color : {0x00000000u, 0x00FF0000u, 0x00123456u, 0x00FFFFFFu, 0x0032CD9Au, 0x00ABCDEFu})
        EXPECT_EQ(ZeStringToColor(ZeColorToString(color)), color) << std::hex << color;
}

}  // namespace
