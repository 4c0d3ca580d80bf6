// How a menu definition's Item elements are read: attribute names and the
// words "Item", "Seperator" and "false" are compared without regard to case.
// Shared by the item records and the handler that builds menus.
#pragma once

#include "ze_domelement.h"

namespace menu_detail {

// The attribute's value; null when it is missing (or empty).
const char16_t* Attribute(const Ze_DOMElement& element, const char16_t* name);
// Elements, as opposed to text and other nodes, which a menu list skips.
bool IsElement(const Ze_DOMElement& node);
// Only Item elements belong to a menu list; the first other element ends it.
bool IsItem(const Ze_DOMElement& element);
// An Item with child elements is a popup of them.
bool HasChildElements(const Ze_DOMElement& element);
// The caption that makes a separator instead of an item.
bool IsSeparatorCaption(const char16_t* caption);
// An item is enabled unless its Enable attribute is "false".
bool IsEnabled(const Ze_DOMElement& element);

}  // namespace menu_detail
