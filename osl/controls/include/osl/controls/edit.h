// The "EDIT" window class, single-line or multi-line (see ES_MULTILINE):
// a caret, a selection made with the stylus or Shift and the arrow keys,
// scrolling, one level of undo and cut/copy/paste on the layer's clipboard. The parent hears of
// changes and focus through WM_COMMAND (EN_ codes) and colours the edit
// through WM_CTLCOLOREDIT, or WM_CTLCOLORSTATIC while it is read-only or
// disabled.
#pragma once

#include "osl/ui/messages.h"
#include "osl/ui/window.h"

namespace osl {

inline constexpr char16_t WC_EDIT[] = u"EDIT";

// Edit styles (low 16 bits of the window style).
inline constexpr DWORD ES_LEFT = 0x0000;
inline constexpr DWORD ES_CENTER = 0x0001;
inline constexpr DWORD ES_RIGHT = 0x0002;
// Alone it only aligns a single-line edit (as single-line fields use it);
// together with ES_AUTOVSCROLL the edit is multi-line: Enter breaks the
// line, long lines wrap (unless ES_AUTOHSCROLL scrolls them), the text
// scrolls up and down to keep the caret in view.
inline constexpr DWORD ES_MULTILINE = 0x0004;
inline constexpr DWORD ES_UPPERCASE = 0x0008;
inline constexpr DWORD ES_LOWERCASE = 0x0010;
inline constexpr DWORD ES_PASSWORD = 0x0020;
inline constexpr DWORD ES_AUTOVSCROLL = 0x0040;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr DWORD ES_READONLY = 0x0800;
// Enter breaks the line of a multi-line edit also inside a dialog.
inline constexpr DWORD ES_WANTRETURN = 0x1000;
inline constexpr DWORD ES_NUMBER = 0x2000;

// Edit messages beyond EM_GETSEL. EM_GETSEL fills the int pointers in
// wParam and lParam (either may be null) and answers MAKELONG(start, end).
inline constexpr UINT EM_SETSEL = 0x00B1;
inline constexpr UINT EM_REPLACESEL = 0x00C2;
inline constexpr UINT EM_LIMITTEXT = 0x00C5;
inline constexpr UINT EM_CANUNDO = 0x00C6;
inline constexpr UINT EM_UNDO = 0x00C7;
inline constexpr UINT EM_EMPTYUNDOBUFFER = 0x00CD;
inline constexpr UINT EM_SETREADONLY = 0x00CF;
inline constexpr UINT EM_GETLIMITTEXT = 0x00D5;
// Scrolls the caret into view.
inline constexpr UINT EM_SCROLLCARET = 0x00B7;
// The visual line a character index lies on (wParam -1: the caret's).
inline constexpr UINT EM_LINEFROMCHAR = 0x00C9;
inline constexpr UINT EM_GETLINECOUNT = 0x00BA;
// lParam a client point, MAKELPARAM(x, y): answers MAKELONG(the nearest
// character index, its visual line).
inline constexpr UINT EM_CHARFROMPOS = 0x00D7;

// Notifications in the high word of WM_COMMAND's wParam.
inline constexpr WORD EN_SETFOCUS = 0x0100;
inline constexpr WORD EN_KILLFOCUS = 0x0200;
inline constexpr WORD EN_CHANGE = 0x0300;
inline constexpr WORD EN_MAXTEXT = 0x0501;

// The limit of an edit nobody limited, and what EM_LIMITTEXT 0 restores.
inline constexpr int kEditDefaultLimit = 0x7FFFFFFE;

}  // namespace osl
