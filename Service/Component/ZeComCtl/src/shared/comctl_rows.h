// The table rows that only the common controls share, on top of the rows
// of every control (control_rows.h): the entry fields' align rows, the
// item controls' index and item source rows, the text controls' CanChange
// event and the item controls' change event.
#pragma once

#include "control_rows.h"
#include "ze_component_tables.h"

// The event the text controls ask before a change is committed.
inline constexpr int kZeCanChangeEvent = 99902;

namespace comctl_rows {

// clang-format off
// ---- properties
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

// ---- events
inline constexpr tag_ZE_EVENTINFO kCanChange{kZeCanChangeEvent, u"CanChange", -1, 0, 0, u"CanChange(obj,strOldText,strText)"};
inline constexpr tag_ZE_EVENTINFO kOnItemChanged{ZE_EVENT_ONCHANGED, u"OnChanged", -1, 0, 0, u"OnChanged(obj,strCode,strText,nOldIndex,nNewIndex)"};
// clang-format on

}  // namespace comctl_rows
