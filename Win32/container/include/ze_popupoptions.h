// Ze_PopupOptions: the option text of the Dialog and Open services
// ("title=false,border=0"), read into the flags a popup window takes. The
// reader is forgiving: items it cannot read are skipped, so no text a
// script passes can fail or crash it.
#pragma once

#include "ze_string.h"

struct Ze_PopupOptions {
    int title = 1;      // 0: no caption and no system menu
    int status = 1;     // kept; it changes nothing
    int closeFlag = 1;  // 0: the close box is greyed
    int winLevel = 0;   // -2 bottom, -1 not topmost, 1 top, 2 topmost
    int border = 1;     // 1: a thin border
};

// The options of text. The close box starts disabled when the whole text is
// "false" or "0"; items "name=value" then set the flags, winlevel only when
// readWinLevel (Open).
Ze_PopupOptions Ze_ReadPopupOptions(const Ze_WString& text, bool readWinLevel);
