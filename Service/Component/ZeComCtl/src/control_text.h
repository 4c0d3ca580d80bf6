// Texts the text controls read the same way: a window's whole text, the
// bound column's text in the current row, and the script's veto of a
// typed character.
#pragma once

#include "osl/types.h"
#include "ze_component.h"

// The window's text, however long.
Ze_WString ZeControlWindowText(osl::HWND window);
// The component's bound column in the current row (empty without rows);
// a missing dataset or column is added to `result` and answers false.
bool ZeControlBoundText(Ze_Component& component, Ze_WString& text, Ze_Result& result);
// OnChar vetoes with a non-empty answer whose integer is 0.
bool ZeControlCharVeto(const Ze_Variant& answer);
