// Text output at a point and text measurement.
#include "osl/gdi/gdi.h"
#include "paint_internal.h"
#include "raster_internal.h"
#include "text_render_internal.h"

namespace osl {

using gdi_detail::DeviceContext;

namespace {

// The shared pointers keep the device context and its font alive for the length of the call. text
// only views the caller's buffer, so a TextCall must not outlive the API call that filled it.
struct TextCall {
    std::shared_ptr<DeviceContext> dc;
    std::shared_ptr<gdi_detail::Font> font;
    std::u16string_view text;
};

// Resolves the handle, the length and the selected font in that order and stops at the first that
// fails. call may then be partly filled, so it is usable only after true.
bool Begin(HDC hdc, LPCWSTR text, long long count, TextCall* call) {
    std::size_t length = 0;
    call->dc = gdi_detail::FindDC(hdc);
    if (!call->dc || !gdi_detail::TextLength(text, count, &length))
        return false;
    call->font = call->dc->state().font.object;
    if (!call->font)
        return false;
    // TextLength accepts a null text with a count of 0 or -1 and gives length 0; the empty literal
    // stands in for the pointer then.
    call->text = std::u16string_view(text ? text : u"", length);
    return true;
}

// dx, when given, needs one entry per UTF-16 unit and replaces the font's advances: 5, 5 and 7
// make 17. WalkLine sums the same entries to place glyphs, so the background box matches the drawn
// run.
int WidthOf(gdi_detail::Font& font, std::u16string_view text, const int* dx) {
    if (!dx)
        return font.Width(text);
    int width = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        width += dx[i];
    return width;
}

// Top-left of the text cell for the DC's alignment of the reference point.
POINT CellOrigin(const DeviceContext& dc, const gdi_detail::FontMetrics& metrics, POINT reference, int width) {
    const UINT align = dc.state().textAlign;
    POINT origin = reference;
    // TA_CENTER contains the TA_RIGHT bit, and TA_BASELINE the TA_BOTTOM bit, so the wider values
    // are compared whole and tested first. Width 51 centred on x 100 starts at 75.
    if ((align & TA_CENTER) == TA_CENTER)
        origin.x -= width / 2;
    else if (align & TA_RIGHT)
        origin.x -= width;
    if ((align & TA_BASELINE) == TA_BASELINE)
        origin.y -= metrics.ascent;
    else if (align & TA_BOTTOM)
        origin.y -= metrics.height;
    return origin;
}

BOOL DrawTextAt(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, long long count, const int* dx) {
    TextCall call;
    if (!Begin(hdc, text, count, &call))
        return FALSE;
    DeviceContext& dc = *call.dc;
    gdi_detail::Region clip = dc.Clip();
    if (rect) {
        const RECT area = dc.ToSurface(gdi_detail::NormalizedRect(*rect));
        // Comes before the empty-text return, so ETO_OPAQUE with no text still fills the
        // rectangle.
        if (options & ETO_OPAQUE)
            gdi_detail::FillSurfaceRect(dc, area, dc.state().bkColor);
        if (options & ETO_CLIPPED)
            clip.Intersect(area);
    }
    if (call.text.empty())
        return TRUE;
    const gdi_detail::FontMetrics metrics = call.font->Metrics();
    const int width = WidthOf(*call.font, call.text, dx);
    const POINT origin = CellOrigin(dc, metrics, dc.ToSurface(x, y), width);
    // Skipped when ETO_OPAQUE has already filled the caller's rectangle. The box must be painted
    // before RenderTextLine, or it would cover the glyphs.
    if (dc.state().bkMode == OPAQUE && !(rect && (options & ETO_OPAQUE))) {
        gdi_detail::Region box = clip;
        box.Intersect(RECT{origin.x, origin.y, origin.x + width, origin.y + metrics.height});
        gdi_detail::PixelAccess px(dc.surface());
        if (px.ok())
            gdi_detail::FillRectPixels(px, box, box.BoundingBox(), gdi_detail::ToPixel(dc.Paint(dc.state().bkColor)));
    }
    gdi_detail::TextLineStyle style;
    style.dx = dx;
    gdi_detail::RenderTextLine(dc, *call.font, origin.x, origin.y, call.text, clip, style);
    return TRUE;
}

}  // namespace

BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int count) {
    return DrawTextAt(hdc, x, y, 0, nullptr, text, count, nullptr);
}

BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const int* dx) {
    // Widening an unsigned count keeps it non-negative, so it cannot turn into the -1 that means
    // null-terminated text in TextOutW.
    return DrawTextAt(hdc, x, y, options, rect, text, static_cast<long long>(count), dx);
}

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, SIZE* size) {
    TextCall call;
    if (!size || !Begin(hdc, text, count, &call))
        return FALSE;
    size->cx = call.font->Width(call.text);
    size->cy = call.font->Metrics().height;
    return TRUE;
}

// Advances 10, 10, 10 with maxExtent 25 give fit 2, extents 10 and 20, and a width of 30. With a
// null fit, maxExtent is ignored and extents receives an entry for every unit.
BOOL GetTextExtentExPointW(HDC hdc, LPCWSTR text, int count, int maxExtent, int* fit, int* extents, SIZE* size) {
    TextCall call;
    if (!Begin(hdc, text, count, &call))
        return FALSE;
    std::vector<int> advances;
    call.font->Advances(call.text, advances);
    int total = 0;
    int fitting = 0;
    bool full = false;
    for (std::size_t i = 0; i < advances.size(); ++i) {
        total += advances[i];
        if (!full && fit && total > maxExtent)
            full = true;
        // The loop goes on after the limit because size reports the whole text; only extents and
        // the fitting count stop.
        if (full)
            continue;
        if (extents)
            extents[i] = total;
        ++fitting;
    }
    if (fit)
        *fit = fitting;
    if (size)
        *size = SIZE{total, call.font->Metrics().height};
    return TRUE;
}

BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* metrics) {
    std::shared_ptr<DeviceContext> dc = gdi_detail::FindDC(hdc);
    if (!dc || !metrics || !dc->state().font.object)
        return FALSE;
    gdi_detail::Font& font = *dc->state().font.object;
    const gdi_detail::FontMetrics m = font.Metrics();
    const LOGFONTW& lf = font.logFont();
    *metrics = TEXTMETRICW{};
    metrics->tmHeight = m.height;
    metrics->tmAscent = m.ascent;
    metrics->tmDescent = m.descent;
    metrics->tmInternalLeading = m.internalLeading;
    metrics->tmAveCharWidth = m.aveCharWidth;
    metrics->tmMaxCharWidth = m.maxCharWidth;
    // A font that states no weight is reported as normal rather than as 0.
    metrics->tmWeight = lf.lfWeight == FW_DONTCARE ? FW_NORMAL : lf.lfWeight;
    metrics->tmDigitizedAspectX = 96;
    metrics->tmDigitizedAspectY = 96;
    metrics->tmFirstChar = 0x20;
    metrics->tmLastChar = 0xFFFC;
    metrics->tmDefaultChar = u'?';
    metrics->tmBreakChar = u' ';
    metrics->tmItalic = lf.lfItalic;
    metrics->tmUnderlined = lf.lfUnderline;
    metrics->tmStruckOut = lf.lfStrikeOut;
    metrics->tmCharSet = lf.lfCharSet;
    return TRUE;
}

}  // namespace osl
