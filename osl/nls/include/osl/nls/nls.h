// National language support: the process ANSI code page and conversions
// between UTF-16 and 8-bit text of a code page.
#pragma once

#include "osl/types.h"

namespace osl {

inline constexpr UINT CP_ACP = 0;
inline constexpr UINT CP_UTF8 = 65001;

// The process ANSI code page: the setting ZE_ACP, 1252 when unset or invalid.
UINT GetACP();

// 8-bit text of codePage (CP_ACP: GetACP()) to UTF-16. srcLen -1 converts up
// to and including the terminator. dstLen 0 returns the units needed and
// writes nothing. Returns the units written, or 0 when the arguments are
// bad, the code page is unknown or dst is too small. Bytes that do not form a
// character of the code page become U+FFFD. flags are accepted and ignored.
int MultiByteToWideChar(UINT codePage, DWORD flags, const char* src, int srcLen, char16_t* dst, int dstLen);

// True when MultiByteToWideChar of codePage (CP_ACP: GetACP()) never gives
// more units than bytes and reads every byte before it writes the units it
// yields, so that the bytes may lie inside dst itself: srcLen > 0 bytes
// starting srcLen bytes or more after dst's start, with dstLen >= srcLen,
// decode in place (UTF-8 and 1252).
bool DecodesInPlace(UINT codePage);

// For those code pages: where text whose first srcLen bytes have arrived,
// with more to come, may be cut, so that decoding the bytes before the cut
// and, later, those from it on gives what decoding them all at once gives.
// The cut lies within the last three bytes: before a sequence that may be
// incomplete. srcLen for the other code pages.
int DecodeSplitPoint(UINT codePage, const char* src, int srcLen);

// UTF-16 to 8-bit text of codePage; the same rules for sizes and results. A
// character the code page lacks becomes defaultChar (null: "?"), and
// *usedDefault, when given, tells whether that happened.
int WideCharToMultiByte(UINT codePage, DWORD flags, const char16_t* src, int srcLen, char* dst, int dstLen,
                        const char* defaultChar, BOOL* usedDefault);

}  // namespace osl
