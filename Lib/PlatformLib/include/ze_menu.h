// Menus of the window system as the form runtime uses them. Ze_MenuWin32 is a
// thin wrapper over one HMENU that also fills what the platform's menu calls
// leave out (item count, id, state and text read through GetMenuItemInfo,
// ModifyMenu as delete-and-insert). Ze_Menu owns one such wrapper and
// forwards to it, answering 0 while it has none, so a menu object can exist
// before and after its HMENU does.
#pragma once

#include <memory>

#include "osl/ui/menu.h"
#include "ze_string.h"

class Ze_Menu;

// The HMENU is attached by CreateMenu / CreatePopupMenu and released only by
// DestroyMenu: destroying the wrapper leaves it alone.
class Ze_MenuWin32 {
public:
    explicit Ze_MenuWin32(Ze_Menu* owner) noexcept : m_owner(owner) {}
    Ze_MenuWin32(const Ze_MenuWin32&) = delete;
    Ze_MenuWin32& operator=(const Ze_MenuWin32&) = delete;

    // Attach a new menu bar / popup menu: 1, or 0 when the system gave none.
    int CreateMenu();
    int CreatePopupMenu();
    // Destroys the attached menu and detaches it; 0 when there was none.
    int DestroyMenu();
    osl::HMENU GetHMenu() const noexcept { return m_menu; }
    Ze_Menu* GetOwner() const noexcept { return m_owner; }

    // With MF_POPUP, idOrPopup is the popup's HMENU.
    int AppendMenuW(osl::UINT flags, osl::UINT_PTR idOrPopup, const char16_t* text);
    int InsertMenuW(osl::UINT position, osl::UINT flags, osl::UINT_PTR idOrPopup, const char16_t* text);
    int DeleteMenu(osl::UINT position, osl::UINT flags);
    int RemoveMenu(osl::UINT position, osl::UINT flags);
    // The item's previous state.
    osl::DWORD CheckMenuItem(osl::UINT item, osl::UINT flags);
    osl::DWORD EnableMenuItem(osl::UINT item, osl::UINT flags);
    int CheckMenuRadioItem(osl::UINT first, osl::UINT last, osl::UINT item, osl::UINT flags);
    osl::HMENU GetSubMenu(int position);
    // Default items are not supported: both answer 0.
    int SetDefaultItem(osl::UINT item, osl::UINT byPosition);
    osl::UINT GetDefaultItem(osl::UINT byPosition, osl::UINT flags);

    // The positions from 0 that answer GetMenuItemInfo, up to the first that
    // does not; at most 256.
    int GetMenuItemCount();
    // The command id at the position; 0 when there is no item.
    osl::UINT GetMenuItemID(int position);
    // The state bits (MFS_*) of the item, by position when flags has
    // MF_BYPOSITION; 0 when there is no item.
    osl::UINT GetMenuState(osl::UINT item, osl::UINT flags);
    // The item's text into buffer (cut to size - 1 units), by position when
    // flags is MF_BYPOSITION; answers the length written, 0 for an empty
    // menu, a missing item or an item without text.
    int GetMenuString(osl::UINT item, char16_t* buffer, int size, osl::UINT flags);
    // The same into text, through a buffer of 256 units.
    int GetMenuString(osl::UINT item, Ze_WString& text, osl::UINT flags);
    // Replaces an item: without MF_BYPOSITION the item is the first position
    // whose id equals it. Deletes the item there and inserts the new one in
    // its place; 0 when there was nothing to delete.
    int ModifyMenu(osl::UINT item, osl::UINT flags, osl::UINT_PTR newId, const char16_t* text);

private:
    int Attach(osl::HMENU menu) noexcept;

    osl::HMENU m_menu = nullptr;
    Ze_Menu* m_owner;
};

// Creating again drops the previous wrapper without destroying its HMENU;
// DestroyMenu and the destructor destroy the HMENU.
class Ze_Menu {
public:
    Ze_Menu();
    Ze_Menu(const Ze_Menu&) = delete;
    Ze_Menu& operator=(const Ze_Menu&) = delete;
    virtual ~Ze_Menu();

    // A new wrapper with a new menu bar / popup menu; its result.
    int CreateMenu();
    int CreatePopupMenu();
    // Destroys the HMENU and drops the wrapper; 0 without one.
    int DestroyMenu();

    osl::HMENU GetHMenu() const noexcept;

private:
    // call on the wrapper; 0 (or null) without one.
    template <class Call>
    auto Forward(Call call) const {
        using Result = decltype(call(*m_wrapper));
        return m_wrapper ? call(*m_wrapper) : Result{};
    }

public:
    // Forwarded to the wrapper; 0 (or null) without one.
    int AppendMenuW(osl::UINT flags, osl::UINT_PTR idOrPopup, const char16_t* text) {
        return Forward([&](Ze_MenuWin32& w) { return w.AppendMenuW(flags, idOrPopup, text); });
    }
    int InsertMenuW(osl::UINT position, osl::UINT flags, osl::UINT_PTR idOrPopup, const char16_t* text) {
        return Forward([&](Ze_MenuWin32& w) { return w.InsertMenuW(position, flags, idOrPopup, text); });
    }
    int DeleteMenu(osl::UINT position, osl::UINT flags) {
        return Forward([&](Ze_MenuWin32& w) { return w.DeleteMenu(position, flags); });
    }
    int RemoveMenu(osl::UINT position, osl::UINT flags) {
        return Forward([&](Ze_MenuWin32& w) { return w.RemoveMenu(position, flags); });
    }
    osl::DWORD CheckMenuItem(osl::UINT item, osl::UINT flags) {
        return Forward([&](Ze_MenuWin32& w) { return w.CheckMenuItem(item, flags); });
    }
    osl::DWORD EnableMenuItem(osl::UINT item, osl::UINT flags) {
        return Forward([&](Ze_MenuWin32& w) { return w.EnableMenuItem(item, flags); });
    }
    int CheckMenuRadioItem(osl::UINT first, osl::UINT last, osl::UINT item, osl::UINT flags) {
        return Forward([&](Ze_MenuWin32& w) { return w.CheckMenuRadioItem(first, last, item, flags); });
    }
    osl::HMENU GetSubMenu(int position) {
        return Forward([&](Ze_MenuWin32& w) { return w.GetSubMenu(position); });
    }
    int SetDefaultItem(osl::UINT item, osl::UINT byPosition) {
        return Forward([&](Ze_MenuWin32& w) { return w.SetDefaultItem(item, byPosition); });
    }
    osl::UINT GetDefaultItem(osl::UINT byPosition, osl::UINT flags) {
        return Forward([&](Ze_MenuWin32& w) { return w.GetDefaultItem(byPosition, flags); });
    }
    int GetMenuItemCount() {
        return Forward([&](Ze_MenuWin32& w) { return w.GetMenuItemCount(); });
    }
    osl::UINT GetMenuItemID(int position) {
        return Forward([&](Ze_MenuWin32& w) { return w.GetMenuItemID(position); });
    }
    osl::UINT GetMenuState(osl::UINT item, osl::UINT flags) {
        return Forward([&](Ze_MenuWin32& w) { return w.GetMenuState(item, flags); });
    }
    int GetMenuString(osl::UINT item, char16_t* buffer, int size, osl::UINT flags) {
        return Forward([&](Ze_MenuWin32& w) { return w.GetMenuString(item, buffer, size, flags); });
    }
    int GetMenuString(osl::UINT item, Ze_WString& text, osl::UINT flags) {
        return Forward([&](Ze_MenuWin32& w) { return w.GetMenuString(item, text, flags); });
    }
    int ModifyMenu(osl::UINT item, osl::UINT flags, osl::UINT_PTR newId, const char16_t* text) {
        return Forward([&](Ze_MenuWin32& w) { return w.ModifyMenu(item, flags, newId, text); });
    }

private:
    int Recreate(int (Ze_MenuWin32::*create)());

    std::unique_ptr<Ze_MenuWin32> m_wrapper;
};
