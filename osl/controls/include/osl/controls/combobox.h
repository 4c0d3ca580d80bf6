// The "COMBOBOX" window class: a field and a list of its own that drops
// below it. CBS_DROPDOWNLIST shows the selected item in the field;
// CBS_DROPDOWN makes the field an edit field whose text is typed freely
// (CBN_EDITCHANGE) and which tells its parent when it gains or loses the
// focus (CBN_SETFOCUS, CBN_KILLFOCUS). With CBS_SORT the items keep their
// order without regard to letter case. The window text is the selected
// item's text, or the edit field's text.
//
// Once CB_SETITEMHEIGHT has set the field's height (index -1), the window
// may be taller than its field, as tall as field plus list: only the field
// is drawn and takes taps while the list is closed, taps below it reach the
// windows underneath, and the list drops into that height.
#pragma once

#include "osl/ui/window.h"

namespace osl {

inline constexpr char16_t WC_COMBOBOX[] = u"COMBOBOX";

inline constexpr DWORD CBS_DROPDOWN = 0x0002;
inline constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
// The two bits that tell the combo's kind.
inline constexpr DWORD CBS_TYPEMASK = 0x0003;
inline constexpr DWORD CBS_OWNERDRAWFIXED = 0x0010;
inline constexpr DWORD CBS_SORT = 0x0100;
inline constexpr DWORD CBS_HASSTRINGS = 0x0200;

// The state of the field's draw request.
inline constexpr UINT ODS_COMBOBOXEDIT = 0x1000;

inline constexpr LRESULT CB_ERR = -1;

// wParam and lParam as the platform passes them: CB_FINDSTRING and
// CB_SELECTSTRING take the index before the first item to search (-1 for
// the whole list) and a prefix; both wrap around the end of the list.
// CB_GETEDITSEL answers MAKELONG(start, end); CB_SETEDITSEL takes them as
// LOWORD/HIWORD of lParam, start -1 removing the selection.
inline constexpr UINT CB_GETEDITSEL = 0x0140;
inline constexpr UINT CB_SETEDITSEL = 0x0142;
inline constexpr UINT CB_ADDSTRING = 0x0143;
inline constexpr UINT CB_DELETESTRING = 0x0144;
inline constexpr UINT CB_GETCOUNT = 0x0146;
inline constexpr UINT CB_GETCURSEL = 0x0147;
inline constexpr UINT CB_GETLBTEXT = 0x0148;
inline constexpr UINT CB_GETLBTEXTLEN = 0x0149;
inline constexpr UINT CB_INSERTSTRING = 0x014A;
inline constexpr UINT CB_RESETCONTENT = 0x014B;
inline constexpr UINT CB_FINDSTRING = 0x014C;
inline constexpr UINT CB_SELECTSTRING = 0x014D;
inline constexpr UINT CB_SETCURSEL = 0x014E;
inline constexpr UINT CB_SHOWDROPDOWN = 0x014F;
// A value of the caller's per item (wParam the index, lParam the value).
inline constexpr UINT CB_GETITEMDATA = 0x0150;
inline constexpr UINT CB_SETITEMDATA = 0x0151;
// Index -1 is the field, any other index the list's items.
inline constexpr UINT CB_SETITEMHEIGHT = 0x0153;
inline constexpr UINT CB_GETITEMHEIGHT = 0x0154;
inline constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
// The locale is kept as state: CB_SETLOCALE answers the previous one.
inline constexpr UINT CB_SETLOCALE = 0x0159;
inline constexpr UINT CB_GETLOCALE = 0x015A;
// The dropped list is at least this wide (never narrower than the field).
inline constexpr UINT CB_GETDROPPEDWIDTH = 0x015F;
inline constexpr UINT CB_SETDROPPEDWIDTH = 0x0160;

inline constexpr WORD CBN_SELCHANGE = 1;
inline constexpr WORD CBN_SETFOCUS = 3;
inline constexpr WORD CBN_KILLFOCUS = 4;
inline constexpr WORD CBN_EDITCHANGE = 5;
inline constexpr WORD CBN_DROPDOWN = 7;
inline constexpr WORD CBN_CLOSEUP = 8;

}  // namespace osl
