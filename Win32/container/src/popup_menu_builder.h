// The popup menu that rows of a dataset describe: each row is one item with
// a nesting level. Built apart from the container so that the shape of the
// menu can be checked without tracking it.
#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "osl/ui/menu.h"
#include "ze_string.h"

namespace ze_win32 {

struct PopupMenuRow {
    int level = 0;
    osl::UINT id = 0;
    Ze_WString text;
    bool checked = false;
};

struct MenuDestroyer {
    void operator()(osl::HMENU menu) const noexcept { (void)osl::DestroyMenu(menu); }
};
// A menu that is destroyed, with its submenus, when it goes.
using OwnedMenu = std::unique_ptr<std::remove_pointer_t<osl::HMENU>, MenuDestroyer>;

// Builds the menu row by row. A row followed by a deeper one opens a
// submenu holding the rows that follow; a row followed by a shallower one
// closes one submenu after itself, however many levels the step drops; the
// outermost menu is never closed. Checked rows are checked by command id.
// No rows give an empty menu.
OwnedMenu BuildPopupMenu(const std::vector<PopupMenuRow>& rows);

}  // namespace ze_win32
