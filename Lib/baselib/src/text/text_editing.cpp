// In-place editing of null-terminated texts and replacing in pooled texts.
#include <climits>
#include <cstring>

#include "text_generic.h"
#include "ze_pool.h"
#include "ze_text.h"

using namespace ze_text;

namespace {

// The map sees each character through Value, so a byte above 127 arrives as 128 to 255 and not as
// a negative number. The terminator is never mapped.
template <class C, class Map>
C* MapChars(C* text, Map map) {
    if (text)
        for (C* p = text; *p; ++p)
            *p = static_cast<C>(map(Value(*p)));
    return text;
}

unsigned ToggleCase(unsigned v) {
    return v >= 'a' && v <= 'z' ? v - 32 : v >= 'A' && v <= 'Z' ? v + 32 : v;
}

template <class C>
void MoveChars(C* dst, const C* src, int count) {
    std::memmove(dst, src, static_cast<std::size_t>(count) * sizeof(C));
}

// Returns the new length, which lets callers skip measuring the text again.
template <class C>
int TrimLeft(C* text) {
    if (!text)
        return 0;
    const int len = Length(text);
    const int lead = LeadingWhite(text, len);
    // The count takes the terminator along: for two blanks and "ab", len is 4 and lead is 2, so 3
    // characters move. The ranges may overlap, hence memmove inside MoveChars.
    if (lead > 0)
        MoveChars(text, text + lead, len - lead + 1);
    return len - lead;
}

template <class C>
int TrimRight(C* text) {
    if (!text)
        return 0;
    int len = Length(text);
    // Each blank is overwritten with 0 from the end, so a text of blanks alone becomes empty.
    while (len > 0 && IsWhite(text[len - 1]))
        text[--len] = 0;
    return len;
}

template <class C>
int Trim(C* text) {
    TrimLeft(text);
    return TrimRight(text);
}

// The caller's area must hold width + 1 characters. A text already as long as width is left alone,
// never cut. For example "7" padded with '0' to width 3 moves up by 2 and becomes "007".
template <class C>
int PadLeft(C* text, C fill, int width) {
    if (!text)
        return 0;
    const int len = Length(text);
    if (len >= width)
        return len;
    // The move has to come before the fill, which would otherwise overwrite the text's first
    // characters.
    MoveChars(text + (width - len), text, len + 1);
    for (int i = 0; i < width - len; ++i)
        text[i] = fill;
    return width;
}

template <class C>
int PadRight(C* text, C fill, int width) {
    if (!text)
        return 0;
    const int len = Length(text);
    if (len >= width)
        return len;
    for (int i = len; i < width; ++i)
        text[i] = fill;
    // The fill began on the old terminator, so a new one is needed; this also takes width + 1
    // characters of room.
    text[width] = 0;
    return width;
}

// Drops white space everywhere in the text, not just at its ends, plus the characters of set when
// one is given. The write index never passes the read pointer, so the text can be packed in place.
template <class C>
int Pack(C* text, const C* set) {
    if (!text)
        return 0;
    int out = 0;
    for (const C* p = text; *p; ++p)
        if (!IsWhite(*p) && !(set && InSet(set, *p)))
            text[out++] = *p;
    text[out] = 0;
    return out;
}

// Both n and r give a line feed. A character without a special meaning, such as a quote or a
// backslash, stands for itself.
template <class C>
C Unescaped(C c) {
    if (c == C('n') || c == C('r'))
        return C('\n');
    if (c == C('t'))
        return C('\t');
    return c;
}

// Trims, then strips one enclosing pair of brackets or quotes and returns the length left. A text
// that starts with neither is only trimmed.
template <class C>
int TrimBrace(C* text, int esc) {
    if (!text)
        return 0;
    const int len = Trim(text);
    if (len == 0)
        return 0;
    const C first = text[0];
    if (first == C('(') || first == C('[') || first == C('{')) {
        const int close = FindBrace(text, 0);
        // Whatever follows the closing bracket is lost: "(ab)c" has close at 3, so inner is 2 and
        // "ab" remains. Without a partner just the opening bracket goes: "(ab" has len 3 and also
        // leaves "ab".
        const int inner = close >= 0 ? close - 1 : len - 1;
        MoveChars(text, text + 1, inner);
        text[inner] = 0;
        return inner;
    }
    if (first != C('"') && first != C('\''))
        return len;
    int out = 0;
    // With esc set, a backslash and its follower are consumed together, so an escaped quote does
    // not end the text. Otherwise the first matching quote ends it, and what lies behind is
    // dropped.
    for (int i = 1; i < len && text[i] != first;) {
        if (esc && text[i] == C('\\')) {
            if (i + 1 >= len)
                break;  // a trailing backslash is dropped
            text[out++] = Unescaped(text[i + 1]);
            i += 2;
        } else {
            text[out++] = text[i++];
        }
    }
    text[out] = 0;
    return out;
}

// The text may be reallocated, so it must be a block that _ze_realloc accepts, and callers must go
// on with the returned pointer.
template <class C>
C* Replace(C* text, const C* oldText, const C* newText) {
    if (!text)
        return nullptr;
    if (!oldText && !newText)
        return text;
    const int len = Length(text);
    if (len == 0)
        return nullptr;
    if (IsEmptyText(oldText))
        return text;
    const int oldLen = Length(oldText);
    const int newLen = Length(newText);

    // An upper bound for the result, in long long because the product can exceed an int. With len
    // 5, oldLen 2 and newLen 3 it gives 3 * 4 + 6 = 18 characters. The check below keeps the byte
    // count within an int.
    const long long worst = (static_cast<long long>(len / oldLen) + 1) * (newLen + 1) + len + 1;
    if (worst > INT_MAX / static_cast<long long>(sizeof(C)))
        return nullptr;
    auto* scratch = static_cast<C*>(_ze_malloc(static_cast<int>(worst * sizeof(C))));
    if (!scratch)
        return nullptr;

    int out = 0;
    int count = 0;
    const C* rest = text;
    // The search resumes behind each hit and reads only the source, so hits never overlap and
    // inserted text is not searched: replacing "aa" by "a" in "aaa" gives "aa".
    for (const C* hit = FindText<C>(rest, oldText, false); hit; hit = FindText<C>(rest, oldText, false)) {
        const int before = static_cast<int>(hit - rest);
        MoveChars(scratch + out, rest, before);
        out += before;
        if (newLen)
            MoveChars(scratch + out, newText, newLen);
        out += newLen;
        rest = hit + oldLen;
        ++count;
    }
    if (count == 0) {
        ze_free(scratch);
        return text;
    }
    const int tail = len - static_cast<int>(rest - text);
    MoveChars(scratch + out, rest, tail);
    out += tail;
    scratch[out] = 0;

    // A result shorter than the old text fits into its len + 1 characters, so the block is resized
    // only from len upwards.
    if (out >= len) {
        auto* grown = static_cast<C*>(_ze_realloc(text, static_cast<int>((out + 1) * sizeof(C))));
        if (!grown) {
            ze_free(scratch);
            return nullptr;
        }
        text = grown;
    }
    MoveChars(text, scratch, out + 1);
    ze_free(scratch);
    return text;
}

}  // namespace

char* ze_struprA(char* text) {
    return MapChars(text, FoldUpper);
}
char16_t* ze_struprW(char16_t* text) {
    return MapChars(text, FoldUpper);
}
char* ze_strlwrA(char* text) {
    return MapChars(text, FoldLower);
}
char16_t* ze_strlwrW(char16_t* text) {
    return MapChars(text, FoldLower);
}
// Swaps the case of ASCII letters; the characters keep their order.
char* ze_strrevA(char* text) {
    return MapChars(text, ToggleCase);
}
char16_t* ze_strrevW(char16_t* text) {
    return MapChars(text, ToggleCase);
}

int ze_ltrimA(char* text) {
    return TrimLeft(text);
}
int ze_ltrimW(char16_t* text) {
    return TrimLeft(text);
}
int ze_rtrimA(char* text) {
    return TrimRight(text);
}
int ze_rtrimW(char16_t* text) {
    return TrimRight(text);
}
int ze_trimA(char* text) {
    return Trim(text);
}
int ze_trimW(char16_t* text) {
    return Trim(text);
}
int ze_lpadA(char* text, char fill, int width) {
    return PadLeft(text, fill, width);
}
int ze_lpadW(char16_t* text, char16_t fill, int width) {
    return PadLeft(text, fill, width);
}
int ze_rpadA(char* text, char fill, int width) {
    return PadRight(text, fill, width);
}
int ze_rpadW(char16_t* text, char16_t fill, int width) {
    return PadRight(text, fill, width);
}
int ze_packstrA(char* text, const char* set) {
    return Pack(text, set);
}
int ze_packstrW(char16_t* text, const char16_t* set) {
    return Pack(text, set);
}
int ze_trimbraceA(char* text, int esc) {
    return TrimBrace(text, esc);
}
int ze_trimbraceW(char16_t* text, int esc) {
    return TrimBrace(text, esc);
}
char* ze_replaceA(char* text, const char* oldText, const char* newText) {
    return Replace(text, oldText, newText);
}
char16_t* ze_replaceW(char16_t* text, const char16_t* oldText, const char16_t* newText) {
    return Replace(text, oldText, newText);
}
