// Clip regions of device contexts. The clip region is kept in device
// coordinates; callers give logical ones.
#include "dc_internal.h"
#include "osl/gdi/gdi.h"

namespace osl {

namespace {

// A logical rectangle in device coordinates (the DC's own, before the
// surface offset of a surface DC).
RECT ToDevice(const gdi_detail::DeviceContext& dc, const RECT& logical) {
    const RECT s = dc.ToSurface(gdi_detail::NormalizedRect(logical));
    const POINT offset = dc.DeviceOffset();
    return RECT{s.left - offset.x, s.top - offset.y, s.right - offset.x, s.bottom - offset.y};
}

// The clip region as a region even when none is selected: the whole target.
gdi_detail::Region CurrentClip(const gdi_detail::DeviceContext& dc) {
    if (dc.state().clip)
        return *dc.state().clip;
    gdi_detail::Region whole = dc.Clip();
    const POINT offset = dc.DeviceOffset();
    whole.Offset(-offset.x, -offset.y);
    return whole;
}

}  // namespace

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    std::shared_ptr<gdi_detail::DeviceContext> dc = gdi_detail::FindDC(hdc);
    if (!dc)
        return ERROR;
    gdi_detail::Region clip = CurrentClip(*dc);
    clip.Intersect(ToDevice(*dc, RECT{left, top, right, bottom}));
    dc->state().clip = clip;
    return clip.Kind();
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
    std::shared_ptr<gdi_detail::DeviceContext> dc = gdi_detail::FindDC(hdc);
    if (!dc)
        return ERROR;
    gdi_detail::Region clip = CurrentClip(*dc);
    clip.Subtract(ToDevice(*dc, RECT{left, top, right, bottom}));
    dc->state().clip = clip;
    return clip.Kind();
}

int SelectClipRgn(HDC hdc, HRGN region) {
    std::shared_ptr<gdi_detail::DeviceContext> dc = gdi_detail::FindDC(hdc);
    if (!dc)
        return ERROR;
    if (!region) {
        dc->state().clip.reset();
        return SIMPLEREGION;
    }
    std::shared_ptr<gdi_detail::RegionObject> selected = gdi_detail::FindObjectAs<gdi_detail::RegionObject>(region);
    if (!selected)
        return ERROR;
    // The region is copied: later changes to it do not reach the DC.
    dc->state().clip = selected->region;
    return selected->region.Kind();
}

int GetClipBox(HDC hdc, RECT* box) {
    std::shared_ptr<gdi_detail::DeviceContext> dc = gdi_detail::FindDC(hdc);
    if (!dc || !box)
        return ERROR;
    const gdi_detail::Region clip = dc->Clip();
    *box = clip.empty() ? RECT{} : dc->SurfaceToLogical(clip.BoundingBox());
    return clip.Kind();
}

BOOL RectVisible(HDC hdc, const RECT* rect) {
    std::shared_ptr<gdi_detail::DeviceContext> dc = gdi_detail::FindDC(hdc);
    if (!dc || !rect)
        return FALSE;
    return dc->Clip().Touches(dc->ToSurface(gdi_detail::NormalizedRect(*rect))) ? TRUE : FALSE;
}

}  // namespace osl
