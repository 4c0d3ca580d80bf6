// What a control bound to a dataset column reads back from it: the column's
// text in the current row, empty when the dataset has no rows.
#pragma once

#include "ze_component.h"

// True with the text; false with the missing dataset (0x83b01105) or
// column (0x83b01109) added to result.
bool ZeControlBoundText(Ze_Component& component, Ze_WString& text, Ze_Result& result);

// Bound when the component names both a dataset and a column.
inline bool ZeControlIsBound(const Ze_Component& component) {
    return !component.GetDatasetID().IsEmpty() && !component.GetBindColumn().IsEmpty();
}
