// The browser control's keys: the page scrolls by the arrows, Page Up and
// Page Down, Home, End and Space.
#include "browser/html_browser_internal.h"
#include "osl/activex/html_browser.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"

namespace osl {

LRESULT HtmlBrowser::KeysWanted(WPARAM) const {
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

void HtmlBrowser::OnKeyDown(int key) {
    (void)ScrollByKey(key, GetKeyState(VK_SHIFT) < 0);
}

bool HtmlBrowser::ScrollByKey(int key, bool shift) {
    const int page = ScrollPageStep(ClientHeight());
    switch (key) {
    case VK_UP: ScrollTo(scrollY_ - kScrollLineStep); return true;
    case VK_DOWN: ScrollTo(scrollY_ + kScrollLineStep); return true;
    case VK_PRIOR: ScrollTo(scrollY_ - page); return true;
    case VK_NEXT: ScrollTo(scrollY_ + page); return true;
    case VK_HOME: ScrollTo(0); return true;
    case VK_END: ScrollTo(ContentHeight()); return true;
    case VK_SPACE: ScrollTo(shift ? scrollY_ - page : scrollY_ + page); return true;
    default: return false;
    }
}

}  // namespace osl
