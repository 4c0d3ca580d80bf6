// The mask edit's keystroke engine, free of windows: given the edit's text
// and selection and one typed character or the Delete key, it answers
// whether the edit's own processing should insert the character, or what
// text and caret the key leaves. The window asks the script first (OnChar)
// and then applies the answer; the tests and the fuzz target drive it alone.
#pragma once

#include "mask_edit/mask_rules.h"

struct Ze_MaskEditState {
    Ze_WString text;
    int selStart = 0;
    int selEnd = 0;
};

struct Ze_MaskKeyResult {
    enum Action {
        // The key does nothing.
        kSwallow,
        // The edit's own processing inserts the character.
        kDefault,
        // The edit shows `text` with the caret at `caret`.
        kApply,
    };
    Action action = kSwallow;
    Ze_WString text;
    int caret = 0;
};

// Number mode with MaxLength: the field is full and `c` would lengthen it.
bool ZeMaskOverLimit(const Ze_MaskRules& rules, const Ze_MaskEditState& state, char16_t c);
// A character as WM_CHAR brings it (8 is Backspace).
Ze_MaskKeyResult ZeMaskOnChar(const Ze_MaskRules& rules, const Ze_MaskEditState& state, char16_t c);
// The Delete key.
Ze_MaskKeyResult ZeMaskOnDelete(const Ze_MaskRules& rules, const Ze_MaskEditState& state);
// What the edit's own processing makes of a character it is left: the
// selection replaced by it (Backspace removes as usual).
Ze_MaskEditState ZeMaskEditDefault(const Ze_MaskEditState& state, char16_t c);
