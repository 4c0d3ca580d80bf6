// A script's write of the very cell a bound control holds typed text over
// (its dataset, its column, the current row): the typed text gives way to
// the new value and, unless nothing of it was lost, is told once through
// the control's OnError with its row.
#pragma once

#include "shared/typed_input.h"
#include "ze_component.h"

// Called from the control's OnColumnChanged, before the binding shows the
// new value; a write of another column or row leaves the typed text alone.
void ZeTypedTextMeetsWrite(Ze_Component& control, Ze_TypedInput& input, const char16_t* datasetId,
                           const char16_t* columnId, const Ze_Variant* oldValue, const Ze_Variant* newValue, int row);
