// Comparison, search and copying of null-terminated texts.
#include "text_generic.h"
#include "ze_pool.h"
#include "ze_text.h"

using namespace ze_text;

namespace {

// A limited comparison gives 0 for n <= 0 once both texts are given.
template <class Values, class L, class R>
int CompareLimited(const L* a, const R* b, int n, bool fold) {
    // A null text is not answered here: with either pointer null the call goes on to Compare, even
    // for n <= 0.
    if (a && b && n <= 0)
        return 0;
    // A negative limit is raised to 0 because the unlimited functions below pass -1. With a null
    // text and n = -1, the call would otherwise turn into an unlimited comparison.
    return Compare<Values>(a, b, n < 0 ? 0 : n, fold);
}

// Lets the overloads for writable text reuse the const searches. The cast is valid because the
// found position lies in the buffer that the caller handed in as writable; use it only for
// pointers that came from such a buffer. Null passes through unchanged.
template <class C>
C* Mutable(const C* p) {
    return const_cast<C*>(p);
}

// Copies a text into a new block that the caller owns. Null is the answer both for a text of
// length 0 and for a failed allocation, so a caller cannot tell the two apart and must expect null
// without an error.
template <class C>
C* Duplicate(const C* text) {
    const int len = Length(text);
    if (len == 0)
        return nullptr;
    // The block includes the terminator: five UTF-16 units take (5 + 1) * 2 = 12 bytes.
    auto* copy = static_cast<C*>(_ze_malloc(static_cast<int>((static_cast<long long>(len) + 1) * sizeof(C))));
    if (!copy)
        return nullptr;
    // Runs up to and including len, so the terminator is copied by the loop itself.
    for (int i = 0; i <= len; ++i)
        copy[i] = text[i];
    return copy;
}

// The unit conversion for copies between texts of the same width: it changes nothing. CopyAtMost
// takes a conversion in every call, and ze_ascii2wide and ze_wide2ascii pass real ones.
auto Same = [](auto c) {
    return c;
};

}  // namespace

// ---- comparison

int ze_strcmpW(const char16_t* a, const char16_t* b) {
    // The -1 means no limit, and the last argument selects whether letter case is ignored. The
    // other comparison functions differ only in these two values and in the pairing of unit types.
    return Compare<PlainValues>(a, b, -1, false);
}
int ze_strcmpWA(const char16_t* a, const char* b) {
    return Compare<WideAgainstBytes>(a, b, -1, false);
}
int ze_strncmpA(const char* a, const char* b, int n) {
    return CompareLimited<PlainValues>(a, b, n, false);
}
int ze_strncmpW(const char16_t* a, const char16_t* b, int n) {
    return CompareLimited<PlainValues>(a, b, n, false);
}
int ze_strncmpWA(const char16_t* a, const char* b, int n) {
    return CompareLimited<WideAgainstBytes>(a, b, n, false);
}
int ze_stricmpA(const char* a, const char* b) {
    return Compare<PlainValues>(a, b, -1, true);
}
int ze_stricmpW(const char16_t* a, const char16_t* b) {
    return Compare<PlainValues>(a, b, -1, true);
}
int ze_stricmpWA(const char16_t* a, const char* b) {
    return Compare<WideAgainstBytes>(a, b, -1, true);
}
int ze_strnicmpA(const char* a, const char* b, int n) {
    return CompareLimited<PlainValues>(a, b, n, true);
}
int ze_strnicmpW(const char16_t* a, const char16_t* b, int n) {
    return CompareLimited<PlainValues>(a, b, n, true);
}
int ze_strnicmpWA(const char16_t* a, const char* b, int n) {
    return CompareLimited<WideAgainstBytes>(a, b, n, true);
}

// ---- search

int ze_strlenW(const char16_t* text) {
    return Length(text);
}

// Stops before the terminator, so searching for 0 gives null, unlike the standard strchr, which
// returns the terminator's position. Only the low 16 bits of c are compared: 0x10041 finds 'A'.
const char16_t* ze_strchrW(const char16_t* text, int c) {
    if (!text || c == 0)
        return nullptr;
    for (const char16_t* p = text; *p; ++p)
        if (*p == static_cast<char16_t>(c))
            return p;
    return nullptr;
}
char16_t* ze_strchrW(char16_t* text, int c) {
    // The cast to const selects the other overload; without it this function would call itself
    // forever.
    return Mutable(ze_strchrW(static_cast<const char16_t*>(text), c));
}

const char* ze_strrchrA(const char* text, int c) {
    // c is narrowed to one unit before the search, so its higher bits play no part.
    return LastChar(text, static_cast<char>(c));
}
char* ze_strrchrA(char* text, int c) {
    return Mutable(ze_strrchrA(static_cast<const char*>(text), c));
}
const char16_t* ze_strrchrW(const char16_t* text, int c) {
    return LastChar(text, static_cast<char16_t>(c));
}
char16_t* ze_strrchrW(char16_t* text, int c) {
    return Mutable(ze_strrchrW(static_cast<const char16_t*>(text), c));
}

const char16_t* ze_strstrW(const char16_t* text, const char16_t* needle) {
    return FindText(text, needle, false);
}
char16_t* ze_strstrW(char16_t* text, const char16_t* needle) {
    return Mutable(FindText<char16_t>(text, needle, false));
}
const char* ze_stristrA(const char* text, const char* needle) {
    // Passing true ignores letter case; it is the only difference from the strstr functions.
    return FindText(text, needle, true);
}
char* ze_stristrA(char* text, const char* needle) {
    return Mutable(FindText<char>(text, needle, true));
}
const char16_t* ze_stristrW(const char16_t* text, const char16_t* needle) {
    return FindText(text, needle, true);
}
char16_t* ze_stristrW(char16_t* text, const char16_t* needle) {
    return Mutable(FindText<char16_t>(text, needle, true));
}

const char* ze_strpbrkA(const char* text, const char* set) {
    return FindOneOf(text, set);
}
char* ze_strpbrkA(char* text, const char* set) {
    return Mutable(FindOneOf<char>(text, set));
}
const char16_t* ze_strpbrkW(const char16_t* text, const char16_t* set) {
    return FindOneOf(text, set);
}
char16_t* ze_strpbrkW(char16_t* text, const char16_t* set) {
    return Mutable(FindOneOf<char16_t>(text, set));
}

int ze_strspnA(const char* text, const char* set) {
    return SpanOf(text, set);
}
int ze_strspnW(const char16_t* text, const char16_t* set) {
    return SpanOf(text, set);
}
int ze_countstrA(const char* text, const char* needle) {
    return CountText(text, needle);
}
int ze_countstrW(const char16_t* text, const char16_t* needle) {
    return CountText(text, needle);
}
int ze_findbraceA(const char* text, int pos) {
    return FindBrace(text, pos);
}
int ze_findbraceW(const char16_t* text, int pos) {
    return FindBrace(text, pos);
}
const char* ze_skipspaceA(const char* text, int len) {
    return SkipSpace(text, len);
}
const char16_t* ze_skipspaceW(const char16_t* text, int len) {
    return SkipSpace(text, len);
}
int ze_findskipA(const char* text, int len) {
    return LeadingWhite(text, len);
}
int ze_findskipW(const char16_t* text, int len) {
    return LeadingWhite(text, len);
}
int ze_findrskipA(const char* text, int len) {
    return TrailingWhite(text, len);
}
int ze_findrskipW(const char16_t* text, int len) {
    return TrailingWhite(text, len);
}

// ---- copying and joining

char16_t* ze_strcpyW(char16_t* dst, const char16_t* src) {
    // The limit is one above the length of src, so it never cuts the text: three units are passed
    // with 4. dst must have room for the text and its terminator.
    return CopyAtMost(dst, src, Length(src) + 1, Same);
}
char16_t* ze_strncpyW(char16_t* dst, const char16_t* src, int n) {
    return CopyAtMost(dst, src, n, Same);
}

// Appends at the terminator of dst: with "ab" there, writing starts at dst + 2. If either pointer
// is null, nothing is written and dst is returned as it came.
char16_t* ze_strcatW(char16_t* dst, const char16_t* src) {
    if (dst && src)
        CopyAtMost(dst + Length(dst), src, Length(src) + 1, Same);
    return dst;
}

// n limits what is taken from src and does not count what dst already holds, so the caller must
// leave room for both. With n < 1 dst stays unchanged.
char* ze_strncatA(char* dst, const char* src, int n) {
    if (dst && src && n >= 1)
        CopyAtMost(dst + Length(dst), src, n, Same);
    return dst;
}

char16_t* ze_strncatW(char16_t* dst, const char16_t* src, int n) {
    if (dst && src && n >= 1)
        CopyAtMost(dst + Length(dst), src, n, Same);
    return dst;
}

char16_t* ze_ascii2wide(char16_t* dst, const char* src, int n) {
    // The step through unsigned char prevents sign extension: where char is signed, byte 0xE9
    // would otherwise become 0xFFE9 instead of 0x00E9. No code page is consulted.
    return CopyAtMost(dst, src, n, [](char c) { return static_cast<char16_t>(static_cast<unsigned char>(c)); });
}

char* ze_wide2ascii(char* dst, const char16_t* src, int n) {
    // Only the low byte survives, so units above 0xFF lose information: 0x0141 becomes 0x41, 'A'.
    // No code page is consulted here either.
    return CopyAtMost(dst, src, n, [](char16_t c) { return static_cast<char>(c & 0xFF); });
}

char* ze_substrA(const char* src, int start, int count, char* dst) {
    return Substring(src, start, count, dst);
}
char16_t* ze_substrW(const char16_t* src, int start, int count, char16_t* dst) {
    return Substring(src, start, count, dst);
}
char* ze_rightA(const char* src, int n, char* dst) {
    return RightPart(src, n, dst);
}
char16_t* ze_rightW(const char16_t* src, int n, char16_t* dst) {
    return RightPart(src, n, dst);
}

char* _ze_strdupA(const char* text) {
    // The caller owns the result, which comes from _ze_malloc and has to be released through the
    // matching function of that allocator.
    return Duplicate(text);
}
char16_t* _ze_strdupW(const char16_t* text) {
    return Duplicate(text);
}
