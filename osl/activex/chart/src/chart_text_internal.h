// Text of the chart: the pinned DejaVu face at a font code's size and
// weight, measuring, drawing at an anchor with an angle, and numbers.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "osl/types.h"

namespace osl::chart_detail {

// Where the anchor point lies on the text's box.
enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

void SelectChartFont(cairo_t* cr, std::int32_t fontCode);
void SetSourceColor(cairo_t* cr, COLORREF color);
// Width and height of a line of text in the selected font.
double TextWidth(cairo_t* cr, const std::u16string& text);
double TextHeight(cairo_t* cr);
// Draws text so that `anchor` of its box is at (x, y), the box turned by
// `degrees` counter-clockwise about that point.
void DrawChartText(cairo_t* cr, const std::u16string& text, double x, double y, Anchor anchor, double degrees = 0);
// A number with `decimals` digits after the point (0 to 10).
std::u16string FormatNumber(double value, int decimals);

}  // namespace osl::chart_detail
