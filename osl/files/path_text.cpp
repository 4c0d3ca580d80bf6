/*
 * Converts text between UTF-16 and UTF-8 under strict checks, and compares UTF-16 text without
 * regard to letter case. Each converter clears its output, then decodes one code point at a time,
 * validates it and encodes it anew. It stops with false at the first malformed unit, so the output
 * may then hold a converted prefix. Comparison folds single units through FoldCase, with no locale
 * and no shared state, so the functions depend on no order of calls.
 */
#include "osl/files/path_text.h"

namespace osl {

std::u16string_view TextView(LPCWSTR text) {
    return text == nullptr ? std::u16string_view{} : std::u16string_view{text};
}

bool Utf16ToUtf8(std::u16string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
            // Each surrogate carries ten bits of the value above 0x10000: D83D DE00 gives 0x10000
            // + (0x3D << 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return false;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return true;
}

bool Utf8ToUtf16(std::string_view bytes, std::u16string& out) {
    out.clear();
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        int extra;
        char32_t c;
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
        // A sequence needs extra + 1 bytes, so a lead byte E2 with two bytes left (2 <= 2) is
        // refused before the loop could read past the end.
        if (bytes.size() - i <= static_cast<std::size_t>(extra) && extra > 0) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            c = (c << 6) | (next & 0x3F);
        }
        // The minimum catches overlong forms: C1 81 decodes to 0x41, below 0x80, and would give
        // "A" a second spelling.
        if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        if (c >= 0x10000) {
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

char16_t FoldCase(char16_t u) {
    if (u >= u'A' && u <= u'Z') return static_cast<char16_t>(u + 32);
    if (u < 0xC0) return u;
    // 0xD7 is the multiplication sign, which has no small form, so it stays as it is.
    if (u <= 0xDE && u != 0xD7) return static_cast<char16_t>(u + 32);             // Latin-1
    if (u >= 0x391 && u <= 0x3A9 && u != 0x3A2) return static_cast<char16_t>(u + 32);  // Greek
    if (u >= 0x410 && u <= 0x42F) return static_cast<char16_t>(u + 32);          // Cyrillic
    if (u >= 0x400 && u <= 0x40F) return static_cast<char16_t>(u + 80);
    if (u >= 0xFF21 && u <= 0xFF3A) return static_cast<char16_t>(u + 32);        // full-width
    return u;
}

bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b) {
    // Folding maps one unit to one unit, so texts of different length can never be equal.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    }
    return true;
}

}  // namespace osl
