// The XML document and the builder that turns tokenizer reports into nodes.
// The builder copies what it keeps of a report (names through the name
// cache, texts into strings) before the report returns, so bytes can be
// decoded a window at a time underneath it.
#include <algorithm>
#include <vector>

#include "xml/xml_attributes.h"
#include "xml/xml_node_arena.h"
#include "xml/xml_text_window.h"
#include "ze_codepage.h"
#include "ze_text.h"
#include "ze_xmldom.h"

namespace {

// Fills a document: every report appends a node to the current list; a
// start tag makes the new node's children current until its end tag.
class Ze_XmlDOMBuilder : public Ze_SAXCtxHandler {
public:
    explicit Ze_XmlDOMBuilder(Ze_XmlDOM& document) : m_document(document), m_current(&document) {}

    int OnCharSet(unsigned int codePage) override {
        m_document.SetCharSet(codePage, 0);
        return 1;
    }
    int OnProcessingInstruction(const char16_t* name, int nameLen, const char16_t* attrs, int attrsLen) override {
        Tagged(ZE_DOM_DECLARATION, name, nameLen, attrs, attrsLen);
        return 1;
    }
    int OnDocType(const char16_t* name, int nameLen, const char16_t* body, int bodyLen) override {
        if (bodyLen < 1)
            return 1;
        Ze_DOMElement* node = NewNode(ZE_DOM_DOCTYPE);
        if (node == nullptr)
            return 0;
        node->tag = m_names.Get(name, nameLen);
        node->attrText.Set(body, bodyLen);
        return 1;
    }
    int OnEmptyElement(const char16_t* name, int nameLen, const char16_t* attrs, int attrsLen) override {
        Tagged(ZE_DOM_EMPTY_ELEMENT, name, nameLen, attrs, attrsLen);
        return 1;
    }
    int OnStartElement(const char16_t* name, int nameLen, const char16_t* attrs, int attrsLen) override {
        const bool isXml = nameLen == 3 && name[0] == u'x' && name[1] == u'm' && name[2] == u'l';
        Ze_DOMElement* node = Tagged(isXml ? ZE_DOM_DECLARATION : ZE_DOM_ELEMENT, name, nameLen, attrs, attrsLen);
        if (node == nullptr)
            return 0;
        m_stack.push_back(m_current);
        m_current = &node->children;
        return 1;
    }
    int OnEndElement(const char16_t*, int) override {
        if (m_stack.empty())
            return 0;
        m_current = m_stack.back();
        m_stack.pop_back();
        return 1;
    }
    int OnWhiteSpace(const char16_t* text, int len) override {
        if (m_document.keepWhitespaceAndComments && len >= 1)
            Texted(ZE_DOM_WHITESPACE, text, len);
        return 1;
    }
    int OnText(const char16_t* text, int len) override {
        if (len < 1)
            return 1;
        Ze_DOMElement* node = NewNode(ZE_DOM_TEXT);
        if (node == nullptr)
            return 1;
        // Most texts hold no reference: copied straight, as decoding would.
        if (std::find(text, text + len, u'&') == text + len) {
            node->text.Set(text, len);
        } else {
            node->text.DecodeXml(text, len);
        }
        return 1;
    }
    int OnCData(const char16_t* text, int len) override {
        if (len >= 1)
            Texted(ZE_DOM_CDATA, text, len);
        return 1;
    }
    int OnComment(const char16_t* text, int len) override {
        if (m_document.keepWhitespaceAndComments && len >= 1)
            Texted(ZE_DOM_COMMENT, text, len);
        return 1;
    }

private:
    // A fresh node from the arena linked at the end of the current list.
    Ze_DOMElement* NewNode(int type) {
        if (!m_arena)
            return nullptr;
        Ze_DOMElement* node = m_arena->NewNode();
        if (node == nullptr)
            return nullptr;
        const int at = m_current->Ze_ObjList::AddLink(node);
        if (at < 0) {
            ze_xml::NodeArena::ReleaseNode(Ze_ObjBufData::FromObject(node));  // never linked
            return nullptr;
        }
        node->type = type;
        node->children.codePage = m_document.codePage;
        node->SetParentIndex(at);
        return node;
    }

    Ze_DOMElement* Tagged(int type, const char16_t* name, int nameLen, const char16_t* attrs, int attrsLen) {
        Ze_DOMElement* node = NewNode(type);
        if (node == nullptr)
            return nullptr;
        node->tag = m_names.Get(name, nameLen);
        if (attrsLen > 0)
            ze_xml::ParseAttributes(attrs, attrsLen, node->attrs, &m_names);
        return node;
    }

    void Texted(int type, const char16_t* text, int len) {
        if (Ze_DOMElement* node = NewNode(type))
            node->text.Set(text, len);
    }

    Ze_XmlDOM& m_document;
    ze_xml::NodeArena::Hold m_arena = ze_xml::NodeArena::Create();
    Ze_DOMElemList* m_current;
    std::vector<Ze_DOMElemList*> m_stack;
    ze_xml::NameCache m_names;  // views into the text being parsed
};

}  // namespace

Ze_XmlDOM::Ze_XmlDOM(int parseContent_, int parseAttributes_, int keepWhitespaceAndComments_)
    : Ze_DOMElemList(ZeGetLocaleCP()) {
    parseContent = parseContent_;
    parseAttributes = parseAttributes_;
    keepWhitespaceAndComments = keepWhitespaceAndComments_;
}

namespace {

// Builds the nodes of the text in the window into document; a failed walk
// takes back every node it added.
int BuildFrom(Ze_XmlDOM& document, ze_xml::TextWindow& window) {
    const int before = document.Count();
    Ze_XmlDOMBuilder builder(document);
    const int result = ze_xml::Walk(builder, window);
    if (result != 1 && document.Count() > before)
        document.Delete(before, document.Count() - before);
    return result;
}

}  // namespace

int Ze_XmlDOM::LoadWide(const char16_t* text, int len) {
    if (text == nullptr || len == 0)
        return 1;
    if (len < 0)
        len = ze_strlenW(text);
    ze_xml::TextWindow window(text, len);
    return BuildFrom(*this, window);
}

int Ze_XmlDOM::Load(const char16_t* text, int len) {
    codePage = ZeGetLocaleCP();
    return LoadWide(text, len);
}

int Ze_XmlDOM::Load(const char* data, int len, unsigned int codePage_) {
    if (data == nullptr || len <= 0)
        return 1;
    const unsigned int previous = codePage;
    Ze_AString charset;
    unsigned int convertWith = codePage_ != 0 ? codePage_ : ZeGetLocaleCP();
    if (Ze_SAXIterator::GetCharSet_A(data, len, charset) == 1 && !charset.IsEmpty()) {
        convertWith = ze_findcodepageA(charset);
        codePage = convertWith;
    }
    int result = 0;
    // Decoded a window at a time where the code page allows it, so the
    // document never exists as UTF-16 text all at once beside its nodes.
    const unsigned int effective = convertWith != 0 ? convertWith : ZeGetLocaleCP();
    if (ze_xml::TextWindow::DecodesInPieces(effective) && len <= ze_xml::TextWindow::kLongestText) {
        ze_xml::TextWindow window(data, len, effective);
        result = BuildFrom(*this, window);
    } else {
        const Ze_WString text(data, len, convertWith);
        result = LoadWide(text, text.GetLength());
    }
    if (result != 1)
        codePage = previous;
    return result;
}

int Ze_XmlDOM::SetCharSet(unsigned int codePage_, int addIfMissing) {
    const Ze_WString name(ze_findcharset(codePage_), -1, 1252);
    for (int i = 0; i < Count(); ++i) {
        const Ze_DOMElement* node = GetItem(i);
        if (node == nullptr || node->tag.IsEmpty() || ze_stricmpW(node->tag, u"xml") != 0)
            continue;
        Ze_DOMElement* declaration = GetSafeItem(i);
        if (declaration == nullptr)
            return 0;
        if (Ze_NamedStr* encoding = declaration->attrs.GetSafeItem(u"encoding")) {
            encoding->SetStr(name);
        } else {
            declaration->attrs.AddStr(u"encoding", name, ZE_NAMEDSTR_KEEP);
        }
        return 1;
    }
    if (addIfMissing) {
        Ze_DOMElement declaration(codePage);
        declaration.type = ZE_DOM_DECLARATION;
        declaration.tag = u"xml";
        declaration.attrs.AddStr(u"version", u"1.0", ZE_NAMEDSTR_KEEP);
        declaration.attrs.AddStr(u"encoding", name, ZE_NAMEDSTR_KEEP);
        if (Ze_ObjList::Insert(0, &declaration) == 0) {
            if (Ze_DOMElement* inserted = GetSafeItem(0))
                inserted->SetParentIndex(0);
        }
    }
    return 0;
}
