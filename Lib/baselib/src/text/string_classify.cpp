// The three text classifiers of the strings: number, quoted literal, name.
#include "ze_string.h"
#include "ze_text.h"

namespace {

// The characters before the first 0 within the length.
template <class CharT>
int VisibleLength(const CharT* text, int len) {
    int n = 0;
    while (n < len && text[n] != 0)
        ++n;
    return n;
}

// Digits and points, after an optional sign; no blank or backslash.
template <class CharT>
int LooksLikeNumber(const CharT* text, int len) {
    if (len == 0)
        return 0;
    const int n = VisibleLength(text, len);
    for (int i = 0; i < n; ++i) {
        const CharT c = text[i];
        if (i == 0 && (c == '-' || c == '+'))
            continue;
        if (!((c >= '0' && c <= '9') || c == '.'))
            return 0;
    }
    return 1;
}

// A quoted literal: its closing quote is the last character, or it has none.
template <class CharT, class FindBrace>
int LooksLikeString(const CharT* text, int len, FindBrace findBrace) {
    if (len == 0 || (text[0] != '"' && text[0] != '\''))
        return 0;
    const int close = findBrace(text, 0);
    return (close < 0 || close == len - 1) ? 1 : 0;
}

// Letters, digits, underscores and characters whose low byte is 0x80 or
// more, not starting with a digit.
template <class CharT>
int LooksLikeName(const CharT* text, int len) {
    if (len == 0 || (text[0] >= '0' && text[0] <= '9'))
        return 0;
    const int n = VisibleLength(text, len);
    for (int i = 0; i < n; ++i) {
        const unsigned c = static_cast<unsigned>(text[i]) & 0xFFFFu;
        const bool nameChar = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                              (c & 0xFF) >= 0x80;
        if (!nameChar)
            return 0;
    }
    return 1;
}

}  // namespace

int Ze_WString::IsNumber() const {
    return LooksLikeNumber(m_pchData, GetLength());
}
int Ze_AString::IsNumber() const {
    return LooksLikeNumber(m_pchData, GetLength());
}
int Ze_WString::IsString() const {
    return LooksLikeString(m_pchData, GetLength(), ze_findbraceW);
}
int Ze_AString::IsString() const {
    return LooksLikeString(m_pchData, GetLength(), ze_findbraceA);
}
int Ze_WString::IsName() const {
    return LooksLikeName(m_pchData, GetLength());
}
int Ze_AString::IsName() const {
    return LooksLikeName(m_pchData, GetLength());
}
