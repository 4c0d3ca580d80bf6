// Owning pointers for Cairo objects.
#pragma once

#include <cairo.h>

#include <memory>

namespace osl::gdi {

// Gives Cairo objects unique_ptr owners whose deleters each drop one reference with the matching
// destroy call, so an object that others still hold lives on.
struct SurfaceRelease {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextRelease {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct ScaledFontRelease {
    void operator()(cairo_scaled_font_t* f) const { cairo_scaled_font_destroy(f); }
};
struct FontFaceRelease {
    void operator()(cairo_font_face_t* f) const { cairo_font_face_destroy(f); }
};

using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceRelease>;
using ContextPtr = std::unique_ptr<cairo_t, ContextRelease>;
using ScaledFontPtr = std::unique_ptr<cairo_scaled_font_t, ScaledFontRelease>;
using FontFacePtr = std::unique_ptr<cairo_font_face_t, FontFaceRelease>;

// Takes a new reference on a surface someone else holds.
inline SurfacePtr ShareSurface(cairo_surface_t* s) {
    // Raises the count by one and returns the same surface, so the holder keeps its own reference
    // and this pointer drops only the added one.
    return SurfacePtr(cairo_surface_reference(s));
}

}  // namespace osl::gdi
