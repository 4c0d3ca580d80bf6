// GetACP and the two conversion entry points.
#include "osl/nls/nls.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "codecs_internal.h"

namespace osl {
namespace {

// Turns text between a code page and UTF-16 by offering it to a chain of codecs until one accepts
// it. Both conversions check their arguments, settle the length and the code page, and wrap the
// destination in a sink that counts or writes. Finish then makes the sink's state the return
// value. The process code page is read from the environment at each call, so a change there
// affects later calls.
constexpr UINT kDefaultAcp = 1252;

UINT ResolveCodePage(UINT codePage) {
    return codePage == CP_ACP ? GetACP() : codePage;
}

std::size_t Utf16Length(const char16_t* s) {
    std::size_t n = 0;
    while (s[n] != 0)
        ++n;
    return n;
}

// Result of a conversion into a sink: 0 for overflow or nothing produced.
template <class Sink>
int Finish(bool served, const Sink& sink) {
    // After an overflow Used() still holds what fitted before it, which would pass for a complete
    // shorter result.
    if (!served || sink.Overflow() || sink.Used() > static_cast<std::size_t>(INT32_MAX))
        return 0;
    return static_cast<int>(sink.Used());
}

}  // namespace

UINT GetACP() {
    const char* value = std::getenv("ZE_ACP");
    if (value == nullptr || *value == '\0')
        return kDefaultAcp;
    char* end = nullptr;
    unsigned long cp = std::strtoul(value, &end, 10);
    // The whole value must be a number from 1 to 65535: "949" is taken, while "949x" stops at the
    // x and falls back to 1252.
    if (*end != '\0' || cp == 0 || cp > 0xFFFF)
        return kDefaultAcp;
    return static_cast<UINT>(cp);
}

int MultiByteToWideChar(UINT codePage, DWORD /*flags*/, const char* src, int srcLen, char16_t* dst, int dstLen) {
    if (src == nullptr || srcLen == 0 || srcLen < -1 || dstLen < 0 || (dst == nullptr && dstLen != 0))
        return 0;
    // With -1 the terminator is converted too and counted in the result: "ab" gives a len of 3. An
    // explicit length adds none.
    std::size_t len = srcLen == -1 ? std::strlen(src) + 1 : static_cast<std::size_t>(srcLen);
    codePage = ResolveCodePage(codePage);
    // A dstLen of 0 drops even a non-null dst, so the sink counts instead of overflowing at the
    // first unit.
    nls_detail::Utf16Sink sink(dstLen == 0 ? nullptr : dst, static_cast<std::size_t>(dstLen));
    // The first codec to return true ends the chain. All share one sink, so a codec that declines
    // must do so before putting anything, as TableDecode does.
    bool served = nls_detail::DirectDecode(codePage, src, len, sink) ||
                  nls_detail::TableDecode(codePage, src, len, sink) ||
                  nls_detail::DbcsDecode(codePage, src, len, sink) || nls_detail::HzDecode(codePage, src, len, sink) ||
                  nls_detail::IconvDecode(codePage, src, len, sink);
    return Finish(served, sink);
}

bool DecodesInPlace(UINT codePage) {
    return nls_detail::DirectDecodesInPlace(ResolveCodePage(codePage));
}

int DecodeSplitPoint(UINT codePage, const char* src, int srcLen) {
    // Unlike the conversions, a srcLen of -1 is not taken as a terminated string here; it gives 0.
    if (src == nullptr || srcLen <= 0)
        return 0;
    return static_cast<int>(
        nls_detail::DirectSplitPoint(ResolveCodePage(codePage), src, static_cast<std::size_t>(srcLen)));
}

int WideCharToMultiByte(UINT codePage, DWORD /*flags*/, const char16_t* src, int srcLen, char* dst, int dstLen,
                        const char* defaultChar, BOOL* usedDefault) {
    // Cleared before the argument check, so a refused call also leaves it FALSE.
    if (usedDefault != nullptr)
        *usedDefault = FALSE;
    if (src == nullptr || srcLen == 0 || srcLen < -1 || dstLen < 0 || (dst == nullptr && dstLen != 0))
        return 0;
    std::size_t len = srcLen == -1 ? Utf16Length(src) + 1 : static_cast<std::size_t>(srcLen);
    codePage = ResolveCodePage(codePage);
    nls_detail::ByteSink sink(dstLen == 0 ? nullptr : dst, static_cast<std::size_t>(dstLen));
    nls_detail::EncodeOptions options;
    options.defaultChar = defaultChar;
    bool served = nls_detail::DirectEncode(codePage, src, len, sink, options) ||
                  nls_detail::TableEncode(codePage, src, len, sink, options) ||
                  nls_detail::DbcsEncode(codePage, src, len, sink, options) ||
                  nls_detail::HzEncode(codePage, src, len, sink, options) ||
                  nls_detail::IconvEncode(codePage, src, len, sink, options);
    if (usedDefault != nullptr)
        *usedDefault = options.usedDefault ? TRUE : FALSE;
    return Finish(served, sink);
}

}  // namespace osl
