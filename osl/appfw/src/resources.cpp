// Looking resources up in the module's table, then the program's, and
// turning menu and bitmap entries into handles.
#include "osl/appfw/resources.h"

#include "osl/gdi/gdi.h"
#include "osl/modules/module.h"
#include "osl/ui/menu.h"

namespace osl {
namespace {

// Builds the menu depth first: an item with an empty popup list becomes a plain command, and one
// with entries becomes a submenu filled by recursion. It stops at the first failure and leaves
// `menu` itself to the caller.
bool AppendItems(HMENU menu, const std::vector<MenuItemTemplate>& items) {
    for (const MenuItemTemplate& item : items) {
        if (item.popup.empty()) {
            if (!AppendMenu(menu, item.flags, item.id, item.text.c_str()))
                return false;
            continue;
        }
        HMENU popup = CreatePopupMenu();
        if (!popup || !AppendItems(popup, item.popup) ||
            !AppendMenu(menu, item.flags | MF_POPUP, reinterpret_cast<UINT_PTR>(popup), item.text.c_str())) {
            // A popup that was never appended belongs to no menu, so it has to be destroyed here.
            // Popups already appended go with the menu that holds them.
            if (popup)
                DestroyMenu(popup);
            return false;
        }
    }
    return true;
}

}  // namespace

const ResourceTable* ResourceTableOfModule(HMODULE module) {
    if (!module)
        return nullptr;
    // The module exports a function under kResourceTableEntry that returns its table. A module
    // without that export gives null, the same as no module.
    auto entry = reinterpret_cast<ResourceTableEntry>(GetProcAddress(module, kResourceTableEntry));
    return entry ? entry() : nullptr;
}

// The member pointer selects which map of the table to search. The module's table comes first, so
// its entry hides one with the same id in the program's own table. The result points into the
// table and is not a copy.
template <class Member>
const typename Member::mapped_type* CResources::Find(Member ResourceTable::*member, UINT id) const {
    for (const ResourceTable* table : {m_module, m_own}) {
        if (!table)
            continue;
        const Member& entries = table->*member;
        auto found = entries.find(id);
        if (found != entries.end())
            return &found->second;
    }
    return nullptr;
}

const DialogTemplate* CResources::FindDialog(UINT id) const {
    return Find(&ResourceTable::dialogs, id);
}

const AcceleratorTable* CResources::FindAccelerators(UINT id) const {
    return Find(&ResourceTable::accelerators, id);
}

std::u16string CResources::LoadString(UINT id) const {
    const std::u16string* text = Find(&ResourceTable::strings, id);
    // A missing id and a stored empty string look the same to the caller.
    return text ? *text : std::u16string();
}

HMENU CResources::LoadMenu(UINT id) const {
    const auto* items = Find(&ResourceTable::menus, id);
    if (!items)
        return nullptr;
    HMENU menu = CreateMenu();
    // A menu that could not be filled completely is destroyed, so callers get a whole menu or
    // null.
    if (menu && !AppendItems(menu, *items)) {
        DestroyMenu(menu);
        return nullptr;
    }
    return menu;
}

HBITMAP CResources::LoadBitmap(UINT id) const {
    const auto* bytes = Find(&ResourceTable::bitmaps, id);
    // An entry without bytes is treated like a missing one.
    if (!bytes || bytes->empty())
        return nullptr;
    return CreateBitmapFromBmp(bytes->data(), bytes->size());
}

}  // namespace osl
