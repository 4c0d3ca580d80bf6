// Ze_StaticWin32: the painter of a static. It draws the label's background,
// frame and wrapped text, or the group box's frame with a gap for its
// caption, into the device context of the window that shows the form.
#pragma once

#include "osl/gdi/gdi_defs.h"
#include "ze_result.h"

class Ze_Static;

class Ze_StaticWin32 {
public:
    explicit Ze_StaticWin32(Ze_Static* owner) noexcept : m_owner(owner) {}
    Ze_StaticWin32(const Ze_StaticWin32&) = delete;
    Ze_StaticWin32& operator=(const Ze_StaticWin32&) = delete;
    virtual ~Ze_StaticWin32() = default;

    // Paints with the form window's origin at (x, y) of the form.
    virtual Ze_Result Draw(osl::HDC dc, int x, int y);

private:
    Ze_Static* m_owner;
};
