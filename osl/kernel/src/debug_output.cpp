// Writes debugger output to standard error as UTF-8 while ZE_DEBUG is 1;
// there is no debugger to attach, and a quiet run writes nothing.
#include "osl/kernel/debug_output.h"

#include "osl/kernel/utf8.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace osl {
namespace {

bool DebugOutputEnabled() {
    const char* flag = std::getenv("ZE_DEBUG");
    return flag && std::strcmp(flag, "1") == 0;
}

}  // namespace

void OutputDebugStringW(const char16_t* text) {
    if (!text || !DebugOutputEnabled())
        return;
    const std::string utf8 = Utf16ToUtf8(text);
    std::fwrite(utf8.data(), 1, utf8.size(), stderr);
    std::fflush(stderr);
}

}  // namespace osl
