// The colours of the item windows.
#include "shared/item_window.h"

#include "osl/gdi/gdi.h"

namespace {
// An unset colour, marked by -1, is replaced before it is cast to a COLORREF, where -1 would turn
// into 0xFFFFFFFF.
constexpr osl::COLORREF kWhite = 0xFFFFFF;
}  // namespace

osl::LRESULT ZeItemColor(Ze_ControlBrush& brush, osl::HDC hdc, bool enabled, int back, int text) {
    if (text == -1)
        text = static_cast<int>(osl::GetSysColor(enabled ? osl::COLOR_WINDOWTEXT : osl::COLOR_GRAYTEXT));
    return brush.Answer(hdc, back == -1 ? kWhite : static_cast<osl::COLORREF>(back), static_cast<osl::COLORREF>(text));
}
