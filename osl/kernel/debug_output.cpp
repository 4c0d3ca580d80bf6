/*
 * Turns UTF-16 text into UTF-8 and writes it to standard error when debug output is switched on.
 * The environment is read on each call, and the conversion is skipped when the switch is off. The
 * result is written by length and flushed at once, so it is visible even if the program stops soon
 * after.
 */
#include "osl/kernel/debug_output.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace osl {
namespace {

bool DebugOutputEnabled() {
    const char* flag = std::getenv("ZE_DEBUG");
    return flag && std::strcmp(flag, "1") == 0;
}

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

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

std::string Utf16ToUtf8(const char16_t* text) {
    std::string out;
    if (!text) return out;
    for (const char16_t* p = text; *p; ++p) {
        char32_t cp = *p;
        // Reading p[1] stays within the text: *p is not zero, so p[1] is at worst the terminator,
        // which is no low surrogate.
        if (IsHighSurrogate(*p) && IsLowSurrogate(p[1])) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            cp = 0x10000 + ((static_cast<char32_t>(*p) - 0xD800) << 10) + (static_cast<char32_t>(p[1]) - 0xDC00);
            ++p;
        } else if (IsHighSurrogate(*p) || IsLowSurrogate(*p)) {
            cp = 0xFFFD;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

void OutputDebugStringW(const char16_t* text) {
    if (!text || !DebugOutputEnabled()) return;
    const std::string utf8 = Utf16ToUtf8(text);
    std::fwrite(utf8.data(), 1, utf8.size(), stderr);
    std::fflush(stderr);
}

}  // namespace osl
