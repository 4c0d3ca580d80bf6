// Creating and releasing device contexts, their saved states, colours, modes
// and origins.
#include <utility>

#include "dc_internal.h"
#include "osl/gdi/gdi.h"
#include "osl/gdi/screen.h"
#include "osl/gdi/surface_dc.h"

namespace osl {

using gdi_detail::DeviceContext;
using gdi_detail::FindDC;

namespace {

// Maps HDC handles to DeviceContext objects and reads or changes the state they hold. New contexts
// go through AddDC, which gives the handle; later calls find the object again with FindDC, mostly
// by way of WithDC, and work on its DcState. An unknown handle is no special case: each function
// hands WithDC its own failure value. Teardown calls RemoveDC first and Close second, so the
// object is closed only by the call that got it out.
constexpr int kLogicalDpi = 96;
constexpr int kColorDepth = 24;

// T is deduced from fallback alone, so the type of the failure constant also fixes what the result
// of fn is converted to.
template <class T, class Fn>
T WithDC(HDC hdc, T fallback, Fn&& fn) {
    // This local pointer shares ownership, so the context outlives fn even if its handle is
    // removed meanwhile.
    std::shared_ptr<DeviceContext> dc = FindDC(hdc);
    return dc ? fn(*dc) : fallback;
}

}  // namespace

HDC CreateSurfaceDC(cairo_surface_t* surface, int originX, int originY, const RECT& clip) {
    return CreateSurfaceDC(surface, originX, originY, clip, {});
}

HDC CreateSurfaceDC(cairo_surface_t* surface, int originX, int originY, const RECT& clip,
                    const std::vector<RECT>& excluded) {
    // Cairo reports a failed creation through a non-null surface in an error state, so the null
    // test is not enough.
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    return gdi_detail::AddDC(DeviceContext::ForSurface(surface, POINT{originX, originY}, clip, excluded));
}

void ReleaseSurfaceDC(HDC hdc) {
    std::shared_ptr<DeviceContext> dc = FindDC(hdc);
    // The kind is tested before RemoveDC, so a memory DC passed here keeps its handle and stays
    // open.
    if (dc && !dc->isMemory() && gdi_detail::RemoveDC(hdc))
        dc->Close();
}

HDC CreateCompatibleDC(HDC hdc) {
    // Nothing is copied from hdc; it only has to be null or a known handle.
    if (hdc && !FindDC(hdc))
        return nullptr;
    return gdi_detail::AddDC(DeviceContext::ForMemory());
}

BOOL DeleteDC(HDC hdc) {
    // Takes both kinds of DC, unlike ReleaseSurfaceDC. The returned pointer keeps the object alive
    // for Close.
    std::shared_ptr<DeviceContext> dc = gdi_detail::RemoveDC(hdc);
    if (!dc)
        return FALSE;
    dc->Close();
    return TRUE;
}

int SaveDC(HDC hdc) {
    return WithDC(hdc, 0, [](DeviceContext& dc) { return dc.Save(); });
}

BOOL RestoreDC(HDC hdc, int savedDC) {
    return WithDC(hdc, FALSE, [&](DeviceContext& dc) { return dc.Restore(savedDC) ? TRUE : FALSE; });
}

int GetDeviceCaps(HDC hdc, int index) {
    return WithDC(hdc, 0, [&](DeviceContext& dc) {
        switch (index) {
        case HORZRES: return static_cast<int>(ScreenSize().cx);
        case VERTRES: return static_cast<int>(ScreenSize().cy);
        case BITSPIXEL: return dc.isMono() ? 1 : kColorDepth;
        case PLANES: return 1;
        case LOGPIXELSX:
        case LOGPIXELSY: return kLogicalDpi;
        // An unsupported index gives 0, the same answer as an unknown handle.
        default: return 0;
        }
    });
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
    return WithDC(hdc, CLR_INVALID, [&](DeviceContext& dc) { return std::exchange(dc.state().textColor, color); });
}

COLORREF GetTextColor(HDC hdc) {
    return WithDC(hdc, CLR_INVALID, [](DeviceContext& dc) { return dc.state().textColor; });
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
    return WithDC(hdc, CLR_INVALID, [&](DeviceContext& dc) { return std::exchange(dc.state().bkColor, color); });
}

COLORREF GetBkColor(HDC hdc) {
    return WithDC(hdc, CLR_INVALID, [](DeviceContext& dc) { return dc.state().bkColor; });
}

int SetBkMode(HDC hdc, int mode) {
    // Checked before the lookup, so bkMode can't be set here to a third value.
    if (mode != OPAQUE && mode != TRANSPARENT)
        return 0;
    return WithDC(hdc, 0, [&](DeviceContext& dc) { return std::exchange(dc.state().bkMode, mode); });
}

int GetBkMode(HDC hdc) {
    return WithDC(hdc, 0, [](DeviceContext& dc) { return dc.state().bkMode; });
}

UINT SetTextAlign(HDC hdc, UINT align) {
    return WithDC(hdc, GDI_ERROR, [&](DeviceContext& dc) { return std::exchange(dc.state().textAlign, align); });
}

UINT GetTextAlign(HDC hdc) {
    return WithDC(hdc, GDI_ERROR, [](DeviceContext& dc) { return dc.state().textAlign; });
}

namespace {

// The member pointer picks the origin, so one body serves both viewport and window.
BOOL SetOriginOf(HDC hdc, POINT gdi_detail::DcState::*origin, int x, int y, POINT* previous) {
    return WithDC(hdc, FALSE, [&](DeviceContext& dc) {
        POINT& slot = dc.state().*origin;
        // The old value must be copied out before the slot is overwritten. With (5, 5) stored, a
        // call with 10, 0 reports (5, 5) and leaves (10, 0): the origin is replaced, not shifted.
        if (previous)
            *previous = slot;
        slot = POINT{x, y};
        return TRUE;
    });
}

BOOL GetOriginOf(HDC hdc, POINT gdi_detail::DcState::*origin, POINT* out) {
    if (!out)
        return FALSE;
    return WithDC(hdc, FALSE, [&](DeviceContext& dc) {
        *out = dc.state().*origin;
        return TRUE;
    });
}

}  // namespace

BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* previous) {
    return SetOriginOf(hdc, &gdi_detail::DcState::viewportOrg, x, y, previous);
}

BOOL GetViewportOrgEx(HDC hdc, POINT* origin) {
    return GetOriginOf(hdc, &gdi_detail::DcState::viewportOrg, origin);
}

BOOL SetWindowOrgEx(HDC hdc, int x, int y, POINT* previous) {
    return SetOriginOf(hdc, &gdi_detail::DcState::windowOrg, x, y, previous);
}

BOOL GetWindowOrgEx(HDC hdc, POINT* origin) {
    return GetOriginOf(hdc, &gdi_detail::DcState::windowOrg, origin);
}

}  // namespace osl
