// Quotes, XML references and URL percent escapes of the strings.
// Converters return the source itself (shared) when nothing changes; the
// setters build the result apart, so the source may be the string itself.
#include "text_escape.h"
#include "ze_string.h"

namespace {

// A negative len means the text ends at its terminator, while any other len is taken as given and
// may span a 0. A null text has length 0 whatever len says.
template <class CharT>
int TextLength(const CharT* text, int len) {
    if (text == nullptr)
        return 0;
    if (len < 0) {
        len = 0;
        while (text[len] != 0)
            ++len;
    }
    return len;
}

// Looks through all len units and does not stop at a 0. With len 0 the text is not read, so it may
// be null.
template <class CharT>
bool Contains(const CharT* text, int len, CharT c) {
    for (int i = 0; i < len; ++i) {
        if (text[i] == c)
            return true;
    }
    return false;
}

// An empty string comes back empty, without quotes. Any q other than a single quote gives double
// quotes.
template <class StringT, class CharT>
StringT Quote(const StringT& s, CharT q) {
    const int len = s.GetLength();
    if (len == 0)
        return s;
    const CharT quote = q == '\'' ? '\'' : '"';
    const CharT* text = s;
    StringT result;
    // The room is the text, one more unit for each counted escape, and the two outer quotes: a
    // text of 5 units with 1 escape needs 8.
    CharT* out = result.GetSafeBuffer(len + ze_escape::CountQuoteEscapes(text, len, quote) + 2);
    if (out != nullptr)
        ze_escape::WriteQuoted(text, len, quote, out);
    return result;
}

// Ends a result written through GetSafeBuffer: n characters, cut at the
// first 0 among them.
template <class StringT>
void CutAt(StringT& s, int n) {
    // The order matters: the first call bounds the text at n, so that the second looks for a 0
    // only within what was written.
    s.FreeExtra(n);
    s.FreeExtra(-1);
}

// Text that does not begin with a quote is returned as it is. CharT appears in no parameter, so
// callers have to name both template arguments.
template <class StringT, class CharT>
StringT Unquote(const StringT& s) {
    const int len = s.GetLength();
    const CharT* text = s;
    if (len == 0 || (text[0] != '"' && text[0] != '\''))
        return s;
    StringT result;
    // Dropping the opening quote already saves one unit, so len - 1 is room enough.
    if (CharT* out = result.GetSafeBuffer(len - 1))
        CutAt(result, ze_escape::Unquote(text, len, out));
    return result;
}

template <class StringT, class CharT>
StringT EncodeXmlOf(const StringT& s) {
    const int len = s.GetLength();
    const CharT* text = s;
    const int encoded = ze_escape::XmlEncodedLength(text, len);
    // Equal lengths mean nothing needs encoding, because a reference is longer than the unit it
    // replaces.
    if (encoded == len)
        return s;
    StringT result;
    if (CharT* out = result.GetSafeBuffer(encoded))
        ze_escape::XmlEncode(text, len, out);
    return result;
}

// Sets target to the decoded text: a text without `marker` is copied, any
// other is decoded by `decode` (text, len, out) into a fresh string.
template <class StringT, class CharT, class Decode>
void DecodeInto(StringT& target, const CharT* text, int len, CharT marker, Decode decode) {
    len = TextLength(text, len);
    if (len == 0) {
        target.Empty();
        return;
    }
    // The result is built apart and handed over last, so text may point into target itself.
    StringT result;
    if (!Contains(text, len, marker)) {
        result.Set(text, len);
        target.Set(result);
        return;
    }
    // Decoding does not lengthen the text, so len units suffice; CutAt then sets the real length.
    if (CharT* out = result.GetSafeBuffer(len))
        CutAt(result, decode(text, len, out));
    target.Set(result);
}

template <class StringT, class CharT, class Decode>
void DecodeFrom(StringT& target, const StringT& s, CharT marker, Decode decode) {
    const CharT* text = s;
    // Without the marker the source string is passed on as a whole, which lets Set share it;
    // DecodeInto sees just a pointer and would have to copy the units.
    if (!Contains(text, s.GetLength(), marker)) {
        target.Set(s);
        return;
    }
    DecodeInto(target, text, s.GetLength(), marker, decode);
}

// A wide string decoded into its own block when it is the only holder:
// every reference is longer than the unit it gives, so the writing never
// overtakes the reading.
void DecodeXmlInPlace(Ze_WString& s) {
    const int len = s.GetLength();
    if (!Contains(static_cast<const char16_t*>(s), len, u'&'))
        return;
    // The pointer is taken anew because a shared block is replaced by a private one here. Testing
    // for the marker first spares a plain string that copy.
    if (char16_t* data = s.GetSafeBuffer(-1))
        CutAt(s, ze_escape::XmlDecode(data, len, data));
}

template <class StringT, class CharT, class Decode>
StringT Decoded(const StringT& s, CharT marker, Decode decode) {
    StringT result;
    DecodeFrom(result, s, marker, decode);
    return result;
}

// XmlDecode takes both widths, so its bare name cannot be deduced as a Decode argument. This
// function and the narrow one below fix the types.
int DecodeXmlWide(const char16_t* text, int len, char16_t* out) {
    return ze_escape::XmlDecode(text, len, out);
}
int DecodeXmlNarrow(const char* text, int len, char* out) {
    return ze_escape::XmlDecode(text, len, out);
}

// The wide URL decoder goes through the process code page and back.
void DecodeUrlWide(Ze_WString& target, const char16_t* text, int len) {
    len = TextLength(text, len);
    if (len == 0) {
        target.Empty();
        return;
    }
    // Text without an escape skips the code page, which could lose units it cannot represent. The
    // temporary is complete before target changes, so text may lie in target.
    if (!Contains(text, len, u'%')) {
        target.Set(Ze_WString(text, len));
        return;
    }
    // Percent escapes stand for bytes, so they are decoded before widening. If the code page is
    // UTF-8, "%C3%A9" gives two bytes that together become one wide unit.
    const Ze_AString bytes(text, len, 0);
    const Ze_AString decoded = bytes.DecodeUrl();
    target.Set(static_cast<const char*>(decoded), decoded.GetLength(), 0);
}

}  // namespace

// ---- quotes

Ze_WString Ze_WString::QuoteStr(char16_t q) const {
    return Quote(*this, q);
}
Ze_AString Ze_AString::QuoteStr(char q) const {
    return Quote(*this, q);
}
Ze_WString Ze_WString::UnQuoteStr() const {
    return Unquote<Ze_WString, char16_t>(*this);
}
Ze_AString Ze_AString::UnQuoteStr() const {
    return Unquote<Ze_AString, char>(*this);
}

// ---- XML

Ze_WString Ze_WString::EncodeXml() const {
    return EncodeXmlOf<Ze_WString, char16_t>(*this);
}
Ze_AString Ze_AString::EncodeXml() const {
    return EncodeXmlOf<Ze_AString, char>(*this);
}

Ze_WString Ze_WString::DecodeXml() const {
    return Decoded(*this, u'&', DecodeXmlWide);
}
Ze_AString Ze_AString::DecodeXml() const {
    return Decoded(*this, '&', DecodeXmlNarrow);
}
void Ze_WString::DecodeXml(const char16_t* text, int len) {
    DecodeInto(*this, text, len, u'&', DecodeXmlWide);
}
void Ze_AString::DecodeXml(const char* text, int len) {
    DecodeInto(*this, text, len, '&', DecodeXmlNarrow);
}
void Ze_WString::DecodeXml(const Ze_WString& s) {
    // Decoding a string into itself takes the in-place path, which needs no second string. The
    // narrow overload has no such path and builds its result apart.
    if (&s == this) {
        DecodeXmlInPlace(*this);
        return;
    }
    DecodeFrom(*this, s, u'&', DecodeXmlWide);
}
void Ze_AString::DecodeXml(const Ze_AString& s) {
    DecodeFrom(*this, s, '&', DecodeXmlNarrow);
}

// ---- URL

Ze_AString Ze_AString::EncodeUrl() const {
    const int len = GetLength();
    const int encoded = ze_escape::UrlEncodedLength(m_pchData, len);
    // An escape takes more units than the byte it stands for, so an equal length means nothing was
    // escaped.
    if (encoded == len)
        return *this;
    Ze_AString result;
    if (char* out = result.GetSafeBuffer(encoded))
        ze_escape::UrlEncode(m_pchData, len, out);
    return result;
}

Ze_WString Ze_WString::EncodeUrl() const {
    const int len = GetLength();
    bool plain = true;
    // The units are tested while still wide, so plain text returns without a trip through the code
    // page.
    for (int i = 0; i < len && plain; ++i)
        plain = ze_escape::IsUrlPlain(m_pchData[i]);
    if (plain)
        return *this;
    // Encoding works on the bytes of the code page, so one wide unit that becomes two bytes there
    // is encoded as two.
    const Ze_AString encoded = Ze_AString(m_pchData, len, 0).EncodeUrl();
    return Ze_WString(static_cast<const char*>(encoded), encoded.GetLength(), 0);
}

Ze_AString Ze_AString::DecodeUrl() const {
    return Decoded(*this, '%', ze_escape::UrlDecode);
}
void Ze_AString::DecodeUrl(const char* text, int len) {
    DecodeInto(*this, text, len, '%', ze_escape::UrlDecode);
}
void Ze_AString::DecodeUrl(const Ze_AString& s) {
    DecodeFrom(*this, s, '%', ze_escape::UrlDecode);
}

Ze_WString Ze_WString::DecodeUrl() const {
    if (!Contains(m_pchData, GetLength(), u'%'))
        return *this;
    Ze_WString result;
    DecodeUrlWide(result, m_pchData, GetLength());
    return result;
}
void Ze_WString::DecodeUrl(const char16_t* text, int len) {
    DecodeUrlWide(*this, text, len);
}
void Ze_WString::DecodeUrl(const Ze_WString& s) {
    // An unescaped source is set as a string and not by pointer. In the other case s may be this
    // string, since DecodeUrlWide reads it all before changing its target.
    if (!Contains(static_cast<const char16_t*>(s), s.GetLength(), u'%'))
        Set(s);
    else
        DecodeUrlWide(*this, s, s.GetLength());
}
