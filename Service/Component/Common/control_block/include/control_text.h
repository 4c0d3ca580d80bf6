// The text rules every text control (edit, text area, mask edit, spin)
// reads the same way: a window's whole text, whether and what the bound
// column holds, comparing texts that may be unset, and the script's OnChar
// veto of a typed character. One unit, so that the controls cannot drift.
#pragma once

#include <optional>

#include "osl/types.h"
#include "ze_component.h"

class Ze_Expr;

// Lines of a text, counted at CR, LF, CR LF and LF CR.
int ZeControlLineCount(const Ze_WString& text);

// Evaluates expr on the bound dataset's current row (in the form's
// context and script) into value; false when the component is not bound,
// runs in design mode, has no such dataset or the expression is empty.
bool ZeControlEvaluateOnBoundRow(Ze_Component& component, Ze_Expr& expr, Ze_Variant& value);

// The window's text, however long.
Ze_WString ZeControlWindowText(osl::HWND window);

// Bound when the component names both a dataset and a column.
inline bool ZeControlIsBound(const Ze_Component& component) {
    return !component.GetDatasetID().IsEmpty() && !component.GetBindColumn().IsEmpty();
}

// The component's bound column in the current row (empty without rows);
// a missing dataset (0x83b01105) or column (0x83b01109) is added to
// `result` and answers false.
bool ZeControlBoundText(Ze_Component& component, Ze_WString& text, Ze_Result& result);

// The text a change made from the focus on is judged against: a live
// bound component's column text, else its own text; nullopt when the
// column cannot be read (the old text then stays as it was).
std::optional<Ze_WString> ZeControlTextOnEntry(Ze_Component& component);

// The same text, an unset text reading as empty.
inline bool ZeControlSameText(const Ze_WString& a, const Ze_WString& b) {
    return a.Compare(b.IsEmpty() ? u"" : static_cast<const char16_t*>(b)) == 0;
}

// OnChar vetoes with a non-empty answer whose integer is 0.
bool ZeControlCharVeto(const Ze_Variant& answer);

// Fires OnChar with [pre, code, post]; true when the script vetoed the
// character. A failed event goes to OnError and vetoes nothing.
bool ZeControlVetoedByOnChar(Ze_Component& component, const Ze_WString& pre, unsigned code, const Ze_WString& post);
