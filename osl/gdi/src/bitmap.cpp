// Bitmaps over Cairo image surfaces; a DIB section copies its caller-written
// pixel memory into the surface before each use.
#include "bitmap_internal.h"

namespace osl::gdi_detail {

Bitmap::Bitmap(Key, int width, int height, bool mono, gdi::SurfacePtr surface)
    : GdiObject(kKind), width_(width), height_(height), mono_(mono), surface_(std::move(surface)) {}

std::shared_ptr<Bitmap> Bitmap::Create(int width, int height, bool mono) {
    if (!ValidBitmapSize(width, height))
        return nullptr;
    gdi::SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    // Cairo reports a failed creation through the surface's status, not through a null pointer, so
    // only this check notices that memory ran out.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    return std::make_shared<Bitmap>(Key{}, width, height, mono, std::move(surface));
}

std::shared_ptr<Bitmap> Bitmap::CreateDibSection(const DibLayout& layout) {
    std::shared_ptr<Bitmap> bitmap = Create(layout.width, layout.height, false);
    if (!bitmap)
        return nullptr;
    bitmap->dib_ = layout;
    // The memory is sized only here, so the pointer from dibBits() stays good for the bitmap's
    // whole life. It starts zeroed, and the refresh below brings the surface into line with it.
    bitmap->dibBits_.assign(layout.ImageBytes(), 0);
    bitmap->RefreshFromDibBits();
    return bitmap;
}

void Bitmap::RefreshFromDibBits() {
    if (dib_)
        DecodeDibPixels(*dib_, dibBits_.data(), surface_.get());
}

bool Bitmap::TryAcquire() {
    if (shared_)
        return true;
    bool expected = false;
    // The compare-and-swap lets only one of two competing device contexts win; the other gets
    // false and must not select the bitmap.
    return selected_.compare_exchange_strong(expected, true);
}

void Bitmap::Release() {
    selected_.store(false);
}

}  // namespace osl::gdi_detail
