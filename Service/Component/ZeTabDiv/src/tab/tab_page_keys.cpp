// A tab page window's Tab rules, apart from the div's (see
// subform/subform_keys.cpp for what they share).
#include "osl/ui/dialog.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "tab/tab_page_win32.h"
#include "ze_formwindow.h"

// Decides where a Tab key goes while the focus is inside a page's sub-form. PreTranslateTab and
// OnTabKeyDown both run WalkTab and turn its three outcomes into their own kind of answer, with
// UnhandledTab as the shared fallback.
Ze_TabPageWnd::TabWalk Ze_TabPageWnd::WalkTab(const osl::MSG& message) {
    const bool back = TabGoesBack();
    Ze_ComponentWrapper* edge = TabEdge(back);
    if (edge == nullptr)
        return TabWalk::Unhandled;
    // Tested before Forward, so at the edge the key leaves the page without being offered to the
    // focused control here.
    if (Ze_IsWithinWindow(message.hwnd, Ze_WrapperWindow(edge)))
        return TabWalk::Edge;
    if (Forward(message))
        return TabWalk::Moved;
    const osl::HWND next = NextTabItem(message.hwnd, back);
    if (next == nullptr)
        return TabWalk::Unhandled;
    (void)osl::SetFocus(next);
    return TabWalk::Moved;
}

osl::LRESULT Ze_TabPageWnd::UnhandledTab(const osl::MSG& message) {
    return Forward(message) ? 1 : TabToDialogManager(message);
}

bool Ze_TabPageWnd::PreTranslateTab(const osl::MSG& message) {
    if (TabDeclined())
        return false;
    switch (WalkTab(message)) {
    case TabWalk::Moved: return true;
    case TabWalk::Edge: return false;
    default: return UnhandledTab(message) != 0;
    }
}

osl::LRESULT Ze_TabPageWnd::OnTabKeyDown(osl::LPARAM lParam) {
    const osl::MSG record = FocusTabRecord(lParam);
    // A declined Tab still needs an answer here, whereas PreTranslateTab just lets the message
    // travel on.
    if (TabDeclined())
        return UnhandledTab(record);
    switch (WalkTab(record)) {
    case TabWalk::Moved: return 1;
    case TabWalk::Edge: return 0;
    default: return UnhandledTab(record);
    }
}
