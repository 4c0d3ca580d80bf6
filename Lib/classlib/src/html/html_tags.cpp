// HTML tag names, their classes, and the searches for the end of a start tag
// and of an element's content.
#include "ze_html.h"
#include "ze_text.h"
#include "ze_xmldom.h"

namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}
bool IsLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool StartsWithNoCase(const char16_t* text, int len, const char16_t* word, int n) {
    return len >= n && ze_strnicmpW(text, word, n) == 0;
}

bool StartsWith(const char16_t* text, int len, const char16_t* word) {
    const int n = ze_strlenW(word);
    return len >= n && ze_strncmpW(text, word, n) == 0;
}

struct TagClass {
    const char16_t* name;
    int kind;
};

constexpr TagClass kTagClasses[] = {
    {u"script", ZE_DOM_HTML_RAW},     {u"pre", ZE_DOM_HTML_RAW},     {u"style", ZE_DOM_HTML_RAW},
    {u"br", ZE_DOM_HTML_VOID},        {u"li", ZE_DOM_HTML_VOID},     {u"meta", ZE_DOM_HTML_VOID},
    {u"link", ZE_DOM_HTML_VOID},      {u"img", ZE_DOM_HTML_VOID},    {u"area", ZE_DOM_HTML_VOID},
    {u"input", ZE_DOM_HTML_VOID},     {u"spacer", ZE_DOM_HTML_VOID}, {u"p", ZE_DOM_HTML_OPTIONAL},
    {u"small", ZE_DOM_HTML_OPTIONAL}, {u"table", ZE_DOM_HTML_TABLE}, {u"tr", ZE_DOM_HTML_ROW},
    {u"td", ZE_DOM_HTML_CELL},
};

// The scan state shared by the end searches: a position inside the content.
class ContentScan {
public:
    ContentScan(const char16_t* name, const char16_t* text, int len)
        : m_name(name), m_nameLen(ze_strlenW(name)), m_text(text), m_len(len) {}

    int Length() const { return m_len; }
    char16_t At(int i) const { return i < m_len ? m_text[i] : 0; }

    // "<name" (or "</name" when closing) at i, followed by white space or ">".
    bool IsOwnTag(int i, bool closing) const { return IsNamedTag(i, closing, m_name, m_nameLen, true); }
    bool IsNamedTag(int i, bool closing, const char16_t* name, int n, bool delimited) const {
        const int at = i + (closing ? 2 : 1);
        if (At(i) != u'<' || (closing && At(i + 1) != u'/'))
            return false;
        if (!StartsWithNoCase(m_text + at, m_len - at, name, n))
            return false;
        return !delimited || (at + n < m_len && (IsBlank(m_text[at + n]) || m_text[at + n] == u'>'));
    }

    // Offset behind the ">" that closes the tag at i; -1 when none.
    int BehindClose(int i) const {
        for (int k = i; k < m_len; ++k)
            if (m_text[k] == u'>')
                return k + 1;
        return -1;
    }

    // When a comment, CDATA section, DOCTYPE or "<?" construct starts at i:
    // the offset behind it (-1 when it never ends); otherwise i.
    int SkipMarkup(int i, bool passOthers) const {
        if (At(i) != u'<')
            return i;
        if (StartsWith(m_text + i, m_len - i, u"<!--"))
            return Behind(i + 4, u"-->");
        if (!passOthers)
            return i;
        if (StartsWithNoCase(m_text + i, m_len - i, u"<![CDATA[", 9))
            return Behind(i + 9, u"]]>");
        if (At(i + 1) == u'!' || At(i + 1) == u'?')
            return BehindClose(i + 2);
        return i;
    }

    // When an element of class 48 or 96 starts at i: the offset behind it
    // (-1 when it has no end); otherwise i.
    int SkipNested(int i) const {
        if (At(i) != u'<' || At(i + 1) == u'/')
            return i;
        const int n = Ze_HtmlDOM::GetTagName(m_text + i + 1, m_len - i - 1);
        if (n <= 0 || At(i + 1) == u'!' || At(i + 1) == u'?')
            return i;
        int kind = Ze_HtmlDOM::FindTagStyle(m_text + i + 1, n);
        if (kind != ZE_DOM_ELEMENT && kind != ZE_DOM_HTML_TABLE)
            return i;
        const Ze_WString name(m_text + i + 1, n);
        const int bodyAt = i + 1 + n;
        int tagKind = ZE_DOM_ELEMENT;
        int tagEnd = 0;
        if (Ze_HtmlDOM::FindBeginTagPos(name, m_text + bodyAt, m_len - bodyAt, tagKind, tagEnd) < 0)
            return -1;
        const int contentAt = bodyAt + tagEnd;
        if (tagKind == ZE_DOM_EMPTY_ELEMENT)
            return contentAt;
        int end = 0;
        if (Ze_HtmlDOM::FindTagEndPos(name, m_text + contentAt, m_len - contentAt, kind, end) < 0)
            return -1;
        return contentAt + end;
    }

private:
    int Behind(int from, const char16_t* mark) const {
        for (int k = from; k + 3 <= m_len; ++k)
            if (StartsWith(m_text + k, m_len - k, mark))
                return k + 3;
        return -1;
    }

    const char16_t* m_name;
    int m_nameLen;
    const char16_t* m_text;
    int m_len;
};

// The end tag at i: its offset, with endOffset behind its ">".
int EndTagAt(const ContentScan& scan, int i, int& endOffset) {
    const int behind = scan.BehindClose(i);
    if (behind < 0)
        return -1;
    endOffset = behind;
    return i;
}

// An element ends where the tag at i begins; that tag is parsed next.
int EndsBefore(int i, int& endOffset) {
    endOffset = i;
    return i;
}

}  // namespace

int Ze_HtmlDOM::GetTagName(const char16_t* text, int len) {
    if (text == nullptr || len < 1 || IsDigit(text[0]))
        return 0;
    if (StartsWith(text, len, u"!--"))
        return 3;
    if (StartsWithNoCase(text, len, u"tr", 2) || StartsWithNoCase(text, len, u"td", 2))
        return 2;
    if (StartsWithNoCase(text, len, u"table", 5))
        return 5;
    if (StartsWithNoCase(text, len, u"!DOCTYPE", 8))
        return 8;
    for (int i = 0; i < len; ++i) {
        const char16_t c = text[i];
        if (IsLetter(c) || IsDigit(c) || c == u':' || c >= 128 || (i == 0 && c == u'?'))
            continue;
        if (IsBlank(c) || c == u'>')
            return i;
        return 0;
    }
    return 0;
}

int Ze_HtmlDOM::FindTagStyle(const char16_t* name, int len) {
    if (name == nullptr || len < 1)
        return 0;
    for (const TagClass& row : kTagClasses) {
        if (StartsWithNoCase(name, len, row.name, ze_strlenW(row.name)))
            return row.kind;
    }
    for (int i = 0; i < len; ++i)
        if (name[i] >= 128)
            return 0;
    return ZE_DOM_ELEMENT;
}

int Ze_HtmlDOM::FindBeginTagPos(const char16_t* name, const char16_t* text, int len, int& kind, int& endOffset) {
    // Declarations end at "?>", DOCTYPEs at ">", every tag at ">" outside
    // quoted attribute values.
    int scanKind = ZE_DOM_ELEMENT;
    if (kind == ZE_DOM_DECLARATION)
        scanKind = ZE_DOM_DECLARATION;
    if (kind == ZE_DOM_DOCTYPE)
        scanKind = 33;
    const int at = Ze_SAXIterator::FindBeginTagPos(name, text, len, scanKind, endOffset);
    if (at >= 0 && scanKind == ZE_DOM_EMPTY_ELEMENT)
        kind = ZE_DOM_EMPTY_ELEMENT;
    return at;
}

int Ze_HtmlDOM::FindTagEndPos(const char16_t* name, const char16_t* text, int len, int& kind, int& endOffset) {
    if (kind == ZE_DOM_HTML_VOID || kind == ZE_DOM_EMPTY_ELEMENT) {
        endOffset = 0;
        return 0;
    }
    if (text == nullptr || name == nullptr)
        return -1;
    const ContentScan scan(name, text, len);
    if (kind == ZE_DOM_HTML_RAW) {
        for (int i = 0; i < len; ++i)
            if (scan.IsOwnTag(i, true))
                return EndTagAt(scan, i, endOffset);
        return -1;
    }
    if (kind != ZE_DOM_ELEMENT && kind != ZE_DOM_HTML_TABLE)
        return -1;
    int depth = 1;
    for (int i = 0; i < len; ++i) {
        const int skipped = scan.SkipMarkup(i, false);
        if (skipped < 0)
            return -1;
        if (skipped != i) {
            i = skipped - 1;
            continue;
        }
        if (scan.IsOwnTag(i, true)) {
            if (--depth == 0)
                return EndTagAt(scan, i, endOffset);
        } else if (scan.IsOwnTag(i, false)) {
            const int behind = scan.BehindClose(i);
            if (behind < 0)
                return -1;
            if (text[behind - 2] != u'/')
                ++depth;
            i = behind - 1;
        }
    }
    return -1;
}

int Ze_HtmlDOM::FindOptionTagEndPos(const char16_t* name, const char16_t* text, int len, int&, int& endOffset) {
    if (text == nullptr || name == nullptr)
        return -1;
    const ContentScan scan(name, text, len);
    for (int i = 0; i < len; ++i) {
        if (scan.IsOwnTag(i, true))
            return EndTagAt(scan, i, endOffset);
        if (scan.IsOwnTag(i, false))
            return EndsBefore(i, endOffset);
        int skipped = scan.SkipMarkup(i, true);
        if (skipped == i)
            skipped = scan.SkipNested(i);
        if (skipped < 0)
            return -1;
        if (skipped != i)
            i = skipped - 1;
    }
    return -1;
}

int Ze_HtmlDOM::FindTrTdTagEndPos(const char16_t* name, const char16_t* text, int len, int& kind, int& endOffset) {
    if (text == nullptr || name == nullptr)
        return -1;
    const ContentScan scan(name, text, len);
    const bool cell = kind == ZE_DOM_HTML_CELL;
    const int nameLen = ze_strlenW(name);
    for (int i = 0; i < len; ++i) {
        if (scan.IsNamedTag(i, true, u"table", 5, true) || (cell && scan.IsNamedTag(i, true, u"tr", 2, true)))
            return EndsBefore(i, endOffset);
        if (scan.IsNamedTag(i, false, name, nameLen, false))
            return EndsBefore(i, endOffset);
        if (scan.IsOwnTag(i, true))
            return EndTagAt(scan, i, endOffset);
        int skipped = scan.SkipMarkup(i, false);
        if (skipped == i)
            skipped = scan.SkipNested(i);
        if (skipped < 0)
            return -1;
        if (skipped != i)
            i = skipped - 1;
    }
    return -1;
}
