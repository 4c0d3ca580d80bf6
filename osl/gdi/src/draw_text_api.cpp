// Formatted text in a rectangle.
#include <algorithm>

#include "osl/gdi/gdi.h"
#include "paint_internal.h"
#include "raster_internal.h"
#include "text_layout_internal.h"
#include "text_render_internal.h"

namespace osl {

using gdi_detail::DeviceContext;

int DrawTextW(HDC hdc, LPCWSTR text, int count, RECT* rect, UINT format) {
    std::shared_ptr<DeviceContext> dc = gdi_detail::FindDC(hdc);
    std::size_t length = 0;
    if (!dc || !rect || !gdi_detail::TextLength(text, count, &length) || !dc->state().font.object)
        return 0;
    gdi_detail::Font& font = *dc->state().font.object;
    const std::u16string_view content(text ? text : u"", length);
    const int maxWidth = std::max(0, rect->right - rect->left);
    const std::vector<gdi_detail::LaidOutLine> lines = gdi_detail::LayoutText(
        content, format, maxWidth, [&](std::u16string_view t, std::vector<int>& out) { font.Advances(t, out); });
    const int lineHeight = font.Metrics().height;
    const int textHeight = lineHeight * static_cast<int>(lines.size());

    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const gdi_detail::LaidOutLine& line : lines)
            widest = std::max(widest, line.width);
        rect->right = rect->left + widest;
        rect->bottom = rect->top + textHeight;
        return textHeight;
    }

    // Vertical placement applies to single lines only.
    int top = rect->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            top = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            top = rect->bottom - lineHeight;
    }

    gdi_detail::Region clip = dc->Clip();
    if (!(format & DT_NOCLIP))
        clip.Intersect(dc->ToSurface(*rect));
    const bool opaque = dc->state().bkMode == OPAQUE;
    int y = top;
    for (const gdi_detail::LaidOutLine& line : lines) {
        int x = rect->left;
        if (format & DT_CENTER)
            x = rect->left + (maxWidth - line.width) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - line.width;
        const POINT at = dc->ToSurface(x, y);
        if (opaque) {
            gdi_detail::PixelAccess px(dc->surface());
            if (px.ok())
                gdi_detail::FillRectPixels(px, clip, RECT{at.x, at.y, at.x + line.width, at.y + lineHeight},
                                           gdi_detail::ToPixel(dc->Paint(dc->state().bkColor)));
        }
        gdi_detail::TextLineStyle style;
        style.marked = &line.marked;
        gdi_detail::RenderTextLine(*dc, font, at.x, at.y, line.text, clip, style);
        y += lineHeight;
    }
    const bool placed = (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM));
    return placed ? top - rect->top + textHeight : textHeight;
}

}  // namespace osl
