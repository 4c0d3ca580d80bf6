// The popup window list: entries in the order the popups opened, found by
// their form's id; CloseAll takes them out from the end, one at a time,
// since a popup ended there may end others, which remove themselves.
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
        // A popup whose form has ended answers to no name any more.
        if (container != nullptr && container->GetState() == ZE_CONTEXT_CLOSING)
            continue;
        const Ze_WString id = container != nullptr ? container->FormId() : Ze_WString();
        if (id.CompareNoCase(name) == 0)
            return popup;
    }
    return nullptr;
}

void Ze_PopupWindowList::CloseAll() {
    // Each popup leaves the list before its end starts, so that one whose
    // end waits for its script never reaches back into a list that went
    // with its opener; the popups there when the walk began are ended.
    for (std::size_t left = m_popups.size(); left > 0 && !m_popups.empty(); --left) {
        Ze_PopupWindow* popup = m_popups.back();
        m_popups.pop_back();
        if (popup == nullptr)
            continue;
        popup->LeaveList();
        if (osl::IsWindow(popup->GetPopupHandle()) != 0)
            popup->DestroyPopupWindow();
    }
    for (Ze_PopupWindow* popup : m_popups) {
        if (popup != nullptr)
            popup->LeaveList();
    }
    m_popups.clear();
}
