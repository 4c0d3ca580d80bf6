// Small readers of form document nodes shared by the context's sources:
// element tests by tag without regard to case, the first top-level element
// of a tag, and the test for a server's error document.
#pragma once

#include "ze_domelement.h"

// 1 when node is an element and, with a tag, has that tag in any case.
inline bool ZeIsElement(const Ze_DOMElement* node, const char16_t* tag) {
    if (node == nullptr || (node->type != ZE_DOM_ELEMENT && node->type != ZE_DOM_EMPTY_ELEMENT))
        return false;
    return tag == nullptr || node->tag.CompareNoCase(tag) == 0;
}

inline const Ze_DOMElement* ZeFindElement(const Ze_DOMElemList& nodes, const char16_t* tag) {
    for (int i = 0; i < nodes.Count(); ++i) {
        if (ZeIsElement(nodes.GetItem(i), tag))
            return nodes.GetItem(i);
    }
    return nullptr;
}

// The node after the XML declaration is a "root" element.
inline bool ZeIsServerErrorDocument(const Ze_DOMElemList& nodes) {
    const Ze_DOMElement* first = nodes.GetItem(0);
    const Ze_DOMElement* second = nodes.GetItem(1);
    return first != nullptr && first->type == ZE_DOM_DECLARATION && second != nullptr &&
           second->tag.CompareNoCase(u"root") == 0;
}
