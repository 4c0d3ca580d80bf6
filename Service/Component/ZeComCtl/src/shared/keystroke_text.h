// The text an edit will hold once a typed character is applied at its
// selection, for the OnChar handlers of the text controls. The component
// base's after-text reads code 46 as the Delete key; a typed "." has the
// same code, so characters and keys are told apart here.
#pragma once

#include "ze_component.h"

// `character` came as WM_CHAR: 8 removes as Backspace does, every other
// code (46 included) is inserted in place of the selection.
Ze_WString ZeTextAfterCharacter(Ze_Component& component, const Ze_WString& text, unsigned character);
// Enter typed into a multi-line edit: CR LF in place of the selection.
Ze_WString ZeTextAfterLineBreak(Ze_Component& component, const Ze_WString& text);
