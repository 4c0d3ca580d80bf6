// Text typed into a bound control that its record never took, told alike
// by every control that holds typed text (the entry fields, the editable
// combo, the grid's cell editor): when it counts as lost and its report.
#pragma once

#include "ze_component.h"

// What a lost text is told with: where it stood and what it was.
struct Ze_LostText {
    Ze_WString datasetId;
    int row = -1;
    Ze_WString column;
    // What the record held when the text was typed over it.
    Ze_WString recordText;
    Ze_WString typed;
};

// Typed text is lost to a new value of its cell unless it is the text it
// was typed over (nothing was typed) or the new value itself (the record
// holds it anyway). Exact comparison: a change of letter case is a change.
bool ZeTypedTextLostTo(const Ze_WString& recordText, const Ze_WString& typed, const Ze_WString& newText);

// Tells `lost` through the component's OnError (ze_ErrTypedTextLost).
void ZeReportLostText(Ze_Component& component, const Ze_LostText& lost);
