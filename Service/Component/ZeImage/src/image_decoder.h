// Ze_ImageDecoder: the decoded picture of an image window. A download's
// bytes are read through the decompressor's 1024-byte buffer, within the layer's
// memory and file limits and at most 10000 pixels either way; the bitmap is
// drawn through the plug-in's one memory device context.
#pragma once

#include "osl/gdi/gdi_defs.h"
#include "ze_string.h"

class Ze_ImageDecoder {
public:
    Ze_ImageDecoder() = default;
    Ze_ImageDecoder(const Ze_ImageDecoder&) = delete;
    Ze_ImageDecoder& operator=(const Ze_ImageDecoder&) = delete;
    ~Ze_ImageDecoder();

    // Decodes the picture held in bytes (a download's reply); bytes that do
    // not decode leave no picture (0 by 0). `window` gives the device's bit
    // depth.
    void LoadBytes(const unsigned char* bytes, long length, osl::HWND window);
    bool HasPicture() const noexcept { return m_bitmap != nullptr; }
    int Width() const noexcept { return m_width; }
    int Height() const noexcept { return m_height; }
    // StretchBlt of the whole picture onto the rectangle.
    void Draw(osl::HDC dc, const osl::RECT& rect) const;

private:
    void Clear();

    osl::HBITMAP m_bitmap = nullptr;
    int m_width = 0;
    int m_height = 0;
};
