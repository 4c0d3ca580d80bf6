// The tab control "SysTabControl32": one row of tabs above a display area.
// Each tab item has a label, an image index and a value of the caller's
// (lParam). A tap on a tab (or Left and Right while focused) asks the
// parent with WM_NOTIFY TCN_SELCHANGING, which refuses the change by
// answering non-zero, then selects it and sends TCN_SELCHANGE; a selection
// made with TCM_SETCURSEL notifies nobody. The first tab inserted into an
// empty control becomes the selection.
//
// With TCS_OWNERDRAWFIXED the parent draws each tab on WM_DRAWITEM (ODT_TAB,
// itemID the tab, itemData its lParam, ODS_SELECTED for the selected tab,
// whose rectangle is 2 pixels larger on every side but the bottom). The
// control paints its background in the brush the parent answers to
// WM_CTLCOLORSTATIC. When the tabs do not fit the row, left and right
// arrows (an up-down control, UDS_HORZ) scroll it one tab a step; each step
// reaches the control as WM_HSCROLL with SB_THUMBPOSITION and the index of
// the first tab shown in the high word.
#pragma once

#include "osl/ui/messages.h"
#include "osl/ui/window.h"

namespace osl {

inline constexpr char16_t WC_TABCONTROL[] = u"SysTabControl32";

inline constexpr DWORD TCS_FIXEDWIDTH = 0x0400;
inline constexpr DWORD TCS_OWNERDRAWFIXED = 0x2000;

// Tab item fields a TCITEM carries (its mask).
inline constexpr UINT TCIF_TEXT = 0x0001;
inline constexpr UINT TCIF_IMAGE = 0x0002;
inline constexpr UINT TCIF_PARAM = 0x0008;

struct TCITEM {
    UINT mask = 0;
    DWORD dwState = 0;
    DWORD dwStateMask = 0;
    // TCM_GETITEM copies at most cchTextMax - 1 characters and a null here.
    char16_t* pszText = nullptr;
    int cchTextMax = 0;
    int iImage = -1;
    LPARAM lParam = 0;
};
using TCITEMW = TCITEM;

inline constexpr UINT TCHT_NOWHERE = 0x0001;
inline constexpr UINT TCHT_ONITEMICON = 0x0002;
inline constexpr UINT TCHT_ONITEMLABEL = 0x0004;
inline constexpr UINT TCHT_ONITEM = TCHT_ONITEMICON | TCHT_ONITEMLABEL;

struct TCHITTESTINFO {
    POINT pt;
    UINT flags = 0;
};

// Messages. Indexes travel in wParam; every answer that is an index is -1
// for none.
inline constexpr UINT TCM_FIRST = 0x1300;
inline constexpr UINT TCM_GETITEMCOUNT = 0x1304;
// wParam the index; TRUE, or FALSE for an index out of range.
inline constexpr UINT TCM_DELETEITEM = 0x1308;
inline constexpr UINT TCM_DELETEALLITEMS = 0x1309;
// lParam a RECT that receives the tab's rectangle (client coordinates,
// negative left for a tab scrolled out of the row).
inline constexpr UINT TCM_GETITEMRECT = 0x130A;
inline constexpr UINT TCM_GETCURSEL = 0x130B;
// Answers the previous selection, -1 for an index out of range (the
// selection is kept); -1 itself deselects every tab.
inline constexpr UINT TCM_SETCURSEL = 0x130C;
// lParam a TCHITTESTINFO; answers the tab under its point.
inline constexpr UINT TCM_HITTEST = 0x130D;
// wParam FALSE turns the window rectangle in lParam into the display area,
// TRUE a display area into the window rectangle.
inline constexpr UINT TCM_ADJUSTRECT = 0x1328;
// lParam MAKELPARAM(width, height) of every tab (the width of owner-drawn
// and fixed-width tabs only); 0 gives back the measured size. Answers the
// previous size as MAKELONG(width, height).
inline constexpr UINT TCM_SETITEMSIZE = 0x1329;
// lParam MAKELPARAM(horizontal, vertical): room around each label.
inline constexpr UINT TCM_SETPADDING = 0x132B;
// lParam the narrowest a tab gets, -1 for the default; answers the previous.
inline constexpr UINT TCM_SETMINTABWIDTH = 0x1331;
// wParam the bits to change (0: all), lParam their values; answers the
// previous extended style, which is kept as state.
inline constexpr UINT TCM_SETEXTENDEDSTYLE = 0x1334;
inline constexpr UINT TCM_GETEXTENDEDSTYLE = 0x1335;
// wParam the index, lParam a TCITEM: the fields its mask names. TRUE, or
// FALSE for an index out of range.
inline constexpr UINT TCM_GETITEM = 0x133C;
inline constexpr UINT TCM_SETITEM = 0x133D;
// wParam the position (past the end: appended), lParam a TCITEM; answers
// the new tab's index.
inline constexpr UINT TCM_INSERTITEM = 0x133E;
inline constexpr UINT TCM_GETITEMW = TCM_GETITEM;
inline constexpr UINT TCM_SETITEMW = TCM_SETITEM;
inline constexpr UINT TCM_INSERTITEMW = TCM_INSERTITEM;

inline constexpr UINT TCN_SELCHANGE = static_cast<UINT>(-551);
inline constexpr UINT TCN_SELCHANGING = static_cast<UINT>(-552);

}  // namespace osl
