// Comparison of wide strings by their contents.
#include <algorithm>

#include "ze_string.h"
#include "ze_text.h"

namespace {

// Units compare as unsigned 16-bit values, with no case folding or locale, and the lengths decide
// only after an equal common part: "ab" comes before "abc". A null text with length 0 is never
// read.
std::strong_ordering Order(const char16_t* a, int aLength, const char16_t* b, int bLength) noexcept {
    const int common = std::min(aLength, bLength);
    for (int i = 0; i < common; ++i)
        if (a[i] != b[i])
            return a[i] <=> b[i];
    return aLength <=> bLength;
}

// Counts null as length 0, so a null pointer compares equal to an empty string.
int TextLength(const char16_t* text) noexcept {
    return text != nullptr ? ze_strlenW(text) : 0;
}

}  // namespace

bool operator==(const Ze_WString& a, const Ze_WString& b) noexcept {
    return Order(a, a.GetLength(), b, b.GetLength()) == 0;
}

bool operator==(const Ze_WString& a, const char16_t* b) noexcept {
    return Order(a, a.GetLength(), b, TextLength(b)) == 0;
}

std::strong_ordering operator<=>(const Ze_WString& a, const Ze_WString& b) noexcept {
    return Order(a, a.GetLength(), b, b.GetLength());
}

std::strong_ordering operator<=>(const Ze_WString& a, const char16_t* b) noexcept {
    return Order(a, a.GetLength(), b, TextLength(b));
}
