// The character-level rules of the string escapes (quotes, XML references,
// URL percent escapes), shared by the UTF-16 and the 8-bit strings. Each
// decoder writes into a caller area of `len` characters (decoding never
// makes a text longer) and reads nothing outside [text, text + len).
#pragma once

#include <climits>
#include <cstddef>
#include <type_traits>

#include "ze_codepage.h"

namespace ze_escape {

// ---- quotes ---------------------------------------------------------------

// Characters that QuoteStr escapes with a backslash.
template <class CharT>
int CountQuoteEscapes(const CharT* text, int len, CharT quote) {
    int count = 0;
    for (int i = 0; i < len; ++i)
        count += (text[i] == quote || text[i] == '\\') ? 1 : 0;
    return count;
}

// Writes quote, the escaped text, quote: len + escapes + 2 characters.
template <class CharT>
void WriteQuoted(const CharT* text, int len, CharT quote, CharT* out) {
    *out++ = quote;
    for (int i = 0; i < len; ++i) {
        if (text[i] == quote || text[i] == '\\')
            *out++ = '\\';
        *out++ = text[i];
    }
    *out = quote;
}

// The text behind an opening quote, with a closing quote in the last place
// dropped and backslash escapes removed; returns the characters written
// (at most len - 1).
template <class CharT>
int Unquote(const CharT* text, int len, CharT* out) {
    const CharT quote = text[0];
    int n = 0;
    for (int i = 1; i < len; ++i) {
        if (i == len - 1 && text[i] == quote)
            break;
        if (text[i] == '\\') {
            if (++i >= len)
                break;
        }
        out[n++] = text[i];
    }
    return n;
}

// ---- XML ------------------------------------------------------------------

// The replacement of a character that EncodeXml escapes, or null.
inline const char* XmlEscapeOf(unsigned c) {
    switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\'': return "&apos;";
    case '\t': return "&#9;";
    case '\n': return "&#10;";
    case '\r': return "&#13;";
    case ' ': return "&#32;";
    default: return nullptr;
    }
}

template <class CharT>
unsigned Unit(CharT c) {
    return static_cast<std::make_unsigned_t<CharT>>(c);
}

inline int AsciiLength(const char* s) {
    int n = 0;
    while (s[n] != 0)
        ++n;
    return n;
}

// Length of the escaped text; equal to len when nothing needs escaping.
template <class CharT>
int XmlEncodedLength(const CharT* text, int len) {
    int n = 0;
    for (int i = 0; i < len; ++i) {
        const char* escape = XmlEscapeOf(Unit(text[i]));
        n += escape != nullptr ? AsciiLength(escape) : 1;
    }
    return n;
}

template <class CharT>
void XmlEncode(const CharT* text, int len, CharT* out) {
    for (int i = 0; i < len; ++i) {
        const char* escape = XmlEscapeOf(Unit(text[i]));
        if (escape == nullptr) {
            *out++ = text[i];
            continue;
        }
        while (*escape != 0)
            *out++ = static_cast<CharT>(*escape++);
    }
}

// 1 when text[pos..] (within len) starts with the ASCII word.
template <class CharT>
bool StartsWith(const CharT* text, int pos, int len, const char* word) {
    for (int k = 0; word[k] != 0; ++k) {
        if (pos + k >= len || text[pos + k] != static_cast<CharT>(word[k]))
            return false;
    }
    return true;
}

// The value of a character reference whose digits lie in [from, end):
// hexadecimal behind an x, else decimal read the way atoi reads it.
template <class CharT>
unsigned ReferenceValue(const CharT* text, int from, int end) {
    if (from < end && (text[from] == 'x' || text[from] == 'X')) {
        unsigned value = 0;
        for (int i = from + 1; i < end; ++i) {
            const unsigned c = Unit(text[i]);
            unsigned digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else
                break;
            value = value * 16 + digit;
        }
        return value;
    }
    int i = from;
    while (i < end && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < end && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < end && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > INT_MAX)
            value = static_cast<long long>(INT_MAX) + 1;  // saturates like the C library
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        value = INT_MAX;
    return static_cast<unsigned>(static_cast<int>(value));
}

// Appends one UTF-16 unit: as itself, or as its process code-page bytes.
template <class CharT>
int PutUnit(char16_t unit, CharT* out) {
    if constexpr (std::is_same_v<CharT, char16_t>) {
        *out = unit;
        return 1;
    } else {
        if (unit == 0) {
            *out = 0;
            return 1;
        }
        char bytes[4];
        const int n = ZeToAscii(bytes, 3, &unit, 1, 0);
        for (int k = 0; k < n; ++k)
            out[k] = bytes[k];
        return n;
    }
}

// Decodes entity and character references; returns the characters
// written. The caller cuts the result at its first 0 character.
template <class CharT>
int XmlDecode(const CharT* text, int len, CharT* out) {
    static const struct {
        const char* name;
        char value;
    } kEntities[] = {{"lt;", '<'}, {"gt;", '>'}, {"amp;", '&'}, {"quot;", '"'}, {"apos;", '\''}};
    int n = 0;
    int i = 0;
    while (i < len) {
        if (text[i] != '&') {
            out[n++] = text[i++];
            continue;
        }
        bool decoded = false;
        for (const auto& entity : kEntities) {
            if (StartsWith(text, i + 1, len, entity.name)) {
                out[n++] = static_cast<CharT>(entity.value);
                i += 1 + AsciiLength(entity.name);
                decoded = true;
                break;
            }
        }
        if (decoded)
            continue;
        if (i + 1 < len && text[i + 1] == '#') {
            int semicolon = i + 2;
            while (semicolon < len && text[semicolon] != ';')
                ++semicolon;
            if (semicolon < len) {
                const unsigned value = ReferenceValue(text, i + 2, semicolon);
                n += PutUnit(static_cast<char16_t>(value & 0xFFFF), out + n);
                i = semicolon + 1;
                continue;
            }
        }
        out[n++] = text[i++];
    }
    return n;
}

// ---- URL ------------------------------------------------------------------

// Characters that URL encoding copies unchanged.
inline bool IsUrlPlain(unsigned c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    switch (c) {
    case ':':
    case ';':
    case '$':
    case '_':
    case '.':
    case '!':
    case '*':
    case '\'':
    case '(':
    case ')': return true;
    default: return false;
    }
}

inline int UrlEncodedLength(const char* text, int len) {
    int n = 0;
    for (int i = 0; i < len; ++i)
        n += IsUrlPlain(static_cast<unsigned char>(text[i])) ? 1 : 3;
    return n;
}

inline void UrlEncode(const char* text, int len, char* out) {
    static const char kHex[] = "0123456789ABCDEF";
    for (int i = 0; i < len; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (IsUrlPlain(c)) {
            *out++ = static_cast<char>(c);
        } else if (c == ' ') {
            *out++ = '%';
            *out++ = '2';
            *out++ = '0';
        } else {
            *out++ = '%';
            *out++ = kHex[c >> 4];
            *out++ = kHex[c & 0xF];
        }
    }
}

// The worth of one escape character, not validated: c - '0' below 'A',
// otherwise the upper-case letter's value from 10.
inline int UrlNibble(unsigned char c) {
    return c < 'A' ? c - '0' : (c & ~0x20) - 55;
}

// Decodes percent escapes; a percent sign without two characters behind it
// is copied as it stands. Returns the bytes written.
inline int UrlDecode(const char* text, int len, char* out) {
    int n = 0;
    int i = 0;
    while (i < len) {
        if (text[i] == '%' && i + 2 < len) {
            const int high = UrlNibble(static_cast<unsigned char>(text[i + 1]));
            const int low = UrlNibble(static_cast<unsigned char>(text[i + 2]));
            out[n++] = static_cast<char>(static_cast<unsigned char>((16 * high + low) & 0xFF));
            i += 3;
        } else {
            out[n++] = text[i++];
        }
    }
    return n;
}

}  // namespace ze_escape
