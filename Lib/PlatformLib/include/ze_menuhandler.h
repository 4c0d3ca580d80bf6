// Ze_MenuHandler: reads a menu definition (Item elements, nested for popups)
// and builds window-system menus from it, keeping one record per command
// item. It answers what the main window asks when a menu command arrives:
// which url the command opens, and whether it is enabled, possibly as decided
// by the shown form's own menu items (matched by their Id). A form's handler
// builds no menu: it only records its items.
#pragma once

#include <memory>
#include <vector>

#include "ze_domelement.h"
#include "ze_menu.h"
#include "ze_menuitem.h"

// Commands of the "Tool" popup that AddAbout appends; the program handles them.
inline constexpr int ZE_MENU_CMD_ABOUT = 0xE140;
inline constexpr int ZE_MENU_CMD_DISCONNECT = 32779;
inline constexpr int ZE_MENU_CMD_UPDATE = 32788;
// The n-th command item of one build gets ZE_MENU_CMD_BASE + n.
inline constexpr int ZE_MENU_CMD_BASE = 256;

class Ze_MenuHandler {
public:
    Ze_MenuHandler();
    Ze_MenuHandler(const Ze_MenuHandler&) = delete;
    Ze_MenuHandler& operator=(const Ze_MenuHandler&) = delete;
    // Clears.
    virtual ~Ze_MenuHandler();

    // Remembers the definition (not owned; it must outlive the handler's use).
    void Init(const Ze_DOMElemList* definition) noexcept { m_definition = definition; }

    // Builds into menu from elements, or from the remembered definition when
    // elements is null, numbering commands from 257 again. Returns 1.
    int MakeMenu(Ze_Menu* menu, const Ze_DOMElemList* elements = nullptr);
    // One build step over a list: appends its items to menu (a null menu only
    // records and numbers the command items), counting commands in counter.
    // Returns 1.
    int AppendMenuW(Ze_Menu* menu, const Ze_DOMElemList* elements, int& counter);
    // Appends the "Tool" popup (About, Disconnect, Update with separators
    // between them) to menu; a null menu does nothing.
    void AddAbout(Ze_Menu* menu);
    // Destroys the popups it made and drops every record.
    void Clear();

    // The url of the item at the position; null without such an item,
    // element or attribute.
    const char16_t* DoSelect(int position) const;
    // Whether the item at the position is enabled: 0 without such an item or
    // element, or when its Enable is "false"; else 1.
    int DoUpdateSelect(int position) const;
    // The same while a form is shown: the form handler's first item with the
    // same Id decides; without one (or with a null form handler) the item's
    // own Enable does, and an item without element is enabled. 0 without
    // such an item.
    int DoUpdateSelect(int position, const Ze_MenuHandler* formHandler) const;

    const Ze_MenuItemList& GetMenuItemList() const noexcept { return m_items; }
    // The position of the record of a command id, or -1.
    int GetItemPosition(int commandId) const { return m_items.FindCommand(commandId); }

private:
    Ze_Menu* NewPopup();

    const Ze_DOMElemList* m_definition = nullptr;
    std::vector<std::unique_ptr<Ze_Menu>> m_popups;
    Ze_MenuItemList m_items;
};
