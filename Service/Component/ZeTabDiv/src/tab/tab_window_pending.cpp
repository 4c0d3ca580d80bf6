// Until the tab control's window object is built, a tab gets no window and
// its creation fails cleanly.
#include "tab/tab_window.h"

std::unique_ptr<Ze_TabWnd> Ze_MakeTabWindow(Ze_Tab&) {
    return nullptr;
}
