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

namespace {

// Units shaped at a time: the walk along a line holds no more than this.
constexpr std::size_t kShapeChunk = 512;

std::size_t ChunkEnd(std::u16string_view text, std::size_t begin) {
    std::size_t end = std::min(text.size(), begin + kShapeChunk);
    // A surrogate pair stays whole.
    if (end < text.size() && end > begin && text[end - 1] >= 0xD800 && text[end - 1] <= 0xDBFF)
        ++end;
    return end;
}

// The glyphs of a line that can show in a span of x, with their pen
// positions, and where the walk along the line stopped.
struct VisibleRun {
    std::vector<cairo_glyph_t> faceGlyphs[2];
    std::vector<std::pair<int, int>> marks;  // x spans of the underlined units
    int endX = 0;
};

VisibleRun WalkLine(Font& font, int x, int baseline, std::u16string_view text, int fromX, int toX,
                    const TextLineStyle& style) {
    VisibleRun run;
    std::vector<ShapedGlyph> shaped;
    std::size_t nextMark = 0;
    const std::vector<std::size_t> noMarks;
    const std::vector<std::size_t>& marked = style.marked ? *style.marked : noMarks;
    int openMark = -1;  // x where the underline of a marked unit began
    int penX = x;
    for (std::size_t begin = 0; begin < text.size() && penX <= toX;) {
        const std::size_t end = ChunkEnd(text, begin);
        font.Shape(text.substr(begin, end - begin), shaped);
        for (std::size_t i = 0; i < shaped.size(); ++i) {
            const ShapedGlyph& g = shaped[i];
            const std::size_t unit = begin + g.unit;
            const std::size_t next = i + 1 < shaped.size() ? begin + shaped[i + 1].unit : end;
            int advance = g.advance;
            if (style.dx) {
                advance = 0;
                for (std::size_t u = unit; u < next; ++u)
                    advance += style.dx[u];
            }
            // An underline runs to the first unit drawn further along.
            if (openMark >= 0 && penX != openMark) {
                run.marks.emplace_back(openMark, penX);
                openMark = -1;
            }
            while (nextMark < marked.size() && marked[nextMark] < next) {
                if (marked[nextMark] >= unit && openMark < 0)
                    openMark = penX;
                ++nextMark;
            }
            if ((g.index != 0 || g.advance != 0) && penX + advance >= fromX && penX <= toX)
                run.faceGlyphs[g.face].push_back(cairo_glyph_t{g.index, double(penX), double(baseline)});
            penX += advance;
        }
        begin = end;
    }
    if (openMark >= 0 && penX != openMark)
        run.marks.emplace_back(openMark, penX);
    run.endX = penX;
    return run;
}

}  // namespace

void RenderTextLine(DeviceContext& dc, Font& font, int x, int top, std::u16string_view text, const Region& clip,
                    const TextLineStyle& style) {
    cairo_surface_t* surface = dc.surface();
    if (!surface || clip.empty())
        return;
    const FontMetrics metrics = font.Metrics();
    const int baseline = top + metrics.ascent;
    // Only what the clip can show is shaped and drawn; glyphs that start a
    // little outside it may still reach into it.
    const RECT bounds = clip.BoundingBox();
    const int reach = metrics.maxCharWidth + metrics.height;
    const VisibleRun run = WalkLine(font, x, baseline, text, bounds.left - reach, bounds.right + reach, style);

    gdi::ContextPtr cr = ClippedContext(surface, clip);
    SetSourceColor(cr.get(), dc.Paint(dc.state().textColor));
    for (int face = 0; face < 2; ++face) {
        if (run.faceGlyphs[face].empty())
            continue;
        cairo_set_scaled_font(cr.get(), font.ScaledFace(face));
        cairo_show_glyphs(cr.get(), run.faceGlyphs[face].data(), static_cast<int>(run.faceGlyphs[face].size()));
    }
    const int thickness = metrics.underlineThickness;
    const int underlineY = baseline + std::max(1, metrics.descent / 3);
    if (font.logFont().lfUnderline)
        FillBar(cr.get(), x, run.endX, underlineY, thickness);
    if (font.logFont().lfStrikeOut)
        FillBar(cr.get(), x, run.endX, baseline - metrics.ascent / 3, thickness);
    for (const auto& [from, to] : run.marks)
        FillBar(cr.get(), from, to, underlineY, thickness);
}

}  // namespace osl::gdi_detail
