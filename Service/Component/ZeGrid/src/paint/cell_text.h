// How a cell's text is laid out in lines: the count of lines that the
// vertical centring uses, and the lines that are drawn.
#pragma once

#include "ze_string.h"
#include "ze_strlist.h"

// 1 plus one per line break: CR, LF, CR LF and LF CR each count once.
int ZeGridCountTextLines(const Ze_WString& text);
// The lines to draw: a run of CR and LF characters ends one line.
Ze_WStrList ZeGridSplitTextLines(const Ze_WString& text);
