// Creating the child windows of the native parts.
#include "shared/child_window.h"

#include <cstdint>

#include "osl/controls/controls.h"
#include "osl/ui/window.h"

osl::HWND ZeCreateChildWindow(const char16_t* className, osl::DWORD style, osl::DWORD exStyle, const osl::RECT& rect,
                              osl::HWND parent, int controlId) {
    if (parent == nullptr || !osl::InitCommonControls())
        return nullptr;
    return osl::CreateWindowEx(exStyle, className, u"", style, rect.left, rect.top, rect.right - rect.left,
                               rect.bottom - rect.top, parent,
                               reinterpret_cast<osl::HMENU>(static_cast<std::intptr_t>(controlId)), nullptr, nullptr);
}
