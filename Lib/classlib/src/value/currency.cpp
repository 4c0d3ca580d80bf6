// Ze_Currency arithmetic. Everything that may leave the 64-bit range is
// computed on unsigned magnitudes, so wrapping is defined and overflow is
// detected from the signs, never by signed overflow.
#include "ze_currency.h"

namespace {

// Negating after the cast to unsigned also works for the smallest 64-bit value, whose magnitude of
// 2^63 has no signed counterpart.
std::uint64_t Magnitude(std::int64_t v) noexcept {
    const auto u = static_cast<std::uint64_t>(v);
    return v < 0 ? 0 - u : u;
}

// Widened to 64 bits before the negation, so the smallest int gets its true magnitude too.
std::uint64_t Magnitude(int n) noexcept {
    const auto u = static_cast<std::uint64_t>(static_cast<std::int64_t>(n));
    return n < 0 ? 0 - u : u;
}

std::int64_t WithSign(std::uint64_t magnitude, bool negative) noexcept {
    return static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude);
}

}  // namespace

Ze_Currency& Ze_Currency::operator=(int units) noexcept {
    SetCurrency(units, 0);
    return *this;
}

Ze_Currency& Ze_Currency::operator=(double value) {
    SetCurrency(value);
    return *this;
}

Ze_Currency& Ze_Currency::operator=(const char16_t* text) noexcept {
    SetCurrency(text);
    return *this;
}

// The fraction counts ten-thousandths and is ignored unless positive: units 3 and fraction 2500
// store 32500, that is 3.25.
void Ze_Currency::SetCurrency(int units, int fraction) noexcept {
    m_value = WithSign(Magnitude(units) * kScale, units < 0);
    if (fraction > 0)
        m_value += fraction;
}

Ze_Currency Ze_Currency::operator+(const Ze_Currency& other) const noexcept {
    Ze_Currency sum(*this);
    return sum += other;
}

Ze_Currency Ze_Currency::operator-(const Ze_Currency& other) const noexcept {
    Ze_Currency difference(*this);
    return difference -= other;
}

Ze_Currency& Ze_Currency::operator+=(const Ze_Currency& other) noexcept {
    const std::int64_t a = m_value;
    const std::int64_t b = other.m_value;
    const auto sum = static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
    // A sum can overflow only if both operands have the same sign, and it has done so when the
    // result's sign differs from theirs. The result is then kOverflow, a plain stored value that
    // later operations compute with like any other.
    const bool overflow = (a < 0) == (b < 0) && (sum < 0) != (a < 0);
    m_value = overflow ? kOverflow : sum;
    return *this;
}

Ze_Currency& Ze_Currency::operator-=(const Ze_Currency& other) noexcept {
    const std::int64_t a = m_value;
    const std::int64_t b = other.m_value;
    const auto difference = static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
    // For a difference the risk lies with operands of opposite sign; the result must keep the sign
    // of a.
    const bool overflow = (a < 0) != (b < 0) && (difference < 0) != (a < 0);
    m_value = overflow ? kOverflow : difference;
    return *this;
}

Ze_Currency Ze_Currency::operator-() const noexcept {
    Ze_Currency negated;
    negated.m_value = static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(m_value));
    return negated;
}

Ze_Currency Ze_Currency::operator*(int n) const noexcept {
    Ze_Currency product(*this);
    return product *= n;
}

Ze_Currency Ze_Currency::operator/(int n) const noexcept {
    Ze_Currency quotient(*this);
    return quotient /= n;
}

Ze_Currency& Ze_Currency::operator*=(int n) noexcept {
    if (m_value == 0 || n == 0) {
        m_value = 0;
        return *this;
    }
    // The magnitudes are multiplied and the sign is set apart, negative when exactly one factor
    // is: -2.5 times 3 is 25000 * 3 = 75000, stored as -75000.
    m_value = WithSign(Magnitude(m_value) * Magnitude(n), (m_value < 0) != (n < 0));
    return *this;
}

Ze_Currency& Ze_Currency::operator/=(int n) noexcept {
    // Division by zero raises nothing and yields kOverflow, even for a zero amount.
    if (n == 0) {
        m_value = kOverflow;
        return *this;
    }
    // Dividing magnitudes cuts toward zero: -1 divided by 3 is 10000 / 3 = 3333, stored as -3333,
    // or -0.3333.
    m_value = WithSign(Magnitude(m_value) / Magnitude(n), (m_value < 0) != (n < 0));
    return *this;
}

// Drops the fraction toward zero, so -2.75 gives -2.
int Ze_Currency::ToInteger() const noexcept {
    return static_cast<int>(m_value / kScale);
}
