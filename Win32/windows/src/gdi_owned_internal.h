// A drawing object owned by one holder and deleted with it, and the
// underlined (or plain) copy of a window's font that the link windows make.
#pragma once

#include <utility>

#include "osl/gdi/gdi.h"
#include "osl/ui/window.h"

namespace ze_windows_detail {

class OwnedGdiObject {
public:
    OwnedGdiObject() = default;
    explicit OwnedGdiObject(osl::HGDIOBJ object) : m_object(object) {}
    OwnedGdiObject(const OwnedGdiObject&) = delete;
    OwnedGdiObject& operator=(const OwnedGdiObject&) = delete;
    ~OwnedGdiObject() { Reset(); }

    osl::HGDIOBJ Get() const noexcept { return m_object; }
    explicit operator bool() const noexcept { return m_object != nullptr; }
    void Reset(osl::HGDIOBJ object = nullptr) {
        if (m_object)
            osl::DeleteObject(m_object);
        m_object = object;
    }

private:
    osl::HGDIOBJ m_object = nullptr;
};

// A copy of the window's font (WM_GETFONT) with the underline flag set or
// cleared; null when the window has no font.
osl::HFONT CopyWindowFont(osl::HWND hwnd, bool underline);

// Fills the client area with a solid brush in the background colour of a
// device context of the parent window.
void FillWithParentBackground(osl::HWND hwnd, osl::HDC hdc);

}  // namespace ze_windows_detail
