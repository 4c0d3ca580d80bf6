// Font copies and the parent-coloured background fill of the link windows.
#include "gdi_owned_internal.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/paint.h"

namespace ze_windows_detail {

// Reads the font's description, changes only the underline flag and creates a new font from it.
// The window's own font stays untouched, and the caller has to delete the copy.
osl::HFONT CopyWindowFont(osl::HWND hwnd, bool underline) {
    auto font = reinterpret_cast<osl::HFONT>(osl::SendMessage(hwnd, osl::WM_GETFONT, 0, 0));
    osl::LOGFONTW description;
    if (!font || osl::GetObjectW(font, sizeof(description), &description) <= 0)
        return nullptr;
    description.lfUnderline = underline ? 1 : 0;
    return osl::CreateFontIndirectW(&description);
}

// The parent's device context is needed only for its colour and goes back before the fill. The
// brush is deleted when the holder leaves scope.
void FillWithParentBackground(osl::HWND hwnd, osl::HDC hdc) {
    osl::HWND parent = osl::GetParent(hwnd);
    osl::HDC parentDc = osl::GetDC(parent);
    osl::COLORREF colour = osl::GetBkColor(parentDc);
    osl::ReleaseDC(parent, parentDc);
    OwnedGdiObject brush(osl::CreateSolidBrush(colour));
    osl::RECT client;
    osl::GetClientRect(hwnd, &client);
    osl::FillRect(hdc, &client, brush.Get());
}

}  // namespace ze_windows_detail
