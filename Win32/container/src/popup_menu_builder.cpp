// Building a popup menu from levelled rows: a stack of open menus, and each
// row appended once the next row shows whether it opens a submenu.
#include "popup_menu_builder.h"

namespace ze_win32 {
namespace {

void SetChecked(osl::HMENU menu, const PopupMenuRow& row) {
    (void)osl::CheckMenuItem(menu, row.id, osl::MF_BYCOMMAND | (row.checked ? osl::MF_CHECKED : osl::MF_UNCHECKED));
}

void AppendItem(osl::HMENU menu, const PopupMenuRow& row) {
    (void)osl::AppendMenu(menu, osl::MF_STRING, row.id, row.text);
    SetChecked(menu, row);
}

// Appends row as the item that opens a new submenu; answers the submenu,
// null when it could not be made.
osl::HMENU AppendSubmenu(osl::HMENU menu, const PopupMenuRow& row) {
    OwnedMenu submenu(osl::CreatePopupMenu());
    if (!submenu || osl::AppendMenu(menu, osl::MF_POPUP, reinterpret_cast<osl::UINT_PTR>(submenu.get()), row.text) == 0)
        return nullptr;
    SetChecked(menu, row);
    return submenu.release();  // now owned by menu
}

}  // namespace

OwnedMenu BuildPopupMenu(const std::vector<PopupMenuRow>& rows) {
    OwnedMenu root(osl::CreatePopupMenu());
    if (!root || rows.empty())
        return root;
    std::vector<osl::HMENU> open{root.get()};
    for (std::size_t next = 1; next < rows.size(); ++next) {
        const PopupMenuRow& pending = rows[next - 1];
        const int level = rows[next].level;
        osl::HMENU current = open.back();
        if (level > pending.level) {
            if (osl::HMENU submenu = AppendSubmenu(current, pending))
                open.push_back(submenu);
        } else {
            AppendItem(current, pending);
        }
        if (level < pending.level && open.size() > 1)
            open.pop_back();
    }
    AppendItem(open.back(), rows.back());
    return root;
}

}  // namespace ze_win32
