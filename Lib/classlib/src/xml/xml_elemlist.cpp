// Lists of XML nodes: copying, adding with parent links, and tag searches.
#include "xml/xml_node_teardown.h"
#include "ze_domelement.h"
#include "ze_text.h"

namespace {

// Holds nodes in order, tells them their parent and position, and finds them by tag among the
// list's own entries or down through the children. Plain assignment and += leave parent links
// alone, while Add, Assign and Append also write the parent and index into the nodes. Reading goes
// through GetItem and writing through GetSafeItem; the recursive searches share one walk and
// differ only in which of the two they pass in.
const Ze_DOMElement kEmptyNode;

bool Matches(const Ze_DOMElement& node, const char16_t* tag) {
    // A node without a tag matches nothing, not even an empty search tag.
    return !node.tag.IsEmpty() && ze_stricmpW(node.tag, tag) == 0;
}

// Depth-first search shared by the reading and the writing forms; Access
// gives the node at an index of a list (made private or not) and the list
// of its children.
template <class List, class Node, class Access>
Node* SearchTree(List& list, const char16_t* tag, int& counter, int n, Access at) {
    for (int i = 0; i < list.Count(); ++i) {
        Node* node = at(list, i);
        if (node == nullptr)
            continue;
        if (Matches(*node, tag)) {
            // n counts from 0: with n = 2 and a counter starting at 0, two matches raise the
            // counter to 2 and the third is returned. For n = 0 the counter is ignored.
            if (n == 0 || counter == n)
                return node;
            ++counter;
        }
        // A match that was passed over is still searched below, so a parent counts before its
        // descendants. Nodes without a tag are not entered.
        if (!node->tag.IsEmpty() && node->children.Count() > 0) {
            if (Node* found = SearchTree<List, Node>(node->children, tag, counter, n, at))
                return found;
        }
    }
    return nullptr;
}

}  // namespace

Ze_DOMElemList::Ze_DOMElemList(unsigned int codePage_)
    : Ze_ObjList(&Ze_DOMElement::_ZeDOMElemHandler, 0), codePage(codePage_) {}

Ze_DOMElemList::Ze_DOMElemList(const Ze_DOMElemList& other) = default;

Ze_DOMElemList::~Ze_DOMElemList() {
    // The temporary's destructor drops its tallied arena holds as this statement ends, with the
    // list already empty before the base destructor runs.
    ze_xml::NodeTeardown().Release(*this);
}

Ze_DOMElemList& Ze_DOMElemList::operator=(const Ze_DOMElemList& other) {
    return *this = &other;
}

Ze_DOMElemList& Ze_DOMElemList::operator=(const Ze_DOMElemList* other) {
    // Null leaves the list as it was rather than emptying it.
    if (other == nullptr || other == this)
        return *this;
    codePage = other->codePage;
    parseContent = other->parseContent;
    parseAttributes = other->parseAttributes;
    keepWhitespaceAndComments = other->keepWhitespaceAndComments;
    AssignList(*other);
    return *this;
}

Ze_DOMElemList& Ze_DOMElemList::operator+=(const Ze_DOMElemList& other) {
    return *this += &other;
}

Ze_DOMElemList& Ze_DOMElemList::operator+=(const Ze_DOMElemList* other) {
    if (other != nullptr)
        AppendList(*other);
    return *this;
}

int Ze_DOMElemList::Add(const Ze_DOMElement& node, Ze_DOMElement* parent) {
    const int at = Ze_ObjList::Add(&node);
    if (at < 0)
        return -1;
    // The links go into the list's own entry, fetched back by index, since the caller's node is
    // const.
    Ze_DOMElement* added = GetSafeItem(at);
    if (added == nullptr)
        return -1;
    added->SetParent(parent);
    added->SetParentIndex(at);
    return at;
}

int Ze_DOMElemList::Add(const Ze_DOMElement* node, Ze_DOMElement* parent) {
    return node == nullptr ? -1 : Add(*node, parent);
}

// Null entries are skipped but keep their place: node, null, node get indexes 0 and 2.
void Ze_DOMElemList::Repoint(Ze_DOMElement* parent) {
    for (int i = 0; i < Count(); ++i) {
        if (Ze_DOMElement* node = GetSafeItem(i)) {
            node->SetParent(parent);
            node->SetParentIndex(i);
        }
    }
}

int Ze_DOMElemList::Assign(const Ze_DOMElemList* other, Ze_DOMElement* parent) {
    if (other == nullptr)
        return Count();
    AssignList(*other);
    Repoint(parent);
    return Count();
}

int Ze_DOMElemList::Append(const Ze_DOMElemList* other, Ze_DOMElement* parent) {
    if (other == nullptr)
        return Count();
    AppendList(*other);
    // Relinks the whole list, so entries present before the append get this parent too.
    Repoint(parent);
    return Count();
}

const Ze_DOMElement* Ze_DOMElemList::GetItem(int i) const {
    return static_cast<const Ze_DOMElement*>(Ze_ObjList::GetItem(i));
}

Ze_DOMElement* Ze_DOMElemList::GetSafeItem(int i) {
    if (i < 0 || i >= Count())
        return nullptr;
    return static_cast<Ze_DOMElement*>(Ze_ObjList::GetSafeItem(i, 0));
}

const Ze_DOMElement& Ze_DOMElemList::operator[](int i) const {
    const Ze_DOMElement* node = GetItem(i);
    // The shared empty node keeps the returned reference valid when there is no entry.
    return node != nullptr ? *node : kEmptyNode;
}

int Ze_DOMElemList::FindTag(const char16_t* tag, int n) const {
    int seen = 0;
    for (int i = 0; i < Count(); ++i) {
        const Ze_DOMElement* node = GetItem(i);
        if (node == nullptr || !Matches(*node, tag))
            continue;
        // Any n below 1 gives the first match; the result is a list index, not a match number.
        if (n < 1 || seen == n)
            return i;
        ++seen;
    }
    return -1;
}

const Ze_DOMElement* Ze_DOMElemList::FindTagRecurs(const char16_t* tag, int n) const {
    int counter = 0;
    return FindTagRecurs(tag, counter, n);
}

// After a failed search the counter keeps the matches passed, so it can carry on into another
// list.
const Ze_DOMElement* Ze_DOMElemList::FindTagRecurs(const char16_t* tag, int& counter, int n) const {
    return SearchTree<const Ze_DOMElemList, const Ze_DOMElement>(
        *this, tag, counter, n, [](const Ze_DOMElemList& list, int i) { return list.GetItem(i); });
}

Ze_DOMElement* Ze_DOMElemList::FindSafeTagRecurs(const char16_t* tag, int n) {
    int counter = 0;
    return FindSafeTagRecurs(tag, counter, n);
}

Ze_DOMElement* Ze_DOMElemList::FindSafeTagRecurs(const char16_t* tag, int& counter, int n) {
    // Each node visited is fetched through GetSafeItem, not just the one returned.
    return SearchTree<Ze_DOMElemList, Ze_DOMElement>(*this, tag, counter, n,
                                                     [](Ze_DOMElemList& list, int i) { return list.GetSafeItem(i); });
}
