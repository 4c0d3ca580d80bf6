// Format members of the strings: the text replaces the old one, a 0
// character ends it, and the format or an argument may be the string itself.
#include <gtest/gtest.h>

#include <string>

#include "ze_codepage.h"
#include "ze_string.h"

namespace {

// Formats into strings of both widths and checks the resulting text and length. The two Text
// overloads copy the contents up to GetLength into a standard string and ask IsEmpty first,
// because a standard string must not be built from a null pointer. Later tests pass the string as
// its own argument or format, so its old text must last until the result is complete.
std::u16string Text(const Ze_WString& s) {
    return s.IsEmpty() ? u"" : std::u16string(s, s.GetLength());
}
std::string Text(const Ze_AString& s) {
    return s.IsEmpty() ? "" : std::string(s, s.GetLength());
}

TEST(StringFormat, ReplacesThePreviousText) {
    Ze_WString w(u"old text");
    // The width of 5 includes the sign, hence -0042.
    EXPECT_EQ(std::u16string(w.Format(u"%05d|%s", -42, u"x")), u"-0042|x");
    EXPECT_EQ(w.GetLength(), 7);
    w.Format(u"");
    EXPECT_EQ(w.GetLength(), 0);
    EXPECT_TRUE(w.IsEmpty());

    Ze_AString a("old");
    // %hd keeps 16 bits, so 65535 prints as -1. The double nearest to 1.005 lies just below it and
    // rounds to 1.00.
    EXPECT_STREQ(a.Format("%hd %.2f %s", 65535, 1.005, "z"), "-1 1.00 z");
    EXPECT_EQ(a.GetLength(), 9);
    a.Format("plain");
    EXPECT_EQ(Text(a), "plain");
}

TEST(StringFormat, ZeroCharacterEndsTheText) {
    Ze_AString a;
    a.Format("ab%cde", 0);
    EXPECT_EQ(a.GetLength(), 2);
    Ze_WString w;
    w.Format(u"ab%cde", 0);
    EXPECT_EQ(Text(w), u"ab");
}

TEST(StringFormat, LongResultsGrowTheString) {
    Ze_WString w;
    w.Format(u"%300d|%s", 7, u"tail");
    // 300 padded units, the bar and four of tail.
    ASSERT_EQ(w.GetLength(), 305);
    EXPECT_EQ(Text(w).substr(297), u"  7|tail");
    Ze_AString a;
    a.Format("%-9000s|", "x");
    EXPECT_EQ(a.GetLength(), 9001);
    EXPECT_EQ(a[9000], '|');
}

TEST(StringFormat, StringArgumentsAndTheStringItself) {
    Ze_WString w(u"abc");
    w.Format(u"[%s][%s]", w, w);
    EXPECT_EQ(Text(w), u"[abc][abc]");

    Ze_WString format(u"%s!");
    // The format %s! takes itself as argument: %s! plus ! gives %s!!, and the inserted %s is not
    // expanded again.
    format.Format(format, format);
    EXPECT_EQ(Text(format), u"%s!!");

    Ze_AString a("xy");
    Ze_WString empty;
    // A string without a block prints as (null).
    a.Format("%s|%s|%s", a, empty, Ze_AString());
    EXPECT_EQ(Text(a), "xy|(null)|(null)");

    // A shared copy keeps its text.
    Ze_WString original(u"keep");
    Ze_WString copy(original);
    copy.Format(u"%d", 1);
    EXPECT_EQ(Text(original), u"keep");
}

TEST(StringFormat, EightBitFormatOfAWideString) {
    ZeSetLocaleCP(1252);
    Ze_WString w;
    // The format is 8-bit and read in code page 1252, but %s takes wide text.
    w.FormatA("caf\xE9 %d %s", 3, u"\u20AC");
    EXPECT_EQ(Text(w), u"caf\u00E9 3 \u20AC");
}

}  // namespace
