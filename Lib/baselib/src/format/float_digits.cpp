// Floating-point digits by repeated multiplication by 0.1 and 10 in double
// precision, with at most 15 (fixed) or 14 (exponent) significant digits and
// zeros beyond them.
#include "float_digits.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ze_format {
namespace {

constexpr int kMaxGeneralDigits = 30;
constexpr int kMaxFractionDigits = 31;

int SignificantCap(FloatStyle style, int precision) {
    switch (style) {
    case FloatStyle::Fixed: return 15;
    case FloatStyle::Exponent: return 14;
    case FloatStyle::General: break;
    }
    return std::min(precision, kMaxGeneralDigits);
}

// The text is stored as characters, so the caller must return at once and skip the final step that
// adds '0' to each digit.
void SetSpecial(const char* text, bool negative, FloatDigits& out) {
    out.count = static_cast<int>(std::strlen(text));
    std::memcpy(out.digit, text, static_cast<std::size_t>(out.count));
    out.point = 0;
    out.negative = negative;
    out.special = true;
}

// The integer part's digits, from the right: each step divides by ten with
// a multiplication by 0.1 and reads the digit from the fraction left over.
void IntegerDigits(double integerPart, FloatDigits& out) {
    char reversed[kMaxFloatDigits];
    int n = 0;
    // The limit, 352 - 31 - 2 = 319, exceeds the 309 integer digits of the largest double and
    // leaves room for fraction digits and a carry.
    while (integerPart != 0 && n < kMaxFloatDigits - kMaxFractionDigits - 2) {
        const double fraction = std::modf(integerPart * 0.1, &integerPart);
        // The 0.03 makes up for the inexact 0.1: a fraction just under 0.3 would otherwise be cut
        // to 2 instead of giving 3.
        const int d = static_cast<int>((fraction + 0.03) * 10);
        reversed[n++] = static_cast<char>(std::clamp(d, 0, 9));
    }
    for (int i = 0; i < n; ++i)
        out.digit[i] = reversed[n - 1 - i];
    out.count = n;
    // Added rather than assigned, because the caller may already have counted powers of ten in
    // point.
    out.point += n;
}

// Rounds at position `keep` (half up on the digit there) and cuts behind it.
void RoundDigits(int keep, FloatStyle style, FloatDigits& out) {
    // The rounding position lies before the first digit, so nothing remains: 0.0001 with two
    // decimals has point -3 and keep -1.
    if (keep < 0) {
        out.count = 0;
        return;
    }
    if (keep < out.count) {
        out.digit[keep] = static_cast<char>(out.digit[keep] + 5);
        int i = keep;
        // The digits are still numbers, so one may exceed 9 until the carry has moved left. For
        // 9.96 with one decimal, 9 9 6 becomes 1 0 0 with point 2, which is 10.0.
        while (i > 0 && out.digit[i] > 9) {
            out.digit[i] = 0;
            ++out.digit[--i];
        }
        if (out.digit[0] > 9) {
            out.digit[0] = 0;
            std::memmove(out.digit + 1, out.digit, static_cast<std::size_t>(out.count));
            out.digit[0] = 1;
            ++out.count;
            ++out.point;
            // Fixed keeps the number of decimals, so a new leading digit needs one more place. The
            // other styles keep the number of significant digits.
            if (style == FloatStyle::Fixed)
                ++keep;
        }
    }
    out.count = std::min(out.count, keep);
}

}  // namespace

void GenerateFloatDigits(double value, FloatStyle style, int precision, FloatDigits& out) {
    out.count = 0;
    out.point = 0;
    out.negative = false;
    out.special = false;
    if (std::isnan(value)) {
        SetSpecial("1#QNAN", std::signbit(value), out);
        return;
    }
    if (std::isinf(value)) {
        SetSpecial("1#INF", value < 0, out);
        return;
    }
    if (value == 0) {
        // Fixed leaves zero without digits, since its layout writes the zeros itself. The other
        // layouts read a first digit, and point 1 makes the exponent 0.
        if (style != FloatStyle::Fixed) {
            out.digit[0] = '0';
            out.count = 1;
            out.point = 1;
        }
        return;
    }
    out.negative = value < 0;
    double magnitude = std::fabs(value);
    const int cap = SignificantCap(style, precision);

    double integerPart = 0;
    double fraction = std::modf(magnitude, &integerPart);
    if (style != FloatStyle::Fixed) {
        // Integers are reduced until a fraction is left.
        while (fraction == 0) {
            // Each step is recorded in point: 1200 becomes 1.2 with point 3, and the integer digit
            // 1 then raises it to 4, for 0.12 x 10^4.
            magnitude *= 0.1;
            fraction = std::modf(magnitude, &integerPart);
            ++out.point;
        }
    }
    const bool hadIntegerPart = integerPart != 0;
    IntegerDigits(integerPart, out);
    // Leading zeros go into point only when no integer digit precedes them: 0.05 becomes 0.5 with
    // point -1, but the zero in 2.05 is a digit of its own.
    if (!hadIntegerPart && fraction != 0) {
        while (fraction * 10 < 1) {
            fraction *= 10;
            --out.point;
        }
    }
    // The <= collects one digit beyond the cap, which RoundDigits needs to decide the rounding.
    while (out.count <= cap && out.count < kMaxFractionDigits && fraction != 0) {
        double digit = 0;
        fraction = std::modf(fraction * 10, &digit);
        out.digit[out.count++] = static_cast<char>(std::clamp(static_cast<int>(digit), 0, 9));
    }

    long long keep = 0;
    switch (style) {
    // Computed in long long, because a huge precision added to point could overflow an int before
    // the cap is applied.
    case FloatStyle::Fixed: keep = static_cast<long long>(out.point) + precision; break;
    case FloatStyle::Exponent: keep = static_cast<long long>(precision) + 1; break;
    case FloatStyle::General: keep = precision; break;
    }
    RoundDigits(static_cast<int>(std::min<long long>(keep, cap)), style, out);
    // Characters are made only now, since the rounding does arithmetic on the plain values 0 to 9.
    for (int i = 0; i < out.count; ++i)
        out.digit[i] = static_cast<char>('0' + out.digit[i]);
}

}  // namespace ze_format
