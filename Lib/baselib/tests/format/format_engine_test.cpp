// The formatter engine on its own: every directive, flag and conversion,
// written into a plain growable output.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "ze_codepage.h"
#include "ze_format.h"

namespace {

// Connects the formatter to a string that grows on demand. The base class writes through data_ and
// counts in length_; this class owns the storage and renews the pointer when it moves.
template <class CharT>
class StringOutput final : public Ze_FormatOutput<CharT> {
public:
    // Uses length_ because buffer_ is usually larger than the text. The explicit length also keeps
    // null characters inside the text.
    std::basic_string<CharT> Text() const { return std::basic_string<CharT>(this->data_, this->length_); }

protected:
    bool Grow(std::size_t need) override {
        // At least doubles, so that many small writes do not resize each time: from empty, a need
        // of 5 gives 16, and a need of 40 gives 40. resize keeps the text written so far.
        buffer_.resize(std::max(need, buffer_.size() * 2 + 16));
        // resize may move the storage, so data_ and capacity_ must be set again before the
        // formatter writes on.
        this->data_ = buffer_.data();
        this->capacity_ = buffer_.size();
        return true;
    }

private:
    std::basic_string<CharT> buffer_;
};

template <class... A>
std::string Fmt(const char* format, const A&... args) {
    StringOutput<char> out;
    // Held in a named local, so the list is alive while its view is read.
    const auto list = ZeFormatArgList(args...);
    ZeFormatText(out, format, list.View());
    return out.Text();
}

template <class... A>
std::u16string FmtW(const char16_t* format, const A&... args) {
    StringOutput<char16_t> out;
    const auto list = ZeFormatArgList(args...);
    ZeFormatText(out, format, list.View());
    return out.Text();
}

// Widens unit by unit without a code page, which is right for ASCII only; it serves the expected
// texts and formats of the tables below.
std::u16string Widen(const std::string& s) {
    return std::u16string(s.begin(), s.end());
}

struct IntCase {
    const char* format;
    long long value;
    const char* expected;
};

TEST(FormatEngine, IntegerDirectives) {
    // Several rows differ from C's printf. A precision does not switch off the zero flag, so
    // "%08.3d" of -7 gives -0000007. With '-' the zeros fill the right side, 420000, and with '#'
    // they go before the prefix, 00000xff. An h keeps the low 16 bits, so 65535 prints as -1.
    const IntCase cases[] = {
        {"%d", -2147483647LL - 1, "-2147483648"},
        {"%5d", 42, "   42"},
        {"%-5d|", 42, "42   |"},
        {"%05d", -42, "-0042"},
        {"%+d", 5, "+5"},
        {"% d", 5, " 5"},
        {"%+ d", 5, "+5"},
        {"%+d", -5, "-5"},
        {"%.3d", 7, "007"},
        {"%+.3d", 7, "+007"},
        {"%8.3d", -7, "    -007"},
        {"%08.3d", -7, "-0000007"},
        {"%-06d|", 42, "420000|"},
        {"%hd", 65535, "-1"},
        {"%hu", 65537, "1"},
        {"%qd", -1, "-1"},
        {"%ld", -1, "-1"},
        {"%i", 123, "123"},
        {"%u", -1, "4294967295"},
        {"%x", 255, "ff"},
        {"%X", 255, "FF"},
        {"%#x", 255, "0xff"},
        {"%#X", 255, "0XFF"},
        {"%#x", 0, "0"},
        {"%#08x", 255, "00000xff"},
        {"%o", 8, "10"},
        {"%#o", 8, "010"},
        {"%#o", 0, "0"},
        {"%#.3o", 8, "010"},
        {"%x", -1, "ffffffff"},
        {"%d", 0, "0"},
        {"%+u", 5, "5"},
    };
    for (const auto& c : cases) {
        // The cast hands over an int, which is why "%u" of -1 gives the 32-bit value 4294967295.
        const int v = static_cast<int>(c.value);
        EXPECT_EQ(Fmt(c.format, v), c.expected) << c.format << " of " << c.value;
        EXPECT_EQ(FmtW(Widen(c.format).c_str(), v), Widen(c.expected)) << c.format;
    }
}

TEST(FormatEngine, SixtyFourBitIntegersPrintWhole) {
    // The type of the argument decides the width, so no size prefix is needed for 64 bits. An
    // explicit h still cuts: 0x1FFFF keeps 0xFFFF, which is -1.
    EXPECT_EQ(Fmt("%d", 5000000000LL), "5000000000");
    EXPECT_EQ(Fmt("%d", std::numeric_limits<long long>::min()), "-9223372036854775808");
    EXPECT_EQ(Fmt("%u", std::numeric_limits<unsigned long long>::max()), "18446744073709551615");
    EXPECT_EQ(Fmt("%x", 0x123456789abcULL), "123456789abc");
    EXPECT_EQ(Fmt("%o", std::numeric_limits<unsigned long long>::max()), "1777777777777777777777");
    EXPECT_EQ(Fmt("%hd", 0x1FFFFLL), "-1");
    EXPECT_EQ(Fmt("%u", 4000000000u), "4000000000");
    // A 32-bit argument is read as signed in its own width: 4000000000 - 4294967296 = -294967296.
    EXPECT_EQ(Fmt("%d", 4000000000u), "-294967296");
}

TEST(FormatEngine, MismatchedArgumentsAreConverted) {
    // Arguments carry their type, so a mismatch is converted instead of misread. Fractions are
    // dropped toward zero, NaN becomes 0, and values too large stop at the 64-bit maximum. A
    // number is never taken for a text address, so "%s" gives the null text.
    EXPECT_EQ(Fmt("%d", 2.9), "2");
    EXPECT_EQ(Fmt("%d", -2.9), "-2");
    EXPECT_EQ(Fmt("%d", std::nan("")), "0");
    EXPECT_EQ(Fmt("%d", 1e300), "9223372036854775807");
    EXPECT_EQ(Fmt("%f", 3), "3");
    EXPECT_EQ(Fmt("%.1f", 7u), "7.0");
    EXPECT_EQ(Fmt("%f", "text"), "0");
    EXPECT_EQ(Fmt("%s", 42), "(null)");
    EXPECT_EQ(Fmt("%c", 'A'), "A");
    EXPECT_EQ(Fmt("%d", 'A'), "65");
    EXPECT_EQ(Fmt("%d", static_cast<char>(-23)), "-23");
    EXPECT_EQ(Fmt("%d", u'\xFFFF'), "65535");
}

TEST(FormatEngine, MissingArgumentsFormatAsZeroOrNull) {
    // The missing %c writes a null character, so the expected text needs its length, 24, to reach
    // beyond it.
    EXPECT_EQ(Fmt("%d|%s|%f|%c.|%x|%pA|%pp"), std::string("0|(null)|0|\0.|0|(null)|0", 24));
    EXPECT_EQ(Fmt("%d %d %d", 1), "1 0 0");
    EXPECT_EQ(Fmt("%*d", 5), "    0");  // the width took the only argument
    StringOutput<char> out;
    // A null list counts as empty even though its count says 3.
    ZeFormatText(out, "%d%s", Ze_FormatArgs{nullptr, 3});
    EXPECT_EQ(out.Text(), "0(null)");
}

TEST(FormatEngine, WidthAndPrecisionFromArguments) {
    EXPECT_EQ(Fmt("%*d|", 5, 42), "   42|");
    // A negative width from an argument means left alignment in the positive width.
    EXPECT_EQ(Fmt("%*d|", -5, 42), "42   |");
    EXPECT_EQ(Fmt("%.*d", 4, 7), "0007");
    // A negative precision works like 0, so 2.5 is rounded to 3. C's printf would treat it as not
    // given.
    EXPECT_EQ(Fmt("%.*f", -3, 2.5), "3");
    EXPECT_EQ(Fmt("%*.*s|", 6, 2, "abcdef"), "    ab|");
    EXPECT_EQ(Fmt("%.d", 7), "7");
    EXPECT_EQ(Fmt("%.f", 2.5), "3");
}

TEST(FormatEngine, TextDirectives) {
    const char* nullText = nullptr;
    EXPECT_EQ(Fmt("%s", nullText), "(null)");
    EXPECT_EQ(Fmt("%s", nullptr), "(null)");
    EXPECT_EQ(Fmt("%.2s", "abc"), "ab");
    EXPECT_EQ(Fmt("%5s", "ab"), "   ab");
    // Zero padding does not apply to texts.
    EXPECT_EQ(Fmt("%05s", "ab"), "   ab");
    EXPECT_EQ(Fmt("%-5s|", "ab"), "ab   |");
    EXPECT_EQ(Fmt("%+s", "ab"), "ab");
    // The precision also cuts the placeholder for a null text.
    EXPECT_EQ(Fmt("%.3s", nullText), "(nu");
    EXPECT_EQ(Fmt("%ls|%hs", "a", "b"), "a|b");
    EXPECT_EQ(Fmt("%c", 65), "A");
    EXPECT_EQ(Fmt("%3c|%-3c|", 'a', 'b'), "  a|b  |");
    // Only the low byte counts: 0x141 becomes 0x41.
    EXPECT_EQ(Fmt("%c", 0x141), "A");
    EXPECT_EQ(Fmt("%%"), "%");
    EXPECT_EQ(Fmt("%5%|"), "    %|");
    // An unknown letter is printed with its percent sign, and a width pads the two together.
    EXPECT_EQ(Fmt("%y"), "%y");
    EXPECT_EQ(Fmt("%4y"), "  %y");
    EXPECT_EQ(Fmt("%qd", 3), "3");
    EXPECT_EQ(Fmt("abc"), "abc");
    EXPECT_EQ(Fmt(""), "");
    EXPECT_EQ(Fmt(nullptr), "");

    EXPECT_EQ(FmtW(u"%s|%.1s", u"wide", u"xy"), u"wide|x");
    EXPECT_EQ(FmtW(u"%c", 0xE9), u"\xFFE9");  // the byte is sign-extended
    EXPECT_EQ(FmtW(u"%c", 'A'), u"A");
}

TEST(FormatEngine, TextsOfTheOtherWidthAreConverted) {
    // Conversion between the text widths uses the process code page, so the test sets it itself;
    // in 1252, byte 0x80 is the euro sign.
    ZeSetLocaleCP(1252);
    EXPECT_EQ(FmtW(u"%hs|%s", "caf\xE9", "\x80"), u"caf\u00E9|\u20AC");
    // The expected literal is split because "\x80ab" would be read as one long hex escape.
    EXPECT_EQ(Fmt("%s|%.3s", u"caf\u00E9", u"\u20ACabc"),
              "caf\xE9|\x80"
              "ab");
    EXPECT_EQ(FmtW(u"%.2hs", "abc"), u"ab");
}

TEST(FormatEngine, CutOffDirectiveEndsTheOutput) {
    EXPECT_EQ(Fmt("ab%"), "ab");
    // A p needs a selector letter after it, so at the end of the format it is as incomplete as a
    // lone percent sign. The unfinished directive is dropped and the text before it stays.
    EXPECT_EQ(Fmt("ab%p", 1), "ab");
    EXPECT_EQ(Fmt("ab%-05", 1), "ab");
    EXPECT_EQ(Fmt("ab%5.", 1), "ab");
    EXPECT_EQ(Fmt("ab%h", 1), "ab");
    EXPECT_EQ(FmtW(u"ab%"), u"ab");
}

// In "%h5d" the 5 stands where the conversion letter belongs and is printed like an unknown one,
// as %5; the d follows as plain text.
TEST(FormatEngine, LowerCaseLetterAfterPercentSkipsFlags) {
    // Right after % a lower-case letter is a size prefix or conversion, never
    // the start of flags, width or precision.
    EXPECT_EQ(Fmt("%h5d", 1), "%5d");
    EXPECT_EQ(Fmt("%l-d", 1), "%-d");
}

struct FloatCase {
    const char* format;
    double value;
    const char* expected;
};

TEST(FormatEngine, FloatingPointDirectives) {
    const double inf = std::numeric_limits<double>::infinity();
    // Without a precision, "%f" prints up to 15 significant digits and drops trailing zeros, so
    // 1e16 stays whole and 0.1 + 0.2 gives 0.3. Exact ties round away from zero: 2.5 gives 3 and
    // 2.25 gives 2.3, while 1.005 is stored slightly below its decimal value and gives 1.00. "%g"
    // omits a leading zero, as in .5, and writes exponents without padding. Infinity ignores the
    // precision of "%.2e".
    const FloatCase cases[] = {
        {"%f", 1.5, "1.5"},
        {"%f", 100.0, "100"},
        {"%f", 0.1 + 0.2, "0.3"},
        {"%f", 0.0, "0"},
        {"%f", -0.25, "-0.25"},
        {"%f", 1.0 / 3, "0.333333333333333"},
        {"%f", 2.0 / 3, "0.666666666666667"},
        {"%f", 1e16, "10000000000000000"},
        {"%f", 12345678901234567.0, "12345678901234600"},
        {"%f", 1e-20, "0"},
        {"%.2f", 1.005, "1.00"},
        {"%.2f", 0.001234, "0.00"},
        {"%.3f", 2.0, "2.000"},
        {"%.0f", 2.5, "3"},
        {"%.0f", 2.9, "3"},
        {"%.0f", 0.6, "1"},
        {"%.0f", 0.4, "0"},
        {"%.1f", 9.96, "10.0"},
        {"%.1f", 99.95, "100.0"},
        {"%#.0f", 2.0, "2."},
        {"%.2f", -0.001, "-0.00"},
        {"%.20f", 0.5, "0.50000000000000000000"},
        {"%8.2f|", 3.14159, "    3.14|"},
        {"%-8.2f|", 3.14159, "3.14    |"},
        {"%08.2f", -3.14159, "-0003.14"},
        {"%+.1f", 2.25, "+2.3"},
        {"% .1f", 2.0, " 2.0"},
        {"%e", 1234.5678, "1.234567800000000e+03"},
        {"%.2e", 1234.5678, "1.23e+03"},
        {"%E", 1234.5678, "1.234567800000000E+03"},
        {"%.2e", 0.0, "0.00e+00"},
        {"%.0e", 5.0, "5e+00"},
        {"%#.0e", 5.0, "5.e+00"},
        {"%.2e", 9.999, "1.00e+01"},
        {"%.3e", 1e-8, "1.000e-08"},
        {"%.3e", 1e100, "1.000e+100"},
        {"%.3e", -1e-100, "-1.000e-100"},
        {"%g", 100.0, "100"},
        {"%g", 0.5, ".5"},
        {"%g", 1e20, "1.e+20"},
        {"%g", 1234567.0, "1234567"},
        {"%g", 0.0001, ".0001"},
        {"%g", 0.00001, "1.e-5"},
        {"%g", 0.0, "0"},
        {"%g", 1.5, "1.5"},
        {"%G", 1e20, "1.E+20"},
        {"%.3g", 1234.0, "1230"},
        {"%.3g", 123456.0, "123000"},
        {"%.3g", 123456789.0, "1.23e+8"},
        {"%.0g", 7.0, "7"},
        {"%#g", 100.0, "100."},
        {"%g", -2.5, "-2.5"},
        {"%f", inf, "0.1#INF"},
        {"%f", -inf, "-0.1#INF"},
        {"%e", inf, "1.#INF"},
        {"%e", -inf, "-1.#INF"},
        {"%.2e", inf, "1.#INF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Fmt(c.format, c.value), c.expected) << c.format << " of " << c.value;
        EXPECT_EQ(FmtW(Widen(c.format).c_str(), c.value), Widen(c.expected)) << c.format;
    }
}

TEST(FormatEngine, NanHasItsOwnText) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The prefix follows the conversion as it does for infinity, 0.1# for "%f" and 1.# for "%e",
    // and the sign of a NaN is printed.
    EXPECT_EQ(Fmt("%f", nan), "0.1#QNAN");
    EXPECT_EQ(Fmt("%e", nan), "1.#QNAN");
    EXPECT_EQ(Fmt("%e", -nan), "-1.#QNAN");
    EXPECT_NE(Fmt("%e", nan), Fmt("%e", std::numeric_limits<double>::infinity()));
}

TEST(FormatEngine, ExtremeFloatingPointValues) {
    const double max = std::numeric_limits<double>::max();
    const std::string fixed = Fmt("%f", max);
    // 309 integer digits; repeated division by ten in double precision
    // blurs the last of the 15 significant ones.
    ASSERT_EQ(fixed.size(), 309u);
    // The digits at index 13 and 14 are left unchecked because of that blur; from index 15 on, all
    // must be zeros.
    EXPECT_EQ(fixed.substr(0, 13), "1797693134862");
    EXPECT_EQ(fixed.find_first_not_of('0', 15), std::string::npos);
    EXPECT_EQ(Fmt("%e", max), "1.797693134862300e+308");
    EXPECT_EQ(Fmt("%.3e", std::numeric_limits<double>::denorm_min()), "4.941e-324");
    EXPECT_EQ(Fmt("%f", std::numeric_limits<double>::denorm_min()), "0");
    // One digit, the point and 400 decimals make 402 characters, so a large precision must not be
    // cut short.
    EXPECT_EQ(Fmt("%.400f", 1.0).size(), 402u);
}

TEST(FormatEngine, PointerSelectors) {
    const unsigned char address[4] = {192, 168, 0, 1};
    // The port is in bytes 2 and 3, high byte first, 0 * 256 + 80, and the address follows in
    // bytes 4 to 7.
    const unsigned char socketAddress[8] = {2, 0, 0, 80, 192, 168, 0, 1};
    const void* none = nullptr;
    EXPECT_EQ(Fmt("%pA", static_cast<const void*>(address)), "192.168.0.1");
    EXPECT_EQ(Fmt("%pI", static_cast<const void*>(socketAddress)), "192.168.0.1:80");
    EXPECT_EQ(Fmt("%pA", none), "(null)");
    EXPECT_EQ(Fmt("%pI", none), "(null)");
    // The precision cuts the finished text and not the number of parts.
    EXPECT_EQ(Fmt("%.5pA", static_cast<const void*>(address)), "192.1");
    EXPECT_EQ(Fmt("%14pA|", static_cast<const void*>(address)), "   192.168.0.1|");
    // The selectors p and z print the value itself in hexadecimal, so they accept integers as well
    // as pointers.
    EXPECT_EQ(Fmt("%pp", 0x1F), "1f");
    EXPECT_EQ(Fmt("%pz|", 0xABC), "abc|");
    EXPECT_EQ(Fmt("%pp", reinterpret_cast<const void*>(0xDEADBEEFull)), "deadbeef");
    // Only a pointer is read through as an address.
    EXPECT_EQ(Fmt("%pA", 0x1234), "(null)");
    EXPECT_EQ(Fmt("%pI", "text"), "(null)");
    EXPECT_EQ(FmtW(u"%pI", static_cast<const void*>(socketAddress)), u"192.168.0.1:80");
}

TEST(FormatEngine, AppendsToWhatTheOutputHolds) {
    StringOutput<char> out;
    out.Put("x=", 2);
    const auto list = ZeFormatArgList(7);
    ZeFormatText(out, "%d;", list.View());
    // The second call must go on behind the first, since the formatter does not reset the output.
    // The same list can be read again from its start.
    ZeFormatText(out, "%d", list.View());
    EXPECT_EQ(out.Text(), "x=7;7");
}

// An output with a fixed room: what does not fit is dropped, never written.
class BoundedOutput final : public Ze_FormatOutput<char> {
public:
    BoundedOutput() {
        // The room is handed to the base class once; as Grow refuses, these values never change.
        data_ = room_;
        capacity_ = sizeof(room_);
    }
    std::string Text() const { return std::string(data_, length_); }

protected:
    bool Grow(std::size_t) override { return false; }

private:
    char room_[8];
};

TEST(FormatEngine, OutputThatCannotGrowIsCut) {
    BoundedOutput out;
    const auto list = ZeFormatArgList(123456, "abcdef", 1.5);
    ZeFormatText(out, "%d %20s %f", list.View());
    // Six digits, the blank from the format and the first of the 14 padding blanks fill the eight
    // places. Everything after that, the number included, is dropped.
    EXPECT_EQ(out.Text(), "123456  ");
}

}  // namespace
