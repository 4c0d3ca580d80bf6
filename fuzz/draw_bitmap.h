// Draws a decoded bitmap onto a small canvas and deletes it, so that a fuzz
// target exercises what a picture reader hands to the drawing layer.
#pragma once

#include "osl/gdi/gdi.h"

namespace fuzz {

inline void DrawAndDelete(osl::HBITMAP bitmap) {
    if (!bitmap)
        return;
    osl::HDC source = osl::CreateCompatibleDC(nullptr);
    osl::HDC target = osl::CreateCompatibleDC(nullptr);
    osl::HBITMAP canvas = osl::CreateBitmap(8, 8, 1, 32, nullptr);
    osl::HGDIOBJ oldSource = osl::SelectObject(source, bitmap);
    osl::HGDIOBJ oldTarget = osl::SelectObject(target, canvas);
    osl::StretchBlt(target, 0, 0, 8, 8, source, 0, 0, 16, 16, osl::SRCCOPY);
    osl::SelectObject(source, oldSource);
    osl::SelectObject(target, oldTarget);
    osl::DeleteDC(source);
    osl::DeleteDC(target);
    osl::DeleteObject(canvas);
    osl::DeleteObject(bitmap);
}

}  // namespace fuzz
