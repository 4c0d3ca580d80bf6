// The rules the text-entry controls (the edit and the text area) share on
// top of the common text rules (control_text.h): committing a finished
// change through CanChange, the bound column and OnChanged.
#pragma once

#include <functional>

#include "ze_component.h"

// How CanChange refuses a change: the edit takes any non-empty answer whose
// integer is 0 ("0" too); the text area only an integer 0.
enum class ZeCanChangeVeto { kZeroValue, kIntegerZero };

// Commits the component's text against `oldText` (for a bound component
// first read again from the column; a missing dataset or column goes to
// OnError and stops): CanChange may refuse, and `restore` then puts the
// old text back when it differs; else the column is written and OnChanged
// fires, or a refused write restores too. Failures go to OnError.
void ZeTextEntryCommit(Ze_Component& component, Ze_WString& oldText, ZeCanChangeVeto veto,
                       const std::function<void(const Ze_WString& oldText)>& restore);
