// The process code page and the conversions between UTF-16 and 8-bit text.
#include <atomic>
#include <vector>

#include "osl/nls/nls.h"
#include "ze_codepage.h"

namespace {

// Set once at start-up; atomic so that readers on other threads stay defined.
std::atomic<unsigned int> g_localeCP{0};

// Counts units, so a surrogate pair adds 2. The text must not be null.
int Utf16Length(const char16_t* s) {
    int n = 0;
    while (s[n] != 0)
        ++n;
    return n;
}

int ByteLength(const char* s) {
    int n = 0;
    while (s[n] != 0)
        ++n;
    return n;
}

unsigned int Resolve(unsigned int cp) {
    return cp == 0 ? ZeGetLocaleCP() : cp;
}

}  // namespace

// The first call asks the system and keeps the answer. Relaxed order is enough, because the number
// guards no other data.
unsigned int ZeGetLocaleCP() {
    unsigned int cp = g_localeCP.load(std::memory_order_relaxed);
    if (cp == 0) {
        cp = osl::GetACP();
        g_localeCP.store(cp, std::memory_order_relaxed);
    }
    return cp;
}

// Returns the stored value before the change, 0 when none was stored yet. Storing 0 makes the next
// ZeGetLocaleCP ask the system again.
unsigned int ZeSetLocaleCP(unsigned int cp) {
    return g_localeCP.exchange(cp, std::memory_order_relaxed);
}

// dstSize leaves out the terminator, so dst must hold dstSize + 1 bytes. A null dst with size 0
// asks for the length. A negative srcLen means up to the terminator.
int ZeToAscii(char* dst, int dstSize, const char16_t* src, int srcLen, unsigned int cp) {
    // Size 0 is the length query; with a real buffer the count returned could put the terminator
    // past its end. The buffer is left untouched.
    if (dstSize < 0 || (dst != nullptr && dstSize == 0))
        return 0;
    if (src != nullptr && srcLen < 0)
        srcLen = Utf16Length(src);
    int n = 0;
    if (src != nullptr && srcLen > 0) {
        n = osl::WideCharToMultiByte(Resolve(cp), 0, src, srcLen, dst, dstSize, nullptr, nullptr);
    }
    if (dst != nullptr)
        dst[n] = '\0';
    return n;
}

// Same contract as ZeToAscii, with dstSize in UTF-16 units: dst holds dstSize + 1 of them.
int ZeToUnicode(char16_t* dst, int dstSize, const char* src, int srcLen, unsigned int cp) {
    if (dstSize < 0 || (dst != nullptr && dstSize == 0))
        return 0;
    if (src != nullptr && srcLen < 0)
        srcLen = ByteLength(src);
    int n = 0;
    if (src != nullptr && srcLen > 0) {
        n = osl::MultiByteToWideChar(Resolve(cp), 0, src, srcLen, dst, dstSize);
    }
    if (dst != nullptr)
        dst[n] = 0;
    return n;
}

int ZeDecodesInPlace(unsigned int cp) {
    return osl::DecodesInPlace(Resolve(cp)) ? 1 : 0;
}

int ZeDecodeSplitPoint(unsigned int cp, const char* src, int len) {
    return osl::DecodeSplitPoint(Resolve(cp), src, len);
}

namespace {

// The text as UTF-16 of fromCp; empty when it yields nothing.
std::vector<char16_t> Widen(const char* src, int len, unsigned int fromCp) {
    if (len < 0)
        len = ByteLength(src);
    std::vector<char16_t> wide;
    int units = ZeToUnicode(nullptr, 0, src, len, fromCp);
    if (units > 0) {
        // The extra unit takes the terminator ZeToUnicode writes, and the second resize removes it
        // again so that size() is the text length: 3 units need 4, then shrink to 3.
        wide.resize(static_cast<std::size_t>(units) + 1);
        units = ZeToUnicode(wide.data(), units, src, len, fromCp);
        wide.resize(static_cast<std::size_t>(units));
    }
    return wide;
}

int Narrow(char* dst, int dstSize, const std::vector<char16_t>& wide, unsigned int toCp) {
    // Handled here so that dst still becomes an empty string; it needs room for one byte.
    if (wide.empty()) {
        if (dst != nullptr)
            *dst = '\0';
        return 0;
    }
    return ZeToAscii(dst, dstSize, wide.data(), static_cast<int>(wide.size()), toCp);
}

}  // namespace

// The size leaves out the terminator, so a buffer needs one byte more.
int Ze_ConvCodePageSize(const char* src, int len, unsigned int fromCp, unsigned int toCp) {
    if (src == nullptr)
        return 0;
    return Narrow(nullptr, 0, Widen(src, len, fromCp), toCp);
}

int Ze_ConvCodePage(char* dst, const char* src, int len, unsigned int fromCp, unsigned int toCp) {
    if (dst == nullptr || src == nullptr)
        return 0;
    // The whole source is copied into wide before dst is written, so dst may be the same buffer as
    // src.
    std::vector<char16_t> wide = Widen(src, len, fromCp);
    // Sized from a query, so nothing of the text is cut off.
    int needed = Narrow(nullptr, 0, wide, toCp);
    // ZeToAscii returns without writing a terminator when given a buffer and size 0.
    if (needed == 0) {
        *dst = '\0';
        return 0;
    }
    return Narrow(dst, needed, wide, toCp);
}

// Here too dst must hold dstSize + 1 bytes. A null dst gives the needed size only when dstSize is
// 0.
int Ze_ConvCodePage(char* dst, int dstSize, const char* src, int len, unsigned int fromCp, unsigned int toCp) {
    if (src == nullptr || dstSize < 0)
        return 0;
    if (dst == nullptr)
        return dstSize == 0 ? Ze_ConvCodePageSize(src, len, fromCp, toCp) : 0;
    if (dstSize == 0)
        return 0;
    return Narrow(dst, dstSize, Widen(src, len, fromCp), toCp);
}
