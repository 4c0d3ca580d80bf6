// Ze_Menu: owns one Ze_MenuWin32 and forwards to it; every forwarded call
// answers 0 (or null) while there is no wrapper.
#include <memory>

#include "ze_menu.h"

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
