// Device contexts: where drawing goes (a surface of the window system or the
// bitmap selected into a memory DC), the selected objects, colours, modes,
// origins and clip, and the stack of saved states.
#pragma once

#include <cairo.h>

#include <memory>
#include <optional>
#include <vector>

#include "bitmap_internal.h"
#include "font_internal.h"
#include "objects_internal.h"
#include "osl/gdi/cairo_ptr.h"
#include "osl/gdi/gdi_defs.h"
#include "region_internal.h"

namespace osl::gdi_detail {

template <class T>
struct Selected {
    HGDIOBJ handle = nullptr;
    std::shared_ptr<T> object;
};

struct DcState {
    Selected<Pen> pen;
    Selected<Brush> brush;
    Selected<Font> font;
    Selected<Bitmap> bitmap;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;
    POINT position{};
    POINT viewportOrg{};
    POINT windowOrg{};
    std::optional<Region> clip;  // device coordinates; none means no clip region
};

class DeviceContext {
public:
    struct Key {};
    DeviceContext(Key, bool memory, gdi::SurfacePtr surface, POINT origin, RECT bounds);

    // A DC over a surface someone else owns, or a memory DC holding the
    // default 1x1 monochrome bitmap.
    // excluded: surface areas inside bounds the DC never draws on.
    static std::shared_ptr<DeviceContext> ForSurface(cairo_surface_t* surface, POINT origin, const RECT& bounds,
                                                     std::vector<RECT> excluded = {});
    static std::shared_ptr<DeviceContext> ForMemory();

    DcState& state() { return state_; }
    const DcState& state() const { return state_; }
    bool isMemory() const { return memory_; }
    bool isMono() const;
    cairo_surface_t* surface() const;

    // Logical coordinates to surface pixels and back.
    POINT ToSurface(long long x, long long y) const;
    RECT ToSurface(const RECT& r) const;
    RECT SurfaceToLogical(const RECT& r) const;
    POINT DeviceOffset() const;  // surface position of device (0, 0)

    // Pixels drawing may touch, in surface coordinates.
    Region Clip() const;
    // Colour as the target can hold it.
    COLORREF Paint(COLORREF c) const { return isMono() ? NearestMonoColor(c) : c; }

    // Returns the previous handle of that kind, or null when refused.
    HGDIOBJ Select(HGDIOBJ handle, const std::shared_ptr<GdiObject>& object);
    int Save();
    bool Restore(int level);
    void Close();

private:
    static COLORREF NearestMonoColor(COLORREF c);
    RECT TargetBounds() const;

    bool memory_;
    gdi::SurfacePtr surface_;
    POINT origin_;
    RECT bounds_;
    std::vector<RECT> excluded_;
    DcState state_;
    std::vector<DcState> saved_;
};

HDC AddDC(std::shared_ptr<DeviceContext> dc);
std::shared_ptr<DeviceContext> FindDC(HDC hdc);
std::shared_ptr<DeviceContext> RemoveDC(HDC hdc);

}  // namespace osl::gdi_detail
