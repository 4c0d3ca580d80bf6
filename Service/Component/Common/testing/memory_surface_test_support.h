// A white colour surface in memory for the tests of windowless components
// and painters: they paint into its device context and the test reads
// chosen pixels back.
#pragma once

#include "osl/gdi/gdi.h"
#include "osl/ui/paint.h"

class MemorySurface {
public:
    MemorySurface(int width, int height) : m_dc(osl::CreateCompatibleDC(nullptr)) {
        // Memory devices start monochrome; the screen's bitmaps are colour.
        const osl::HDC screen = osl::GetDC(nullptr);
        m_bitmap = osl::CreateCompatibleBitmap(screen, width, height);
        osl::ReleaseDC(nullptr, screen);
        m_old = osl::SelectObject(m_dc, m_bitmap);
        const osl::RECT all{0, 0, width, height};
        const osl::HBRUSH white = osl::CreateSolidBrush(kWhite);
        osl::FillRect(m_dc, &all, white);
        osl::DeleteObject(white);
    }
    ~MemorySurface() {
        osl::SelectObject(m_dc, m_old);
        osl::DeleteObject(m_bitmap);
        osl::DeleteDC(m_dc);
    }
    MemorySurface(const MemorySurface&) = delete;
    MemorySurface& operator=(const MemorySurface&) = delete;

    osl::HDC dc() const { return m_dc; }
    osl::COLORREF At(int x, int y) const { return osl::GetPixel(m_dc, x, y); }
    // Whether the pixel is clearly not the white background.
    bool Inked(int x, int y) const {
        const osl::COLORREF c = At(x, y);
        return (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 3 * 200;
    }

    static constexpr osl::COLORREF kWhite = 0x00FFFFFF;

private:
    osl::HDC m_dc;
    osl::HBITMAP m_bitmap = nullptr;
    osl::HGDIOBJ m_old = nullptr;
};
