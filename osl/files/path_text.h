// UTF-16 text of the system to and from the UTF-8 names of the host.
#pragma once

#include <string>
#include <string_view>

#include "osl/types.h"

namespace osl {

// The text up to its terminator; empty for null.
std::u16string_view TextView(LPCWSTR text);

// False (out unspecified) when the text holds an unpaired surrogate.
bool Utf16ToUtf8(std::u16string_view text, std::string& out);

// False (out unspecified) when the bytes are not well-formed UTF-8.
bool Utf8ToUtf16(std::string_view bytes, std::u16string& out);

// One UTF-16 unit folded for comparisons that ignore letter case: Latin
// (ASCII, Latin-1, full-width), Greek and Cyrillic capitals become small.
char16_t FoldCase(char16_t unit);

bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b);

}  // namespace osl
