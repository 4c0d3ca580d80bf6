// Drawing of menu bars (in a window's frame).
#include "menu_internal.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/paint.h"

namespace osl::ui_detail {
namespace {

// Lays out a menu bar from left to right, once to paint it and once to find the item under a
// point. DrawMenuBar and MenuBarItemAt work on a copy of the items and must agree on the font, the
// padding and the skipping of separators, or clicks would land on a neighbour of the item drawn
// there.
int TextWidth(HDC hdc, const std::u16string& text) {
    SIZE size;
    if (!GetTextExtentPoint32W(hdc, text.c_str(), static_cast<int>(text.size()), &size))
        return 0;
    return size.cx;
}

}  // namespace

void DrawMenuBar(HDC hdc, HMENU menu, const RECT& bar) {
    RECT area = bar;
    FillRect(hdc, &area, GetSysColorBrush(COLOR_MENU));
    HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(hdc, TRANSPARENT);
    int x = bar.left;
    for (const MenuItem& item : MenuItems(menu)) {
        if (item.IsSeparator())
            continue;
        int width = TextWidth(hdc, item.text) + 2 * kMenuBarItemPadding;
        RECT cell{x, bar.top, x + width, bar.bottom};
        SetTextColor(hdc, GetSysColor(item.IsEnabled() ? COLOR_MENUTEXT : COLOR_GRAYTEXT));
        DrawTextW(hdc, item.text.c_str(), static_cast<int>(item.text.size()), &cell,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        x += width;
    }
    SelectObject(hdc, oldFont);
}

// Item widths of 40 and 50 put x = 40 on the second item, as the right edge is exclusive. Skipped
// separators still count in the answer, so it indexes the full list from MenuItems.
int MenuBarItemAt(HMENU menu, int x, int* left) {
    HDC hdc = GetDC(nullptr);
    HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    int edge = 0;
    int found = -1;
    auto items = MenuItems(menu);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].IsSeparator())
            continue;
        int width = TextWidth(hdc, items[i].text) + 2 * kMenuBarItemPadding;
        if (x >= edge && x < edge + width) {
            found = static_cast<int>(i);
            if (left)
                *left = edge;
            break;
        }
        edge += width;
    }
    SelectObject(hdc, oldFont);
    ReleaseDC(nullptr, hdc);
    return found;
}

}  // namespace osl::ui_detail
