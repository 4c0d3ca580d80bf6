// Ze_PopupWindowList: a container's record of the popup windows opened from
// it, by which the program finds a popup by its form id and destroys all of
// them when the main form closes. It owns nothing it points to: a popup
// removes itself when it goes away, also while CloseAll runs, so the walk
// there tolerates entries that disappear; one that CloseAll took out has
// let go of the list, which may go before it. The popups are seen only through
// the small interface below, which the popup window class implements.
// User-interface thread only; no locks.
#pragma once

#include <vector>

#include "osl/types.h"
#include "ze_string.h"

class Ze_Win32Container;

// What the list needs of a popup window.
class Ze_PopupWindow {
public:
    virtual ~Ze_PopupWindow() = default;
    // The container of the popup's form; null when it has none.
    virtual Ze_Win32Container* GetPopupContainer() const = 0;
    // The popup's window; null before it is made or after it went.
    virtual osl::HWND GetPopupHandle() const = 0;
    // Destroys the popup's window; the popup then removes itself.
    virtual void DestroyPopupWindow() = 0;
    // The list lets go of the popup (its opener ends): the popup, whose
    // own end may wait for its script, no longer removes itself from it.
    virtual void LeaveList() = 0;
};

class Ze_PopupWindowList {
public:
    Ze_PopupWindowList() = default;
    Ze_PopupWindowList(const Ze_PopupWindowList&) = delete;
    Ze_PopupWindowList& operator=(const Ze_PopupWindowList&) = delete;
    // Only empties the list.
    virtual ~Ze_PopupWindowList() = default;

    // Appends; answers the index.
    int Add(Ze_PopupWindow* popup);
    // Removes the first entry equal to popup: 1 when found, else 0.
    int Remove(Ze_PopupWindow* popup);
    // Null outside 0..Count()-1.
    Ze_PopupWindow* GetItem(int index) const;
    int Count() const noexcept { return static_cast<int>(m_popups.size()); }
    // The first popup whose form id (Ze_Win32Container::FormId) equals name
    // in any case; a popup whose form is closing matches none. A popup
    // without a container matches only an empty name.
    Ze_PopupWindow* FindByName(const Ze_WString& name) const;
    // From the last entry to the first, destroys each popup whose window
    // still exists; then empties the list.
    void CloseAll();

private:
    std::vector<Ze_PopupWindow*> m_popups;
};
