// Ze_Currency decimal text: reading, writing, and the double conversions
// that go through the text.
#include "ze_currency.h"

namespace {

bool IsDigit(char16_t c) noexcept {
    return c >= u'0' && c <= u'9';
}

// The fraction digit after this many characters behind the point decides
// the rounding.
constexpr int kFractionPlaces = 4;

// Reads decimal text into a non-negative count of ten-thousandths. Returns
// false when the amount leaves the 64-bit range.
class DecimalReader {
public:
    bool Read(const char16_t* text) noexcept {
        for (const char16_t* p = text; *p != 0; ++p) {
            if (m_inFraction && m_position > kFractionPlaces)
                return Round(*p);
            if (*p == u'.') {
                m_inFraction = true;
                m_position = 0;
            }
            if (!(m_inFraction ? Fraction(*p) : Whole(*p)))
                return false;
        }
        return true;
    }

    std::int64_t Value() const noexcept { return m_value; }

private:
    // Every character of the whole part shifts the amount one place (a
    // letter or a sign shifts it without adding), except a grouping comma.
    bool Whole(char16_t c) noexcept {
        if (c == u',')
            return true;
        const std::int64_t digit = IsDigit(c) ? (c - u'0') * Ze_Currency::kScale : 0;
        return !__builtin_mul_overflow(m_value, 10, &m_value) && !__builtin_add_overflow(m_value, digit, &m_value);
    }

    // The point itself takes position 0; each later character takes the
    // next position, and digits add their place value.
    bool Fraction(char16_t c) noexcept {
        ++m_position;
        if (m_position == 1 || !IsDigit(c))
            return true;
        m_scale /= 10;
        return !__builtin_add_overflow(m_value, (c - u'0') * m_scale, &m_value);
    }

    bool Round(char16_t c) noexcept {
        if (c >= u'5' && c <= u'9')
            return !__builtin_add_overflow(m_value, m_scale, &m_value);
        return true;
    }

    std::int64_t m_value = 0;
    std::int64_t m_scale = Ze_Currency::kScale;
    bool m_inFraction = false;
    int m_position = 0;
};

}  // namespace

void Ze_Currency::SetCurrency(const char16_t* text) noexcept {
    m_value = 0;
    if (text == nullptr)
        return;
    DecimalReader reader;
    if (!reader.Read(text)) {
        m_value = kOverflow;
        return;
    }
    m_value = text[0] == u'-' ? -reader.Value() : reader.Value();
}

void Ze_Currency::SetCurrency(double value) {
    if (value >= 1e16 || value <= -1e16) {
        m_value = kOverflow;
        return;
    }
    Ze_WString text;
    text.Format(u"%f", value);
    SetCurrency(static_cast<const char16_t*>(text));
}

Ze_WString Ze_Currency::ToString() const {
    const bool negative = m_value < 0;
    auto magnitude = static_cast<std::uint64_t>(m_value);
    if (negative)
        magnitude = 0 - magnitude;

    // At least five digits, so that one whole digit stands before the point.
    char16_t digits[32];
    int count = 0;
    while (magnitude != 0 || count < 5) {
        digits[count++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    }

    char16_t text[32];
    int length = 0;
    if (negative)
        text[length++] = u'-';
    for (int i = count - 1; i >= 0; --i) {
        if (i == 3)
            text[length++] = u'.';
        text[length++] = digits[i];
    }
    // Trailing zeros of the fraction, then a bare point.
    while (text[length - 1] == u'0')
        --length;
    if (text[length - 1] == u'.')
        --length;
    return Ze_WString(text, length);
}

double Ze_Currency::ToDouble() const {
    return ToString().ToDouble();
}
