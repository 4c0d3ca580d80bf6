// XML nodes, their element handler and the attribute accessors.
#include <new>

#include "xml/xml_attributes.h"
#include "xml/xml_node_arena.h"
#include "xml/xml_node_teardown.h"
#include "ze_domelement.h"

namespace {

constexpr int kNodesPerChunk = 128;

// One attribute as markup: id="value", or id='value' when the value holds a
// double quote.
void AppendAttribute(Ze_WString& out, const Ze_NamedStr& item) {
    // The quote is picked from the raw value, before EncodeXml rewrites it.
    const char16_t quote = item.Str().Find(u'"') >= 0 ? u'\'' : u'"';
    out += item.Id();
    out += u'=';
    out += quote;
    out += item.Str().EncodeXml();
    out += quote;
}

}  // namespace

Ze_DOMElemHandler Ze_DOMElement::_ZeDOMElemHandler;

// ---- handler

Ze_DOMElemHandler::Ze_DOMElemHandler()
    : Ze_ListObjHandler("Ze_DOMElement", static_cast<int>(sizeof(Ze_DOMElement)), kNodesPerChunk) {}

// Constructs in memory the caller provides, with code page 0 for the children; _FreeItem is the
// counterpart.
void* Ze_DOMElemHandler::_InitItem(void* memory) {
    return new (memory) Ze_DOMElement(0);
}

void Ze_DOMElemHandler::_FreeItem(void* element) {
    // Nodes built by a document load live in that load's arena.
    Ze_ObjBufData* slot = Ze_ObjBufData::FromObject(element);
    // An arena node must go back through its slot. Any other node is only destroyed here, and its
    // memory stays with whoever provided it.
    if (ze_xml::NodeArena::Holds(slot)) {
        ze_xml::NodeArena::ReleaseNode(slot);
    } else {
        Ze_DOMElement::FreeWithMemory(static_cast<Ze_DOMElement*>(element));
    }
}

// Goes through Set, so dst keeps its own parent and parent index.
void Ze_DOMElemHandler::_AssignItem(void* dst, const void* src) {
    static_cast<Ze_DOMElement*>(dst)->Set(static_cast<const Ze_DOMElement*>(src));
}

// The result is -1 even for a node against itself, so it can serve neither as an equality test nor
// as a sort order.
int Ze_DOMElemHandler::_CompareItem(const void*, const void*) {
    return -1;
}

// ---- node

Ze_DOMElement::Ze_DOMElement(unsigned int codePage) : children(codePage) {}

// Unlike Set, a copy also takes over the parent pointer and index, though no list has gained a
// node by it.
Ze_DOMElement::Ze_DOMElement(const Ze_DOMElement& other)
    : type(other.type),
      tag(other.tag),
      attrs(other.attrs),
      children(other.children),
      attrText(other.attrText),
      text(other.text),
      m_parent(other.m_parent),
      m_parentIndex(other.m_parentIndex) {}

Ze_DOMElement& Ze_DOMElement::operator=(const Ze_DOMElement& other) {
    if (&other == this)
        return *this;
    Set(&other);
    m_parent = other.m_parent;
    m_parentIndex = other.m_parentIndex;
    return *this;
}

// The members let go of the rest as they are destroyed.
Ze_DOMElement::~Ze_DOMElement() {
    // Runs ahead of the member destructors, while children is still a live list.
    ze_xml::NodeTeardown().Release(children);
}

// The parent and the parent index survive, so a cleared node keeps its place.
void Ze_DOMElement::Clear() {
    type = ZE_DOM_ELEMENT;
    tag.Empty();
    attrs.Clear();
    children.Clear();
    attrText.Empty();
    text.Empty();
}

int Ze_DOMElement::Set(const Ze_DOMElement* other) {
    // A null source counts as success and leaves the node as it was.
    if (other == nullptr || other == this)
        return 1;
    type = other->type;
    tag = other->tag;
    attrs = other->attrs;
    // The children share the other's nodes but keep this node's own flags.
    children = other->children;
    attrText = other->attrText;
    text = other->text;
    return 1;
}

void Ze_DOMElement::GetAttribute(Ze_WString& out) const {
    // Raw attribute text wins over the parsed list. When both are empty, out keeps what it held,
    // whereas GetAttributeFromList empties it first.
    if (!attrText.IsEmpty()) {
        out = attrText;
    } else if (attrs.Count() > 0) {
        GetAttributeFromList(out);
    }
}

void Ze_DOMElement::GetAttributeFromList(Ze_WString& out) const {
    out.Empty();
    for (int i = 0; i < attrs.Count(); ++i) {
        const Ze_NamedStr& item = attrs[i];
        if (i > 0)
            out += u' ';
        // An id containing "~" marks a bare value: it is written without id, quotes or encoding.
        if (item.Id().Find(u'~') >= 0) {
            out += item.Str();
        } else {
            AppendAttribute(out, item);
        }
    }
}

int Ze_DOMElement::MakeVarList(const char16_t* text_, int len) {
    // Both forms are dropped before parsing, so text_ must not point into either. Null text leaves
    // the node without attributes and still returns 1.
    attrs.Clear();
    attrText.Empty();
    ze_xml::ParseAttributes(text_, len, attrs);
    return 1;
}

int Ze_DOMElement::MakeVarList(const Ze_WString& source) {
    const Ze_WString copy(source);  // source may be attrText itself
    return MakeVarList(copy, copy.GetLength());
}

int Ze_DOMElement::MakeVarList() {
    // Parses the raw text once: a=1 b="2 3" becomes the pairs a, 1 and b, 2 3. Since attrText is
    // then empty, a second call returns 0.
    if (attrs.Count() != 0 || attrText.IsEmpty())
        return 0;
    return MakeVarList(attrText);
}

Ze_DOMElement* Ze_DOMElement::SetParent(Ze_DOMElement* parent) noexcept {
    Ze_DOMElement* previous = m_parent;
    m_parent = parent;
    return previous;
}

// Only records the number; the node does not move within its list.
int Ze_DOMElement::SetParentIndex(int index) noexcept {
    const int previous = m_parentIndex;
    m_parentIndex = index;
    return previous;
}

void Ze_DOMElement::InitWithMemory(Ze_DOMElement* p) {
    if (p != nullptr)
        new (p) Ze_DOMElement(0);
}

void Ze_DOMElement::FreeWithMemory(Ze_DOMElement* p) {
    // Ends the object's life without freeing its storage, matching the placement new in
    // InitWithMemory.
    if (p != nullptr)
        p->~Ze_DOMElement();
}
