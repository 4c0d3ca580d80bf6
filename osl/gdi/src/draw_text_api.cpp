// Formatted text in a rectangle.
#include <algorithm>
#include <limits>

#include "osl/gdi/gdi.h"
#include "paint_internal.h"
#include "raster_internal.h"
#include "text_layout_internal.h"
#include "text_render_internal.h"

namespace osl {

using gdi_detail::DeviceContext;

// Measures or draws text line by line, with ForEachLaidOutLine handing each laid-out line to a
// callback. With DT_CALCRECT it only measures, updates the right and bottom of rect and returns
// before anything is drawn. Otherwise each line is placed in logical coordinates, converted with
// ToSurface, given its background if the mode is OPAQUE and then rendered. Both paths count lines
// in lineCount, from which the returned height is worked out.
int DrawTextW(HDC hdc, LPCWSTR text, int count, RECT* rect, UINT format) {
    std::shared_ptr<DeviceContext> dc = gdi_detail::FindDC(hdc);
    std::size_t length = 0;
    if (!dc || !rect || !gdi_detail::TextLength(text, count, &length) || !dc->state().font.object)
        return 0;
    gdi_detail::Font& font = *dc->state().font.object;
    const std::u16string_view content(text ? text : u"", length);
    // An inverted rectangle counts as zero width instead of passing a negative limit to the
    // layout.
    const int maxWidth = std::max(0, rect->right - rect->left);
    const int lineHeight = font.Metrics().height;
    const gdi_detail::AdvanceFn advances = [&](std::u16string_view t, std::vector<int>& out) { font.Advances(t, out); };
    long long lineCount = 0;
    // The height of the lines counted, held to what an int takes.
    const auto heightOf = [lineHeight](long long lines) {
        return static_cast<int>(std::min<long long>(lines * lineHeight, std::numeric_limits<int>::max()));
    };

    if (format & DT_CALCRECT) {
        int widest = 0;
        gdi_detail::ForEachLaidOutLine(content, format, maxWidth, advances, [&](const gdi_detail::LaidOutLine& line) {
            widest = std::max(widest, line.width);
            ++lineCount;
        });
        const int textHeight = heightOf(lineCount);
        rect->right = rect->left + widest;
        rect->bottom = rect->top + textHeight;
        return textHeight;
    }

    // Vertical placement applies to single lines only.
    int top = rect->top;
    if (format & DT_SINGLELINE) {
        // DT_VCENTER wins if DT_BOTTOM is set as well.
        if (format & DT_VCENTER)
            top = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            top = rect->bottom - lineHeight;
    }

    gdi_detail::Region clip = dc->Clip();
    if (!(format & DT_NOCLIP))
        clip.Intersect(dc->ToSurface(*rect));
    const RECT shown = clip.BoundingBox();
    const bool opaque = dc->state().bkMode == OPAQUE;
    // Lines are laid out one at a time; those outside the clip are only
    // counted.
    gdi_detail::ForEachLaidOutLine(content, format, maxWidth, advances, [&](const gdi_detail::LaidOutLine& line) {
        // Lines this far off lie outside any surface.
        constexpr long long kFar = 1LL << 29;
        // lineCount goes up here, ahead of the early returns, so skipped lines still push later
        // ones down and count towards the height.
        const long long far = static_cast<long long>(top) + static_cast<long long>(lineHeight) * lineCount++;
        if (far > kFar || far < -kFar)
            return;
        const int y = static_cast<int>(far);
        int x = rect->left;
        if (format & DT_CENTER)
            x = rect->left + (maxWidth - line.width) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - line.width;
        const POINT at = dc->ToSurface(x, y);
        if (at.y >= shown.bottom || at.y + lineHeight <= shown.top)
            return;
        // The background spans just the line's own width, and must be painted before the glyphs or
        // it would cover them.
        if (opaque) {
            gdi_detail::PixelAccess px(dc->surface());
            if (px.ok())
                gdi_detail::FillRectPixels(px, clip, RECT{at.x, at.y, at.x + line.width, at.y + lineHeight},
                                           gdi_detail::ToPixel(dc->Paint(dc->state().bkColor)));
        }
        gdi_detail::TextLineStyle style;
        style.marked = &line.marked;
        gdi_detail::RenderTextLine(*dc, font, at.x, at.y, line.text, clip, style);
    });
    const int textHeight = heightOf(lineCount);
    const bool placed = (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM));
    return placed ? top - rect->top + textHeight : textHeight;
}

}  // namespace osl
