// The table rows that the controls of the component plug-ins share word
// for word on top of the rows every component shares (ze_component_rows.h):
// the text and value rows, the read-only flag, the background that starts
// white, and the character and text change events. A control writes out
// only the rows in which it differs.
#pragma once

#include "ze_component_tables.h"

namespace control_rows {

// clang-format off
// ---- properties
inline constexpr tag_ZE_PROPINFO kWhiteBkColor{ZE_PROP_BKCOLOR, u"BKColor", -1, 0, 0, 7, u"", u"WHITE", 0, u"BKCOLOR Property"};
// Text as the default property, Value a plain variant.
inline constexpr tag_ZE_PROPINFO kTextDefault{ZE_PROP_TEXT, u"Text", 1, 0, 0, 1, u"", u"", 0, u"TEXT Property"};
inline constexpr tag_ZE_PROPINFO kValueVariant{ZE_PROP_VALUE, u"Value", -1, 0, 0, 5, u"", u"", 0, u"VALUE Property"};
// Value as the default property.
inline constexpr tag_ZE_PROPINFO kValueDefault{ZE_PROP_VALUE, u"Value", 1, 0, 0, 1, u"", u"", 0, u"VALUE Property"};
// The controls number Readonly among their own properties.
constexpr tag_ZE_PROPINFO Readonly(int id) {
    return {id, u"Readonly", -1, 0, 0, 2, u"", u"FALSE", 0, u"READONLY Property"};
}

// ---- events
inline constexpr tag_ZE_EVENTINFO kOnChar{ZE_EVENT_ONCHAR, u"OnChar", -1, 0, 0, u"OnChar(obj,strPreText,nChar,strPostText)"};
inline constexpr tag_ZE_EVENTINFO kOnTextChanged{ZE_EVENT_ONCHANGED, u"OnChanged", -1, 0, 0, u"OnChanged(obj,strText)"};
// clang-format on

}  // namespace control_rows
