// The mask edit's formatting engine, free of windows: what a text looks
// like once formatted (Number mode with separators, fixed decimals and a
// digit limit; String mode laid over a template), and the value a shown
// text stands for. The component and its window both call it, and the
// tests and the fuzz target drive it directly.
#pragma once

#include "ze_string.h"

struct Ze_MaskRules {
    // String mode lays text over the template; Number mode formats numbers.
    bool stringMode = false;
    // String mode: "#" a digit, "@" any character, anything else a literal.
    Ze_WString mask;
    // The mask with every "#" and "@" replaced by the mask character.
    Ze_WString maskTemplate;
    // Fills the empty positions; a template position holding it is editable.
    char16_t maskChar = u'_';
    bool displayComma = true;
    // Fixed decimal places; 0 or less leaves the fraction as typed.
    int decimalLen = 0;
    // Integer digits shown; 0 or less shows them all.
    int digitLen = 0;
    // Number mode: most digits typed; 0 or less is no limit.
    int maxLength = 0;
};

// The template a mask shows while nothing is typed.
Ze_WString ZeMaskTemplate(const Ze_WString& mask, char16_t maskChar);
// Number mode: the shown text of `text` (empty when it is no number).
Ze_WString ZeMaskFormatNumber(const Ze_MaskRules& rules, const Ze_WString& text);
// String mode: `text` consumed position by position over the template.
Ze_WString ZeMaskFormatString(const Ze_MaskRules& rules, const Ze_WString& text);
// Either of the two, by mode.
Ze_WString ZeMaskFormat(const Ze_MaskRules& rules, const Ze_WString& text);
// The value a shown text stands for: Number mode drops the separators,
// String mode keeps only what was typed over the template.
Ze_WString ZeMaskValue(const Ze_MaskRules& rules, const Ze_WString& text);
// Number mode: the length of a text holding `digits` digits with their
// separators, the window's text limit.
int ZeMaskNumberLimit(int digits);
