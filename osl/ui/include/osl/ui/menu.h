// Menus: menu bars and popup menus, their items, and tracking a popup menu
// until the user picks a command or dismisses it. The layer draws them.
#pragma once

#include <functional>

#include "osl/ui/window.h"

namespace osl {

inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;

inline constexpr UINT MFT_STRING = MF_STRING;
inline constexpr UINT MFT_SEPARATOR = MF_SEPARATOR;
inline constexpr UINT MFT_RADIOCHECK = 0x0200;
inline constexpr UINT MFS_ENABLED = MF_ENABLED;
inline constexpr UINT MFS_UNCHECKED = MF_UNCHECKED;
inline constexpr UINT MFS_GRAYED = MF_GRAYED | MF_DISABLED;
inline constexpr UINT MFS_DISABLED = MFS_GRAYED;
inline constexpr UINT MFS_CHECKED = MF_CHECKED;

inline constexpr UINT MIIM_STATE = 0x0001;
inline constexpr UINT MIIM_ID = 0x0002;
inline constexpr UINT MIIM_SUBMENU = 0x0004;
inline constexpr UINT MIIM_TYPE = 0x0010;
inline constexpr UINT MIIM_DATA = 0x0020;

inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_TOPALIGN = 0x0000;
inline constexpr UINT TPM_CENTERALIGN = 0x0004;
inline constexpr UINT TPM_RIGHTALIGN = 0x0008;
inline constexpr UINT TPM_VCENTERALIGN = 0x0010;
inline constexpr UINT TPM_BOTTOMALIGN = 0x0020;
inline constexpr UINT TPM_NONOTIFY = 0x0080;
inline constexpr UINT TPM_RETURNCMD = 0x0100;

struct MENUITEMINFO {
    UINT cbSize = sizeof(MENUITEMINFO);
    UINT fMask = 0;
    UINT fType = 0;
    UINT fState = 0;
    UINT wID = 0;
    HMENU hSubMenu = nullptr;
    HBITMAP hbmpChecked = nullptr;
    HBITMAP hbmpUnchecked = nullptr;
    std::uintptr_t dwItemData = 0;
    LPWSTR dwTypeData = nullptr;  // the text; on reading, a buffer of cch units
    UINT cch = 0;
};
using MENUITEMINFOW = MENUITEMINFO;

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and the popup menus it holds.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);

// With MF_POPUP, `idOrPopup` is the popup menu's handle.
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCWSTR text);
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCWSTR text);
inline BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCWSTR text) {
    return AppendMenu(menu, flags, idOrPopup, text);
}
inline BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCWSTR text) {
    return InsertMenu(menu, position, flags, idOrPopup, text);
}
BOOL InsertMenuItem(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFO* info);
// DeleteMenu destroys an item's popup menu; RemoveMenu leaves it alive.
BOOL DeleteMenu(HMENU menu, UINT item, UINT flags);
BOOL RemoveMenu(HMENU menu, UINT item, UINT flags);
// Answer the item's previous state, or -1 (as DWORD) when there is no such item.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags);
DWORD EnableMenuItem(HMENU menu, UINT item, UINT flags);
BOOL GetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFO* info);
BOOL SetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFO* info);
inline BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFO* info) {
    return GetMenuItemInfo(menu, item, byPosition, info);
}
inline BOOL SetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFO* info) {
    return SetMenuItemInfo(menu, item, byPosition, info);
}
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
int GetMenuString(HMENU menu, UINT item, LPWSTR buffer, int maxCount, UINT flags);

// The menu bar of a top-level window, drawn below its caption.
BOOL SetMenu(HWND hwnd, HMENU menu);
HMENU GetMenu(HWND hwnd);
BOOL DrawMenuBar(HWND hwnd);

// Shows a popup menu at a screen point and waits until a command is picked
// or the menu is dismissed (a press outside it, Escape, or WM_QUIT). With
// TPM_RETURNCMD it answers the command id (0 when dismissed); otherwise it
// posts WM_COMMAND to `owner` and answers whether a command was picked.
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const void* params);
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);
// While a popup is tracked, the keys move in it: Up and Down mark items,
// Right or Return opens a submenu, Return picks a command, Left or Escape
// closes a submenu, Escape on the first level dismisses the menu, and a
// character picks the item it names (the letter after the item's '&',
// else its first; several items sharing it are marked in turn). The menu
// key (F10, or Alt pressed and released alone) dismisses it too.

// The character that picks a menu item, or a bar's menu, from the
// keyboard: the one after the text's '&' ("&&" marks nothing), else its
// first; lower case, 0 for none.
char16_t MenuMnemonic(const char16_t* text);

// The popup of one item of a menu bar and where it drops, in screen
// coordinates; a null menu for an item without one (or disabled).
struct MenuBarPopup {
    HMENU menu = nullptr;
    POINT at{};
};
// Tracks the popups of a menu bar of `count` items (a window's own, or a
// command bar's) as TrackPopupMenuEx with TPM_RETURNCMD tracks one, from
// the popup of item `first` on: Left on a popup's first level opens the
// popup of the item before, Right on an item without a submenu the popup of
// the item after, wrapping around and passing over items without one.
// `popupAt` names an item's popup; `mark` tells the bar which item to draw
// open (-1 once the tracking ends). Opened from the keyboard, or moved to
// by a key, a popup opens with its first item marked. Answers the command
// picked, 0 when the menu was dismissed.
UINT TrackMenuBar(int count, int first, bool fromKeyboard, const std::function<MenuBarPopup(int)>& popupAt,
                  const std::function<void(int)>& mark, HWND owner);

}  // namespace osl
