// Menu pieces shared by the menu table, the tracker and the window frame.
#pragma once

#include <string>
#include <vector>

#include "osl/ui/menu.h"

namespace osl::ui_detail {

struct MenuItem {
    UINT type = MFT_STRING;  // MFT_SEPARATOR, MFT_RADIOCHECK
    UINT state = 0;          // MF_GRAYED, MF_DISABLED, MF_CHECKED
    UINT id = 0;
    HMENU submenu = nullptr;
    std::u16string text;
    std::uintptr_t data = 0;

    bool IsSeparator() const { return (type & MFT_SEPARATOR) != 0; }
    bool IsEnabled() const { return !(state & (MF_GRAYED | MF_DISABLED)) && !IsSeparator(); }
};

// A copy of a menu's items; empty for a dead handle.
std::vector<MenuItem> MenuItems(HMENU menu);

// Drawing and measuring, shared by popups and the menu bar.
inline constexpr int kMenuItemHeight = 20;
inline constexpr int kMenuSeparatorHeight = 7;
inline constexpr int kMenuTextMargin = 18;
inline constexpr int kMenuBarItemPadding = 8;

void DrawMenuBar(HDC hdc, HMENU menu, const RECT& bar);
// The menu bar item under x (bar coordinates), -1 for none; `left` gets its
// left edge.
int MenuBarItemAt(HMENU menu, int x, int* left);

// A press on a window's menu bar: opens the item's popup and posts the
// picked command as WM_COMMAND. Answers false when the point is not on the bar.
bool ClickMenuBar(HWND hwnd, POINT screen);

}  // namespace osl::ui_detail
