// The XML document and the builder that turns tokenizer reports into nodes.
// The builder copies what it keeps of a report (names through the name
// cache, texts into strings) before the report returns, so bytes can be
// decoded a window at a time underneath it; a long text or attribute value
// is not copied but given the window's storage once the window moves on. The children of an open
// element wait in one stack until its end tag, then fill its list in one
// step: one array of the right size per element, and no count changed on
// the way.
#include <algorithm>
#include <cstring>
#include <vector>

#include "osl/kernel/interlocked.h"
#include "xml/xml_attributes.h"
#include "xml/xml_list_entries.h"
#include "xml/xml_node_arena.h"
#include "xml/xml_text_window.h"
#include "ze_buffer_batch.h"
#include "ze_codepage.h"
#include "ze_text.h"
#include "ze_xmldom.h"

namespace {

// Fills a document: every report appends a node to the current list; a
// start tag makes the new node's children current until its end tag.
class Ze_XmlDOMBuilder : public Ze_SAXCtxHandler {
public:
    Ze_XmlDOMBuilder(Ze_XmlDOM& document, ze_xml::TextWindow& window) : m_document(document), m_window(window) {}
    Ze_XmlDOMBuilder(const Ze_XmlDOMBuilder&) = delete;
    Ze_XmlDOMBuilder& operator=(const Ze_XmlDOMBuilder&) = delete;
    ~Ze_XmlDOMBuilder() override { CloseAll(); }

    // Gives every element still open the children read so far, so that
    // all nodes built hang in the document.
    void CloseAll() {
        while (!m_open.empty())
            Close();
    }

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
        m_open.push_back({node, m_pending.size()});
        return 1;
    }
    int OnEndElement(const char16_t*, int) override {
        if (m_open.empty())
            return 0;
        Close();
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
        const bool plain = std::find(text, text + len, u'&') == text + len;
        if (KeepInPlace(node->text, text, len, !plain))
            return 1;
        CopyText(node->text, text, len);
        if (!plain)
            node->text.DecodeXml(node->text);  // in its own block: references only shrink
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
    struct OpenElement {
        Ze_DOMElement* node;
        std::size_t firstChild;  // its first child in m_pending
    };

    // A fresh node from the arena: linked at the end of the document at the
    // top level, else the next child of the innermost open element.
    Ze_DOMElement* NewNode(int type) {
        if (!m_arena)
            return nullptr;
        Ze_DOMElement* node = m_arena->NewNode();
        if (node == nullptr)
            return nullptr;
        Ze_ObjBufData* slot = Ze_ObjBufData::FromObject(node);
        int at = 0;
        if (m_open.empty()) {
            at = m_document.Ze_ObjList::AddLink(node);
            if (at < 0) {
                ze_xml::NodeArena::ReleaseNode(slot);  // never linked
                return nullptr;
            }
        } else {
            // The builder holds it until its parent's list takes it over.
            osl::InterlockedWrite(&slot->refCount, 1);
            at = static_cast<int>(m_pending.size() - m_open.back().firstChild);
            m_pending.push_back(slot);
        }
        node->type = type;
        node->children.codePage = m_document.codePage;
        node->SetParentIndex(at);
        return node;
    }

    // Hands the children of the innermost open element to its list.
    void Close() {
        const OpenElement open = m_open.back();
        m_open.pop_back();
        Ze_ObjBufData* const* children = m_pending.data() + open.firstChild;
        const int count = static_cast<int>(m_pending.size() - open.firstChild);
        if (!ze_xml::ListEntries::Adopt(open.node->children, children, count, m_blocks)) {
            m_window.GiveKeptCopy();         // the text may wait for one of them
            for (int i = 0; i < count; ++i)  // no memory left: dropped as a failed link would be
                ze_xml::NodeArena::ReleaseNode(children[i]);
        }
        m_pending.resize(open.firstChild);
    }

    Ze_DOMElement* Tagged(int type, const char16_t* name, int nameLen, const char16_t* attrs, int attrsLen) {
        Ze_DOMElement* node = NewNode(type);
        if (node == nullptr)
            return nullptr;
        node->tag = m_names.Get(name, nameLen);
        if (attrsLen > 0)
            ze_xml::ParseAttributes(attrs, attrsLen, node->attrs, &m_names, &m_values);
        return node;
    }

    void Texted(int type, const char16_t* text, int len) {
        Ze_DOMElement* node = NewNode(type);
        if (node != nullptr && !KeepInPlace(node->text, text, len, false))
            CopyText(node->text, text, len);
    }

    // target (empty) becomes a copy of the len >= 1 characters at text; a
    // short one in a block of the builder's batch.
    void CopyText(Ze_WString& target, const char16_t* text, int len) {
        if (char16_t* data = m_blocks.TakeText(target, len))
            std::memcpy(data, text, static_cast<std::size_t>(len) * sizeof(char16_t));
        else
            target.Set(text, len);  // long, or no memory left (then it stays empty)
    }

    // A long text becomes target later, in the window's own storage (decoded
    // there when it holds references); false when it is to be copied now.
    bool KeepInPlace(Ze_WString& target, const char16_t* text, int len, bool decode) {
        if (len < ze_xml::TextWindow::kKeepInPlaceUnits)
            return false;  // copied; known before a receiver is made
        return m_window.KeepInPlace(text, len, [&target, decode](Ze_WString&& kept) {
            if (decode)
                kept.DecodeXml(kept);
            target = std::move(kept);
        });
    }

    // Long attribute values, kept in place as texts are: the pair is added
    // with an empty value that the kept text replaces.
    class ValuesInPlace : public ze_xml::ValueKeeper {
    public:
        explicit ValuesInPlace(ze_xml::TextWindow& window) : m_window(window) {}
        bool Keep(const char16_t* value, int len, Ze_NamedStrList& attrs, int index) override {
            if (len < ze_xml::TextWindow::kKeepInPlaceUnits)
                return false;
            return m_window.KeepInPlace(value, len, [&attrs, index](Ze_WString&& kept) {
                kept.DecodeXml(kept);
                if (Ze_NamedStr* pair = attrs.GetSafeItem(index))
                    pair->SetStr(kept);
            });
        }

    private:
        ze_xml::TextWindow& m_window;
    };

    Ze_XmlDOM& m_document;
    ze_xml::TextWindow& m_window;
    ValuesInPlace m_values{m_window};
    Ze_BufferBatch m_blocks;  // texts and child arrays, a run of blocks at a time
    ze_xml::NodeArena::Hold m_arena = ze_xml::NodeArena::Create();
    std::vector<OpenElement> m_open;
    std::vector<Ze_ObjBufData*> m_pending;  // children of the open elements, held by the builder
    ze_xml::NameCache m_names;              // views into the text being parsed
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
// takes back every node it added and leaves where and why in error.
int BuildFrom(Ze_XmlDOM& document, ze_xml::TextWindow& window, ze_xml::SyntaxError& error) {
    const int before = document.Count();
    Ze_XmlDOMBuilder builder(document, window);
    const int result = ze_xml::Walk(builder, window, &error);
    builder.CloseAll();
    if (result != 1 && document.Count() > before)
        document.Delete(before, document.Count() - before);
    return result;
}

// "line L, column C: what" for a syntax error of the text a fresh window
// over the same text (made by makeWindow) reads; empty when none was found.
template <class MakeWindow>
Ze_WString SyntaxErrorText(const ze_xml::SyntaxError& error, MakeWindow makeWindow) {
    if (error.offset < 0)
        return Ze_WString();
    ze_xml::TextWindow window = makeWindow();
    int line = 0;
    int column = 0;
    ze_xml::Locate(window, error.offset, line, column);
    Ze_WString text;
    text.Format(u"line %d, column %d: ", line, column);
    text += error.what.empty() ? Ze_WString(u"malformed markup")
                               : Ze_WString(error.what.c_str(), static_cast<int>(error.what.size()));
    return text;
}

}  // namespace

int Ze_XmlDOM::LoadWide(const char16_t* text, int len) {
    m_syntaxError.Empty();
    if (text == nullptr || len == 0)
        return 1;
    if (len < 0)
        len = ze_strlenW(text);
    ze_xml::TextWindow window(text, len);
    ze_xml::SyntaxError error;
    const int result = BuildFrom(*this, window, error);
    if (result != 1)
        m_syntaxError = SyntaxErrorText(error, [&] { return ze_xml::TextWindow(text, len); });
    return result;
}

int Ze_XmlDOM::Load(const char16_t* text, int len) {
    codePage = ZeGetLocaleCP();
    return LoadWide(text, len);
}

int Ze_XmlDOM::Load(const char* data, int len, unsigned int codePage_) {
    m_syntaxError.Empty();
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
        ze_xml::SyntaxError error;
        m_syntaxError.Empty();
        result = BuildFrom(*this, window, error);
        if (result != 1)
            m_syntaxError = SyntaxErrorText(error, [&] { return ze_xml::TextWindow(data, len, effective); });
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
