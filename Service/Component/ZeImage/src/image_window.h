// Ze_ImageWindow: what the image component asks of its window object. The
// component talks to its window only through these operations; a
// windowless image has a window object without a native window.
#pragma once

#include "osl/gdi/gdi_defs.h"
#include "osl/types.h"
#include "ze_variant.h"

class Ze_ImageWindow {
public:
    virtual ~Ze_ImageWindow() = default;

    // Makes the native window of a windowed image; null for a windowless
    // one (or when the window cannot be made).
    virtual osl::HWND Create(const osl::RECT& rect, osl::HWND parent, int controlId) = 0;
    virtual void Move(const osl::RECT& rect) = 0;
    // Decodes a download's bytes; bytes that do not decode leave an empty
    // picture.
    virtual void LoadBytes(const unsigned char* bytes, long length) = 0;
    // True when the last bytes loaded gave a picture.
    virtual bool HasPicture() const = 0;
    // Paints the image with the drawing offset of a windowless image.
    virtual void Draw(osl::HDC dc, int x, int y) = 0;
    virtual void Release() {}
    virtual void StopRepeat() {}
    virtual void StartRepeat() {}
    virtual void ResetViewer() = 0;
    virtual void SetRepeatCount(int) {}
    virtual void SetCursor(const Ze_WString&) {}
    virtual void SetText(const Ze_WString&) {}
    virtual void SetLeftMargin(int) {}
    virtual void Invalidate(int erase) = 0;
    virtual void MoveViewer(int x, int y) = 0;
    virtual Ze_Variant GetPosition() = 0;
    virtual Ze_Variant GetImageSize() = 0;
    // -1 with Stretch on; else 0 after a repaint.
    virtual int SetImageSizeToPercent(int percent) = 0;
};
