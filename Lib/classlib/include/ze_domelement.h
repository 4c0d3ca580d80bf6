// The node tree in which every definition is read: Ze_DOMElement (a node that
// owns its tag, attributes and children), Ze_DOMElemList (a copy-on-write
// list of nodes with the document's code page and parser flags), the
// searches over it and the writer that turns a tree back into markup.
//
// Copying a node or a list shares the whole subtree copy-on-write; writing
// through GetSafeItem / FindSafeTagRecurs unshares only the nodes passed.
#pragma once

#include "ze_buffer.h"
#include "ze_namedstr.h"
#include "ze_objlist.h"
#include "ze_string.h"

// Node kinds (Ze_DOMElement::type).
enum Ze_DOMNodeType : int {
    ZE_DOM_TEXT = 0,
    ZE_DOM_WHITESPACE = 1,    // white-space-only text
    ZE_DOM_DECLARATION = 16,  // "<?tag ...?>", the XML declaration included
    ZE_DOM_DOCTYPE = 17,
    ZE_DOM_CDATA = 18,
    ZE_DOM_HTML_VOID = 32,  // HTML tag without content or end tag
    ZE_DOM_ELEMENT = 48,
    ZE_DOM_EMPTY_ELEMENT = 49,  // "<tag .../>"
    ZE_DOM_HTML_UNCLOSED = 50,  // HTML element whose end tag is missing
    ZE_DOM_HTML_RAW = 64,       // HTML element whose content is raw text
    ZE_DOM_HTML_OPTIONAL = 80,  // HTML element ended by the next one of its name
    ZE_DOM_HTML_OPTIONAL_UNCLOSED = 81,
    ZE_DOM_HTML_TABLE = 96,
    ZE_DOM_HTML_ROW = 97,
    ZE_DOM_HTML_CELL = 98,
    ZE_DOM_COMMENT = 153,
};

// Flags of the markup writers (Ze_DOMElemList::Save, Ze_Dataset::SaveDataXml,
// Ze_VariableList::SaveXml).
inline constexpr int ZE_XML_RAW = 0;      // texts and values written as they are
inline constexpr int ZE_XML_ENCODE = 1;   // texts and values passed through EncodeXml
inline constexpr int ZE_XML_COMPACT = 0;  // elements one after another
inline constexpr int ZE_XML_PRETTY = 1;   // elements on lines of their own, indented
inline constexpr int ZE_XML_NO_DECLARATION = 0;
inline constexpr int ZE_XML_WITH_DECLARATION = 1;  // an <?xml ...?> node first

class Ze_DOMElement;

class Ze_DOMElemHandler : public Ze_ListObjHandler {
public:
    Ze_DOMElemHandler();
    void* _InitItem(void* memory) override;
    void _FreeItem(void* element) override;
    void _AssignItem(void* dst, const void* src) override;
    // Nodes are never found by comparison: always -1.
    int _CompareItem(const void* element, const void* key) override;
};

namespace ze_xml {
class ListEntries;
}

class Ze_DOMElemList : public Ze_ObjList {
    // The loader fills and the teardown empties entry arrays directly.
    friend class ze_xml::ListEntries;

public:
    explicit Ze_DOMElemList(unsigned int codePage = 0);
    Ze_DOMElemList(const Ze_DOMElemList& other);
    ~Ze_DOMElemList();

    // Copy the code page and the flags, then share the other's nodes; the
    // same list or null changes nothing.
    Ze_DOMElemList& operator=(const Ze_DOMElemList& other);
    Ze_DOMElemList& operator=(const Ze_DOMElemList* other);
    // Appends the other's nodes (shared), parents untouched; null adds nothing.
    Ze_DOMElemList& operator+=(const Ze_DOMElemList& other);
    Ze_DOMElemList& operator+=(const Ze_DOMElemList* other);

    // Appends a copy of node (parent and index excepted), then points the new
    // node at parent and its own index; returns the index (-1: no memory).
    int Add(const Ze_DOMElement& node, Ze_DOMElement* parent);
    int Add(const Ze_DOMElement* node, Ze_DOMElement* parent);
    // Shares / appends the other's nodes, then makes every node of this list
    // private and points it at parent and its index; returns the count.
    int Assign(const Ze_DOMElemList* other, Ze_DOMElement* parent);
    int Append(const Ze_DOMElemList* other, Ze_DOMElement* parent);

    // The node, or null.
    const Ze_DOMElement* GetItem(int i) const;
    // The node made private for writing; null outside the list.
    Ze_DOMElement* GetSafeItem(int i);
    // The node, or a static empty node outside the list.
    const Ze_DOMElement& operator[](int i) const;
    const Ze_DOMElement* GetItem(const char16_t* tag, int n) const { return GetItem(FindTag(tag, n)); }

    // Match number n (below 1: the first) of this level, tags compared
    // ignoring case; -1 when there are fewer matches.
    int FindTag(const char16_t* tag, int n) const;
    // Depth first over the whole tree: match number n (0: the first); a
    // negative n never matches. Text, CDATA and comments are not descended.
    const Ze_DOMElement* FindTagRecurs(const char16_t* tag, int n) const;
    const Ze_DOMElement* FindTagRecurs(const char16_t* tag, int& counter, int n) const;
    // The same over writable nodes: every node passed is made private.
    Ze_DOMElement* FindSafeTagRecurs(const char16_t* tag, int n);
    Ze_DOMElement* FindSafeTagRecurs(const char16_t* tag, int& counter, int n);

    unsigned int GetCodePage() const noexcept { return codePage; }

    // Appends the markup of the list to out. encode (ZE_XML_ENCODE) passes
    // texts and values through EncodeXml; pretty (ZE_XML_PRETTY, only
    // together with encode) puts elements on lines of their own, indented by
    // level TABs. Result 1.
    int Save(Ze_WString& out, int encode, int pretty, char16_t separator, int level) const;
    int Save(Ze_WString& out, int encode, int pretty, int level) const {
        return Save(out, encode, pretty, u' ', level);
    }
    // The same markup as bytes of the list's code page.
    int Save(Ze_Buffer& out, int encode, int pretty, int level) const;

    unsigned int codePage;
    // HTML parser: content of elements parsed into children, else kept as text.
    int parseContent = 1;
    // HTML parser: attribute text split into attrs, else kept in attrText.
    int parseAttributes = 1;
    // Parsers keep white-space-only text and comments.
    int keepWhitespaceAndComments = 0;

protected:
    // Points every node at parent and its index, making each private.
    void Repoint(Ze_DOMElement* parent);
};

class Ze_DOMElement {
public:
    explicit Ze_DOMElement(unsigned int codePage = 0);
    Ze_DOMElement(const Ze_DOMElement& other);
    Ze_DOMElement& operator=(const Ze_DOMElement& other);
    ~Ze_DOMElement();

    // Empties tag, attributes, children and texts; the kind becomes 48.
    void Clear();
    // Copies kind, tag, attributes, children and texts (shared), not the
    // parent link; null or the same node changes nothing. Result 1.
    int Set(const Ze_DOMElement* other);
    int Set(const Ze_DOMElement& other) { return Set(&other); }

    void SetAttrib(const Ze_WString& text) { attrText = text; }
    // attrText when not empty, else the attributes written out; out stays as
    // it was when there are neither.
    void GetAttribute(Ze_WString& out) const;
    void GetAttributeFromList(Ze_WString& out) const;
    // Replaces attrs by the attributes parsed from text; empties attrText.
    int MakeVarList(const Ze_WString& text);
    int MakeVarList(const char16_t* text, int len);
    // Parses attrText when attrs is empty and attrText is not; else 0.
    int MakeVarList();

    int IsHaveChild() const noexcept { return children.Count() > 0 ? 1 : 0; }
    Ze_DOMElement* GetParent() const noexcept { return m_parent; }
    Ze_DOMElement* SetParent(Ze_DOMElement* parent) noexcept;
    int GetParentIndex() const noexcept { return m_parentIndex; }
    int SetParentIndex(int index) noexcept;

    static void InitWithMemory(Ze_DOMElement* p);
    static void FreeWithMemory(Ze_DOMElement* p);

    static Ze_DOMElemHandler _ZeDOMElemHandler;

    int type = ZE_DOM_ELEMENT;
    Ze_WString tag;
    Ze_NamedStrList attrs;
    Ze_DOMElemList children;
    // Raw attribute text: a DOCTYPE's body, or attributes kept unparsed.
    Ze_WString attrText;
    // Text, CDATA or comment content; for an HTML element its raw content.
    Ze_WString text;

private:
    Ze_DOMElement* m_parent = nullptr;
    int m_parentIndex = -1;
};
