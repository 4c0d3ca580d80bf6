// Ze_Currency: an exact money amount, a signed 64-bit count of
// ten-thousandths (1.5 is held as 15000).
//
// The smallest 64-bit value is the overflow marker: an addition or
// subtraction that leaves the range, a division by zero, a double beyond
// +-1e16 and decimal text too large for the range all give it. Products by an
// integer wrap modulo 2^64. Whole numbers ("units", multipliers, divisors and
// ToInteger) are 32-bit.
#pragma once

#include <cstdint>

#include "ze_string.h"

class Ze_Currency {
public:
    static constexpr std::int64_t kOverflow = INT64_MIN;
    static constexpr std::int64_t kScale = 10000;

    Ze_Currency() noexcept = default;
    Ze_Currency(const Ze_Currency&) noexcept = default;
    Ze_Currency(int units, int fraction) noexcept { SetCurrency(units, fraction); }
    explicit Ze_Currency(double value) { SetCurrency(value); }
    explicit Ze_Currency(const char16_t* text) noexcept { SetCurrency(text); }

    Ze_Currency& operator=(const Ze_Currency&) noexcept = default;
    // Whole units.
    Ze_Currency& operator=(int units) noexcept;
    Ze_Currency& operator=(double value);
    Ze_Currency& operator=(const char16_t* text) noexcept;

    // units x 10000 (negative units give a negative amount), then a positive
    // fraction is added in ten-thousandths: (-1, 5000) is -0.5; a fraction of
    // 0 or less adds nothing.
    void SetCurrency(int units, int fraction) noexcept;
    // The double's "%f" text read as decimal text; the overflow marker for
    // |value| >= 1e16.
    void SetCurrency(double value);
    // Decimal text: digits, an optional leading "-" and a "."; four fraction
    // digits are kept and the fifth rounds half away from zero. Grouping
    // commas in the whole part are skipped; any other character there shifts
    // the amount one place. Null reads as 0.
    void SetCurrency(const char16_t* text) noexcept;

    // The raw count of ten-thousandths.
    std::int64_t GetValue() const noexcept { return m_value; }
    void SetValue(std::int64_t value) noexcept { m_value = value; }

    int operator==(const Ze_Currency& other) const noexcept { return m_value == other.m_value ? 1 : 0; }
    int operator!=(const Ze_Currency& other) const noexcept { return m_value != other.m_value ? 1 : 0; }
    int operator<(const Ze_Currency& other) const noexcept { return m_value < other.m_value ? 1 : 0; }
    int operator>(const Ze_Currency& other) const noexcept { return m_value > other.m_value ? 1 : 0; }
    int operator<=(const Ze_Currency& other) const noexcept { return m_value <= other.m_value ? 1 : 0; }
    int operator>=(const Ze_Currency& other) const noexcept { return m_value >= other.m_value ? 1 : 0; }

    Ze_Currency operator+(const Ze_Currency& other) const noexcept;
    Ze_Currency operator-(const Ze_Currency& other) const noexcept;
    Ze_Currency& operator+=(const Ze_Currency& other) noexcept;
    Ze_Currency& operator-=(const Ze_Currency& other) noexcept;
    // Two's complement: the overflow marker stays itself.
    Ze_Currency operator-() const noexcept;
    Ze_Currency operator*(int n) const noexcept;
    // Truncates toward zero; n = 0 gives the overflow marker.
    Ze_Currency operator/(int n) const noexcept;
    Ze_Currency& operator*=(int n) noexcept;
    Ze_Currency& operator/=(int n) noexcept;

    // The amount truncated toward zero, reduced modulo 2^32 when it does not
    // fit 32 bits.
    int ToInteger() const noexcept;
    // The ToString text read back as a double.
    double ToDouble() const;
    // The shortest exact decimal text: "-1.5", "12", "0.0001".
    Ze_WString ToString() const;
    // 1 when the amount is a whole number.
    int IsInt() const noexcept { return m_value % kScale == 0 ? 1 : 0; }

private:
    std::int64_t m_value = 0;
};

static_assert(sizeof(Ze_Currency) == 8, "a currency is one 64-bit count");
