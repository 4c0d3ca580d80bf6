// Ze_MenuWin32: one HMENU and the window system's menu calls on it. Count,
// id, state and text are read through GetMenuItemInfo only, and ModifyMenu
// is a deletion followed by an insertion at the same position, so the
// wrapper asks no more of the platform than those calls.
#include "ze_menu.h"
#include "ze_text.h"

namespace {

// Menus hold at most this many positions as the wrapper counts them.
constexpr int kMaxCountedPositions = 256;
// The buffer through which a menu text is read into a string.
constexpr int kTextBufferUnits = 256;

osl::MENUITEMINFO InfoFor(osl::UINT mask) {
    osl::MENUITEMINFO info;
    info.fMask = mask;
    return info;
}

}  // namespace

// Overwrites the held handle without destroying it; a failed creation leaves null behind.
int Ze_MenuWin32::Attach(osl::HMENU menu) noexcept {
    m_menu = menu;
    return menu != nullptr ? 1 : 0;
}

int Ze_MenuWin32::CreateMenu() {
    return Attach(osl::CreateMenu());
}

int Ze_MenuWin32::CreatePopupMenu() {
    return Attach(osl::CreatePopupMenu());
}

// The handle is forgotten before it is destroyed, so a second call finds null and returns 0.
int Ze_MenuWin32::DestroyMenu() {
    osl::HMENU menu = m_menu;
    m_menu = nullptr;
    return menu != nullptr ? osl::DestroyMenu(menu) : 0;
}

int Ze_MenuWin32::AppendMenuW(osl::UINT flags, osl::UINT_PTR idOrPopup, const char16_t* text) {
    return osl::AppendMenuW(m_menu, flags, idOrPopup, text);
}

int Ze_MenuWin32::InsertMenuW(osl::UINT position, osl::UINT flags, osl::UINT_PTR idOrPopup, const char16_t* text) {
    return osl::InsertMenuW(m_menu, position, flags, idOrPopup, text);
}

// Deleting an item that opens a submenu destroys that submenu too; RemoveMenu only detaches it and
// leaves its handle usable.
int Ze_MenuWin32::DeleteMenu(osl::UINT position, osl::UINT flags) {
    return osl::DeleteMenu(m_menu, position, flags);
}

int Ze_MenuWin32::RemoveMenu(osl::UINT position, osl::UINT flags) {
    return osl::RemoveMenu(m_menu, position, flags);
}

osl::DWORD Ze_MenuWin32::CheckMenuItem(osl::UINT item, osl::UINT flags) {
    return osl::CheckMenuItem(m_menu, item, flags);
}

osl::DWORD Ze_MenuWin32::EnableMenuItem(osl::UINT item, osl::UINT flags) {
    return osl::EnableMenuItem(m_menu, item, flags);
}

int Ze_MenuWin32::CheckMenuRadioItem(osl::UINT first, osl::UINT last, osl::UINT item, osl::UINT flags) {
    return osl::CheckMenuRadioItem(m_menu, first, last, item, flags);
}

osl::HMENU Ze_MenuWin32::GetSubMenu(int position) {
    return osl::GetSubMenu(m_menu, position);
}

int Ze_MenuWin32::SetDefaultItem(osl::UINT, osl::UINT) {
    return 0;
}

osl::UINT Ze_MenuWin32::GetDefaultItem(osl::UINT, osl::UINT) {
    return 0;
}

// Probes positions from 0 until one fails, so the cost grows with the menu. The count stops at
// 256: a menu of 300 items reports 256.
int Ze_MenuWin32::GetMenuItemCount() {
    int count = 0;
    while (count < kMaxCountedPositions) {
        osl::MENUITEMINFO info = InfoFor(osl::MIIM_ID);
        if (!osl::GetMenuItemInfoW(m_menu, static_cast<osl::UINT>(count), osl::TRUE, &info))
            break;
        ++count;
    }
    return count;
}

// A 0 can mean a failed read or an item whose id is 0, such as a separator appended with id 0.
// Negative positions are refused first, as the cast would turn them into huge unsigned ones.
osl::UINT Ze_MenuWin32::GetMenuItemID(int position) {
    osl::MENUITEMINFO info = InfoFor(osl::MIIM_ID);
    if (position < 0 || !osl::GetMenuItemInfoW(m_menu, static_cast<osl::UINT>(position), osl::TRUE, &info))
        return 0;
    return info.wID;
}

// A failed read gives 0, which is also the state of a plain enabled, unchecked item, so callers
// cannot tell the two apart.
osl::UINT Ze_MenuWin32::GetMenuState(osl::UINT item, osl::UINT flags) {
    osl::MENUITEMINFO info = InfoFor(osl::MIIM_STATE);
    const osl::BOOL byPosition = (flags & osl::MF_BYPOSITION) != 0 ? osl::TRUE : osl::FALSE;
    if (!osl::GetMenuItemInfoW(m_menu, item, byPosition, &info))
        return 0;
    return info.fState;
}

// The size counts UTF-16 units including the terminator, so a buffer of 10 takes at most 9 units
// of text. The buffer is emptied before the reads, and the result is the length actually copied.
int Ze_MenuWin32::GetMenuString(osl::UINT item, char16_t* buffer, int size, osl::UINT flags) {
    if (buffer == nullptr || size <= 0)
        return 0;
    buffer[0] = 0;
    // The empty mask asks for no data; the call only tells whether the menu has a first item at
    // all.
    osl::MENUITEMINFO first = InfoFor(0);
    if (!osl::GetMenuItemInfoW(m_menu, 0, osl::TRUE, &first))
        return 0;
    osl::MENUITEMINFO info = InfoFor(osl::MIIM_TYPE);
    info.dwTypeData = buffer;
    info.cch = static_cast<osl::UINT>(size);
    const osl::BOOL byPosition = flags == osl::MF_BYPOSITION ? osl::TRUE : osl::FALSE;
    if (!osl::GetMenuItemInfoW(m_menu, item, byPosition, &info))
        return 0;
    return ze_strlenW(buffer);
}

// Text beyond 255 units is cut, as the fixed buffer of 256 includes the terminator.
int Ze_MenuWin32::GetMenuString(osl::UINT item, Ze_WString& text, osl::UINT flags) {
    char16_t* buffer = text.GetSafeBuffer(kTextBufferUnits);
    if (buffer == nullptr)
        return 0;
    const int length = GetMenuString(item, buffer, kTextBufferUnits, flags);
    // Runs after a failed read as well, then with length 0.
    text.FreeExtra(length);
    return length;
}

// Without MF_BYPOSITION the item is a command id, looked up among this menu's own positions and
// not in its submenus. In a menu of fewer than 256 items an unknown id ends at the position after
// the last, where the deletion fails and 0 is returned with nothing inserted.
int Ze_MenuWin32::ModifyMenu(osl::UINT item, osl::UINT flags, osl::UINT_PTR newId, const char16_t* text) {
    osl::UINT position = item;
    if ((flags & osl::MF_BYPOSITION) == 0) {
        const int count = GetMenuItemCount();
        int found = 0;
        while (found < count && GetMenuItemID(found) != item)
            ++found;
        position = static_cast<osl::UINT>(found);
    }
    if (!osl::DeleteMenu(m_menu, position, osl::MF_BYPOSITION))
        return 0;
    // The old id is gone by now, so the insertion must go by position: after deleting position 2,
    // the new item goes before the one that moved up to 2. If this fails, the old item stays
    // deleted.
    return osl::InsertMenuW(m_menu, position, flags | osl::MF_BYPOSITION, newId, text);
}
