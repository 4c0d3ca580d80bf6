// Helpers for null-terminated text: 8-bit (A), UTF-16 (W) and UTF-16
// against 8-bit (WA) forms.
//
// Every text argument may be null, which counts as an empty text unless a
// comment says otherwise. White space is space, TAB, LF and CR. Case folding
// changes ASCII letters only. 8-bit characters compare as unsigned bytes; in
// the WA forms a byte is compared through its sign-extended 16-bit value (a
// byte of 0x80 or more stands for the unit 0xFF00 + byte). Comparisons give
// 0 for equal texts, else the difference of the first differing characters;
// exactly 1 or -1 when one side is null and the other is not empty.
// Only _ze_strdupA/W and ze_replaceA/W allocate (pooled blocks).
#pragma once

#include "ze_pool.h"

// ---- comparison (n <= 0 gives 0 when both texts are given)
int ze_strcmpW(const char16_t* a, const char16_t* b);
int ze_strcmpWA(const char16_t* a, const char* b);
int ze_strncmpA(const char* a, const char* b, int n);
int ze_strncmpW(const char16_t* a, const char16_t* b, int n);
int ze_strncmpWA(const char16_t* a, const char* b, int n);
int ze_stricmpA(const char* a, const char* b);
int ze_stricmpW(const char16_t* a, const char16_t* b);
int ze_stricmpWA(const char16_t* a, const char* b);
int ze_strnicmpA(const char* a, const char* b, int n);
int ze_strnicmpW(const char16_t* a, const char16_t* b, int n);
int ze_strnicmpWA(const char16_t* a, const char* b, int n);

// ---- search
int ze_strlenW(const char16_t* text);
// First c; null when c is 0, absent, or the text is null.
const char16_t* ze_strchrW(const char16_t* text, int c);
char16_t* ze_strchrW(char16_t* text, int c);
// Last c (the 8-bit form compares the low byte of c); 0 finds the terminator.
const char* ze_strrchrA(const char* text, int c);
char* ze_strrchrA(char* text, int c);
const char16_t* ze_strrchrW(const char16_t* text, int c);
char16_t* ze_strrchrW(char16_t* text, int c);
// First occurrence; the text itself for a null or empty needle.
const char16_t* ze_strstrW(const char16_t* text, const char16_t* needle);
char16_t* ze_strstrW(char16_t* text, const char16_t* needle);
const char* ze_stristrA(const char* text, const char* needle);
char* ze_stristrA(char* text, const char* needle);
const char16_t* ze_stristrW(const char16_t* text, const char16_t* needle);
char16_t* ze_stristrW(char16_t* text, const char16_t* needle);
// First character of text found in set; the text itself for a null set;
// null for an empty text or set, or when none occurs.
const char* ze_strpbrkA(const char* text, const char* set);
char* ze_strpbrkA(char* text, const char* set);
const char16_t* ze_strpbrkW(const char16_t* text, const char16_t* set);
char16_t* ze_strpbrkW(char16_t* text, const char16_t* set);
// Leading characters of text found in set; -1 when text or set is null.
int ze_strspnA(const char* text, const char* set);
int ze_strspnW(const char16_t* text, const char16_t* set);
// Non-overlapping occurrences, left to right; 0 for a null or empty needle.
int ze_countstrA(const char* text, const char* needle);
int ze_countstrW(const char16_t* text, const char16_t* needle);
// Index of the character closing the bracket or quote at pos: ( [ { " or '.
// Quotes honour backslash escapes; brackets nest with their own kind and
// skip quoted sections. -1 when there is no closer or text[pos] opens nothing.
int ze_findbraceA(const char* text, int pos);
int ze_findbraceW(const char16_t* text, int pos);
// First non-white character within the first len; text + len when all are
// white; null for a null text.
const char* ze_skipspaceA(const char* text, int len);
const char16_t* ze_skipspaceW(const char16_t* text, int len);
// Leading / trailing white characters within the first len.
int ze_findskipA(const char* text, int len);
int ze_findskipW(const char16_t* text, int len);
int ze_findrskipA(const char* text, int len);
int ze_findrskipW(const char16_t* text, int len);

// ---- copying and joining (dst holds the result; each returns dst)
char16_t* ze_strcpyW(char16_t* dst, const char16_t* src);
// At most n units, stopping after a copied 0; dst holds n + 1 units.
char16_t* ze_strncpyW(char16_t* dst, const char16_t* src, int n);
char16_t* ze_strcatW(char16_t* dst, const char16_t* src);
char* ze_strncatA(char* dst, const char* src, int n);
char16_t* ze_strncatW(char16_t* dst, const char16_t* src, int n);
// Byte to unit of the same value and back to the low byte, no code page;
// at most n characters, dst holds n + 1.
char16_t* ze_ascii2wide(char16_t* dst, const char* src, int n);
char* ze_wide2ascii(char* dst, const char16_t* src, int n);
// count characters from start; dst is empty when start is at or beyond the end.
char* ze_substrA(const char* src, int start, int count, char* dst);
char16_t* ze_substrW(const char16_t* src, int start, int count, char16_t* dst);
// The last n characters.
char* ze_rightA(const char* src, int n, char* dst);
char16_t* ze_rightW(const char16_t* src, int n, char16_t* dst);
// A pooled copy (give it back with ze_free); null for a null or empty text.
[[nodiscard]] char* _ze_strdupA(const char* text);
[[nodiscard]] char16_t* _ze_strdupW(const char16_t* text);

// ---- in-place editing (null texts are ignored and give 0)
char* ze_struprA(char* text);
char16_t* ze_struprW(char16_t* text);
char* ze_strlwrA(char* text);
char16_t* ze_strlwrW(char16_t* text);
// Toggles the case of ASCII letters; the order of the characters stays.
char* ze_strrevA(char* text);
char16_t* ze_strrevW(char16_t* text);
// These return the new length.
int ze_ltrimA(char* text);
int ze_ltrimW(char16_t* text);
int ze_rtrimA(char* text);
int ze_rtrimW(char16_t* text);
int ze_trimA(char* text);
int ze_trimW(char16_t* text);
// Pad to width with fill (in front / behind); the buffer holds width + 1.
int ze_lpadA(char* text, char fill, int width);
int ze_lpadW(char16_t* text, char16_t fill, int width);
int ze_rpadA(char* text, char fill, int width);
int ze_rpadW(char16_t* text, char16_t fill, int width);
// Removes white space and every character found in set.
int ze_packstrA(char* text, const char* set);
int ze_packstrW(char16_t* text, const char16_t* set);
// Trims, then strips one enclosing pair of brackets or quotes; esc != 0
// decodes backslash escapes inside quotes (also Ze_WString::TrimBrace).
inline constexpr int ZE_TRIM_KEEP_ESCAPES = 0;
inline constexpr int ZE_TRIM_DECODE_ESCAPES = 1;
int ze_trimbraceA(char* text, int esc);
int ze_trimbraceW(char16_t* text, int esc);
// Replaces every occurrence of oldText by newText (null deletes) in a pooled
// text (_ze_malloc / _ze_strdup); returns the text's possibly moved address.
// Null for a null or empty text, or when no memory is left (the text then
// stays as it was).
[[nodiscard]] char* ze_replaceA(char* text, const char* oldText, const char* newText);
[[nodiscard]] char16_t* ze_replaceW(char16_t* text, const char16_t* oldText, const char16_t* newText);
