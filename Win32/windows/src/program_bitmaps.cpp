// The program's own bitmaps, drawn in code: the About box's image is a
// round emblem on the transparent teal.
#include "about_dialog.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/paint.h"

using namespace osl;

namespace {

constexpr int kEmblemSize = 32;

HBITMAP DrawEmblem() {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // The bitmap is made compatible with the screen and not with the memory context, because a
    // fresh memory context holds a monochrome bitmap and would yield another one.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, kEmblemSize, kEmblemSize);
    ReleaseDC(nullptr, screen);
    if (!memory || !bitmap) {
        if (memory)
            DeleteDC(memory);
        if (bitmap)
            DeleteObject(bitmap);
        return nullptr;
    }
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    HBRUSH clear = CreateSolidBrush(CAboutDialog::kImageTransparent);
    RECT all{0, 0, kEmblemSize, kEmblemSize};
    FillRect(memory, &all, clear);
    DeleteObject(clear);
    HBRUSH leaf = CreateSolidBrush(RGB(34, 110, 60));
    HGDIOBJ oldBrush = SelectObject(memory, leaf);
    HGDIOBJ oldPen = SelectObject(memory, GetStockObject(NULL_PEN));
    // The null pen leaves out the outline. The circle's box runs from 2 to 30, which keeps a rim
    // of the transparent colour around it.
    Ellipse(memory, 2, 2, kEmblemSize - 2, kEmblemSize - 2);
    SelectObject(memory, oldPen);
    SelectObject(memory, oldBrush);
    DeleteObject(leaf);
    // A bitmap can be selected into only one context at a time, so it is released here before the
    // caller gets it.
    SelectObject(memory, oldBitmap);
    DeleteDC(memory);
    return bitmap;
}

}  // namespace

// Each successful call draws a new bitmap, which the caller has to delete. Other ids give null.
HBITMAP ZeLoadProgramBitmap(int id) {
    return id == CAboutDialog::kProgramImageId ? DrawEmblem() : nullptr;
}
