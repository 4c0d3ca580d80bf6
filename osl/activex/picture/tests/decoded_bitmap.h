// A decoded bitmap selected into a memory device context for reading its
// size and pixels; the bitmap is freed with it.
#pragma once

#include "osl/gdi/gdi.h"

namespace osl::image_samples {

class Decoded {
public:
    explicit Decoded(HBITMAP bitmap) : bitmap_(bitmap), dc_(CreateCompatibleDC(nullptr)) {
        if (bitmap_)
            old_ = SelectObject(dc_, bitmap_);
    }
    ~Decoded() {
        if (bitmap_) {
            SelectObject(dc_, old_);
            DeleteObject(bitmap_);
        }
        DeleteDC(dc_);
    }
    Decoded(const Decoded&) = delete;
    Decoded& operator=(const Decoded&) = delete;

    bool ok() const { return bitmap_ != nullptr; }
    SIZE Size() const {
        BITMAP info{};
        GetObjectW(bitmap_, sizeof info, &info);
        return SIZE{info.bmWidth, info.bmHeight};
    }
    COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }

private:
    HBITMAP bitmap_;
    HDC dc_;
    HGDIOBJ old_ = nullptr;
};

}  // namespace osl::image_samples
