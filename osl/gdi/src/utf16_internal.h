// Code points of UTF-16 text (NextCodePoint, from the kernel area) and
// the characters a line may break between.
#pragma once

#include <cstddef>
#include <string_view>

#include "osl/kernel/utf8.h"

namespace osl::gdi_detail {

// Korean, Japanese and Chinese characters, between any two of which a line
// may break.
inline bool IsIdeographicBreak(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

}  // namespace osl::gdi_detail
