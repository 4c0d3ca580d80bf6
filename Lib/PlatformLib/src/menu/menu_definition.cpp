// The words of a menu definition, compared without regard to case.
#include "menu/menu_definition.h"

#include "ze_text.h"

namespace menu_detail {

const char16_t* Attribute(const Ze_DOMElement& element, const char16_t* name) {
    const Ze_NamedStr* attribute = element.attrs.GetItem(name);
    return attribute != nullptr ? static_cast<const char16_t*>(attribute->Str()) : nullptr;
}

bool IsElement(const Ze_DOMElement& node) {
    return node.type == ZE_DOM_ELEMENT || node.type == ZE_DOM_EMPTY_ELEMENT;
}

bool IsItem(const Ze_DOMElement& element) {
    return ze_stricmpW(element.tag, u"Item") == 0;
}

// Looks at direct children only and stops at the first element; an Item that holds nothing but
// text nodes is therefore no popup.
bool HasChildElements(const Ze_DOMElement& element) {
    for (int i = 0; i < element.children.Count(); ++i) {
        const Ze_DOMElement* child = element.children.GetItem(i);
        if (child != nullptr && IsElement(*child))
            return true;
    }
    return false;
}

// The word must be spelt as it is here: a caption "Separator" makes an ordinary command item.
bool IsSeparatorCaption(const char16_t* caption) {
    return ze_stricmpW(caption, u"Seperator") == 0;
}

// Only the word "false" disables, in any case: "FALSE" does, "0" or "no" does not.
bool IsEnabled(const Ze_DOMElement& element) {
    return ze_stricmpW(Attribute(element, u"Enable"), u"false") != 0;
}

}  // namespace menu_detail
