// Ze_FontHandle: turns a font description into a font of the window system.
#include <algorithm>

#include "osl/gdi/gdi.h"
#include "osl/ui/input.h"
#include "osl/ui/paint.h"
#include "ze_fontitem.h"
#include "ze_helper_block.h"

namespace {

// Vertical dots per inch of the active window's screen.
int ScreenDotsPerInchY() {
    const osl::HWND window = osl::GetActiveWindow();
    const osl::HDC dc = osl::GetWindowDC(window);
    const int dpi = osl::GetDeviceCaps(dc, osl::LOGPIXELSY);
    osl::ReleaseDC(window, dc);
    return dpi;
}

// The face name field holds LF_FACESIZE - 1 units and a terminator; a longer
// name is cut there rather than overflowing it.
void CopyFaceName(osl::LOGFONTW& font, const Ze_WString& name) {
    const int units = std::min(name.GetLength(), osl::LF_FACESIZE - 1);
    const char16_t* text = name;
    std::copy(text, text + units, font.lfFaceName);
    font.lfFaceName[units] = 0;
}

}  // namespace

osl::HFONT Ze_FontHandle::CreateFont() {
    const Ze_FontInfo& info = *m_owner->GetFontInfo();
    osl::LOGFONTW font;
    // A size in points becomes a negative height in pixels (a character
    // height); a negative size is taken as a height as it stands.
    font.lfHeight = info.GetSize() >= 0 ? -ZeMulDiv(info.GetSize(), ScreenDotsPerInchY(), 72) : info.GetSize();
    font.lfWeight = info.IsBold() == 1 ? osl::FW_BOLD : osl::FW_NORMAL;
    font.lfItalic = info.IsItalic() == 1 ? 1 : 0;
    font.lfUnderline = info.IsUnderline() == 1 ? 1 : 0;
    font.lfStrikeOut = info.IsStrikeOut() == 1 ? 1 : 0;
    font.lfCharSet = static_cast<osl::BYTE>(ZeGetFontCharset());
    if (info.IsNameSet() == 1)
        CopyFaceName(font, info.GetName());
    m_font = osl::CreateFontIndirectW(&font);
    return m_font;
}

void Ze_FontHandle::DeleteFont() {
    if (m_font != nullptr)
        osl::DeleteObject(m_font);
    m_font = nullptr;
}
