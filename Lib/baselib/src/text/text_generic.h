// The algorithms behind the A, W and WA text helpers, written once for both
// character widths.
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ze_text {

// Character values as the comparisons see them.
inline unsigned Value(char c) {
    // Plain char may be signed; the cast keeps bytes from 0x80 up above the ASCII range instead of
    // below it.
    return static_cast<unsigned char>(c);
}
inline unsigned Value(char16_t c) {
    return c;
}
// A byte on the 8-bit side of a WA comparison: its sign-extended 16-bit value.
inline unsigned WideValueOfByte(char c) {
    // For example 0xE9 becomes 0xFFE9, so it equals that wide unit and not 0x00E9. ASCII bytes
    // keep their value.
    return static_cast<std::uint16_t>(static_cast<std::int16_t>(static_cast<signed char>(c)));
}

// Folds ASCII letters alone, independent of the locale; accented letters stay distinct in
// comparisons that ignore case.
inline unsigned FoldLower(unsigned v) {
    return v >= 'A' && v <= 'Z' ? v + 32 : v;
}
inline unsigned FoldUpper(unsigned v) {
    return v >= 'a' && v <= 'z' ? v - 32 : v;
}

template <class C>
bool IsWhite(C c) {
    return c == C(' ') || c == C('\t') || c == C('\n') || c == C('\r');
}

template <class C>
int Length(const C* text) {
    if (!text)
        return 0;
    int n = 0;
    while (text[n])
        ++n;
    return n;
}

// The place of the first 0 among the first `most` characters of text, or
// most when there is none: bytes by memchr, 16-bit units sixteen at a time
// (with SSE2; else four at a time in a word).
inline int LengthWithin(const char* text, int most) {
    // A most of 0 or less gives 0 without a search; a negative value cast to size_t would become a
    // huge count.
    const void* zero = most > 0 ? std::memchr(text, 0, static_cast<std::size_t>(most)) : nullptr;
    return zero != nullptr ? static_cast<int>(static_cast<const char*>(zero) - text) : (most > 0 ? most : 0);
}
inline int LengthWithin(const char16_t* text, int most) {
    int n = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // This loop only finds the group of sixteen that holds a 0; the last loop of the function
    // finds the exact place. The bound keeps every load inside the first most units.
    for (; n + 16 <= most; n += 16) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + n));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + n + 8));
        const __m128i zeros = _mm_or_si128(_mm_cmpeq_epi16(low, zero), _mm_cmpeq_epi16(high, zero));
        if (_mm_movemask_epi8(zeros) != 0)
            break;
    }
#else
    // Subtracting 1 from each 16-bit lane sets the top bit of a zero lane, and ~word rules out
    // lanes whose top bit was already set. A borrow can mark a lane above a zero one by mistake,
    // but the result is nonzero only if a real 0 exists, which is all the loop asks.
    constexpr std::uint64_t kOnes = 0x0001000100010001ULL;
    constexpr std::uint64_t kHighs = 0x8000800080008000ULL;
    constexpr int kPerWord = static_cast<int>(sizeof(std::uint64_t) / sizeof(char16_t));
    for (; n + kPerWord <= most; n += kPerWord) {
        std::uint64_t word;
        std::memcpy(&word, text + n, sizeof word);
        if (((word - kOnes) & ~word & kHighs) != 0)
            break;
    }
#endif
    while (n < most && text[n])
        ++n;
    return n;
}

template <class C>
bool IsEmptyText(const C* text) {
    return !text || !*text;
}

// These types tell Compare how to turn the units of each side into numbers, so one loop serves
// equal and mixed widths.
struct PlainValues {
    static unsigned Left(char c) { return Value(c); }
    static unsigned Left(char16_t c) { return Value(c); }
    static unsigned Right(char c) { return Value(c); }
    static unsigned Right(char16_t c) { return Value(c); }
};
struct WideAgainstBytes {
    static unsigned Left(char16_t c) { return Value(c); }
    static unsigned Right(char c) { return WideValueOfByte(c); }
};

// Compares at most n characters (n < 0: no limit), folding case when asked.
template <class Values, class L, class R>
int Compare(const L* a, const R* b, int n, bool fold) {
    // Null counts as an empty text here, and this is settled before the limit n is looked at.
    if (!a || !b) {
        if (a == nullptr && b == nullptr)
            return 0;
        if (!a)
            return IsEmptyText(b) ? 0 : -1;
        return IsEmptyText(a) ? 0 : 1;
    }
    for (int i = 0; n < 0 || i < n; ++i) {
        unsigned ca = Values::Left(a[i]);
        unsigned cb = Values::Right(b[i]);
        if (fold) {
            // Folding goes to lower case, which affects the order of the characters between the
            // cases: '_' (95) sorts before 'A' once that is folded to 97, but behind a plain 'A'
            // (65).
            ca = FoldLower(ca);
            cb = FoldLower(cb);
        }
        if (ca != cb)
            return static_cast<int>(ca) - static_cast<int>(cb);
        // Both texts end here. Without this stop an unlimited comparison would run past the
        // terminators.
        if (ca == 0)
            return 0;
    }
    return 0;
}

template <class C>
bool SameChar(C a, C b, bool fold) {
    return fold ? FoldLower(Value(a)) == FoldLower(Value(b)) : a == b;
}

// First occurrence of needle in text; text for an empty needle.
template <class C>
const C* FindText(const C* text, const C* needle, bool fold) {
    if (!text)
        return nullptr;
    if (IsEmptyText(needle))
        return text;
    const int m = Length(needle);
    // The general search below checks two characters up front and so expects a needle of at least
    // two. This path also spares measuring the text.
    if (m == 1) {
        for (const C* p = text; *p; ++p)
            if (SameChar(*p, needle[0], fold))
                return p;
        return nullptr;
    }
    const int n = Length(text);
    const C first = fold ? C(FoldLower(Value(needle[0]))) : needle[0];
    const C second = fold ? C(FoldLower(Value(needle[1]))) : needle[1];
    // The bound keeps p[k] inside the text for every k below m.
    for (int i = 0; i + m <= n; ++i) {
        const C* p = text + i;
        if (!SameChar(p[0], first, fold) || !SameChar(p[1], second, fold))
            continue;
        int k = 2;
        while (k < m && SameChar(p[k], needle[k], fold))
            ++k;
        if (k == m)
            return p;
    }
    return nullptr;
}

template <class C>
int CountText(const C* text, const C* needle) {
    if (!text || IsEmptyText(needle))
        return 0;
    const int m = Length(needle);
    int count = 0;
    // Counts hits that do not overlap: "aa" occurs twice in "aaaa". An empty needle must be
    // refused beforehand, since it would match without ever moving p on.
    for (const C* p = FindText(text, needle, false); p; p = FindText(p + m, needle, false))
        ++count;
    return count;
}

// True when c (not the terminator) occurs in set.
template <class C>
bool InSet(const C* set, C c) {
    for (; *set; ++set)
        if (*set == c)
            return true;
    return false;
}

template <class C>
const C* FindOneOf(const C* text, const C* set) {
    if (IsEmptyText(text))
        return nullptr;
    // A null set accepts any character, so the first one is the answer; an empty set accepts none.
    if (!set)
        return text;
    if (!*set)
        return nullptr;
    for (const C* p = text; *p; ++p)
        if (InSet(set, *p))
            return p;
    return nullptr;
}

template <class C>
int SpanOf(const C* text, const C* set) {
    // -1 marks a null argument, while 0 means that the first character is not in the set.
    if (!text || !set)
        return -1;
    int n = 0;
    while (text[n] && InSet(set, text[n]))
        ++n;
    return n;
}

template <class C>
const C* LastChar(const C* text, C c) {
    if (!text)
        return nullptr;
    const C* last = nullptr;
    const C* p = text;
    for (;; ++p) {
        // Tested before the end check, so searching for 0 finds the terminator.
        if (*p == c)
            last = p;
        if (!*p)
            break;
    }
    return last;
}

// Returns the index of the partner of the bracket or quote at pos, or -1. In "(a(b)c)" from 0,
// depth rises to 1 at index 2, falls back at 4, and 6 is returned. Only brackets of the opening
// kind are counted. pos must not lie beyond the terminator.
template <class C>
int FindBrace(const C* text, int pos) {
    if (!text || pos < 0)
        return -1;
    const C open = text[pos];
    C close;
    switch (open) {
    case C('('): close = C(')'); break;
    case C('['): close = C(']'); break;
    case C('{'): close = C('}'); break;
    case C('"'):
    case C('\''): close = open; break;
    default: return -1;
    }
    const bool quoted = open == C('"') || open == C('\'');
    int depth = 0;
    C inner = 0;  // quote that opened a quoted section inside brackets
    for (int i = pos + 1; text[i]; ++i) {
        const C c = text[i];
        // Brackets inside a quoted section do not count, and a backslash escapes the next
        // character only there.
        if (quoted || inner) {
            if (c == C('\\')) {
                // Skipping an escaped terminator would carry the loop past the end of the text.
                if (!text[i + 1])
                    return -1;
                ++i;
            } else if (quoted && c == close) {
                return i;
            } else if (!quoted && c == inner) {
                inner = 0;
            }
            continue;
        }
        if (c == open) {
            ++depth;
        } else if (c == close) {
            if (depth == 0)
                return i;
            --depth;
        } else if (c == C('"') || c == C('\'')) {
            inner = c;
        }
    }
    return -1;
}

template <class C>
const C* SkipSpace(const C* text, int len) {
    if (!text)
        return nullptr;
    for (int i = 0; i < len; ++i)
        if (!IsWhite(text[i]))
            return text + i;
    // With nothing but white space the result points just behind the len characters, not to null.
    return len > 0 ? text + len : text;
}

template <class C>
int LeadingWhite(const C* text, int len) {
    if (!text || len < 1)
        return 0;
    int n = 0;
    while (n < len && IsWhite(text[n]))
        ++n;
    return n;
}

template <class C>
int TrailingWhite(const C* text, int len) {
    if (!text || len < 1)
        return 0;
    int n = 0;
    while (n < len && IsWhite(text[len - 1 - n]))
        ++n;
    return n;
}

// Copies at most n characters, stopping after a copied 0, then terminates.
template <class D, class S, class Convert>
D* CopyAtMost(D* dst, const S* src, int n, Convert convert) {
    // The target needs room for n + 1 characters, as the terminator may land at dst[n]. A null
    // source gives an empty text.
    if (!dst)
        return nullptr;
    int i = 0;
    if (src) {
        for (; i < n; ++i) {
            dst[i] = convert(src[i]);
            // The 0 just converted serves as the terminator, so convert must map 0 to 0.
            if (!src[i])
                return dst;
        }
    }
    dst[i] = 0;
    return dst;
}

template <class C>
C* Substring(const C* src, int start, int count, C* dst) {
    if (!dst)
        return nullptr;
    const int len = Length(src);
    if (start < 0)
        start = 0;
    if (start >= len || count <= 0) {
        dst[0] = 0;
        return dst;
    }
    // Comparing with len - start avoids the sum start + count, which could overflow. For "hello"
    // with start 3 and count 9, n is 2 and the result "lo".
    const int n = count < len - start ? count : len - start;
    for (int i = 0; i < n; ++i)
        dst[i] = src[start + i];
    dst[n] = 0;
    return dst;
}

template <class C>
C* RightPart(const C* src, int n, C* dst) {
    const int len = Length(src);
    // Clamping keeps len - n from exceeding len; a negative n gives an empty text.
    if (n < 0)
        n = 0;
    return Substring(src, n >= len ? 0 : len - n, n >= len ? len : n, dst);
}

}  // namespace ze_text
