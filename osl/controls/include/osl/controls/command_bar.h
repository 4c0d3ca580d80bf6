// The command bar: a bar along the top of a frame holding buttons. A button
// whose data is a popup menu drops that menu below itself; the command the
// user picks, like the command of a plain button, goes to the bar's parent
// as WM_COMMAND. The close adornment sends WM_CLOSE to the parent.
#pragma once

#include <cstdint>

#include "osl/ui/window.h"

namespace osl {

inline constexpr char16_t WC_COMMANDBAR[] = u"CommandBar";

// Bar styles the frame gives the bar, kept in the window style.
inline constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
inline constexpr DWORD CBRS_ALIGN_TOP = 0x1000;
inline constexpr DWORD CBRS_TOOLTIPS = 0x0010;
inline constexpr DWORD CBRS_FLYBY = 0x0020;
inline constexpr DWORD CBRS_SIZE_FIXED = 0x0040;

// Button states and styles.
inline constexpr BYTE TBSTATE_CHECKED = 0x01;
inline constexpr BYTE TBSTATE_PRESSED = 0x02;
inline constexpr BYTE TBSTATE_ENABLED = 0x04;
inline constexpr BYTE TBSTATE_HIDDEN = 0x08;
inline constexpr BYTE TBSTYLE_BUTTON = 0x00;
inline constexpr BYTE TBSTYLE_SEP = 0x01;
inline constexpr BYTE TBSTYLE_DROPDOWN = 0x08;
inline constexpr BYTE TBSTYLE_AUTOSIZE = 0x10;
inline constexpr BYTE TBSTYLE_SHOWTEXT = 0x80;

// An image index meaning "no image".
inline constexpr int I_IMAGENONE = -2;

struct TBBUTTON {
    int iBitmap = I_IMAGENONE;
    int idCommand = 0;
    BYTE fsState = 0;
    BYTE fsStyle = 0;
    std::uintptr_t dwData = 0;  // for a drop-down button, its popup menu
    std::intptr_t iString = 0;  // the text (LPCWSTR), 0 for none
};

// TB_INSERTBUTTON: wParam the position (past the end appends), lParam the
// TBBUTTON; TRUE on success. TB_GETBUTTON: wParam the index, lParam a
// TBBUTTON to fill (iString then points at the bar's own copy of the text).
inline constexpr UINT TB_GETBUTTON = WM_USER + 23;
inline constexpr UINT TB_BUTTONCOUNT = WM_USER + 24;
inline constexpr UINT TB_INSERTBUTTON = WM_USER + 67;
// wParam the index, lParam a RECT in client coordinates.
inline constexpr UINT TB_GETITEMRECT = WM_USER + 29;

// The height of a bar, in pixels.
inline constexpr int COMMANDBAR_HEIGHT = 24;

// Adornments.
inline constexpr DWORD CMDBAR_HELP = 0x0001;
inline constexpr DWORD CMDBAR_OK = 0x0002;

// Creates the bar as a child along the top of `parent`, the width of its
// client area.
HWND CommandBar_Create(HINSTANCE instance, HWND parent, int id);
// Adds the close button at the bar's right end; TRUE on success.
BOOL CommandBar_AddAdornments(HWND bar, DWORD flags, DWORD reserved);
int CommandBar_Height(HWND bar);
// Where the close button lies, in the bar's client coordinates; FALSE without one.
BOOL CommandBar_GetCloseRect(HWND bar, RECT* rect);
// Opens the bar's menus from the keyboard (the menu key, or Alt with a
// character): the popup of the drop-down button the character names (see
// MenuMnemonic; 0 names the first), its first item marked; the keys then
// move between the bar's menus (see TrackMenuBar) and the picked command
// goes to the parent as WM_COMMAND. FALSE when no enabled button with a
// menu answers to the character.
BOOL CommandBar_OpenMenu(HWND bar, char16_t mnemonic);

}  // namespace osl
