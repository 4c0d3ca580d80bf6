// Chart text through Cairo in the DejaVu face the drawing layer ships with.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "chart_model_internal.h"
#include "chart_text_internal.h"
#include "osl/activex/chart_control.h"
#include "osl/kernel/utf8.h"

namespace osl::chart_detail {

namespace {
constexpr const char* kFace = "DejaVu Sans";
// Texts longer than this are cut for drawing; nobody reads more in a chart.
constexpr std::size_t kMaxDrawnUnits = 200;

// Measuring and drawing both convert here, so a cut text is measured at the length that is drawn.
std::string Utf8Of(const std::u16string& text) {
    std::string out;
    Utf16ToUtf8(text.size() > kMaxDrawnUnits ? text.substr(0, kMaxDrawnUnits) : text, out);
    return out;
}
}  // namespace

// The low byte of the code is the size in points, held to 4 to 48; flags give bold and italic. The
// font stays set in the context, so choose it before measuring or drawing.
void SelectChartFont(cairo_t* cr, std::int32_t fontCode) {
    const int points = std::clamp(fontCode & 0xFF, 4, 48);
    cairo_select_font_face(cr, kFace, (fontCode & CF_ITALIC) ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           (fontCode & CF_BOLD) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    // Converts points to pixels at 96 per inch: 12 points become 16.
    cairo_set_font_size(cr, points * 96.0 / 72.0);
}

// A COLORREF keeps red in its lowest byte, so 0x0000FF is pure red.
void SetSourceColor(cairo_t* cr, COLORREF color) {
    cairo_set_source_rgb(cr, (color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, ((color >> 16) & 0xFF) / 255.0);
}

double TextWidth(cairo_t* cr, const std::u16string& text) {
    const std::string utf8 = Utf8Of(text);
    cairo_text_extents_t extents{};
    cairo_text_extents(cr, utf8.c_str(), &extents);
    return extents.x_advance;
}

// Depends on the font alone, so lines of different text get equal heights.
double TextHeight(cairo_t* cr) {
    cairo_font_extents_t extents{};
    cairo_font_extents(cr, &extents);
    return extents.ascent + extents.descent;
}

void DrawChartText(cairo_t* cr, const std::u16string& text, double x, double y, Anchor anchor, double degrees) {
    if (text.empty())
        return;
    const std::string utf8 = Utf8Of(text);
    cairo_text_extents_t extents{};
    cairo_text_extents(cr, utf8.c_str(), &extents);
    cairo_font_extents_t font{};
    cairo_font_extents(cr, &font);
    const double w = extents.x_advance;
    const double h = font.ascent + font.descent;
    // The anchor's value encodes a 3 by 3 grid: 5 gives column 2 and row 1, so the text ends at x
    // and is centred on y.
    const int column = static_cast<int>(anchor) % 3;
    const int row = static_cast<int>(anchor) / 3;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Cairo turns clockwise for positive angles as y points down; the minus makes positive degrees
    // turn anticlockwise.
    if (degrees != 0 && std::isfinite(degrees))
        cairo_rotate(cr, -degrees * M_PI / 180.0);
    cairo_move_to(cr, -w * column / 2.0, -h * row / 2.0 + font.ascent);
    cairo_show_text(cr, utf8.c_str());
    cairo_restore(cr);
}

std::u16string FormatNumber(double value, int decimals) {
    if (!std::isfinite(value))
        return u"";
    char buffer[64];
    // Values within 1e-12 of zero print as plain zero, so rounding noise shows no minus sign.
    std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(decimals, 0, 10), std::fabs(value) < 1e-12 ? 0.0 : value);
    return std::u16string(buffer, buffer + std::char_traits<char>::length(buffer));
}

}  // namespace osl::chart_detail
