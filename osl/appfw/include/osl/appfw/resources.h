// Resources held in code: menus, accelerator tables, strings, dialog
// templates and bitmaps by id. The program has its own table; a resource
// module is a library that exports its table (and may export the splash
// entry "StartDialog"). Once a module is set, each resource is looked for
// in the module's table first and then in the program's own.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "osl/appfw/accelerators.h"
#include "osl/appfw/dialog_template.h"
#include "osl/types.h"

namespace osl {

using HMODULE = HINSTANCE;

struct MenuItemTemplate {
    std::u16string text;
    UINT id = 0;
    UINT flags = 0;                       // MF_SEPARATOR, MF_GRAYED, MF_CHECKED
    std::vector<MenuItemTemplate> popup;  // not empty: the item opens this popup
};

struct ResourceTable {
    std::map<UINT, std::vector<MenuItemTemplate>> menus;
    std::map<UINT, AcceleratorTable> accelerators;
    std::map<UINT, std::u16string> strings;
    std::map<UINT, DialogTemplate> dialogs;
    std::map<UINT, std::vector<BYTE>> bitmaps;  // whole bitmap files
};

// The entry a resource module exports: answers its table, which lives as
// long as the module is loaded.
inline constexpr char kResourceTableEntry[] = "ZeResourceTable";
using ResourceTableEntry = const ResourceTable* (*)();

// The table a loaded module exports; null when it exports none.
const ResourceTable* ResourceTableOfModule(HMODULE module);

class CResources {
public:
    explicit CResources(const ResourceTable* own = nullptr) : m_own(own) {}

    // The module's table comes first from now on; null goes back to the
    // program's own resources.
    void SetModuleTable(const ResourceTable* table) { m_module = table; }

    const DialogTemplate* FindDialog(UINT id) const;
    const AcceleratorTable* FindAccelerators(UINT id) const;
    // The string, or empty when there is none.
    std::u16string LoadString(UINT id) const;
    // A new menu bar; the caller destroys it unless a window takes it.
    // Null when there is no such menu.
    HMENU LoadMenu(UINT id) const;
    // A new bitmap the caller deletes; null when missing or damaged.
    HBITMAP LoadBitmap(UINT id) const;

private:
    template <class Member>
    const typename Member::mapped_type* Find(Member ResourceTable::*member, UINT id) const;

    const ResourceTable* m_own;
    const ResourceTable* m_module = nullptr;
};

}  // namespace osl
