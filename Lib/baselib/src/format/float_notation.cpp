// Fixed, exponent and general notation of a double, laid out from the
// digits of the generator.
#include "float_digits.h"

#include <algorithm>
#include <cstdlib>

namespace ze_format {
namespace {

constexpr int kDefaultPrecision = 15;

class TextWriter {
public:
    explicit TextWriter(FloatText& text) : text_(text) {}

    void Put(char c) {
        // Characters beyond the head's capacity are dropped silently, so headLength never exceeds
        // kHeadSize.
        if (text_.headLength < FloatText::kHeadSize)
            text_.head[text_.headLength++] = c;
    }
    void Put(const char* s, long long n) {
        for (long long i = 0; i < n; ++i)
            Put(s[i]);
    }
    void Zeros(long long n) {
        for (long long i = 0; i < n; ++i)
            Put('0');
    }
    char Last() const { return text_.headLength > 0 ? text_.head[text_.headLength - 1] : '\0'; }
    void DropLast() { --text_.headLength; }

private:
    FloatText& text_;
};

// e+03 style (at least `minDigits` exponent digits) into the tail.
void PutExponent(char letter, int exponent, int minDigits, FloatText& out) {
    char digits[8];
    int n = 0;
    unsigned magnitude = static_cast<unsigned>(std::abs(exponent));
    // The body runs at least once, so exponent 0 still gets a digit. Digits come out lowest first
    // and are reversed below.
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0 || n < minDigits);
    out.tail[0] = letter;
    out.tail[1] = exponent < 0 ? '-' : '+';
    out.tailLength = 2;
    while (n > 0)
        out.tail[out.tailLength++] = digits[--n];
}

void Fixed(double value, const FloatFormat& format, FloatText& out) {
    // Without a precision, up to 15 decimals are produced and the trailing zeros removed, so 2.5
    // prints as "2.5" and not with 15 decimals.
    const bool trim = format.precision < 0;
    const long long p = trim ? kDefaultPrecision : format.precision;
    FloatDigits d;
    GenerateFloatDigits(value, FloatStyle::Fixed, static_cast<int>(p), d);
    out.negative = d.negative;
    TextWriter w(out);
    if (d.point > 0) {
        // There can be fewer digits than integer places because the generator stops at its cap;
        // zeros fill the gap up to the point.
        const int n = std::min(d.count, d.point);
        w.Put(d.digit, n);
        w.Zeros(d.point - n);
    } else {
        w.Put('0');
    }
    if (p > 0 || format.alternate)
        w.Put('.');

    long long remaining = p;
    if (d.point <= 0) {
        // A negative point stands for zeros behind the decimal point, limited to the precision.
        // 0.05 with two decimals has point -1: one zero, then "5", giving "0.05".
        const long long zeros = std::min<long long>(-static_cast<long long>(d.point), remaining);
        w.Zeros(zeros);
        remaining -= zeros;
        const long long n = std::min<long long>(d.count, remaining);
        w.Put(d.digit, n);
        remaining -= n;
    } else {
        // When all digits were used up before the point, the difference is zero or negative and
        // max turns it into no digits.
        const long long n = std::min<long long>(std::max(0, d.count - d.point), remaining);
        w.Put(d.digit + d.point, n);
        remaining -= n;
    }
    if (trim) {
        // The point has been written here, as p is 15, so the loop stops there and cannot eat
        // zeros of the integer part: "100.000..." becomes "100".
        while (w.Last() == '0')
            w.DropLast();
        if (w.Last() == '.')
            w.DropLast();
    } else {
        // The missing zeros are only counted, so that a very long precision does not have to fit
        // into head.
        out.padZeros = remaining;
    }
}

void Exponent(double value, const FloatFormat& format, FloatText& out) {
    const int p = format.precision < 0 ? kDefaultPrecision : format.precision;
    FloatDigits d;
    GenerateFloatDigits(value, FloatStyle::Exponent, p, d);
    out.negative = d.negative;
    TextWriter w(out);
    if (d.special) {
        // 1.#INF: the first character, the point and the rest, no exponent.
        w.Put(d.digit[0]);
        w.Put('.');
        w.Put(d.digit + 1, d.count - 1);
        return;
    }
    w.Put(d.digit[0]);
    if (p > 0 || format.alternate)
        w.Put('.');
    const long long n = std::min<long long>(d.count - 1, p);
    w.Put(d.digit + 1, n);
    // The generator gives at most 14 digits here, 13 of them behind the point. One third with
    // precision 20 therefore leaves 7 zeros to pad.
    out.padZeros = p - n;
    // The digits mean 0.D1D2..., while the text puts one digit before the point, so the exponent
    // is one less: 1200 has point 4 and prints e+03.
    PutExponent(format.conversion == 'E' ? 'E' : 'e', d.point - 1, 2, out);
}

void General(double value, const FloatFormat& format, FloatText& out) {
    int n = format.precision < 0 ? kDefaultPrecision : format.precision;
    // A precision of 0 counts as one significant digit, the least GenerateFloatDigits accepts for
    // this style.
    if (n == 0)
        n = 1;
    FloatDigits d;
    GenerateFloatDigits(value, FloatStyle::General, n, d);
    out.negative = d.negative;
    if (!d.special) {
        // One digit is always kept. The zeros removed here also decide the notation below, which
        // compares point with the shortened count.
        while (d.count > 1 && d.digit[d.count - 1] == '0')
            --d.count;
    }
    TextWriter w(out);
    // Exponent notation starts when five or more zeros would have to be filled in, or for very
    // small values. 10000 has point 5 and count 1 and stays plain; 100000 has 6 - 1 = 5 and
    // becomes "1.e+5". 0.0001, with point -3, is still plain.
    if (d.point - d.count >= 5 || d.point < -3) {
        w.Put(d.digit[0]);
        w.Put('.');
        w.Put(d.digit + 1, d.count - 1);
        PutExponent(format.conversion == 'G' ? 'E' : 'e', d.point - 1, 1, out);
        return;
    }
    // Values below 1 get no zero before the point: 0.5 is ".5", and 0.05 is ".05" through the zero
    // that point -1 adds.
    if (d.point <= 0) {
        if (!(d.count == 1 && d.digit[0] == '0'))
            w.Put('.');
        w.Zeros(-d.point);
        w.Put(d.digit, d.count);
    } else if (d.count > d.point) {
        w.Put(d.digit, d.point);
        w.Put('.');
        w.Put(d.digit + d.point, d.count - d.point);
    } else {
        w.Put(d.digit, d.count);
        w.Zeros(d.point - d.count);
        // The point is written provisionally: the end of the method drops it again unless the #
        // flag is set, so 100 gives "100" or "100.".
        w.Put('.');
    }
    bool hasPoint = false;
    for (int i = 0; i < out.headLength; ++i)
        hasPoint = hasPoint || out.head[i] == '.';
    if (format.alternate) {
        if (!hasPoint)
            w.Put('.');
    } else if (w.Last() == '.') {
        w.DropLast();
    }
}

}  // namespace

void FormatFloat(double value, const FloatFormat& format, FloatText& out) {
    // Resetting the lengths is enough to reuse the same FloatText, as head and tail are valid only
    // up to them.
    out.headLength = 0;
    out.padZeros = 0;
    out.tailLength = 0;
    out.negative = false;
    switch (format.conversion) {
    case 'e':
    case 'E': Exponent(value, format, out); break;
    case 'g':
    case 'G': General(value, format, out); break;
    // Any other letter, not just 'f', gets fixed notation.
    default: Fixed(value, format, out); break;
    }
}

}  // namespace ze_format
