// The menu table: menus as lists of items behind handles that a stale use
// can detect.
#include "osl/ui/menu.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "menu_internal.h"
#include "osl/kernel/annotated_mutex.h"
#include "osl/ui/message_loop.h"
#include "paint_internal.h"

namespace osl {
namespace {

using ui_detail::MenuItem;

// Keeps menus in one process-wide MenuTable and hands out HMENU values that encode a slot and its
// generation. The item functions take the table's mutex, turn a handle and an item number into a
// MenuItem pointer through FindItem, and use that pointer only while the lock is held. New items
// are built from flags or a MENUITEMINFO and go through Insert, and deletions go through Remove;
// both take the mutex themselves, so callers must have let go of it. The last three functions tie
// a menu to a window and work under the window manager's lock instead.
struct Menu {
    bool bar = false;
    std::vector<MenuItem> items;
};

// Slots are emptied and reused but not erased, so an index stays good while the table lives; free_
// lists the empty ones.
class MenuTable {
public:
    static MenuTable& Instance() {
        static MenuTable table;
        return table;
    }
    Mutex mutex;

    // The slot freed last is reused first. Its generation was already raised by Remove, so the new
    // handle differs from the one that slot had before.
    HMENU Add(bool bar) ZE_REQUIRES(mutex) {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& slot = slots_[index];
        slot.menu = std::make_unique<Menu>();
        slot.menu->bar = bar;
        return Handle(index, slot.generation);
    }

    // Handle 0x300002 has index 2, so it looks at slots_[1] and matches only while that slot holds
    // a menu and its generation is 3. An empty slot, an older generation or an index past the end
    // gives null.
    Menu* Find(HMENU menu) ZE_REQUIRES(mutex) {
        auto value = reinterpret_cast<std::uintptr_t>(menu);
        auto index = value & 0xFFFFF;
        if (index == 0 || index > slots_.size())
            return nullptr;
        Slot& slot = slots_[index - 1];
        if (!slot.menu || Handle(static_cast<std::uint32_t>(index - 1), slot.generation) != menu)
            return nullptr;
        return slot.menu.get();
    }

    // A dead handle is ignored, which keeps a slot from entering the free list twice. Raising the
    // generation is what makes the old handle fail in Find once the slot is reused.
    void Remove(HMENU menu) ZE_REQUIRES(mutex) {
        if (!Find(menu))
            return;
        auto index = (reinterpret_cast<std::uintptr_t>(menu) & 0xFFFFF) - 1;
        slots_[index].menu.reset();
        ++slots_[index].generation;
        free_.push_back(static_cast<std::uint32_t>(index));
    }

private:
    struct Slot {
        std::uint32_t generation = 1;
        std::unique_ptr<Menu> menu;
    };
    // The low 20 bits hold the index plus one and the generation sits above them: slot 0 gives
    // 0x100001 at first and 0x200001 after one reuse. The plus one lets Find reject a value whose
    // low bits are zero.
    static HMENU Handle(std::uint32_t index, std::uint32_t generation) {
        return reinterpret_cast<HMENU>((static_cast<std::uintptr_t>(generation) << 20) | (index + 1));
    }
    std::vector<Slot> slots_ ZE_GUARDED_BY(mutex);
    std::vector<std::uint32_t> free_ ZE_GUARDED_BY(mutex);
};

using MenuLock = MutexLock;

MenuTable& Table() {
    return MenuTable::Instance();
}

// The position of an item given by command id (searched through popups,
// answering the menu that holds it) or by position.
MenuItem* FindItem(HMENU menu, UINT item, bool byPosition, Menu** holder = nullptr, std::size_t* index = nullptr)
    ZE_REQUIRES(Table().mutex) {
    Menu* m = Table().Find(menu);
    if (!m)
        return nullptr;
    if (byPosition) {
        if (item >= m->items.size())
            return nullptr;
        if (holder)
            *holder = m;
        if (index)
            *index = item;
        return &m->items[item];
    }
    for (std::size_t i = 0; i < m->items.size(); ++i) {
        MenuItem& it = m->items[i];
        // Popup items and separators are passed over in a search by id, so an item left with id 0
        // for one of those reasons is not taken for command 0.
        if (!it.submenu && !it.IsSeparator() && it.id == item) {
            if (holder)
                *holder = m;
            if (index)
                *index = i;
            return &it;
        }
        // The search goes into a popup before the items after it, so with duplicate ids the first
        // in that order wins. The holder and index are written only on a hit, by the level that
        // made it.
        if (it.submenu) {
            if (MenuItem* inner = FindItem(it.submenu, item, false, holder, index))
                return inner;
        }
    }
    return nullptr;
}

void DestroyMenuLocked(HMENU menu) ZE_REQUIRES(Table().mutex) {
    Menu* m = Table().Find(menu);
    if (!m)
        return;
    // The popup handles are copied out first because Table().Remove frees the Menu that holds
    // them. Removing the parent before its popups also means a handle met a second time fails in
    // Find and ends the recursion there.
    std::vector<HMENU> popups;
    for (const MenuItem& it : m->items) {
        if (it.submenu)
            popups.push_back(it.submenu);
    }
    Table().Remove(menu);
    for (HMENU popup : popups)
        DestroyMenuLocked(popup);
}

MenuItem ItemFromFlags(UINT flags, UINT_PTR idOrPopup, LPCWSTR text) {
    MenuItem item;
    item.type = flags & (MF_SEPARATOR | MFT_RADIOCHECK);
    item.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    // With MF_POPUP the same argument carries a menu handle instead of a command id, and the
    // item's id stays 0.
    if (flags & MF_POPUP) {
        item.submenu = reinterpret_cast<HMENU>(idOrPopup);
    } else {
        item.id = static_cast<UINT>(idOrPopup);
    }
    if (text && !(flags & MF_SEPARATOR))
        item.text = text;
    return item;
}

BOOL Insert(HMENU menu, std::size_t position, MenuItem item) {
    MenuLock lock(Table().mutex);
    Menu* m = Table().Find(menu);
    if (!m)
        return FALSE;
    // A popup must be a live menu and not the menu it is being put into.
    if (item.submenu && (!Table().Find(item.submenu) || item.submenu == menu))
        return FALSE;
    // A position past the end appends: callers pass -1 as size_t, the largest value, and in a menu
    // of 3 items it becomes 3.
    position = std::min(position, m->items.size());
    m->items.insert(m->items.begin() + static_cast<std::ptrdiff_t>(position), std::move(item));
    return TRUE;
}

BOOL Remove(HMENU menu, UINT item, UINT flags, bool destroyPopup) {
    MenuLock lock(Table().mutex);
    Menu* holder = nullptr;
    std::size_t index = 0;
    MenuItem* it = FindItem(menu, item, (flags & MF_BYPOSITION) != 0, &holder, &index);
    if (!it)
        return FALSE;
    // Read before the erase, which destroys the item that `it` points to. RemoveMenu leaves this
    // popup alive, while DeleteMenu destroys it with its own popups.
    HMENU popup = it->submenu;
    holder->items.erase(holder->items.begin() + static_cast<std::ptrdiff_t>(index));
    if (destroyPopup && popup)
        DestroyMenuLocked(popup);
    return TRUE;
}

}  // namespace

namespace ui_detail {

// The copy lets callers draw, measure or run handlers without holding the table's lock.
std::vector<MenuItem> MenuItems(HMENU menu) {
    MenuLock lock(Table().mutex);
    Menu* m = Table().Find(menu);
    return m ? m->items : std::vector<MenuItem>{};
}

}  // namespace ui_detail

HMENU CreateMenu() {
    MenuLock lock(Table().mutex);
    return Table().Add(true);
}

HMENU CreatePopupMenu() {
    MenuLock lock(Table().mutex);
    return Table().Add(false);
}

BOOL DestroyMenu(HMENU menu) {
    MenuLock lock(Table().mutex);
    if (!Table().Find(menu))
        return FALSE;
    DestroyMenuLocked(menu);
    return TRUE;
}

BOOL IsMenu(HMENU menu) {
    MenuLock lock(Table().mutex);
    return Table().Find(menu) ? TRUE : FALSE;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCWSTR text) {
    return Insert(menu, static_cast<std::size_t>(-1), ItemFromFlags(flags, idOrPopup, text));
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCWSTR text) {
    std::size_t index = static_cast<std::size_t>(-1);
    if (flags & MF_BYPOSITION) {
        if (position != static_cast<UINT>(-1))
            index = position;
    } else {
        // The lock ends with this block because Insert takes it again.
        MenuLock lock(Table().mutex);
        Menu* holder = nullptr;
        std::size_t found = 0;
        // FindItem also looks inside popups, but the index it gives counts within the holder. Only
        // a hit directly in `menu` is a usable position; otherwise the new item goes to the end.
        if (FindItem(menu, position, false, &holder, &found) && holder == Table().Find(menu))
            index = found;
    }
    return Insert(menu, index, ItemFromFlags(flags & ~MF_BYPOSITION, idOrPopup, text));
}

BOOL InsertMenuItem(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFO* info) {
    if (!info)
        return FALSE;
    MenuItem it;
    if (info->fMask & MIIM_TYPE) {
        it.type = info->fType;
        if (info->dwTypeData && !(info->fType & MFT_SEPARATOR))
            it.text = info->dwTypeData;
    }
    if (info->fMask & MIIM_STATE)
        it.state = info->fState;
    if (info->fMask & MIIM_ID)
        it.id = info->wID;
    if (info->fMask & MIIM_SUBMENU)
        it.submenu = info->hSubMenu;
    if (info->fMask & MIIM_DATA)
        it.data = info->dwItemData;
    std::size_t index = static_cast<std::size_t>(-1);
    if (byPosition) {
        // No range check is needed, since Insert clamps a position past the end.
        index = item;
    } else {
        MenuLock lock(Table().mutex);
        Menu* holder = nullptr;
        std::size_t found = 0;
        if (FindItem(menu, item, false, &holder, &found) && holder == Table().Find(menu))
            index = found;
    }
    return Insert(menu, index, std::move(it));
}

BOOL DeleteMenu(HMENU menu, UINT item, UINT flags) {
    return Remove(menu, item, flags, true);
}

BOOL RemoveMenu(HMENU menu, UINT item, UINT flags) {
    return Remove(menu, item, flags, false);
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
    MenuLock lock(Table().mutex);
    MenuItem* it = FindItem(menu, item, (flags & MF_BYPOSITION) != 0);
    if (!it)
        return static_cast<DWORD>(-1);
    DWORD old = it->state & MF_CHECKED;
    it->state = (it->state & ~MF_CHECKED) | (flags & MF_CHECKED);
    return old;
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
    MenuLock lock(Table().mutex);
    const bool byPosition = (flags & MF_BYPOSITION) != 0;
    MenuItem* chosen = FindItem(menu, check, byPosition);
    // Refused before anything changes. With `check` inside the range, first is not above last, so
    // the loop below is sure to reach its end.
    if (!chosen || check < first || check > last)
        return FALSE;
    for (UINT i = first;; ++i) {
        // Numbers in the range that name no item are skipped. The others lose their check mark but
        // keep their type, radio flag included.
        if (MenuItem* it = FindItem(menu, i, byPosition)) {
            it->state &= ~MF_CHECKED;
            if (it == chosen) {
                it->state |= MF_CHECKED;
                it->type |= MFT_RADIOCHECK;
            }
        }
        // Testing after the work, not in the loop's condition, lets `last` be the largest UINT
        // without the counter wrapping past it.
        if (i == last)
            break;
    }
    return TRUE;
}

DWORD EnableMenuItem(HMENU menu, UINT item, UINT flags) {
    MenuLock lock(Table().mutex);
    MenuItem* it = FindItem(menu, item, (flags & MF_BYPOSITION) != 0);
    if (!it)
        return static_cast<DWORD>(-1);
    // The old bits are the return value, so 0 means the item was enabled; -1 is kept for an item
    // that was not found.
    DWORD old = it->state & (MF_GRAYED | MF_DISABLED);
    it->state = (it->state & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return old;
}

BOOL GetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFO* info) {
    if (!info)
        return FALSE;
    MenuLock lock(Table().mutex);
    MenuItem* it = FindItem(menu, item, byPosition != FALSE);
    if (!it)
        return FALSE;
    if (info->fMask & MIIM_STATE)
        info->fState = it->state;
    if (info->fMask & MIIM_ID)
        info->wID = it->id;
    if (info->fMask & MIIM_SUBMENU)
        info->hSubMenu = it->submenu;
    if (info->fMask & MIIM_DATA)
        info->dwItemData = it->data;
    if (info->fMask & MIIM_TYPE) {
        info->fType = it->type;
        if (info->dwTypeData && info->cch > 0) {
            // cch counts the terminator: for "Open" and a cch of 3, two characters and a zero are
            // written.
            std::size_t count = std::min<std::size_t>(it->text.size(), info->cch - 1);
            std::memcpy(info->dwTypeData, it->text.data(), count * sizeof(char16_t));
            info->dwTypeData[count] = 0;
        }
        // The full length goes back without the terminator, even when the copy was cut or no
        // buffer was given, so a caller can ask for the size first and add one.
        info->cch = static_cast<UINT>(it->text.size());
    }
    return TRUE;
}

BOOL SetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFO* info) {
    if (!info)
        return FALSE;
    MenuLock lock(Table().mutex);
    MenuItem* it = FindItem(menu, item, byPosition != FALSE);
    if (!it)
        return FALSE;
    // Checked ahead of the writes, so a refused call leaves the item as it was.
    if ((info->fMask & MIIM_SUBMENU) && info->hSubMenu && !Table().Find(info->hSubMenu))
        return FALSE;
    if (info->fMask & MIIM_STATE)
        it->state = info->fState;
    if (info->fMask & MIIM_ID)
        it->id = info->wID;
    if (info->fMask & MIIM_SUBMENU)
        it->submenu = info->hSubMenu;
    if (info->fMask & MIIM_DATA)
        it->data = info->dwItemData;
    if (info->fMask & MIIM_TYPE) {
        it->type = info->fType;
        it->text = info->dwTypeData && !(info->fType & MFT_SEPARATOR) ? info->dwTypeData : u"";
    }
    return TRUE;
}

int GetMenuItemCount(HMENU menu) {
    MenuLock lock(Table().mutex);
    Menu* m = Table().Find(menu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
    MenuLock lock(Table().mutex);
    if (position < 0)
        return static_cast<UINT>(-1);
    MenuItem* it = FindItem(menu, static_cast<UINT>(position), true);
    // A popup item has no command to report and answers -1, the same as a bad position.
    if (!it || it->submenu)
        return static_cast<UINT>(-1);
    return it->id;
}

HMENU GetSubMenu(HMENU menu, int position) {
    MenuLock lock(Table().mutex);
    if (position < 0)
        return nullptr;
    MenuItem* it = FindItem(menu, static_cast<UINT>(position), true);
    return it ? it->submenu : nullptr;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    MenuLock lock(Table().mutex);
    MenuItem* it = FindItem(menu, item, (flags & MF_BYPOSITION) != 0);
    if (!it)
        return static_cast<UINT>(-1);
    return it->state | it->type | (it->submenu ? MF_POPUP : 0);
}

int GetMenuString(HMENU menu, UINT item, LPWSTR buffer, int maxCount, UINT flags) {
    MenuLock lock(Table().mutex);
    MenuItem* it = FindItem(menu, item, (flags & MF_BYPOSITION) != 0);
    if (!it)
        return 0;
    // Without a usable buffer the answer is the length needed, not counting the terminator.
    if (!buffer || maxCount <= 0)
        return static_cast<int>(it->text.size());
    int count = std::min<int>(static_cast<int>(it->text.size()), maxCount - 1);
    std::memcpy(buffer, it->text.data(), static_cast<std::size_t>(count) * sizeof(char16_t));
    buffer[count] = 0;
    return count;
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
    if (menu && !IsMenu(menu))
        return FALSE;
    {
        // This lock must be gone before SendMessage below, which runs the window's own procedure.
        ui_detail::WindowsLock lock;
        ui_detail::Window* w = ui_detail::Manager().Find(hwnd);
        if (!w || (w->style & WS_CHILD))
            return FALSE;
        w->menu = menu;
        ui_detail::InvalidateWholeLocked(*w);
    }
    RECT client{};
    GetClientRect(hwnd, &client);
    // Gaining or losing the bar can change the client area, so the window is told its present
    // client size.
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    return TRUE;
}

HMENU GetMenu(HWND hwnd) {
    ui_detail::WindowsLock lock;
    ui_detail::Window* w = ui_detail::Manager().Find(hwnd);
    return w && !(w->style & WS_CHILD) ? w->menu : nullptr;
}

BOOL DrawMenuBar(HWND hwnd) {
    ui_detail::WindowsLock lock;
    ui_detail::Window* w = ui_detail::Manager().Find(hwnd);
    if (!w || !w->menu)
        return FALSE;
    ui_detail::MarkFrameDirty(*w);
    return TRUE;
}

}  // namespace osl
