// The words of a menu definition, compared without regard to case.
#include "menu/menu_definition.h"

#include "ze_text.h"

namespace menu_detail {

const char16_t* Attribute(const Ze_DOMElement& element, const char16_t* name) {
    const Ze_NamedStr* attribute = element.attrs.GetItem(name);
    return attribute != nullptr ? static_cast<const char16_t*>(attribute->Str()) : nullptr;
}

bool IsItem(const Ze_DOMElement& element) {
    return ze_stricmpW(element.tag, u"Item") == 0;
}

bool IsSeparatorCaption(const char16_t* caption) {
    return ze_stricmpW(caption, u"Seperator") == 0;
}

bool IsEnabled(const Ze_DOMElement& element) {
    return ze_stricmpW(Attribute(element, u"Enable"), u"false") != 0;
}

}  // namespace menu_detail
