// Plain ASCII text (bytes 0x01 to 0x7F) in the code pages whose first 128
// bytes stand for themselves: such text is its own UTF-16, so it is widened
// in place of a pass through the converters, with the same result.
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "ze_codepage.h"

namespace ze_plain_ascii {

// Whether the converters give every byte 0x01..0x7F of cp (0: the process
// code page) as the unit of the same value. Only the code pages decoded
// without tables are named, those almost all text arrives in.
inline bool KeepsAscii(unsigned int cp) {
    if (cp == 0)
        cp = ZeGetLocaleCP();
    return cp == 65001 || cp == 1252;
}

// Whether each of the n bytes lies in 0x01..0x7F: eight at a time, then
// one by one.
inline bool IsPlain(const char* text, int n) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text + i, sizeof word);
        // A high bit set, or a zero byte (which borrows into its high bit).
        if (((word | (word - kOnes)) & kHighs) != 0)
            return false;
    }
    for (; i < n; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == 0 || byte >= 0x80)
            return false;
    }
    return true;
}

// Writes the n plain bytes as n units: eight at a time with SSE2, then one
// by one.
inline void Widen(const char* text, int n, char16_t* dst) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8) {
        const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(text + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_unpacklo_epi8(bytes, zero));
    }
#endif
    for (; i < n; ++i)
        dst[i] = static_cast<unsigned char>(text[i]);
}

}  // namespace ze_plain_ascii
