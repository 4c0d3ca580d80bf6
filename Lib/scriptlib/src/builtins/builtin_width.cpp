// Full-width and half-width forms of text: ASCII 0x21-0x7E and U+FF01-U+FF5E,
// the space and U+3000, and the half-width katakana block with its voiced
// marks.
#include "builtin_funcs.h"

namespace {

// Full-width forms of U+FF61..U+FF9F.
constexpr char16_t kKatakana[] = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5,
    0x30E7, 0x30C3, 0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3,
    0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC,
    0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4,
    0x30E6, 0x30E8, 0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x309B, 0x309C,
};
// The table index is the distance from this code unit: 0xFF71 is 16 past it, and entry 16 is
// 0x30A2. Entries must therefore stay in code order.
constexpr char16_t kHalfKanaFirst = 0xFF61;
// The two marks also close the table, so a mark that joins no kana still converts by itself,
// 0xFF9E to 0x309B.
constexpr char16_t kHalfVoiced = 0xFF9E;
constexpr char16_t kHalfSemiVoiced = 0xFF9F;
constexpr int kKanaCount = sizeof(kKatakana) / sizeof(kKatakana[0]);
static_assert(kKanaCount == 0xFF9F - 0xFF61 + 1, "one form per half-width katakana");

// Each of these five is followed by its voiced and then its semi-voiced form, as 0x30CF, 0x30D0,
// 0x30D1, so adding 1 or 2 gives the marked kana.
bool IsHaRow(char16_t c) {
    return c == 0x30CF || c == 0x30D2 || c == 0x30D5 || c == 0x30D8 || c == 0x30DB;
}

// Kana that take the voiced mark: the ka, sa, ta and ha rows, and u.
bool TakesVoiced(char16_t c) {
    // 0x30C3, the small tsu, lies inside the range but takes no mark.
    return (c >= 0x30AB && c <= 0x30C8 && c != 0x30C3) || IsHaRow(c) || c == 0x30A6;
}

char16_t Voiced(char16_t c) {
    // 0x30A6 is the exception because 0x30A7 after it is the small e; its voiced form stands apart
    // at 0x30F4.
    return c == 0x30A6 ? char16_t(0x30F4) : char16_t(c + 1);
}

char16_t ToFull(char16_t c) {
    if (c == u' ')
        return 0x3000;
    if (c >= 0x21 && c <= 0x7E)
        return static_cast<char16_t>(c - 0x21 + 0xFF01);
    if (c >= kHalfKanaFirst && c < kHalfKanaFirst + kKanaCount)
        return kKatakana[c - kHalfKanaFirst];
    return c;
}

// Reverse of the table step in ToFull by linear search: 0x30A2 is entry 16, giving 0xFF71. The
// result is an int so that -1 can mean no half-width form.
int HalfKanaOf(char16_t full) {
    for (int k = 0; k < kKanaCount; ++k) {
        if (kKatakana[k] == full)
            return kHalfKanaFirst + k;
    }
    return -1;
}

// Converts one unit, then looks ahead for a half-width mark to merge. 0xFF76 0xFF9E becomes 0x30AB
// and then 0x30AC, so two units shrink to one.
Ze_WString HalfToFull(const Ze_WString& s) {
    Ze_WString out;
    const int n = s.GetLength();
    for (int i = 0; i < n; ++i) {
        char16_t c = ToFull(s.GetAt(i));
        const char16_t next = s.GetAt(i + 1);
        if (next == kHalfVoiced && TakesVoiced(c)) {
            c = Voiced(c);
            // The mark is now part of c; without the skip it would be written again as 0x309B.
            ++i;
        } else if (next == kHalfSemiVoiced && IsHaRow(c)) {
            c = static_cast<char16_t>(c + 2);
            ++i;
        }
        out += c;
    }
    return out;
}

// The result can be longer than s, since a marked kana splits in two: 0x30AC gives 0xFF76 0xFF9E.
// Units without a half-width form are copied as they are.
Ze_WString FullToHalf(const Ze_WString& s) {
    Ze_WString out;
    const int n = s.GetLength();
    for (int i = 0; i < n; ++i) {
        const char16_t c = s.GetAt(i);
        if (c == 0x3000) {
            out += u' ';
        } else if (c >= 0xFF01 && c <= 0xFF5E) {
            out += static_cast<char16_t>(c - 0xFF01 + 0x21);
        } else if (int half = HalfKanaOf(c); half >= 0) {
            out += static_cast<char16_t>(half);
        } else if (c == 0x30F4) {
            // Needs its own branch: the unit before 0x30F4 is 0x30F3, which takes no mark, so the
            // general rule below would miss it.
            out += static_cast<char16_t>(HalfKanaOf(0x30A6));
            out += kHalfVoiced;
        } else if (TakesVoiced(static_cast<char16_t>(c - 1)) && HalfKanaOf(c - 1) >= 0 &&
                   Voiced(static_cast<char16_t>(c - 1)) == c) {
            out += static_cast<char16_t>(HalfKanaOf(static_cast<char16_t>(c - 1)));
            out += kHalfVoiced;
        } else if (IsHaRow(static_cast<char16_t>(c - 2))) {
            out += static_cast<char16_t>(HalfKanaOf(static_cast<char16_t>(c - 2)));
            out += kHalfSemiVoiced;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

namespace ze_builtins {

// An argument that is no string, or an empty one, leaves ret untouched and still returns a default
// result.
Ze_Result Half2Full(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    const Ze_Variant& s = Arg(args, 0);
    if (s.vt == ZE_VT_STRING && !s.GetConstStr()->IsEmpty())
        ret.Set(HalfToFull(*s.GetConstStr()));
    return Ze_Result();
}

Ze_Result Full2Half(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    const Ze_Variant& s = Arg(args, 0);
    if (s.vt == ZE_VT_STRING && !s.GetConstStr()->IsEmpty())
        ret.Set(FullToHalf(*s.GetConstStr()));
    return Ze_Result();
}

}  // namespace ze_builtins
