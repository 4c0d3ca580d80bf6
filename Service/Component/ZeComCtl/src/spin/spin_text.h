// The spin's text rules, shared by the component and its windows: the
// number format an increment asks for, a value turned into text with it,
// thousands separators put in and taken out, and the text as one key will
// leave it (used to judge a key before the edit sees it).
#pragma once

#include "ze_string.h"

// "%.Nf" for an increment with N digits after a "." that is not its first
// character ("0.25" -> "%.2f"), else "%d" (".5" -> "%d").
Ze_WString ZeSpinNumberFormat(const Ze_WString& increment);

// value in the format: with "%d" (any format without "f") cut toward zero to
// a whole number, otherwise as a double.
Ze_WString ZeSpinFormatValue(double value, const Ze_WString& format);

// Thousands separators in the whole part ("1234567.5" -> "1,234,567.5"); a
// leading sign stays in front of the digits ("-123" -> "-123").
Ze_WString ZeSpinAddComma(const Ze_WString& text);

// text without any ",".
Ze_WString ZeSpinRemoveCommas(const Ze_WString& text);

// text after one key on the selection [start, end): 8 (backspace) deletes
// the selection or the character before it, 0x2E with isChar 0 (the Delete
// key) the selection or the character at it; any other key replaces the
// selection with the character.
Ze_WString ZeSpinTextAfterKey(const Ze_WString& text, unsigned key, int isChar, int start, int end);
