// The table rows several controls of this plug-in share word for word, on
// top of the rows every component shares (ze_component_rows.h): the entry
// fields' colour, text, value and align rows, the item controls' index and
// item source rows, the text controls' character and change events, and the
// item controls' change event. A control writes out only the rows in which
// it differs.
#pragma once

#include "ze_component_tables.h"

// The event the text controls ask before a change is committed.
inline constexpr int kZeCanChangeEvent = 99902;

namespace comctl_rows {

// clang-format off
// ---- properties
inline constexpr tag_ZE_PROPINFO kWhiteBkColor{ZE_PROP_BKCOLOR, u"BKColor", -1, 0, 0, 7, u"", u"WHITE", 0, u"BKCOLOR Property"};
// Text as the default property, Value a plain variant.
inline constexpr tag_ZE_PROPINFO kTextDefault{ZE_PROP_TEXT, u"Text", 1, 0, 0, 1, u"", u"", 0, u"TEXT Property"};
inline constexpr tag_ZE_PROPINFO kValueVariant{ZE_PROP_VALUE, u"Value", -1, 0, 0, 5, u"", u"", 0, u"VALUE Property"};
// Value as the default property.
inline constexpr tag_ZE_PROPINFO kValueDefault{ZE_PROP_VALUE, u"Value", 1, 0, 0, 1, u"", u"", 0, u"VALUE Property"};
inline constexpr tag_ZE_PROPINFO kAlignLeftCenterRight{ZE_PROP_ALIGN, u"Align", -1, 0, 0, 15, u"Left,Center,Right", u"LEFT", 0, u"ALIGN Property"};
inline constexpr tag_ZE_PROPINFO kAlignLeftRight{ZE_PROP_ALIGN, u"Align", -1, 0, 0, 15, u"Left,Right", u"RIGHT", 0, u"ALIGN Property"};
inline constexpr tag_ZE_PROPINFO kIndex{ZE_PROP_INDEX, u"INDEX", -1, 0, 0, 0, u"", u"-1", 0, u"INDEX Property"};
// The item controls' source of items, numbered among their own properties.
constexpr tag_ZE_PROPINFO InnerDataset(int id) {
    return {id, u"InnerDataset", -1, 0, 0, 13, u"", u"", 0, u"INNERDATASET Property"};
}
constexpr tag_ZE_PROPINFO CodeColumn(int id) {
    return {id, u"CodeColumn", -1, 0, 0, 14, u"", u"", 0, u"CODECOLUMN Property"};
}
constexpr tag_ZE_PROPINFO DataColumn(int id) {
    return {id, u"DataColumn", -1, 0, 0, 14, u"", u"", 0, u"DATACOLUMN Property"};
}
// The controls number Readonly among their own properties.
constexpr tag_ZE_PROPINFO Readonly(int id) {
    return {id, u"Readonly", -1, 0, 0, 2, u"", u"FALSE", 0, u"READONLY Property"};
}

// ---- events
inline constexpr tag_ZE_EVENTINFO kOnChar{ZE_EVENT_ONCHAR, u"OnChar", -1, 0, 0, u"OnChar(obj,strPreText,nChar,strPostText)"};
inline constexpr tag_ZE_EVENTINFO kCanChange{kZeCanChangeEvent, u"CanChange", -1, 0, 0, u"CanChange(obj,strOldText,strText)"};
inline constexpr tag_ZE_EVENTINFO kOnTextChanged{ZE_EVENT_ONCHANGED, u"OnChanged", -1, 0, 0, u"OnChanged(obj,strText)"};
inline constexpr tag_ZE_EVENTINFO kOnItemChanged{ZE_EVENT_ONCHANGED, u"OnChanged", -1, 0, 0, u"OnChanged(obj,strCode,strText,nOldIndex,nNewIndex)"};
// clang-format on

}  // namespace comctl_rows
