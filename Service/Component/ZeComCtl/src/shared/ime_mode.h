// The ImeMode words of the text-entry controls and the conversion mode they
// stand for: words are separated by ",", compared without regard to case,
// and each one sets or clears conversion bits in turn.
#pragma once

#include "ze_string.h"

// "native", "hangul", "hanguel", "chinese", "japanese" set the native bit;
// "katakana" the katakana bit; "full" the full-shape bit; "english" clears
// every bit; other words change nothing. The mode starts at 0.
int ZeImeModeFromWords(const Ze_WString& words);
