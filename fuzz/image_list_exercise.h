// What the image fuzz targets do with a list after reading: every item's
// bitmap is made, shared once, drawn and given back, so that each DIB a
// package carries passes through the bitmap maker.
#pragma once

#include <cstdlib>

#include "osl/gdi/gdi.h"
#include "ze_imageitemlist.h"

inline void ExerciseImageList(Ze_ImageItemList& list) {
    for (int i = 0; i < list.Count(); ++i) {
        const Ze_WString id = list[i].GetID();
        const osl::HBITMAP bitmap = list.CreateBitmap(id);
        if (list.CreateBitmap(id) != bitmap)
            std::abort();
        if (bitmap != nullptr) {
            osl::HDC dc = osl::CreateCompatibleDC(nullptr);
            osl::HGDIOBJ old = osl::SelectObject(dc, bitmap);
            osl::GetPixel(dc, 0, 0);
            osl::SelectObject(dc, old);
            osl::DeleteDC(dc);
        }
        list.DestroyBitmap(bitmap);
        list.DestroyBitmap(bitmap);
    }
}
