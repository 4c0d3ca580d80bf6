// Built-in text functions.
#include <algorithm>

#include "builtin_funcs.h"
#include "ze_strlist.h"
#include "ze_text.h"

namespace ze_builtins {

namespace {

// Text form of argument k, whatever its type; a null list reads as the shared null variant.
Ze_WString Text(const Ze_VariantList* args, int k) {
    return Arg(args, k).ToString();
}

void SetText(Ze_Variant& ret, const Ze_WString& s) {
    ret.Set(s);
}

// The empty STRING (a typed empty text, unlike an empty result).
void SetEmptyText(Ze_Variant& ret) {
    ret.Set(u"", 0);
}

// Zero and negative counts give an empty text and large ones are capped at kMaxBuiltLength, so
// Space can pass a count from a script unchecked.
Ze_WString Repeat(char16_t c, int count) {
    return count > 0 ? Ze_WString(c, count < kMaxBuiltLength ? count : kMaxBuiltLength) : Ze_WString();
}

}  // namespace

Ze_Result Asc(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (ArgCount(args) < 1)
        return Ze_Result();
    // Just the low 8 bits of the first unit are returned, so U+0141 gives 65, the same as "A".
    ret.Set(static_cast<int>(Text(args, 0).GetAt(0) & 0xFF));
    return Ze_Result();
}

Ze_Result Chr(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (ArgCount(args) < 1)
        return Ze_Result();
    // Keeps the low 16 bits: 65601 is 0x10041 and gives "A". One call makes one UTF-16 unit, so a
    // character above U+FFFF takes two calls.
    const char16_t c = static_cast<char16_t>(Arg(args, 0).ToInteger() & 0xFFFF);
    SetText(ret, Ze_WString(c, 1));
    return Ze_Result();
}

Ze_Result Space(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (ArgCount(args) < 1)
        return Ze_Result();
    SetText(ret, Repeat(u' ', Arg(args, 0).ToInteger()));
    return Ze_Result();
}

Ze_Result CharAt(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (ArgCount(args) < 2)
        return Ze_Result();
    const Ze_WString s = Text(args, 0);
    const int i = Arg(args, 1).ToInteger();
    // Positions count from 0. One outside the text gives an empty text, not an error and not an
    // empty result.
    if (i >= 0 && i < s.GetLength())
        SetText(ret, s.Mid(i, 1));
    else
        SetEmptyText(ret);
    return Ze_Result();
}

Ze_Result IndexOf(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    const int n = ArgCount(args);
    if (n < 1)
        return Ze_Result();
    const Ze_WString s = Text(args, 0);
    const Ze_WString t = Text(args, 1);
    const int start = n >= 3 ? Arg(args, 2).ToInteger() : 0;
    // The condition covers both tests: an empty search text or a negative start gives -1, the
    // answer for "not found", without searching.
    ret.Set(t.IsEmpty() || start < 0 ? -1 : s.Find(t, start));
    return Ze_Result();
}

Ze_Result Left(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (ArgCount(args) < 1)
        return Ze_Result();
    const Ze_WString s = Text(args, 0);
    const int n = Arg(args, 1).ToInteger();
    // A count of 0 means the whole text, not none of it: left("abcd", 0) gives "abcd". A negative
    // count gives an empty text.
    SetText(ret, n == 0 ? s : (n < 0 ? Ze_WString() : s.Left(n)));
    return Ze_Result();
}

Ze_Result Right(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (ArgCount(args) < 1)
        return Ze_Result();
    const Ze_WString s = Text(args, 0);
    const int n = Arg(args, 1).ToInteger();
    // Reads the count as Left does: 0 keeps everything, a negative one nothing, and right("abcd",
    // 2) gives "cd".
    SetText(ret, n == 0 ? s : (n < 0 ? Ze_WString() : s.Right(n)));
    return Ze_Result();
}

Ze_Result Mid(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    const int n = ArgCount(args);
    if (n < 1)
        return Ze_Result();
    const Ze_WString s = Text(args, 0);
    // A negative start moves to 0 and does not shorten the count, so mid("abcd", -2, 2) gives
    // "ab".
    const int start = std::max(0, Arg(args, 1).ToInteger());
    // Without a count the full length is passed. That may reach past the end when start is above
    // 0, and Mid of the string is relied on to stop there.
    const int count = n >= 3 ? std::max(0, Arg(args, 2).ToInteger()) : s.GetLength();
    SetText(ret, s.Mid(start, count));
    return Ze_Result();
}

Ze_Result MidB(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    const int n = ArgCount(args);
    if (n < 1)
        return Ze_Result();
    // Start and count are in bytes of the text converted to code page 0. A cut inside a multi-byte
    // character hands just part of it to the conversion back.
    const Ze_AString bytes(Text(args, 0), -1, 0);
    const int start = std::max(0, Arg(args, 1).ToInteger());
    const int count = n >= 3 ? std::max(0, Arg(args, 2).ToInteger()) : bytes.GetLength();
    const Ze_AString cut = bytes.Mid(start, count);
    SetText(ret, Ze_WString(static_cast<const char*>(cut), cut.GetLength(), 0));
    return Ze_Result();
}

namespace {

// The measure depends on the type: units or bytes for text, items for arrays and objects, bytes
// for binary data. The bytes flag matters for text alone. A number gives 0, not its count of
// digits.
int LengthOf(const Ze_Variant& x, bool bytes) {
    switch (x.vt) {
    case ZE_VT_STRING: return bytes ? Ze_AString(*x.GetConstStr(), -1, 0).GetLength() : x.GetConstStr()->GetLength();
    case ZE_VT_ARRAY: return x.GetConstArray()->Count();
    case ZE_VT_BINARY: return static_cast<int>(x.GetConstBinary()->GetLength());
    case ZE_VT_OBJECT: return x.GetConstObject()->GetItemCount();
    default: return 0;
    }
}

}  // namespace

Ze_Result Length(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    ret.Set(LengthOf(Arg(args, 0), false));
    return Ze_Result();
}

Ze_Result LengthB(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    ret.Set(LengthOf(Arg(args, 0), true));
    return Ze_Result();
}

namespace {

// Common body of Lpad and Rpad; the arguments are the text, the fill and the target length.
Ze_Result Pad(const Ze_VariantList* args, Ze_Variant& ret, bool left) {
    const int n = ArgCount(args);
    if (n < 1)
        return Ze_Result();
    // Without a target length the first argument goes back unchanged, keeping its type.
    if (n < 3) {
        ret.Set(Arg(args, 0));
        return Ze_Result();
    }
    const Ze_WString s = Text(args, 0);
    Ze_WString fill = Text(args, 1);
    // The two sides differ for an empty fill: on the left the text is returned without padding, on
    // the right a blank is used.
    if (fill.IsEmpty()) {
        if (left) {
            SetText(ret, s);
            return Ze_Result();
        }
        fill = u" ";
    }
    // lpad("7", "0", 3) lacks 2 units and gives "007". For "12345" the difference is -2, for which
    // Repeat gives nothing; the text itself is never cut down to the target.
    const long long missing = static_cast<long long>(Arg(args, 2).ToInteger()) - s.GetLength();
    // Just the first unit of the fill is repeated, so "ab" pads with "a".
    const Ze_WString padding = Repeat(fill.GetAt(0), missing > kMaxBuiltLength ? kMaxBuiltLength : int(missing));
    SetText(ret, left ? padding + s : s + padding);
    return Ze_Result();
}

enum class TrimSide { Left, Right, Both };

Ze_Result TrimText(const Ze_VariantList* args, Ze_Variant& ret, TrimSide side) {
    Ze_WString s = Text(args, 0);
    // An empty text leaves ret empty, that is without a value, rather than setting an empty text.
    if (s.IsEmpty())
        return Ze_Result();
    // Each test excludes the opposite side, so Both passes the two of them.
    if (side != TrimSide::Right)
        s.TrimLeft();
    if (side != TrimSide::Left)
        s.TrimRight();
    SetText(ret, s);
    return Ze_Result();
}

}  // namespace

Ze_Result Lpad(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    return Pad(args, ret, true);
}

Ze_Result Rpad(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    return Pad(args, ret, false);
}

Ze_Result Ltrim(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    return TrimText(args, ret, TrimSide::Left);
}

Ze_Result Rtrim(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    return TrimText(args, ret, TrimSide::Right);
}

Ze_Result Trim(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    return TrimText(args, ret, TrimSide::Both);
}

Ze_Result Replace(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    const int n = ArgCount(args);
    if (n < 1)
        return Ze_Result();
    // With nothing to search for, the argument is returned as it is, with its type.
    if (n == 1) {
        ret.Set(Arg(args, 0));
        return Ze_Result();
    }
    Ze_WString s = Text(args, 0);
    if (s.IsEmpty()) {
        SetEmptyText(ret);
        return Ze_Result();
    }
    const Ze_WString oldText = Text(args, 1);
    // An empty search text changes nothing. Without a third argument the matches are deleted. The
    // temporary made by Text lives until the end of this statement, so its pointer stays valid
    // during the call.
    if (!oldText.IsEmpty())
        s.Replace(oldText, n >= 3 ? static_cast<const char16_t*>(Text(args, 2)) : u"");
    SetText(ret, s);
    return Ze_Result();
}

Ze_Result NToken(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (ArgCount(args) < 3)
        return Ze_Result();
    const int wanted = Arg(args, 2).ToInteger();
    // Tokens are numbered from 1.
    if (wanted < 1) {
        SetEmptyText(ret);
        return Ze_Result();
    }
    const Ze_WString s = Text(args, 0);
    // An empty source gives no value at all, while a token number past the end gives an empty
    // text.
    if (s.IsEmpty())
        return Ze_Result();
    const Ze_WString delim = Text(args, 1);
    // Each delimiter found ends a token; the next token starts one unit
    // after the start of that delimiter, so the rest of a delimiter of
    // several units begins the next token ("a::b" split at "::" gives "a"
    // and ":b"). Scripts rely on that reading.
    const int step = 1;
    int start = 0;
    // start may equal the length, after a delimiter that ends the text: "a," has an empty second
    // token.
    for (int token = 1; start <= s.GetLength(); ++token) {
        // An empty delimiter matches at start itself, so each token comes out empty.
        const int found = delim.IsEmpty() ? start : s.Find(delim, start);
        const int end = found < 0 ? s.GetLength() : found;
        // For token 2 of "a,b,c" the first pass finds 1 and moves start to 2; the second finds 3
        // and returns the one unit between, "b".
        if (token == wanted) {
            SetText(ret, s.Mid(start, end - start));
            // An empty token is set again through SetEmptyText, so it has the same form as the
            // other empty answers here.
            if (ret.GetConstStr()->IsEmpty())
                SetEmptyText(ret);
            return Ze_Result();
        }
        if (found < 0)
            break;
        start = found + step;
    }
    SetEmptyText(ret);
    return Ze_Result();
}

Ze_Result Split(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    Ze_VariantList items;
    // Without a delimiter the result is still an array, holding the whole text as its one item.
    if (ArgCount(args) < 2) {
        items.Add(Ze_Variant(Text(args, 0)));
    } else {
        // The sense is reversed: 0 as third argument passes 1, and any other number passes 0.
        const int merge = Arg(args, 2).ToInteger() == 0 ? 1 : 0;
        Ze_WStrList parts;
        // Unlike the path parsing in Object, quotes are recognised here and stripped from the
        // parts.
        parts.Parse(Text(args, 0), Text(args, 1), ZE_PARSE_NO_ESCAPE, merge, ZE_PARSE_QUOTES, ZE_PARSE_STRIP_QUOTES,
                    ZE_PARSE_DROP_DELIM, ZE_PARSE_NO_BRACKETS);
        for (int k = 0; k < parts.Count(); ++k)
            items.Add(Ze_Variant(parts.GetItemNN(k)));
    }
    ret.Set(items);
    return Ze_Result();
}

Ze_Result ToUpper(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (ArgCount(args) < 1)
        return Ze_Result();
    Ze_WString s = Text(args, 0);
    s.MakeUpper();
    SetText(ret, s);
    return Ze_Result();
}

Ze_Result ToLower(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (ArgCount(args) < 1)
        return Ze_Result();
    Ze_WString s = Text(args, 0);
    s.MakeLower();
    SetText(ret, s);
    return Ze_Result();
}

Ze_Result Quote(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    const Ze_WString s = Text(args, 0);
    // An empty text is written out as a pair of quotes here instead of going through QuoteStr.
    SetText(ret, s.IsEmpty() ? Ze_WString(u"\"\"") : s.QuoteStr(0));
    return Ze_Result();
}

Ze_Result Unquote(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (ArgCount(args) < 1)
        return Ze_Result();
    SetText(ret, Text(args, 0).UnQuoteStr());
    return Ze_Result();
}

// The code page that binToText reads as UTF-16 units, low byte first.
constexpr int kUtf16CodePage = 1200;

// Text passes through unchanged and binary data is decoded by the code page in the second
// argument; any other type gives an empty text.
Ze_Result BinToText(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (ArgCount(args) < 1)
        return Ze_Result();
    const Ze_Variant& x = Arg(args, 0);
    if (x.vt == ZE_VT_STRING) {
        ret.Set(x);
    } else if (x.vt == ZE_VT_BINARY) {
        const Ze_Buffer& bytes = *x.GetConstBinary();
        const int cp = Arg(args, 1).ToInteger();
        const int length = static_cast<int>(bytes.GetLength());
        const unsigned char* p = bytes;
        if (cp == kUtf16CodePage) {
            // Two bytes make a unit, so an odd last byte is dropped: 5 bytes give 2 units.
            const int units = length / 2;
            Ze_WString text;
            if (char16_t* out = text.GetSafeBuffer(units); out != nullptr) {
                // Each unit is put together from its bytes, 41 00 giving 0x0041, so the result
                // does not depend on the byte order or alignment of the machine.
                for (int k = 0; k < units; ++k)
                    out[k] = static_cast<char16_t>(p[2 * k] | (p[2 * k + 1] << 8));
            }
            SetText(ret, text);
        } else {
            // The length is passed along because the binary data need not end in a zero byte.
            SetText(ret, Ze_WString(reinterpret_cast<const char*>(p), length, static_cast<unsigned>(cp)));
        }
    } else {
        SetEmptyText(ret);
    }
    return Ze_Result();
}

}  // namespace ze_builtins
