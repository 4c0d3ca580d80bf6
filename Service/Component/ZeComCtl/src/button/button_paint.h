// Painting an owner-drawn button: the state from the item's flags, the
// image strip quarter, the 3-D or flat frame, and the text that moves when
// the button is pressed.
#pragma once

#include "osl/ui/messages.h"
#include "ze_string.h"

class Ze_Button;

// The colour left out of an image strip.
inline constexpr osl::COLORREF kZeButtonTransparent = osl::RGB(0, 128, 128);

// Paints item for button; pressed is the native part's flag, set between
// the stylus going down and up.
void ZeButtonPaint(Ze_Button& button, bool pressed, const osl::DRAWITEMSTRUCT& item);

// The number of text lines: a CR LF or LF CR pair is one break, as is a
// lone CR or LF.
int ZeButtonLineCount(const Ze_WString& text);
