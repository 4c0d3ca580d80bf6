// Ze_Menu: owns one Ze_MenuWin32 and forwards to it; every forwarded call
// answers 0 (or null) while there is no wrapper.
#include <memory>

#include "ze_menu.h"

template <class Call>
auto Ze_Menu::Forward(Call call) const {
    using Result = decltype(call(*m_wrapper));
    return m_wrapper ? call(*m_wrapper) : Result{};
}

Ze_Menu::Ze_Menu() = default;

Ze_Menu::~Ze_Menu() {
    DestroyMenu();
}

int Ze_Menu::Recreate(int (Ze_MenuWin32::*create)()) {
    // The previous wrapper goes without destroying its HMENU, which whoever
    // holds it (a window, a parent menu) keeps using.
    m_wrapper = std::make_unique<Ze_MenuWin32>(this);
    return (m_wrapper.get()->*create)();
}

int Ze_Menu::CreateMenu() {
    return Recreate(&Ze_MenuWin32::CreateMenu);
}

int Ze_Menu::CreatePopupMenu() {
    return Recreate(&Ze_MenuWin32::CreatePopupMenu);
}

int Ze_Menu::DestroyMenu() {
    if (!m_wrapper)
        return 0;
    const int result = m_wrapper->DestroyMenu();
    m_wrapper.reset();
    return result;
}

osl::HMENU Ze_Menu::GetHMenu() const noexcept {
    return m_wrapper ? m_wrapper->GetHMenu() : nullptr;
}

int Ze_Menu::AppendMenuW(osl::UINT flags, osl::UINT_PTR idOrPopup, const char16_t* text) {
    return Forward([&](Ze_MenuWin32& w) { return w.AppendMenuW(flags, idOrPopup, text); });
}

int Ze_Menu::InsertMenuW(osl::UINT position, osl::UINT flags, osl::UINT_PTR idOrPopup, const char16_t* text) {
    return Forward([&](Ze_MenuWin32& w) { return w.InsertMenuW(position, flags, idOrPopup, text); });
}

int Ze_Menu::DeleteMenu(osl::UINT position, osl::UINT flags) {
    return Forward([&](Ze_MenuWin32& w) { return w.DeleteMenu(position, flags); });
}

int Ze_Menu::RemoveMenu(osl::UINT position, osl::UINT flags) {
    return Forward([&](Ze_MenuWin32& w) { return w.RemoveMenu(position, flags); });
}

osl::DWORD Ze_Menu::CheckMenuItem(osl::UINT item, osl::UINT flags) {
    return Forward([&](Ze_MenuWin32& w) { return w.CheckMenuItem(item, flags); });
}

osl::DWORD Ze_Menu::EnableMenuItem(osl::UINT item, osl::UINT flags) {
    return Forward([&](Ze_MenuWin32& w) { return w.EnableMenuItem(item, flags); });
}

int Ze_Menu::CheckMenuRadioItem(osl::UINT first, osl::UINT last, osl::UINT item, osl::UINT flags) {
    return Forward([&](Ze_MenuWin32& w) { return w.CheckMenuRadioItem(first, last, item, flags); });
}

osl::HMENU Ze_Menu::GetSubMenu(int position) {
    return Forward([&](Ze_MenuWin32& w) { return w.GetSubMenu(position); });
}

int Ze_Menu::SetDefaultItem(osl::UINT item, osl::UINT byPosition) {
    return Forward([&](Ze_MenuWin32& w) { return w.SetDefaultItem(item, byPosition); });
}

osl::UINT Ze_Menu::GetDefaultItem(osl::UINT byPosition, osl::UINT flags) {
    return Forward([&](Ze_MenuWin32& w) { return w.GetDefaultItem(byPosition, flags); });
}

int Ze_Menu::GetMenuItemCount() {
    return Forward([](Ze_MenuWin32& w) { return w.GetMenuItemCount(); });
}

osl::UINT Ze_Menu::GetMenuItemID(int position) {
    return Forward([&](Ze_MenuWin32& w) { return w.GetMenuItemID(position); });
}

osl::UINT Ze_Menu::GetMenuState(osl::UINT item, osl::UINT flags) {
    return Forward([&](Ze_MenuWin32& w) { return w.GetMenuState(item, flags); });
}

int Ze_Menu::GetMenuString(osl::UINT item, char16_t* buffer, int size, osl::UINT flags) {
    return Forward([&](Ze_MenuWin32& w) { return w.GetMenuString(item, buffer, size, flags); });
}

int Ze_Menu::GetMenuString(osl::UINT item, Ze_WString& text, osl::UINT flags) {
    return Forward([&](Ze_MenuWin32& w) { return w.GetMenuString(item, text, flags); });
}

int Ze_Menu::ModifyMenu(osl::UINT item, osl::UINT flags, osl::UINT_PTR newId, const char16_t* text) {
    return Forward([&](Ze_MenuWin32& w) { return w.ModifyMenu(item, flags, newId, text); });
}
