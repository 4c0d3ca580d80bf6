// The "COMBOBOX" window class as a drop-down list: a field showing the
// selected item and a list that drops below it. With CBS_SORT the items keep
// their order without regard to letter case. The window text is the
// selected item's text.
#pragma once

#include "osl/ui/window.h"

namespace osl {

inline constexpr char16_t WC_COMBOBOX[] = u"COMBOBOX";

inline constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
inline constexpr DWORD CBS_SORT = 0x0100;

inline constexpr LRESULT CB_ERR = -1;

// wParam and lParam as the platform passes them: CB_FINDSTRING and
// CB_SELECTSTRING take the index before the first item to search (-1 for
// the whole list) and a prefix; both wrap around the end of the list.
inline constexpr UINT CB_GETEDITSEL = 0x0140;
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
inline constexpr UINT CB_GETDROPPEDSTATE = 0x0157;

inline constexpr WORD CBN_SELCHANGE = 1;
inline constexpr WORD CBN_DROPDOWN = 7;
inline constexpr WORD CBN_CLOSEUP = 8;

}  // namespace osl
