// UTF-16 text of the system to and from UTF-8, the encoding of the host's
// names, streams and logs.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace osl {

// The text up to its terminator; empty for null.
std::u16string_view TextView(const char16_t* text);

// Appends the UTF-8 bytes of one code point.
void AppendUtf8(std::string& out, char32_t cp);

// Reads the code point at text[i] and moves i past it; an unpaired surrogate
// reads as U+FFFD.
char32_t NextCodePoint(std::u16string_view text, std::size_t& i);

// Lossy form for logs and diagnostics: unpaired surrogates become U+FFFD;
// null gives an empty text.
std::string Utf16ToUtf8(const char16_t* text);

// Strict forms for names handed to the host: false (out unspecified) when the
// text holds an unpaired surrogate or the bytes are not well-formed UTF-8.
bool Utf16ToUtf8(std::u16string_view text, std::string& out);
bool Utf8ToUtf16(std::string_view bytes, std::u16string& out);

}  // namespace osl
