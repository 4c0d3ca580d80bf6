// The digit generator behind the %e, %f and %g conversions and the number
// text of strings, and the layout of those three notations.
#pragma once

#include "ze_format.h"

namespace ze_format {

enum class FloatStyle { Fixed, Exponent, General };

// Enough for the 309 integer digits of the largest double, the fraction
// digits behind them and a carry.
inline constexpr int kMaxFloatDigits = 352;

// A value as 0.D1D2D3... x 10^point. The digits are '0' to '9', or the text
// of an infinity ("1#INF") or a NaN ("1#QNAN") with point 0.
struct FloatDigits {
    char digit[kMaxFloatDigits];
    int count = 0;
    int point = 0;
    bool negative = false;
    bool special = false;
};

// Digits of value rounded for the style: `precision` is the number of
// decimals for Fixed and Exponent and of significant digits for General
// (at least 1 there).
void GenerateFloatDigits(double value, FloatStyle style, int precision, FloatDigits& out);

struct FloatFormat {
    char conversion = 'f';   // e, E, f, g or G
    int precision = -1;      // -1: none given
    bool alternate = false;  // the # flag
};

// The text of one conversion without its sign: `head`, then `padZeros`
// zeros (a long precision), then `tail` (the exponent).
struct FloatText {
    static constexpr int kHeadSize = 1024;
    char head[kHeadSize];
    int headLength = 0;
    long long padZeros = 0;
    char tail[8];
    int tailLength = 0;
    bool negative = false;

    long long Length() const { return headLength + padZeros + tailLength; }
};

void FormatFloat(double value, const FloatFormat& format, FloatText& out);

}  // namespace ze_format
