// The converters behind MultiByteToWideChar and WideCharToMultiByte. Each
// returns false when it cannot serve the code page; bad input never fails
// a conversion, it is replaced.
#pragma once

#include <cstddef>
#include <string>

#include "osl/types.h"
#include "output_sink_internal.h"

namespace osl::nls_detail {

struct EncodeOptions {
    const char* defaultChar = nullptr;  // null: the code page's "?"
    bool usedDefault = false;           // set when a replacement was written
};

inline bool IsHighSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
inline bool IsLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// Writes the replacement of the character at src[i] that a table code page
// lacks: the caller's default character, else "?". A surrogate pair counts
// as one character, so i moves onto its second unit.
inline void PutReplacement(const char16_t* src, std::size_t len, std::size_t& i, ByteSink& out,
                           EncodeOptions& options) {
    if (IsHighSurrogate(src[i]) && i + 1 < len && IsLowSurrogate(src[i + 1]))
        ++i;
    options.usedDefault = true;
    if (options.defaultChar != nullptr) {
        out.Put(options.defaultChar, std::char_traits<char>::length(options.defaultChar));
    } else {
        out.Put('?');
    }
}

// UTF-8 (65001) and 1252 decoded without iconv, with the same results.
bool DirectDecode(UINT codePage, const char* src, std::size_t len, Utf16Sink& out);
// True for the code pages DirectDecode serves: each byte yields at most one
// unit, and the units of a byte (or a batch of bytes) are written only after
// it is read, so the bytes may lie in the upper half of the destination.
bool DirectDecodesInPlace(UINT codePage);
// Where DirectDecode's input may be cut while more of it is to come (see
// DecodeSplitPoint); len for the other code pages.
std::size_t DirectSplitPoint(UINT codePage, const char* src, std::size_t len);
// UTF-8 (65001) and 1252 encoded without iconv, with the same results.
bool DirectEncode(UINT codePage, const char16_t* src, std::size_t len, ByteSink& out, EncodeOptions& options);

// iconv name of a code page, null when iconv does not serve it.
const char* IconvName(UINT codePage);

bool IconvDecode(UINT codePage, const char* src, std::size_t len, Utf16Sink& out);
bool IconvEncode(UINT codePage, const char16_t* src, std::size_t len, ByteSink& out, EncodeOptions& options);

// Code pages kept as our own single-byte tables (those iconv lacks).
bool TableDecode(UINT codePage, const char* src, std::size_t len, Utf16Sink& out);
bool TableEncode(UINT codePage, const char16_t* src, std::size_t len, ByteSink& out, EncodeOptions& options);

// Double-byte code pages 932, 936, 949 and 950 from our own tables.
bool DbcsDecode(UINT codePage, const char* src, std::size_t len, Utf16Sink& out);
bool DbcsEncode(UINT codePage, const char16_t* src, std::size_t len, ByteSink& out, EncodeOptions& options);

// HZ (52936): GB2312 in 7-bit form between "~{" and "~}".
bool HzDecode(UINT codePage, const char* src, std::size_t len, Utf16Sink& out);
bool HzEncode(UINT codePage, const char16_t* src, std::size_t len, ByteSink& out, EncodeOptions& options);

}  // namespace osl::nls_detail
