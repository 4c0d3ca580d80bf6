// Debugger output. There is no debugger to attach here: the text goes to
// standard error as UTF-8 when the environment variable ZE_DEBUG is 1, and
// nowhere otherwise.
#pragma once

#include "osl/kernel/utf8.h"

namespace osl {

void OutputDebugStringW(const char16_t* text);

}  // namespace osl
