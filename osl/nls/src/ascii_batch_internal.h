// Batches of ASCII text converted at once, for the direct UTF-8 and 1252
// converters: 16 bytes widened to 16 units, or 16 units narrowed to 16
// bytes, when every one of them is ASCII. With SSE2 a batch is a few vector
// steps; elsewhere it is checked a word at a time and copied in a loop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace osl::nls_detail {

inline constexpr std::size_t kAsciiBatch = 16;

// Writes the kAsciiBatch units of the bytes at src to dst and answers true
// when they are all ASCII; else writes nothing and answers false.
inline bool WidenAsciiBatch(const unsigned char* src, char16_t* dst) {
#if defined(__SSE2__)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    if (_mm_movemask_epi8(bytes) != 0)
        return false;
    const __m128i zero = _mm_setzero_si128();
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_unpacklo_epi8(bytes, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 8), _mm_unpackhi_epi8(bytes, zero));
    return true;
#else
    unsigned char bytes[kAsciiBatch];
    std::memcpy(bytes, src, kAsciiBatch);
    std::uint64_t words[2];
    std::memcpy(words, bytes, sizeof words);
    if (((words[0] | words[1]) & 0x8080808080808080ULL) != 0)
        return false;
    for (std::size_t i = 0; i < kAsciiBatch; ++i)
        dst[i] = bytes[i];
    return true;
#endif
}

inline constexpr std::size_t kAsciiBlock = 4 * kAsciiBatch;

#if defined(__SSE2__)
// The SSE2 loop of WidenAsciiBlocks; store writes 8 units to 16 bytes.
template <class Store>
std::size_t WidenAsciiBlocksSse2(const unsigned char* src, std::size_t len, char16_t* dst, Store store) {
    std::size_t done = 0;
    const __m128i zero = _mm_setzero_si128();
    for (; len - done >= kAsciiBlock; done += kAsciiBlock) {
        const auto* in = reinterpret_cast<const __m128i*>(src + done);
        const __m128i a = _mm_loadu_si128(in);
        const __m128i b = _mm_loadu_si128(in + 1);
        const __m128i c = _mm_loadu_si128(in + 2);
        const __m128i d = _mm_loadu_si128(in + 3);
        if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d))) != 0)
            break;
        auto* out = reinterpret_cast<__m128i*>(dst + done);
        store(out, _mm_unpacklo_epi8(a, zero));
        store(out + 1, _mm_unpackhi_epi8(a, zero));
        store(out + 2, _mm_unpacklo_epi8(b, zero));
        store(out + 3, _mm_unpackhi_epi8(b, zero));
        store(out + 4, _mm_unpacklo_epi8(c, zero));
        store(out + 5, _mm_unpackhi_epi8(c, zero));
        store(out + 6, _mm_unpacklo_epi8(d, zero));
        store(out + 7, _mm_unpackhi_epi8(d, zero));
    }
    return done;
}
#endif

// Widens the len bytes at src to dst a block of kAsciiBlock bytes at a time
// while every byte of a block is ASCII; answers the bytes widened, a
// multiple of kAsciiBlock. Each block is read whole before its units are
// written. For long ASCII runs: one check per block instead of per batch.
inline std::size_t WidenAsciiBlocks(const unsigned char* src, std::size_t len, char16_t* dst) {
    std::size_t done = 0;
#if defined(__SSE2__)
    done = WidenAsciiBlocksSse2(src, len, dst, [](__m128i* out, __m128i units) { _mm_storeu_si128(out, units); });
#else
    for (; len - done >= kAsciiBlock; done += kAsciiBlock) {
        unsigned char bytes[kAsciiBlock];
        std::memcpy(bytes, src + done, kAsciiBlock);
        std::uint64_t words[kAsciiBlock / 8];
        std::memcpy(words, bytes, sizeof words);
        std::uint64_t any = 0;
        for (const std::uint64_t w : words)
            any |= w;
        if ((any & 0x8080808080808080ULL) != 0)
            break;
        for (std::size_t i = 0; i < kAsciiBlock; ++i)
            dst[done + i] = bytes[i];
    }
#endif
    return done;
}

// As WidenAsciiBlocks, for large destinations that are written once and
// not read back soon: the units go around the cache (streaming stores), so
// no destination line is fetched only to be overwritten. Streaming stores
// need a 16-byte aligned destination; the units before it are widened one
// by one while their bytes are ASCII. Answers the bytes widened, which may
// be fewer than a block; the caller issues StreamedUnitsDone before the
// units are read. Without SSE2 it is WidenAsciiBlocks.
inline std::size_t StreamAsciiBlocks(const unsigned char* src, std::size_t len, char16_t* dst) {
#if defined(__SSE2__)
    constexpr std::uintptr_t kAlign = 16;
    if ((reinterpret_cast<std::uintptr_t>(dst) & 1) != 0)
        return WidenAsciiBlocks(src, len, dst);
    std::size_t done = 0;
    while (done < len && (reinterpret_cast<std::uintptr_t>(dst + done) & (kAlign - 1)) != 0 && src[done] < 0x80) {
        dst[done] = src[done];
        ++done;
    }
    if ((reinterpret_cast<std::uintptr_t>(dst + done) & (kAlign - 1)) != 0)
        return done;
    return done + WidenAsciiBlocksSse2(src + done, len - done, dst + done,
                                       [](__m128i* out, __m128i units) { _mm_stream_si128(out, units); });
#else
    return WidenAsciiBlocks(src, len, dst);
#endif
}

// Orders the streaming stores of StreamAsciiBlocks before later loads and
// stores, so the units are seen by whoever reads them next.
inline void StreamedUnitsDone() {
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

// Writes the kAsciiBatch units at src to dst as bytes and answers true when
// they are all ASCII; else writes nothing and answers false.
inline bool NarrowAsciiBatch(const char16_t* src, char* dst) {
#if defined(__SSE2__)
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 8));
    const __m128i above = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i outside = _mm_and_si128(_mm_or_si128(low, high), above);
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(outside, _mm_setzero_si128())) != 0xFFFF)
        return false;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_packus_epi16(low, high));
    return true;
#else
    char16_t units[kAsciiBatch];
    std::memcpy(units, src, sizeof units);
    std::uint64_t words[4];
    std::memcpy(words, units, sizeof words);
    if (((words[0] | words[1] | words[2] | words[3]) & 0xFF80FF80FF80FF80ULL) != 0)
        return false;
    for (std::size_t i = 0; i < kAsciiBatch; ++i)
        dst[i] = static_cast<char>(units[i]);
    return true;
#endif
}

}  // namespace osl::nls_detail
