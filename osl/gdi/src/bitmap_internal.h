// Bitmaps: an RGB24 image surface, marked when it holds one bit a pixel
// (black and white only). A DIB section also keeps its pixel memory in DIB
// form for the caller to write; the surface is refreshed from that memory
// whenever the bitmap is selected into a device context.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "dib_internal.h"
#include "objects_internal.h"
#include "osl/gdi/cairo_ptr.h"

namespace osl::gdi_detail {

class Bitmap : public GdiObject {
public:
    static constexpr ObjectKind kKind = ObjectKind::kBitmap;

    // Null when the size is not acceptable or memory runs out.
    static std::shared_ptr<Bitmap> Create(int width, int height, bool mono);
    static std::shared_ptr<Bitmap> CreateDibSection(const DibLayout& layout);

    int width() const { return width_; }
    int height() const { return height_; }
    bool mono() const { return mono_; }
    cairo_surface_t* surface() const { return surface_.get(); }

    bool isDibSection() const { return dib_.has_value(); }
    void* dibBits() { return dibBits_.empty() ? nullptr : dibBits_.data(); }
    const DibLayout* dibLayout() const { return dib_ ? &*dib_ : nullptr; }
    void RefreshFromDibBits();

    // A bitmap is selected into at most one device context at a time,
    // except the shared default bitmap of new memory device contexts.
    bool TryAcquire();
    void Release();
    void MakeShared() { shared_ = true; }

private:
    struct Key {};

public:
    Bitmap(Key, int width, int height, bool mono, gdi::SurfacePtr surface);

private:
    int width_;
    int height_;
    bool mono_;
    gdi::SurfacePtr surface_;
    std::optional<DibLayout> dib_;
    std::vector<std::uint8_t> dibBits_;
    std::atomic<bool> selected_{false};
    bool shared_ = false;
};

}  // namespace osl::gdi_detail
