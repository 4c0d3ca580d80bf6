// UTF-16 and UTF-8 conversion by hand: strict for host names, lossy for
// logs, with no locale or iconv involved.
#include "osl/kernel/utf8.h"

namespace osl {
namespace {

bool IsHighSurrogate(char32_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(char32_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// Each half carries ten bits above 0x10000: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
char32_t Combine(char32_t high, char32_t low) {
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

}  // namespace

// Lets callers treat null as empty text, since building a view from a null pointer is undefined.
std::u16string_view TextView(const char16_t* text) {
    return text == nullptr ? std::u16string_view{} : std::u16string_view{text};
}

// The lead byte tells the length and each later byte carries six bits: 0x20AC becomes E2 82 AC.
// The code point is not checked here, so callers must keep out surrogates and values above
// 0x10FFFF.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Needs i below text.size(). Moves i past one unit, or two for a valid pair; a lone surrogate uses
// up one unit and gives U+FFFD, so the unit after it is still read.
char32_t NextCodePoint(std::u16string_view text, std::size_t& i) {
    const char32_t unit = text[i++];
    if (IsHighSurrogate(unit) && i < text.size() && IsLowSurrogate(text[i]))
        return Combine(unit, text[i++]);
    if (IsHighSurrogate(unit) || IsLowSurrogate(unit))
        return 0xFFFD;
    return unit;
}

// The lossy form: it cannot fail, and null gives an empty string.
std::string Utf16ToUtf8(const char16_t* text) {
    std::string out;
    if (!text)
        return out;
    const std::u16string_view view(text);
    for (std::size_t i = 0; i < view.size();)
        AppendUtf8(out, NextCodePoint(view, i));
    return out;
}

// The strict form: a lone surrogate fails the whole conversion, and out then holds the part
// converted so far, so it is usable only on true.
bool Utf16ToUtf8(std::u16string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (IsHighSurrogate(c)) {
            if (i + 1 >= text.size() || !IsLowSurrogate(text[i + 1]))
                return false;
            c = Combine(c, text[++i]);
        } else if (IsLowSurrogate(c)) {
            return false;
        }
        AppendUtf8(out, c);
    }
    return true;
}

bool Utf8ToUtf16(std::string_view bytes, std::u16string& out) {
    out.clear();
    // Enough for any input, as no UTF-8 sequence yields more UTF-16 units than it has bytes.
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        int extra;
        char32_t c;
        // The smallest value that needs this length, kept to refuse overlong forms: C0 80 decodes
        // to 0, below 0x80.
        char32_t minimum;
        if (lead < 0x80) {
            extra = 0, c = lead, minimum = 0;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, c = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, c = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, c = lead & 0x07, minimum = 0x10000;
        } else {
            return false;
        }
        // Checked before the loop below reads bytes[i + k], so a sequence cut off at the end fails
        // instead of reading past it.
        if (bytes.size() - i <= static_cast<std::size_t>(extra) && extra > 0)
            return false;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (next & 0x3F);
        }
        // Also refuses encoded surrogates, which would otherwise enter the UTF-16 text as unpaired
        // halves.
        if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        if (c >= 0x10000) {
            // Undoes Combine: 0x1F600 leaves 0xF600, whose upper bits 0x3D give D83D and lower ten
            // bits 0x200 give DE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

}  // namespace osl
