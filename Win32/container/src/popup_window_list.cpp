// The popup window list: entries in the order the popups opened, found by
// their form's id; CloseAll walks back from the end and re-checks the
// bounds after every destruction, since a destroyed popup removes itself.
#include "ze_popupwindowlist.h"

#include <algorithm>

#include "osl/ui/window.h"
#include "ze_win32container.h"

int Ze_PopupWindowList::Add(Ze_PopupWindow* popup) {
    m_popups.push_back(popup);
    return Count() - 1;
}

int Ze_PopupWindowList::Remove(Ze_PopupWindow* popup) {
    const auto found = std::find(m_popups.begin(), m_popups.end(), popup);
    if (found == m_popups.end())
        return 0;
    m_popups.erase(found);
    return 1;
}

Ze_PopupWindow* Ze_PopupWindowList::GetItem(int index) const {
    return index >= 0 && index < Count() ? m_popups[static_cast<std::size_t>(index)] : nullptr;
}

Ze_PopupWindow* Ze_PopupWindowList::FindByName(const Ze_WString& name) const {
    for (Ze_PopupWindow* popup : m_popups) {
        const Ze_Win32Container* container = popup != nullptr ? popup->GetPopupContainer() : nullptr;
        const Ze_WString id = container != nullptr ? container->GetId() : Ze_WString();
        if (id.CompareNoCase(name) == 0)
            return popup;
    }
    return nullptr;
}

void Ze_PopupWindowList::CloseAll() {
    for (int index = Count() - 1; index >= 0; --index) {
        if (index >= Count()) {
            index = Count();
            continue;
        }
        Ze_PopupWindow* popup = m_popups[static_cast<std::size_t>(index)];
        if (popup != nullptr && osl::IsWindow(popup->GetPopupHandle()) != 0)
            popup->DestroyPopupWindow();
    }
    m_popups.clear();
}
