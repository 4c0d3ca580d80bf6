// Splitting the About box's text lines and image value, and wrapping a
// line's text into a width.
#include <gtest/gtest.h>

#include <algorithm>

#include "ze_about_text.h"

namespace {

// Feeds tables of strings to the About box's parsing functions and compares the results field by
// field. Splitting turns a whole text into one record per line, with quotes and backslashes
// keeping a '|' inside its field, while wrapping works on a single string. The wrap gets its
// measure from a callback, so a fixed grid of units stands in for a font and no window is needed.
TEST(AboutText, LinesSplitIntoAtMostThreeFields) {
    struct Case {
        std::u16string line;
        Ze_AboutLine expected;
    };
    const Case cases[] = {
        {u"plain", {u"plain", u"", u""}},
        {u"Home|http://home.example", {u"Home", u"http://home.example", u""}},
        {u"a|b|c|d", {u"a", u"b", u"c|d"}},
        {u"\"x|y\"|z", {u"x|y", u"z", u""}},
        {u"pipe \\| kept|\\\"q", {u"pipe | kept", u"\"q", u""}},
        {u"", {u"", u"", u""}},
    };
    for (const Case& c : cases) {
        std::vector<Ze_AboutLine> lines = ZeSplitAboutText(c.line);
        // Even an empty string gives one line with three empty fields. The assertion ends the test
        // before lines[0] could be read from an empty vector.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text, c.expected.text);
        EXPECT_EQ(lines[0].link, c.expected.link);
        EXPECT_EQ(lines[0].third, c.expected.third);
    }
}

TEST(AboutText, LineFeedsSeparateLines) {
    std::vector<Ze_AboutLine> lines = ZeSplitAboutText(u"one\ntwo|l\n\nfour");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].link, u"l");
    EXPECT_EQ(lines[2].text, u"");
    EXPECT_EQ(lines[3].text, u"four");
}

// Every unit 10 pixels wide: a width of 60 holds 6 units.
Ze_FittingUnits UnitsWithin(std::size_t units) {
    // The count is captured by value because the callable outlives this call. It answers how many
    // leading units fit, capped at the text's length.
    return [units](std::u16string_view text) {
        return std::min(units, text.size());
    };
}

// Spaces at a break and at both ends are dropped. With 8 units, "one two three" fits "one two "
// first, which leaves the pieces "one two" and "three".
TEST(AboutText, WrappingBreaksAtSpacesAndInsideLongWords) {
    struct Case {
        std::u16string text;
        std::size_t units;
        std::vector<std::u16string> pieces;
    };
    const Case cases[] = {
        {u"short", 6, {u"short"}},
        {u"one two three", 8, {u"one two", u"three"}},
        {u"one   two", 4, {u"one", u"two"}},
        {u"  indented  ", 20, {u"indented"}},
        // A word wider than the width breaks where the width ends.
        {u"https://www.example/x", 8, {u"https://", u"www.exam", u"ple/x"}},
        {u"ab verylongword", 6, {u"ab", u"verylo", u"ngword"}},
        // A surrogate pair stays whole; every piece takes something.
        {u"ab\xD83D\xDE00"
         u"cd",
         3,
         {u"ab",
          u"\xD83D\xDE00"
          u"c",
          u"d"}},
        {u"abc", 0, {u"a", u"b", u"c"}},
        {u"", 6, {}},
        {u"   ", 6, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZeWrapAboutText(c.text, UnitsWithin(c.units)), c.pieces) << c.units;
}

// Each missing number has its own default, 15 for x and 35 for y, so "logo|7" gives 7 and 35. An
// empty id does not stop the position from being read.
TEST(AboutText, ImageValueGivesIdAndPosition) {
    struct Case {
        std::u16string value;
        std::u16string id;
        int x, y;
    };
    const Case cases[] = {
        {u"logo|40|60", u"logo", 40, 60}, {u"logo", u"logo", 15, 35}, {u"logo|7", u"logo", 7, 35},
        {u"a\\|b|1|2", u"a|b", 1, 2},     {u"|5|6", u"", 5, 6},
    };
    for (const Case& c : cases) {
        Ze_AboutImagePlace place = ZeParseAboutImage(c.value);
        EXPECT_EQ(place.id, c.id);
        EXPECT_EQ(place.x, c.x);
        EXPECT_EQ(place.y, c.y);
    }
}

}  // namespace
