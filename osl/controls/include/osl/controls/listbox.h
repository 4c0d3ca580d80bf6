// The "LISTBOX" window class: an always-open list of texts, one selected at
// most. LBS_SORT sorts what LB_ADDSTRING adds (without regard to letter
// case); LB_INSERTSTRING always puts a text where it is told. With
// LBS_NOTIFY the parent hears LBN_SELCHANGE when a tap or a key changes the
// selection and LBN_DBLCLK on a double tap. Up, Down, Page Up, Page Down,
// Home and End move the selection, a character jumps to the next item
// starting with it, Left and Right scroll sideways. WS_VSCROLL and
// WS_HSCROLL give scroll bars over the items and over the horizontal
// extent that LB_SETHORIZONTALEXTENT sets.
#pragma once

#include "osl/ui/window.h"

namespace osl {

inline constexpr char16_t WC_LISTBOX[] = u"LISTBOX";

inline constexpr DWORD LBS_NOTIFY = 0x0001;
inline constexpr DWORD LBS_SORT = 0x0002;
inline constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;

inline constexpr LRESULT LB_ERR = -1;
inline constexpr LRESULT LB_ERRSPACE = -2;

// LB_INSERTSTRING takes the index in wParam (-1 for the end);
// LB_SETCURSEL takes -1 for no selection and answers LB_ERR for it.
inline constexpr UINT LB_ADDSTRING = 0x0180;
inline constexpr UINT LB_INSERTSTRING = 0x0181;
inline constexpr UINT LB_DELETESTRING = 0x0182;
inline constexpr UINT LB_RESETCONTENT = 0x0184;
inline constexpr UINT LB_SETCURSEL = 0x0186;
inline constexpr UINT LB_GETCURSEL = 0x0188;
inline constexpr UINT LB_GETTEXT = 0x0189;
inline constexpr UINT LB_GETTEXTLEN = 0x018A;
inline constexpr UINT LB_GETCOUNT = 0x018B;
inline constexpr UINT LB_GETTOPINDEX = 0x018E;
inline constexpr UINT LB_GETHORIZONTALEXTENT = 0x0193;
inline constexpr UINT LB_SETHORIZONTALEXTENT = 0x0194;
inline constexpr UINT LB_SETTOPINDEX = 0x0197;
inline constexpr UINT LB_GETITEMHEIGHT = 0x01A1;

inline constexpr WORD LBN_SELCHANGE = 1;
inline constexpr WORD LBN_DBLCLK = 2;

}  // namespace osl
