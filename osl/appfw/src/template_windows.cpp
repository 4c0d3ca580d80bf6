// The template's font and item windows.
#include "template_windows_internal.h"

#include <algorithm>

#include "osl/appfw/dialog_units.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/paint.h"

namespace osl::appfw_detail {

TemplateFont::TemplateFont(const DialogTemplate& t) {
    LOGFONT font;
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // A negative height asks for the character height without internal leading. Adding 36 before
    // dividing by 72 rounds to the nearest pixel: 8 points at 96 dpi give (768 + 36) / 72 = 11.
    // The minimum of 1 avoids 0, which would ask for a default height.
    font.lfHeight = -std::max(1, (t.fontPoints * (dpi > 0 ? dpi : 96) + 36) / 72);
    font.lfWeight = FW_NORMAL;
    // A longer face name is cut so that lfFaceName keeps room for its terminating null.
    std::size_t length = std::min<std::size_t>(t.fontName.size(), LF_FACESIZE - 1);
    std::copy_n(t.fontName.begin(), length, font.lfFaceName);
    m_font = CreateFontIndirect(&font);
}

TemplateFont::~TemplateFont() {
    if (m_font)
        DeleteObject(m_font);
}

SIZE TemplateFont::BaseUnits() const {
    return DialogBaseUnits(m_font);
}

RECT TemplateClientRect(const DialogTemplate& t, const TemplateFont& font) {
    return DialogUnitsToPixels(RECT{0, 0, t.size.cx, t.size.cy}, font.BaseUnits());
}

bool CreateTemplateItems(HWND parent, const DialogTemplate& t, const TemplateFont& font) {
    SIZE base = font.BaseUnits();
    for (const DialogItem& item : t.items) {
        RECT r = DialogUnitsToPixels(item.rect, base);
        // WS_CHILD is added whatever the template's style says, and a child has no menu, so that
        // parameter carries the item's id.
        HWND control = CreateWindowEx(0, item.className.c_str(), item.text.c_str(), item.style | WS_CHILD, r.left,
                                      r.top, r.right - r.left, r.bottom - r.top, parent,
                                      reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(item.id)), nullptr, nullptr);
        if (!control)
            return false;
        // The control uses the font without owning it, so the TemplateFont must outlive the
        // controls made here.
        SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), FALSE);
    }
    return true;
}

}  // namespace osl::appfw_detail
