// Comparison, search, substrings, trimming, editing and numbers of the
// strings, written once for both widths over their public storage protocol
// (GetSafeBuffer to make a string private and sized, FreeExtra to cut it).
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "text_generic.h"
#include "ze_codepage.h"
#include "ze_string.h"
#include "ze_text.h"

namespace {

using namespace ze_text;

// The static methods reach a string through GetLength, its conversion to a unit pointer and the
// storage calls, so one body serves both classes. The editing methods scan or measure first where
// that can rule out a change, then ask GetSafeBuffer for a private block, write through the
// pointer it returns, and set the length last when the text shrinks. A pointer taken from Data
// before GetSafeBuffer may be stale afterwards, because the block can be replaced. A null buffer
// makes the method return without writing through it.
template <class S, class C>
struct Edit {
    // Reading this way leaves the block shared, so the pointer must not be used for writing:
    // another string may hold the same block.
    static const C* Data(const S& s) { return static_cast<const C*>(s); }

    // The count is in units, not bytes. Callers shift a tail within one block, where source and
    // target overlap, so memcpy would not do. The guard lets them pass 0 for an empty tail.
    static void Move(C* dst, const C* src, int n) {
        if (n > 0)
            std::memmove(dst, src, static_cast<std::size_t>(n) * sizeof(C));
    }

    // ---- comparison and search

    static int Compare(const S& s, const C* text) { return ze_text::Compare<PlainValues>(Data(s), text, -1, false); }

    // Returns an index from the start of the string, not from start, or -1. A negative start
    // counts as 0, and a start at or past the end finds nothing.
    static int FindChar(const S& s, C c, int start) {
        const int len = s.GetLength();
        if (start < 0)
            start = 0;
        if (start >= len)
            return -1;
        if (c == 0 && sizeof(C) > 1)
            return -1;  // the wide form never finds the terminator
        const C* data = Data(s);
        // The loop has no upper bound of its own and relies on the terminator to end it. The match
        // is tested before the terminator, so the narrow form can find 0: in "abc" it returns 3.
        // Any other unit is not found behind an embedded 0.
        for (int i = start;; ++i) {
            if (data[i] == c)
                return i;
            if (!data[i])
                return -1;
        }
    }

    // Find and Findi share this; fold selects matching without regard to case. An empty string
    // gives -1 even when the text sought is empty too, so the length test has to come before the
    // test for empty text.
    static int FindSub(const S& s, const C* text, int start, bool fold) {
        const int len = s.GetLength();
        if (len == 0)
            return -1;
        if (start < 0)
            start = 0;
        // A start equal to the length is still allowed, unlike in FindChar. With "abc" and an
        // empty text, start 3 gives 3 and start 4 gives -1.
        if (start > len)
            return -1;
        if (IsEmptyText(text))
            return start;
        // The search begins at start, but the index is measured from the beginning of the string.
        const C* hit = FindText(Data(s) + start, text, fold);
        return hit ? static_cast<int>(hit - Data(s)) : -1;
    }

    // Searching for 0 gives the length, the place of the terminator, except that an empty string
    // gives -1.
    static int ReverseFind(const S& s, C c) {
        const int len = s.GetLength();
        if (len == 0)
            return -1;
        if (c == 0)
            return len;
        const C* hit = LastChar(Data(s), c);
        return hit ? static_cast<int>(hit - Data(s)) : -1;
    }

    static int FindOneOf(const S& s, const C* set) {
        if (s.GetLength() == 0)
            return -1;
        const C* hit = ze_text::FindOneOf(Data(s), set);
        return hit ? static_cast<int>(hit - Data(s)) : -1;
    }

    // ---- substrings

    static S Mid(const S& s, int start, int count) {
        // Out of range arguments are clamped rather than refused: a negative start becomes 0
        // without shortening count, a negative count becomes 0, and a start past the end gives an
        // empty string.
        const int len = s.GetLength();
        if (start < 0)
            start = 0;
        if (count < 0)
            count = 0;
        if (start > len)
            return S();
        // Comparing with len - start instead of adding start and count avoids an overflow for a
        // huge count. For "abcdef", start 4 and count 10, count becomes 2 and the result is "ef".
        if (count > len - start)
            count = len - start;
        // The whole text is returned as the string itself, with no new string built from its
        // units.
        if (start == 0 && count == len)
            return s;
        return S(Data(s) + start, count);
    }

    static S Left(const S& s, int n) { return Mid(s, 0, n < 0 ? 0 : n); }

    // An n at or above the length gives the whole string. For "abcde" and n 2 this asks Mid for
    // start 3 and count 2, which is "de".
    static S Right(const S& s, int n) {
        const int len = s.GetLength();
        if (n < 0)
            n = 0;
        return n >= len ? s : Mid(s, len - n, n);
    }

    // ---- trimming

    template <class Trimmable>
    static void TrimLeftWhere(S& s, Trimmable trimmable) {
        // The leading run is counted on the unchanged string, so a string with nothing to trim
        // keeps its block and gets no private copy.
        const int len = s.GetLength();
        int lead = 0;
        while (lead < len && trimmable(Data(s)[lead]))
            ++lead;
        if (lead == 0)
            return;
        C* data = s.GetSafeBuffer(-1);
        if (!data)
            return;
        // The rest must move to the front before the string is cut, since the cut drops units from
        // the end. For "  ab" lead is 2: two units move to index 0, then the length becomes 2.
        Move(data, data + lead, len - lead);
        s.GetSafeBuffer(len - lead);
    }

    // One forward scan finds where the last unbroken run of trimmable units begins; a unit that
    // must stay resets runStart. In "a b  " the run at 1 is dropped when "b" is met, the run at 3
    // lasts to the end, and the string is cut to length 3. If all units are trimmable, runStart is
    // 0 and the string becomes empty.
    template <class Trimmable>
    static void TrimRightWhere(S& s, Trimmable trimmable) {
        const int len = s.GetLength();
        int runStart = -1;
        for (int i = 0; i < len; ++i) {
            if (!trimmable(Data(s)[i]))
                runStart = -1;
            else if (runStart < 0)
                runStart = i;
        }
        if (runStart >= 0)
            s.GetSafeBuffer(runStart);
    }

    static auto White() {
        return [](C c) {
            return IsWhite(c);
        };
    }
    static auto Equal(C c) {
        return [c](C x) {
            return x == c;
        };
    }
    // The trims read the set only while they scan, before the string
    // changes, so a set inside the string itself is fine.
    static void TrimLeftSet(S& s, const C* set) {
        // The test of c keeps a 0 inside the text from counting as a member of the set, so the
        // trim stops there. An empty set trims nothing.
        if (!IsEmptyText(set))
            TrimLeftWhere(s, [set](C c) { return c && InSet(set, c); });
    }

    static void TrimRightSet(S& s, const C* set) {
        if (!IsEmptyText(set))
            TrimRightWhere(s, [set](C c) { return c && InSet(set, c); });
    }

    // An argument that lies inside the string's own block is copied before
    // the string changes; any other is used where it lies.
    struct Stable {
        // n must be the number of units to read at text, because that many are copied. less_equal
        // is used because it gives a total order even for pointers into different blocks, which
        // the built-in operator does not promise. The upper bound takes in the whole allocated
        // block, not just the current length, since all of it may be moved or overwritten.
        Stable(const S& s, const C* text, int n) : ptr(text) {
            const C* data = Data(s);
            std::less_equal<const C*> le;
            if (text && data && le(data, text) && le(text, data + s.GetAllocLength())) {
                // A fresh string rather than assign(), whose branch for a
                // source inside the target makes g++ warn of an overlap
                // that cannot happen here.
                copy = std::basic_string<C>(text, static_cast<std::size_t>(n));
                ptr = copy.c_str();
            }
        }
        std::basic_string<C> copy;
        // This may point into copy, so a Stable has to stay where it was built: a copied one would
        // still point into the first one's text.
        const C* ptr;
    };

    // White space goes first, so that trimBrace sees the braces at the very ends of the text. The
    // string may be empty by then.
    template <class TrimBrace>
    static void TrimBraceWith(S& s, int esc, TrimBrace trimBrace) {
        if (s.IsEmpty())
            return;
        TrimRightWhere(s, White());
        TrimLeftWhere(s, White());
        C* data = s.GetSafeBuffer(-1);
        if (!data)
            return;
        trimBrace(data, esc);
        // trimBrace edits the units in place and does not report a length, so the string is cut
        // here at the first 0 it finds.
        s.FreeExtra(-1);
    }

    // ---- editing

    template <class Map>
    static void MapAll(S& s, Map map) {
        // The mapping goes unit by unit and leaves the length alone, so it cannot express a case
        // change that needs more or fewer units. Value hands the map an unsigned number, and the
        // cast brings the result back to the width of the string.
        C* data = s.GetSafeBuffer(-1);
        if (!data)
            return;
        const int len = s.GetLength();
        for (int i = 0; i < len; ++i)
            data[i] = static_cast<C>(map(Value(data[i])));
    }

    // Counts over the full length, past an embedded 0. ReplaceChar and Remove use it to leave a
    // string without the unit untouched and shared, and to know their return value beforehand.
    static int CountChar(const S& s, C c) {
        int count = 0;
        for (int i = 0; i < s.GetLength(); ++i)
            if (Data(s)[i] == c)
                ++count;
        return count;
    }

    // Returns the number of units replaced. Equal from and to give 0 even if the unit occurs,
    // because nothing would change.
    static int ReplaceChar(S& s, C from, C to) {
        if (from == to)
            return 0;
        const int count = CountChar(s, from);
        if (count == 0)
            return 0;
        C* data = s.GetSafeBuffer(-1);
        if (!data)
            return 0;
        for (int i = 0; i < s.GetLength(); ++i)
            if (data[i] == from)
                data[i] = to;
        return count;
    }

    // Works in two passes: the first counts the matches to learn the final length, the second
    // replaces them in the buffer one at a time. Returns the number of replacements, or 0 with the
    // text unchanged if there is no match, the result would be too long or no buffer is had.
    static int ReplaceText(S& s, const C* oldArg, const C* newArg) {
        const int len = s.GetLength();
        if (len == 0 || IsEmptyText(oldArg))
            return 0;
        const int f = ze_text::Length(oldArg);
        const int t = ze_text::Length(newArg);
        // Both arguments are secured before the buffer is requested, because either may lie in the
        // block that is about to change.
        const Stable oldText(s, oldArg, f);
        const Stable newText(s, newArg, t);

        int count = 0;
        // The search goes on behind the whole match, so matches do not overlap: "aa" is counted
        // once in "aaa". The second pass has to step the same way, or count would not fit.
        for (const C* p = FindText(Data(s), oldText.ptr, false); p; p = FindText(p + f, oldText.ptr, false))
            ++count;
        if (count == 0)
            return 0;
        // The sum is made in 64 bits so that many matches with a long new text cannot overflow
        // before the limit is tested. With len 10, three matches, f 2 and t 5 it is 10 + 3 * 3 =
        // 19.
        const long long grown = len + static_cast<long long>(count) * (t - f);
        if (grown > INT_MAX / 4)
            return 0;
        const int newLen = static_cast<int>(grown);

        // The buffer takes the larger of the two lengths, because a shrinking text still needs its
        // old units while the loop runs.
        C* data = s.GetSafeBuffer(newLen > len ? newLen : len);
        if (!data)
            return 0;
        // After growing, the search must still end where the old text ends and not run on into the
        // new room. The loop puts the terminator back at the current end for the same reason.
        data[len] = 0;
        int current = len;
        int from = 0;
        for (int done = 0; done < count; ++done) {
            // The result is not tested for null: the first pass counted these same matches, and
            // the text behind from is still the unchanged tail.
            const int at = static_cast<int>(FindText(data + from, oldText.ptr, false) - data);
            // The tail moves before the new text is written, or a longer new text would overwrite
            // it. Replacing "-" by "++" in "a-b-c": at is 1, the 3 units behind it move from index
            // 2 to 3, current becomes 6 and from becomes 3; the next match is then at 4.
            Move(data + at + t, data + at + f, current - at - f);
            Move(data + at, newText.ptr, t);
            current += t - f;
            data[current] = 0;
            // Going on behind the inserted text keeps a new text that contains the old one from
            // being replaced again.
            from = at + t;
        }
        // A shrunk text gets its real length only here; until now the string was still sized for
        // the old one.
        s.GetSafeBuffer(newLen);
        return count;
    }

    static int Remove(S& s, C c) {
        const int count = CountChar(s, c);
        if (count == 0)
            return 0;
        C* data = s.GetSafeBuffer(-1);
        if (!data)
            return 0;
        // The kept units are packed towards the front. out never gets ahead of i, so no unit is
        // overwritten before it has been read.
        const int len = s.GetLength();
        int out = 0;
        for (int i = 0; i < len; ++i)
            if (data[i] != c)
                data[out++] = data[i];
        s.GetSafeBuffer(out);
        return count;
    }

    // Returns the new length, or the old one if nothing was inserted. An index below 0 inserts at
    // the front, one past the end appends.
    static int InsertText(S& s, int index, const C* text, int n) {
        const int len = s.GetLength();
        if (n <= 0)
            return len;
        if (index < 0)
            index = 0;
        if (index > len)
            index = len;
        const Stable stable(s, text, n);
        C* data = s.GetSafeBuffer(len + n);
        if (!data)
            return len;
        // The tail has to make room before the text is written. Putting "XY" at index 1 of "abcd"
        // moves three units from 1 to 3, then fills 1 and 2, giving "aXYbcd".
        Move(data + index + n, data + index, len - index);
        Move(data + index, stable.ptr, n);
        return s.GetLength();
    }

    // Returns the resulting length, which is the old one when there is nothing to delete or no
    // buffer is had.
    static int Delete(S& s, int index, int count) {
        const int len = s.GetLength();
        if (index < 0)
            index = 0;
        if (count < 1 || index >= len)
            return len;
        // After this, index + count is at most len, so the tail length below cannot be negative.
        // For "abcdef", index 2 and count 10, count becomes 4, no tail is left to move, and the
        // length becomes 2.
        if (count > len - index)
            count = len - index;
        C* data = s.GetSafeBuffer(-1);
        if (!data)
            return len;
        Move(data + index, data + index + count, len - index - count);
        s.GetSafeBuffer(len - count);
        return s.GetLength();
    }

    // ---- numbers

    // The ASCII part of the text that a C number parser can read; it stops
    // at the first unit outside ASCII.
    static std::string AsciiPrefix(const S& s) {
        // The text also ends at the first 0. Going through Value makes a narrow byte of 0x80 or
        // more stop the loop as a wide unit does, even where char is signed.
        std::string out;
        for (const C* p = Data(s); p && *p && Value(*p) < 0x80; ++p)
            out += static_cast<char>(*p);
        return out;
    }

    static int ToInteger(const S& s) {
        if (s.GetLength() == 0)
            return 0;
        // The word "true" in any case counts as 1, but it must be the whole text. "false" needs no
        // rule of its own, since atol gives 0 when no digits lead.
        if (s.GetLength() == 4 && ze_text::Compare<PlainValues>(Data(s), "true", 4, true) == 0)
            return 1;
        // atol skips leading white space and ignores what follows the digits, so "42px" gives 42.
        return static_cast<int>(std::atol(AsciiPrefix(s).c_str()));
    }

    static double ToDouble(const S& s) {
        if (s.GetLength() == 0)
            return 0.0;
        // strtod also stops at the first unit that does not fit and gives 0 if no number leads. It
        // expects the decimal point of the current C locale.
        return std::strtod(AsciiPrefix(s).c_str(), nullptr);
    }
};

}  // namespace

// Defines the same members for a string class S with units C, with the work left to Edit; the two
// function arguments supply what differs by width. MakeReverse swaps the case of the units and
// does not change their order: "aB" becomes "Ab". Trim does the right side first, so TrimLeft has
// fewer units to move. Mid without a count may pass more than the length when start is negative,
// and relies on Edit::Mid to clamp it.
#define ZE_STRING_EDIT_MEMBERS(S, C, TrimBraceFn, StrIcmpFn)                                   \
    int S::Compare(const C* text) const {                                                      \
        return Edit<S, C>::Compare(*this, text);                                               \
    }                                                                                          \
    int S::CompareNoCase(const C* text) const {                                                \
        return StrIcmpFn(*this, text);                                                         \
    }                                                                                          \
    int S::Find(C c, int start) const {                                                        \
        return Edit<S, C>::FindChar(*this, c, start);                                          \
    }                                                                                          \
    int S::Find(const C* text, int start) const {                                              \
        return Edit<S, C>::FindSub(*this, text, start, false);                                 \
    }                                                                                          \
    int S::Findi(const C* text, int start) const {                                             \
        return Edit<S, C>::FindSub(*this, text, start, true);                                  \
    }                                                                                          \
    int S::ReverseFind(C c) const {                                                            \
        return Edit<S, C>::ReverseFind(*this, c);                                              \
    }                                                                                          \
    int S::FindOneOf(const C* set) const {                                                     \
        return Edit<S, C>::FindOneOf(*this, set);                                              \
    }                                                                                          \
    S S::Mid(int start, int count) const {                                                     \
        return Edit<S, C>::Mid(*this, start, count);                                           \
    }                                                                                          \
    S S::Mid(int start) const {                                                                \
        return Edit<S, C>::Mid(*this, start, GetLength() - start);                             \
    }                                                                                          \
    S S::Left(int n) const {                                                                   \
        return Edit<S, C>::Left(*this, n);                                                     \
    }                                                                                          \
    S S::Right(int n) const {                                                                  \
        return Edit<S, C>::Right(*this, n);                                                    \
    }                                                                                          \
    void S::TrimLeft() {                                                                       \
        Edit<S, C>::TrimLeftWhere(*this, Edit<S, C>::White());                                 \
    }                                                                                          \
    void S::TrimRight() {                                                                      \
        Edit<S, C>::TrimRightWhere(*this, Edit<S, C>::White());                                \
    }                                                                                          \
    void S::Trim() {                                                                           \
        TrimRight();                                                                           \
        TrimLeft();                                                                            \
    }                                                                                          \
    void S::TrimLeft(C c) {                                                                    \
        Edit<S, C>::TrimLeftWhere(*this, Edit<S, C>::Equal(c));                                \
    }                                                                                          \
    void S::TrimRight(C c) {                                                                   \
        Edit<S, C>::TrimRightWhere(*this, Edit<S, C>::Equal(c));                               \
    }                                                                                          \
    void S::TrimLeft(const C* set) {                                                           \
        Edit<S, C>::TrimLeftSet(*this, set);                                                   \
    }                                                                                          \
    void S::TrimRight(const C* set) {                                                          \
        Edit<S, C>::TrimRightSet(*this, set);                                                  \
    }                                                                                          \
    void S::TrimBrace(int esc) {                                                               \
        Edit<S, C>::TrimBraceWith(*this, esc, TrimBraceFn);                                    \
    }                                                                                          \
    void S::MakeUpper() {                                                                      \
        Edit<S, C>::MapAll(*this, ze_text::FoldUpper);                                         \
    }                                                                                          \
    void S::MakeLower() {                                                                      \
        Edit<S, C>::MapAll(*this, ze_text::FoldLower);                                         \
    }                                                                                          \
    void S::MakeReverse() {                                                                    \
        Edit<S, C>::MapAll(*this, [](unsigned v) {                                             \
            return ze_text::FoldUpper(v) != v ? ze_text::FoldUpper(v) : ze_text::FoldLower(v); \
        });                                                                                    \
    }                                                                                          \
    int S::Replace(C from, C to) {                                                             \
        return Edit<S, C>::ReplaceChar(*this, from, to);                                       \
    }                                                                                          \
    int S::Replace(const C* oldText, const C* newText) {                                       \
        return Edit<S, C>::ReplaceText(*this, oldText, newText);                               \
    }                                                                                          \
    int S::Remove(C c) {                                                                       \
        return Edit<S, C>::Remove(*this, c);                                                   \
    }                                                                                          \
    int S::Insert(int index, C c) {                                                            \
        return Edit<S, C>::InsertText(*this, index, &c, 1);                                    \
    }                                                                                          \
    int S::Insert(int index, const C* text) {                                                  \
        return Edit<S, C>::InsertText(*this, index, text, ze_text::Length(text));              \
    }                                                                                          \
    int S::Delete(int index, int count) {                                                      \
        return Edit<S, C>::Delete(*this, index, count);                                        \
    }                                                                                          \
    int S::ToInteger() const {                                                                 \
        return Edit<S, C>::ToInteger(*this);                                                   \
    }                                                                                          \
    double S::ToDouble() const {                                                               \
        return Edit<S, C>::ToDouble(*this);                                                    \
    }

// Both classes get the full list, so a member added to the macro has to be declared in both.
ZE_STRING_EDIT_MEMBERS(Ze_WString, char16_t, ze_trimbraceW, ze_stricmpW)
ZE_STRING_EDIT_MEMBERS(Ze_AString, char, ze_trimbraceA, ze_stricmpA)

int Ze_AString::ConvertCodePageFrom(unsigned int targetCodePage, const char* text, int len,
                                    unsigned int sourceCodePage) {
    // A null text empties the string and reports length 0.
    if (!text) {
        Empty();
        return 0;
    }
    if (targetCodePage == sourceCodePage)
        return Set(text, len).GetLength();
    // The conversion goes through a wide string, built in full before this string changes. The
    // result is the length in the target code page, which can differ from that of the source.
    const Ze_WString wide(text, len, sourceCodePage);
    return Set(wide, wide.GetLength(), targetCodePage).GetLength();
}
