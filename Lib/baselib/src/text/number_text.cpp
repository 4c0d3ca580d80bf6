// Number texts of the strings: integers, doubles, numbers with thousands
// separators, and masks.
#include <cstdio>
#include <type_traits>

#include "ze_format.h"
#include "ze_string.h"
#include "ze_util.h"

namespace {

// Decimal text of an int, at most 11 characters.
int IntegerText(int value, char* out) {
    char digits[12];
    int n = 0;
    // Negated as unsigned, because -INT_MIN does not fit an int: 0u - 2147483648u is 2147483648,
    // the right magnitude.
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    // The body runs at least once, so 0 gives "0" and not an empty text. Digits come out last
    // first and are turned round below.
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    int length = 0;
    if (value < 0)
        out[length++] = '-';
    while (n > 0)
        out[length++] = digits[--n];
    return length;
}

template <class StringT>
StringT& SetInteger(StringT& s, int value) {
    char text[12];
    const int n = IntegerText(value, text);
    using CharT = std::remove_const_t<std::remove_pointer_t<decltype(s.GetSafeBuffer(0))>>;
    // Without a buffer the digits are dropped and the string is returned as it is.
    if (CharT* out = s.GetSafeBuffer(n)) {
        for (int i = 0; i < n; ++i)
            out[i] = static_cast<CharT>(text[i]);
    }
    return s;
}

// Fixed notation for magnitudes from 2^-24 up to 2^65, else exponent
// notation; `exponentFormat` fixes the number of decimals there.
template <class StringT, class CharT>
StringT& SetDouble(StringT& s, double value, const CharT* fixedFormat, const CharT* exponentFormat) {
    // Also catches -0.0, which compares equal to 0 and so loses its sign.
    if (value == 0) {
        const CharT zero[] = {'0', 0};
        return s.Set(zero, 1);
    }
    const int exponent = ze_dblexponent(value);
    // 1e19 lies below 2^64 and is written out in full; 1e20 lies above 2^66 and gets the exponent
    // form.
    s.Format(exponent >= -24 && exponent <= 64 ? fixedFormat : exponentFormat, value);
    return s;
}

// An 8-bit formatter output of a fixed size; the rest of a text is cut.
class FixedOutput final : public Ze_FormatOutput<char> {
public:
    FixedOutput(char* room, std::size_t size) {
        data_ = room;
        capacity_ = size;
    }

protected:
    // Refusing to grow keeps the formatter inside the caller's array.
    bool Grow(std::size_t) override { return false; }
};

constexpr int kNumberTextSize = 128;

enum class NumberPrinter { CLibrary, Formatter };

// The value printed with `decimals` decimals and commas between groups of
// three integer digits; returns the length written to out (room for 176).
int GroupedNumber(double value, int decimals, NumberPrinter printer, char* out) {
    // Negative decimals scale the value down: 1234567 with -3 becomes about 1234.567 and prints as
    // "1,235". The test for 0 ends the loop early once a finite value has vanished.
    for (long long step = decimals; step < 0 && value != 0; ++step)
        value *= 0.1;
    if (decimals < 0)
        decimals = 0;

    char text[kNumberTextSize + 1];
    int length = 0;
    if (printer == NumberPrinter::CLibrary) {
        const int written = std::snprintf(text, sizeof(text), "%.*f", decimals, value);
        // snprintf returns the length the whole text would have, which may exceed what it stored;
        // the array holds 128 characters and a terminator.
        length = written < 0 ? 0 : (written < kNumberTextSize ? written : kNumberTextSize);
    } else {
        FixedOutput fixed(text, kNumberTextSize);
        const auto args = ZeFormatArgList(decimals, value);
        ZeFormatText(fixed, "%.*lf", args.View());
        length = static_cast<int>(fixed.Length());
    }

    int n = 0;
    int start = 0;
    // The sign is copied ahead of the grouping so that it does not count as a digit.
    if (length > 0 && text[0] == '-')
        out[n++] = text[start++];
    int point = start;
    while (point < length && text[point] != '.')
        ++point;
    for (int i = start; i < point; ++i) {
        // A comma goes in where a multiple of three digits remains: "1234567" gets one with 6 and
        // one with 3 left, giving "1,234,567". The test on start keeps "123" from becoming ",123".
        if (i > start && (point - i) % 3 == 0)
            out[n++] = ',';
        out[n++] = text[i];
    }
    if (decimals > 0) {
        for (int i = point; i < length; ++i)
            out[n++] = text[i];
    }
    return n;
}

// Up to 128 characters and 42 commas, with 8 to spare: 178.
constexpr int kGroupedSize = kNumberTextSize + kNumberTextSize / 3 + 8;

template <class StringT, class CharT>
int Mask(StringT& s, const StringT& value, const StringT& mask) {
    // The result starts as the mask and each '@' is replaced in place. Mask "@@-@@" with value
    // "123" gives "12-3 "; value characters beyond the last '@' are dropped.
    s.Set(mask);
    CharT* out = s.GetSafeBuffer(-1);
    if (out == nullptr)
        return 0;
    const CharT* source = value;
    const int sourceLength = value.GetLength();
    int next = 0;
    const int length = s.GetLength();
    for (int i = 0; i < length; ++i) {
        if (out[i] != '@')
            continue;
        // A 0 inside the value is not stepped over, so every later '@' becomes a blank.
        if (next < sourceLength && source[next] != 0)
            out[i] = source[next++];
        else
            out[i] = ' ';
    }
    return length;
}

}  // namespace

Ze_WString& Ze_WString::Set(int value) {
    return SetInteger(*this, value);
}
Ze_AString& Ze_AString::Set(int value) {
    return SetInteger(*this, value);
}

Ze_WString& Ze_WString::Set(double value) {
    return SetDouble(*this, value, u"%f", u"%.15e");
}
// 14 decimals here against 15 in the 16-bit string, so the exponent texts of one value differ
// between the two.
Ze_AString& Ze_AString::Set(double value) {
    return SetDouble(*this, value, "%f", "%.14e");
}

Ze_WString Ze_WString::FromInteger(int value) {
    return Ze_WString().Set(value);
}
Ze_AString Ze_AString::FromInteger(int value) {
    return Ze_AString().Set(value);
}
Ze_WString Ze_WString::FromDouble(double value) {
    return Ze_WString().Set(value);
}
Ze_AString Ze_AString::FromDouble(double value) {
    return Ze_AString().Set(value);
}

int Ze_AString::NumFormat(double value, int /*flag*/, int decimals) {
    char text[kGroupedSize];
    // The length is passed along because GroupedNumber writes no terminator.
    Set(text, GroupedNumber(value, decimals, NumberPrinter::CLibrary, text));
    return GetLength();
}

int Ze_WString::NumFormat(double value, int /*flag*/, int decimals) {
    char text[kGroupedSize];
    Set(text, GroupedNumber(value, decimals, NumberPrinter::Formatter, text), 0);
    return GetLength();
}

// Both parameters are by value, so the string may be its own value or mask: the copies outlast the
// overwriting of *this.
int Ze_WString::MaskStr(Ze_WString value, Ze_WString mask) {
    return Mask<Ze_WString, char16_t>(*this, value, mask);
}
int Ze_AString::MaskStr(Ze_AString value, Ze_AString mask) {
    return Mask<Ze_AString, char>(*this, value, mask);
}
