// Markup of a node list, as UTF-16 text or as bytes of the list's code page.
//
// The markup is gathered in one growing buffer and handed over at the end, so
// writing a large tree costs one pass and no repeated reallocation.
#include <string>

#include "ze_domelement.h"

namespace {

// Walks a node list depth first and gathers its markup in one UTF-16 string. List passes each
// non-null entry to Node, which writes the opening part, then the node's own text or its children
// through List again, and last an end tag where the type has one. Both Save overloads build a
// fresh writer, run List once and append the finished string to their output.
class MarkupWriter {
public:
    // Pretty printing needs encoding as well: with encode 0 and pretty 1, m_pretty is false and
    // Indent adds nothing.
    MarkupWriter(int encode, int pretty, char16_t separator)
        : m_encode(encode != 0), m_pretty(encode != 0 && pretty != 0), m_separator(separator) {}

    void List(const Ze_DOMElemList& list, int level) {
        for (int i = 0; i < list.Count(); ++i) {
            if (const Ze_DOMElement* node = list.GetItem(i))
                Node(*node, level);
        }
    }

    const std::u16string& Markup() const { return m_out; }

private:
    void Put(const char16_t* s) { m_out += s; }
    void Put(char16_t c) { m_out += c; }
    void Put(const Ze_WString& s) {
        if (!s.IsEmpty())
            m_out.append(s, static_cast<std::size_t>(s.GetLength()));
    }
    void PutEncoded(const Ze_WString& s) { Put(m_encode ? s.EncodeXml() : s); }

    void Indent(int level) {
        if (!m_pretty)
            return;
        Put(u"\r\n");
        // A negative level counts as 0; cast directly to size_t it would ask for an enormous run
        // of tabs.
        m_out.append(static_cast<std::size_t>(level > 0 ? level : 0), u'\t');
    }

    void Attributes(const Ze_DOMElement& node) {
        // The raw attrText is written, unencoded, only when there are no parsed attributes;
        // otherwise the list alone decides the output.
        if (node.attrs.Count() == 0) {
            if (!node.attrText.IsEmpty()) {
                Put(m_separator);
                Put(node.attrText);
            }
            return;
        }
        for (int i = 0; i < node.attrs.Count(); ++i) {
            const Ze_NamedStr& item = node.attrs[i];
            Put(m_separator);
            // An empty value is written too: dropping it would lose the attribute.
            const char16_t quote = item.Str().Find(u'"') >= 0 ? u'\'' : u'"';
            Put(item.Id());
            Put(u'=');
            Put(quote);
            // Values are encoded even when m_encode is off, which governs text and white space
            // nodes only.
            Put(item.Str().EncodeXml());
            Put(quote);
        }
    }

    static bool HasEndTag(int type) {
        switch (type) {
        case ZE_DOM_ELEMENT:
        case ZE_DOM_HTML_RAW:
        case ZE_DOM_HTML_OPTIONAL:
        case ZE_DOM_HTML_TABLE:
        case ZE_DOM_HTML_ROW:
        case ZE_DOM_HTML_CELL: return true;
        default: return false;
        }
    }

    void Node(const Ze_DOMElement& node, int level) {
        switch (node.type) {
        case ZE_DOM_TEXT:
        case ZE_DOM_WHITESPACE: PutEncoded(node.text); return;
        case ZE_DOM_COMMENT:
            Indent(level);
            Put(u"<!--");
            Put(node.text);
            Put(u"-->");
            return;
        case ZE_DOM_CDATA:
            Put(u"<![CDATA[");
            Put(node.text);
            Put(u"]]>");
            return;
        case ZE_DOM_DOCTYPE: Put(u"\r\n<!"); break;
        case ZE_DOM_DECLARATION: Put(u"<?"); break;
        default:
            Indent(level);
            Put(u'<');
            break;
        }
        Put(node.tag);
        Attributes(node);
        switch (node.type) {
        case ZE_DOM_DOCTYPE: Put(u'>'); break;
        case ZE_DOM_DECLARATION: Put(u"?>"); break;
        case ZE_DOM_EMPTY_ELEMENT: Put(u"/>"); break;
        default: Put(u'>'); break;
        }
        const int childCount = node.children.Count();
        // The node's own text takes precedence and goes out unencoded; its children are then not
        // visited.
        if (!node.text.IsEmpty()) {
            Put(node.text);
        } else if (childCount > 0) {
            List(node.children, level + 1);
        }
        if (!HasEndTag(node.type))
            return;
        // The end tag gets its own line only if children other than a single text node came before
        // it, so <a>x</a> stays together and no white space is added to x.
        if (childCount > 1 || (childCount == 1 && node.children[0].type != ZE_DOM_TEXT))
            Indent(level);
        Put(u"</");
        Put(node.tag);
        Put(u'>');
    }

    bool m_encode;
    bool m_pretty;
    char16_t m_separator;
    std::u16string m_out;
};

}  // namespace

// Appends to what out already holds; an empty result leaves it untouched and still returns 1.
int Ze_DOMElemList::Save(Ze_WString& out, int encode, int pretty, char16_t separator, int level) const {
    MarkupWriter writer(encode, pretty, separator);
    writer.List(*this, level);
    const std::u16string& markup = writer.Markup();
    if (!markup.empty())
        out += Ze_WString(markup.data(), static_cast<int>(markup.size()));
    return 1;
}

// Attributes are always set apart by a space here, and the list's codePage governs the conversion
// to bytes.
int Ze_DOMElemList::Save(Ze_Buffer& out, int encode, int pretty, int level) const {
    MarkupWriter writer(encode, pretty, u' ');
    writer.List(*this, level);
    const std::u16string& markup = writer.Markup();
    if (!markup.empty())
        out.AppendStr(markup.data(), static_cast<long>(markup.size()), codePage);
    return 1;
}
