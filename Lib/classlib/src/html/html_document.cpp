// The HTML document: the main loop that classifies tags and builds nodes,
// byte input with the charset of a META tag, and the charset META of HEAD.
#include "ze_codepage.h"
#include "ze_html.h"
#include "ze_text.h"

namespace {

// Parses HTML text into a tree of nodes and finds or sets the charset that a META tag names. Byte
// input is searched for its charset first, converted to wide text with that code page, then
// parsed. LoadAt walks one level of content, adds nodes through LevelBuilder and calls itself for
// the content of an element. A result of 1 means success, and a failure at a deeper level is
// passed up to the top.
bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool StartsWith(const char16_t* text, int len, const char16_t* word) {
    const int n = ze_strlenW(word);
    return len >= n && ze_strncmpW(text, word, n) == 0;
}

// Builds the nodes of one level of content.
class LevelBuilder {
public:
    LevelBuilder(const Ze_DOMElemList& flags, Ze_DOMElemList& list, Ze_DOMElement* parent)
        : m_flags(flags), m_list(list), m_parent(parent) {}

    // Nodes take the code page of the document whose flags are used, not that of the list they go
    // into. The pointer is to the element in the list, so callers fill in the tag and text
    // afterwards.
    Ze_DOMElement* Node(int type) {
        Ze_DOMElement node(m_flags.codePage);
        node.type = type;
        return m_list.GetSafeItem(m_list.Add(node, m_parent));
    }

    // A pending text run: whole when white space is kept, else trimmed and
    // only when something is left.
    void Text(const char16_t* text, int len) {
        if (len <= 0)
            return;
        // Without the flag, "  a b " becomes "a b" with the inner blank kept, and a run of blanks
        // alone makes no node.
        if (!m_flags.keepWhitespaceAndComments) {
            while (len > 0 && IsBlank(text[0]))
                ++text, --len;
            while (len > 0 && IsBlank(text[len - 1]))
                --len;
            if (len == 0)
                return;
        }
        if (Ze_DOMElement* node = Node(ZE_DOM_TEXT))
            node->text.Set(text, len);
    }

    // Attribute text split into attrs or kept whole, as the flags say.
    void Attributes(Ze_DOMElement& node, const char16_t* text, int len) const {
        if (len <= 0)
            return;
        if (m_flags.parseAttributes) {
            node.MakeVarList(text, len);
        } else {
            node.attrText.Set(text, len);
        }
    }

private:
    const Ze_DOMElemList& m_flags;
    Ze_DOMElemList& m_list;
    Ze_DOMElement* m_parent;
};

// Returns where the content ends, relative to text, or a negative number when no end is found.
// endOffset receives where parsing goes on, and changes to the local k do not reach the caller.
int SearchEnd(int kind, const char16_t* name, const char16_t* text, int len, int& endOffset) {
    int k = kind;
    switch (kind) {
    case ZE_DOM_HTML_OPTIONAL: return Ze_HtmlDOM::FindOptionTagEndPos(name, text, len, k, endOffset);
    case ZE_DOM_HTML_ROW:
    case ZE_DOM_HTML_CELL: return Ze_HtmlDOM::FindTrTdTagEndPos(name, text, len, k, endOffset);
    default: return Ze_HtmlDOM::FindTagEndPos(name, text, len, k, endOffset);
    }
}

// Rows and cells keep their kind when no end is found; the other kinds are marked as unclosed.
int UnclosedKind(int kind) {
    if (kind == ZE_DOM_HTML_OPTIONAL)
        return ZE_DOM_HTML_OPTIONAL_UNCLOSED;
    if (kind == ZE_DOM_HTML_ROW || kind == ZE_DOM_HTML_CELL)
        return kind;
    return ZE_DOM_HTML_UNCLOSED;
}

}  // namespace

Ze_HtmlDOM::Ze_HtmlDOM() : Ze_HtmlDOM(1, 1, 1) {}

Ze_HtmlDOM::Ze_HtmlDOM(int parseContent_, int parseAttributes_, int keepWhitespaceAndComments_)
    : Ze_DOMElemList(ZeGetLocaleCP()) {
    parseContent = parseContent_;
    parseAttributes = parseAttributes_;
    keepWhitespaceAndComments = keepWhitespaceAndComments_;
}

int Ze_HtmlDOM::Load(const char16_t* text, int len) {
    const int before = Count();
    // Nodes are added behind those already in the list, so before marks where this load's own
    // nodes begin.
    const int result = Load(this, text, len, nullptr);
    // A failed load takes back every node it added.
    if (result != 1 && Count() > before)
        Delete(before, Count() - before);
    return result;
}

int Ze_HtmlDOM::Load(Ze_DOMElemList* list, const char16_t* text, int len, Ze_DOMElement* parent) {
    return LoadAt(list, text, len, parent, 0);
}

// Parses len characters into list. Empty input gives 0 like a failure, so the recursive call below
// is made just for content that is not empty.
int Ze_HtmlDOM::LoadAt(Ze_DOMElemList* list, const char16_t* text, int len, Ze_DOMElement* parent, int depth) {
    if (list == nullptr || text == nullptr || len < 1)
        return 0;
    // Bounds the recursion: a document nested deeper than this fails as a whole, because the
    // levels above return 0 as well.
    if (depth > kMaxDepth)
        return 0;
    LevelBuilder build(*this, *list, parent);
    // Start of the text not yet put into a node. A "<" that turns out to be no tag leaves it
    // alone, so that character stays part of the surrounding text.
    int runStart = 0;
    int i = 0;
    for (; i < len && text[i] != 0; ++i) {
        if (text[i] != u'<')
            continue;
        const char16_t* at = text + i + 1;
        const int left = len - i - 1;
        const int n = GetTagName(at, left);
        if (n <= 0)
            continue;
        const bool comment = StartsWith(at, left, u"!--");
        const bool doctype = !comment && at[0] == u'!' && left > 1 && (at[1] == u'D' || at[1] == u'd');
        const bool declaration = at[0] == u'?';
        int kind = comment       ? ZE_DOM_COMMENT
                   : doctype     ? ZE_DOM_DOCTYPE
                   : declaration ? ZE_DOM_DECLARATION
                                 : FindTagStyle(at, n);
        // Other markup that starts with "!" stays text, whatever FindTagStyle made of it.
        if (kind == 0 || (at[0] == u'!' && !comment && !doctype))
            continue;

        // Offsets from here on count from the character behind the name: for "<p id=1>" at i = 0
        // with a name of one character, bodyAt is 2 and body starts at the blank.
        const int bodyAt = i + 1 + n;
        const char16_t* body = text + bodyAt;
        const int bodyLen = len - bodyAt;
        if (comment) {
            int close = -1;
            for (int k = 0; k + 3 <= bodyLen && close < 0; ++k)
                if (StartsWith(body + k, bodyLen - k, u"-->"))
                    close = k;
            // The text before the comment goes in first, so that nodes keep the order of the
            // document.
            build.Text(text + runStart, i - runStart);
            // A comment without an end fails the load. The node made here lasts for callers of the
            // four-argument Load; the two-argument one deletes it again.
            if (close < 0) {
                if (keepWhitespaceAndComments) {
                    if (Ze_DOMElement* node = build.Node(ZE_DOM_COMMENT))
                        node->text.Set(body, bodyLen);
                }
                return 0;
            }
            if (keepWhitespaceAndComments) {
                if (Ze_DOMElement* node = build.Node(ZE_DOM_COMMENT))
                    node->text.Set(body, close);
            }
            // close is the offset of the first "-" of the end mark, so adding 2 lands on its ">",
            // and the loop's own step moves past it.
            i = bodyAt + close + 2;
            runStart = i + 1;
            continue;
        }

        // The mark in front is not part of the tag: "?xml" with n = 4 gives "xml".
        const Ze_WString name(declaration || doctype ? at + 1 : at, declaration || doctype ? n - 1 : n);
        int endOffset = 0;
        const int tagEnd = FindBeginTagPos(name, body, bodyLen, kind, endOffset);
        if (tagEnd < 0)
            continue;  // a start tag that never closes stays text
        // Done after the start tag is known to close, since a rejected tag must remain in the
        // pending run.
        build.Text(text + runStart, i - runStart);
        Ze_DOMElement* node = build.Node(kind);
        if (node == nullptr)
            return 0;
        node->tag = name;
        // Skips the character behind the name. In "<p id=1>" with tagEnd at 5, the length is 4 and
        // the text is "id=1". With tagEnd at 0 the length is -1, which both branches below ignore.
        const char16_t* attrs = body + 1;
        const int attrsLen = tagEnd - 1;
        if (kind == ZE_DOM_DOCTYPE) {
            if (attrsLen > 0)
                node->attrText.Set(attrs, attrsLen);
        } else {
            build.Attributes(*node, attrs, attrsLen);
        }
        int next = bodyAt + endOffset;
        // These four kinds have no content, so parsing goes on right behind the tag itself.
        if (kind != ZE_DOM_DOCTYPE && kind != ZE_DOM_DECLARATION && kind != ZE_DOM_HTML_VOID &&
            kind != ZE_DOM_EMPTY_ELEMENT) {
            const char16_t* content = text + next;
            const int contentLen = len - next;
            int contentEnd = 0;
            int end = SearchEnd(kind, name, content, contentLen, contentEnd);
            const bool closed = end >= 0;
            // An unclosed element takes the rest of this level. It cannot run past its parent's
            // end, as len already stops there.
            if (!closed) {
                node->type = UnclosedKind(kind);
                end = contentLen;
            }
            // Raw elements keep their content as one text, so a "<" inside them starts no node.
            if (!parseContent || kind == ZE_DOM_HTML_RAW) {
                if (end > 0)
                    node->text.Set(content, end);
            } else if (end > 0 && LoadAt(&node->children, content, end, node, depth + 1) != 1) {
                return 0;
            }
            // Nothing is left at this level; setting both positions to len makes the last text run
            // empty.
            if (!closed) {
                i = len;
                runStart = len;
                break;
            }
            next += contentEnd;
        }
        // One less than next, because the loop adds 1 before it looks at the next character.
        i = next - 1;
        runStart = next;
    }
    build.Text(text + runStart, i - runStart);
    return 1;
}

// Finds "<" followed by tag in any case and returns its offset, -1 when there is none and -2 for
// unusable arguments. The match is on the beginning of the name, so a longer name that starts with
// tag matches too.
int Ze_HtmlDOM::FindTag_A(const char* tag, const char* data, int len) {
    if (tag == nullptr || data == nullptr || len < 1)
        return -2;
    const int n = static_cast<int>(std::char_traits<char>::length(tag));
    for (int i = 0; i + 1 + n <= len; ++i) {
        if (data[i] == '<' && ze_strnicmpA(data + i + 1, tag, n) == 0)
            return i;
    }
    return -1;
}

// Returns the offset of the first ">" outside a comment, or -1. In "<a<!-->-->>" the ones at 6 and
// 9 belong to the comment and the result is 10. A comment that never ends gives -1.
int Ze_HtmlDOM::FindPairTag_A(const char* data, int len) {
    for (int i = 0; i < len; ++i) {
        if (i + 4 <= len && data[i] == '<' && ze_strncmpA(data + i, "<!--", 4) == 0) {
            int k = i + 4;
            while (k + 3 <= len && ze_strncmpA(data + k, "-->", 3) != 0)
                ++k;
            if (k + 3 > len)
                return -1;
            i = k + 2;
            continue;
        }
        if (data[i] == '>')
            return i;
    }
    return -1;
}

// Works on the raw bytes, because the charset has to be known before they can be converted.
int Ze_HtmlDOM::GetCharSet_A(const char* data, int len, Ze_AString& charset) {
    if (data == nullptr || len < 1)
        return 0;
    int pos = 0;
    while (pos < len) {
        const int found = FindTag_A("META", data + pos, len - pos);
        if (found < 0)
            return 0;
        const int start = pos + found;
        const int close = FindPairTag_A(data + start, len - start);
        if (close < 0)
            return 0;
        const char* tag = data + start;
        for (int i = 0; i + 7 <= close; ++i) {
            if (ze_strnicmpA(tag + i, "charset", 7) != 0)
                continue;
            charset.Empty();
            // For content="text/html; charset=utf-8" the "=" is skipped, the letters are collected
            // and the closing quote ends the name, giving "utf-8".
            for (int k = i + 7; k < close; ++k) {
                const char c = tag[k];
                if (c == '=' || c == ' ' || c == '\t' || c == '\r' || c == '\n')
                    continue;
                if (c == '"' || c == '\'')
                    break;
                charset += c;
            }
            return charset.IsEmpty() ? 0 : 1;
        }
        // This META names no charset: the search goes on behind its ">".
        pos = start + close + 1;
    }
    return 0;
}

int Ze_HtmlDOM::Load(const char* data, int len, unsigned int codePage_) {
    if (data == nullptr || len < 1)
        return 0;
    // Kept so that a failed load leaves the document with the code page it had.
    const unsigned int previous = codePage;
    Ze_AString charset;
    // A charset named in the document goes before the caller's codePage_, which counts when none
    // is found; 0 then stands for the locale's.
    if (GetCharSet_A(data, len, charset) == 1) {
        if (const unsigned int found = ze_findcodepageA(charset))
            codePage = found;
    } else {
        codePage = codePage_ != 0 ? codePage_ : ZeGetLocaleCP();
    }
    // Needs codePage settled: the conversion uses it here, and the nodes made by the parse take it
    // over.
    const Ze_WString text(data, len, codePage);
    const int result = Load(text, text.GetLength());
    if (result != 1)
        codePage = previous;
    return result;
}

int Ze_HtmlDOM::SetCharSet(unsigned int codePage_, int addIfMissing) {
    Ze_WString content(u"text/html; charset=");
    content += Ze_WString(ze_findcharset(codePage_), -1, 1252);
    for (int h = 0; h < Count(); ++h) {
        const Ze_DOMElement* head = GetItem(h);
        if (head == nullptr || head->tag.IsEmpty() || ze_stricmpW(head->tag, u"HEAD") != 0)
            continue;
        for (int m = 0; m < head->children.Count(); ++m) {
            const Ze_DOMElement& meta = head->children[m];
            if (meta.tag.IsEmpty() || ze_stricmpW(meta.tag, u"META") != 0)
                continue;
            if (ze_stricmpW(meta.attrs.Str(u"HTTP-EQUIV"), u"Content-type") != 0)
                continue;
            // A writable element is asked for once the right META is found; the search itself just
            // reads.
            Ze_DOMElement* writable = GetSafeItem(h)->children.GetSafeItem(m);
            if (writable == nullptr)
                return 0;
            writable->attrs.AddStr(u"CONTENT", content, ZE_NAMEDSTR_REPLACE);
            return 1;
        }
        if (!addIfMissing)
            continue;
        Ze_DOMElement* writable = GetSafeItem(h);
        if (writable == nullptr)
            return 0;
        // A HEAD that had no content is about to hold a child, so it becomes an ordinary element.
        if (writable->children.Count() == 0)
            writable->type = ZE_DOM_ELEMENT;
        Ze_DOMElement meta(codePage);
        meta.type = ZE_DOM_HTML_VOID;
        meta.tag = u"META";
        meta.attrs.AddStr(u"HTTP-EQUIV", u"Content-type", ZE_NAMEDSTR_KEEP);
        meta.attrs.AddStr(u"CONTENT", content, ZE_NAMEDSTR_KEEP);
        writable->children.Add(meta, writable);
    }
    return 0;
}
