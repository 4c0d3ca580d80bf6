// The rules the text-entry controls (the edit and the text area) share:
// how a script's OnChar answer vetoes a character, reading the bound
// column's text and the window's whole text, committing a finished change
// through CanChange, the bound column and OnChanged, and the colours of an
// entry field.
#pragma once

#include <functional>

#include "control_brush.h"
#include "osl/types.h"
#include "ze_component.h"

// How CanChange refuses a change: the edit takes any non-empty answer whose
// integer is 0 ("0" too); the text area only an integer 0.
enum class ZeCanChangeVeto { kZeroValue, kIntegerZero };

// A script's OnChar answer vetoes when it is a non-empty value whose
// integer is 0.
bool ZeTextEntryIsVeto(const Ze_Variant& answer);
bool ZeTextEntryIsBound(const Ze_Component& component);
// The bound column's text in the current row (empty without rows); adds
// the missing dataset or column to `result` and answers false.
bool ZeTextEntryBoundText(Ze_Component& component, Ze_WString& text, Ze_Result& result);
// The window text, whole.
Ze_WString ZeTextEntryWindowText(osl::HWND window);
// Fires OnChar with [pre, code, post]; true when the script vetoed the
// character. A failed event goes to OnError and vetoes nothing.
bool ZeTextEntryVetoedByOnChar(Ze_Component& component, const Ze_WString& pre, unsigned code, const Ze_WString& post);
// Commits the component's text against `oldText` (for a bound component
// first read again from the column; a missing dataset or column goes to
// OnError and stops): CanChange may refuse, and `restore` then puts the
// old text back when it differs; else the column is written and OnChanged
// fires, or a refused write restores too. Failures go to OnError.
void ZeTextEntryCommit(Ze_Component& component, Ze_WString& oldText, ZeCanChangeVeto veto,
                       const std::function<void(const Ze_WString& oldText)>& restore);
// The colour answer of an entry field: its own background (white when
// unset, the button face when disabled and unset) and its real text colour.
osl::LRESULT ZeTextEntryColor(Ze_Component& component, Ze_ControlBrush& brush, osl::HDC hdc);
