// Draws shaped text lines with Cairo glyph runs, switching faces where the
// CJK face stands in, then the decorations.
#include "text_render_internal.h"

#include <algorithm>
#include <string>

#include "cairo_draw_internal.h"

namespace osl::gdi_detail {

namespace {

void FillBar(cairo_t* cr, double x0, double x1, int y, int thickness) {
    if (x1 <= x0)
        return;
    cairo_rectangle(cr, x0, y, x1 - x0, thickness);
    cairo_fill(cr);
}

}  // namespace

bool TextLength(const char16_t* text, long long count, std::size_t* length) {
    if (count == -1) {
        *length = text ? std::char_traits<char16_t>::length(text) : 0;
        return true;
    }
    if (count < 0 || (count > 0 && !text))
        return false;
    *length = static_cast<std::size_t>(count);
    return true;
}

int RenderTextLine(DeviceContext& dc, Font& font, int x, int top, std::u16string_view text, const Region& clip,
                   const TextLineStyle& style) {
    std::vector<ShapedGlyph> shaped;
    font.Shape(text, shaped);
    const FontMetrics metrics = font.Metrics();
    const int baseline = top + metrics.ascent;

    // Pen positions of every glyph, and the x of every unit for underlines.
    std::vector<int> unitX(text.size() + 1, 0);
    std::vector<cairo_glyph_t> faceGlyphs[2];
    int penX = x;
    for (std::size_t i = 0; i < shaped.size(); ++i) {
        const ShapedGlyph& g = shaped[i];
        const std::size_t end = i + 1 < shaped.size() ? shaped[i + 1].unit : text.size();
        int advance = g.advance;
        if (style.dx) {
            advance = 0;
            for (std::size_t u = g.unit; u < end; ++u)
                advance += style.dx[u];
        }
        for (std::size_t u = g.unit; u < end; ++u)
            unitX[u] = penX;
        if (g.index != 0 || g.advance != 0)
            faceGlyphs[g.face].push_back(cairo_glyph_t{g.index, double(penX), double(baseline)});
        penX += advance;
    }
    unitX[text.size()] = penX;

    cairo_surface_t* surface = dc.surface();
    if (!surface || clip.empty())
        return penX - x;
    gdi::ContextPtr cr = ClippedContext(surface, clip);
    SetSourceColor(cr.get(), dc.Paint(dc.state().textColor));
    for (int face = 0; face < 2; ++face) {
        if (faceGlyphs[face].empty())
            continue;
        cairo_set_scaled_font(cr.get(), font.ScaledFace(face));
        cairo_show_glyphs(cr.get(), faceGlyphs[face].data(), static_cast<int>(faceGlyphs[face].size()));
    }
    const int thickness = metrics.underlineThickness;
    const int underlineY = baseline + std::max(1, metrics.descent / 3);
    if (font.logFont().lfUnderline)
        FillBar(cr.get(), x, penX, underlineY, thickness);
    if (font.logFont().lfStrikeOut)
        FillBar(cr.get(), x, penX, baseline - metrics.ascent / 3, thickness);
    if (style.marked) {
        for (std::size_t unit : *style.marked) {
            if (unit >= text.size())
                continue;
            std::size_t next = unit + 1;
            while (next < text.size() && unitX[next] == unitX[unit])
                ++next;
            FillBar(cr.get(), unitX[unit], unitX[next], underlineY, thickness);
        }
    }
    return penX - x;
}

}  // namespace osl::gdi_detail
