// Debugger output. There is no debugger to attach here: the text goes to
// standard error as UTF-8 when the environment variable ZE_DEBUG is 1, and
// nowhere otherwise.
#pragma once

#include <string>

namespace osl {

void OutputDebugStringW(const char16_t* text);

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(const char16_t* text);

}  // namespace osl
