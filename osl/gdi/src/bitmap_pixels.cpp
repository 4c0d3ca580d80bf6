// Bitmaps written in place: the caller fills the surface's own memory.
#include "osl/gdi/bitmap_pixels.h"

#include "bitmap_internal.h"

namespace osl {

HBITMAP CreateBitmapWithPixels(int width, int height, const BitmapPixelWriter& write) {
    std::shared_ptr<gdi_detail::Bitmap> bitmap = gdi_detail::Bitmap::Create(width, height, false);
    if (!bitmap || !write)
        return nullptr;
    cairo_surface_t* surface = bitmap->surface();
    // Cairo requires a flush before its pixel memory is touched directly, and a mark as dirty
    // afterwards. When the writer returns false no handle is issued, and the shared pointer frees
    // the half-filled bitmap.
    cairo_surface_flush(surface);
    if (!write(cairo_image_surface_get_data(surface),
               static_cast<std::size_t>(cairo_image_surface_get_stride(surface))))
        return nullptr;
    cairo_surface_mark_dirty(surface);
    return gdi_detail::AddObject(std::move(bitmap));
}

}  // namespace osl
