// ASCII letters and their case, for what HTML, addresses and HTTP compare
// regardless of case: tag and attribute names, schemes, header names,
// keywords of a style sheet. Only the letters A to Z and a to z count and
// change; every other byte stays, whatever the C library's locale
// (std::tolower follows the locale, and in a single-byte one it changes
// bytes of UTF-8 text as well).
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace osl::html_detail {

constexpr bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
constexpr char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}
constexpr char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

inline std::string AsciiLowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = AsciiLower(c);
    return out;
}

// Whether `text` is `lowerWord` in any ASCII case (`lowerWord` is written
// in lower case).
constexpr bool EqualsAsciiNoCase(std::string_view text, std::string_view lowerWord) {
    return text.size() == lowerWord.size() && std::equal(text.begin(), text.end(), lowerWord.begin(),
                                                         [](char c, char lower) { return AsciiLower(c) == lower; });
}
constexpr bool StartsWithAsciiNoCase(std::string_view text, std::string_view lowerPrefix) {
    return text.size() >= lowerPrefix.size() && EqualsAsciiNoCase(text.substr(0, lowerPrefix.size()), lowerPrefix);
}

}  // namespace osl::html_detail
