// Code pages: the process code page, conversions between UTF-16 and 8-bit
// text, charset names, and the lead bytes of the double-byte code pages.
//
// A code page argument of 0 always means the process code page.
#pragma once

// The process code page: the stored value, or the system's ANSI code page
// (stored on first read) while none has been set.
unsigned int ZeGetLocaleCP();
// Stores cp as the process code page; returns the value stored before
// (0 when none was stored or read yet).
unsigned int ZeSetLocaleCP(unsigned int cp);

// UTF-16 to 8-bit text of cp. srcLen -1 converts up to the terminator.
// Returns the bytes written (0 on failure) and writes a 0 byte behind them,
// so dst must hold dstSize + 1 bytes. A null dst with dstSize 0 returns the
// bytes the conversion needs (terminator not counted) and writes nothing;
// a non-null dst with dstSize 0 returns 0 at once.
int ZeToAscii(char* dst, int dstSize, const char16_t* src, int srcLen, unsigned int cp);
// 8-bit text of cp to UTF-16; sizes count UTF-16 units, otherwise the same
// rules as ZeToAscii (dst must hold dstSize + 1 units).
int ZeToUnicode(char16_t* dst, int dstSize, const char* src, int srcLen, unsigned int cp);
// 1 when ZeToUnicode of cp may decode in place: srcLen > 0 bytes lying in
// dst's own block from byte srcLen of dst on (its upper half when dstSize
// equals srcLen), dstSize >= srcLen. Each byte of these code pages yields
// at most one unit, and is read before its unit is written; the terminator
// written behind the units may fall on the two bytes behind src's end.
int ZeDecodesInPlace(unsigned int cp);
// For those code pages: where the first len bytes of a text with more to
// come may be cut, so that decoding the bytes before the cut and later
// those from it on gives the same units as decoding all at once (within
// the last three bytes). len for the other code pages.
int ZeDecodeSplitPoint(unsigned int cp, const char* src, int len);

// Code page of a charset name (case-insensitive); 0 when unknown, null or empty.
unsigned int ze_findcodepageA(const char* name);
// The same for a UTF-16 name; only its first 32 units are looked at.
unsigned int ze_findcodepageW(const char16_t* name);
// Charset name for a code page, "ASCII" when the code page has none.
const char* ze_findcharset(unsigned int cp);
// The code page that conversions and message tables use for cp.
unsigned int ze_activecodepage(unsigned int cp);

// Converts 8-bit text between two code pages through UTF-16; len < 0 means
// up to the terminator. Returns the bytes written, with a 0 byte behind them.
// The caller provides room for the whole converted text and its terminator:
// Ze_ConvCodePageSize() + 1 bytes, which is never more than 3 * len + 1 except
// for the ISO-2022 targets (50220, 50225), whose escape sequences may need more.
// A null src or dst gives 0; text that yields no UTF-16 gives 0 and an empty dst.
int Ze_ConvCodePage(char* dst, const char* src, int len, unsigned int fromCp, unsigned int toCp);
// Bounded form: writes at most dstSize bytes plus the terminator (dst holds
// dstSize + 1 bytes); 0 when the converted text does not fit, and a null dst
// with dstSize 0 returns the size needed.
int Ze_ConvCodePage(char* dst, int dstSize, const char* src, int len, unsigned int fromCp, unsigned int toCp);
// Bytes that Ze_ConvCodePage writes for this text (terminator not counted).
int Ze_ConvCodePageSize(const char* src, int len, unsigned int fromCp, unsigned int toCp);

// Lead bytes of the double-byte code pages (932, 936, 949, 950).
struct Ze_LeadByteRanges {
    unsigned int codePage;
    int count;                   // number of ranges in use (1 or 2)
    unsigned char ranges[2][2];  // {first, last} lead byte of each range
};
// The row of cp, or null when cp is not a double-byte code page.
const Ze_LeadByteRanges* ze_leadbyteranges(unsigned int cp);
// 1 when b is a lead byte in cp (0 meaning the process code page), else 0.
int ze_isleadbyte(unsigned int cp, unsigned char b);
