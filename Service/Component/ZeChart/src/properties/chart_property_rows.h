// The property-table rows of the chart's own 61 properties, in the order in
// which they stand in the chart's property table. The common rows go around
// them: Id, Left, Top, Right, Bottom, Width, Height, Visible, Enable and
// BindDataset before the first, Contents and ToolTipText between the rows
// of Xaxisstep and AxisLabelColor (kRowsBeforeContents rows come
// before Contents, the rest after ToolTipText).
#pragma once

#include <cstddef>

#include "properties/chart_property_ids.h"
#include "ze_component_tables.h"

namespace ze_chart_rows {

// The compiler joins the two adjacent literals into one string of 22 words. The comma that ends
// the first literal is part of the list: without it Doughnut and Pyramid would run together as one
// word. The string only fills the word column of the Gallery row. Ze_ChartProperties::Write checks
// a written word against the property's Ze_ChartEnumSpec instead, so the two lists have to be kept
// in agreement. The row's default, BAR, differs from the list's Bar only in letter case, which a
// write ignores.
inline constexpr const char16_t* kGalleryWords =
    u"Line,Bar,Curve,CandleStick,Pie,Scatter,Area,Pareto,OpenHilowClose,HilowClose,Surface,Radar,Cube,Doughnut,"
    u"Pyramid,Bubble,Step,Contour,CurveArea,Gantt,Spline,Polar";
// Shared by the LineStyle and GridLineStyle rows, so a word added or renamed here changes what the
// table lists for both properties. Each of them has its own id and its own stored value, and both
// rows give SOLID as the default. If one property is ever to offer a different set of words, it
// needs a string of its own.
inline constexpr const char16_t* kLineStyleWords = u"Solid,Dash,Dot,Dashdot,Dashdotdot";

// clang-format off
inline constexpr tag_ZE_PROPINFO kRows[] = {
    {ZE_CHART_PROP_BORDER, u"Border", -1, 0, 0, 2, u"", u"TRUE", 0, u"Border Property"},
    {ZE_CHART_PROP_BORDERCOLOR, u"BorderColor", -1, 0, 0, 7, u"", u"BLACK", 0, u"Border Color Property"},
    {ZE_CHART_PROP_BOTTOMGAP, u"BottomGap", -1, 0, 0, 0, u"", u"-1", 0, u"Bottom Gap Property"},
    {ZE_CHART_PROP_CHART3D, u"Chart3D", -1, 0, 0, 2, u"", u"FALSE", 0, u"Chart3D Property"},
    {ZE_CHART_PROP_CONTEXTMENU, u"ContextMenu", -1, 0, 0, 2, u"", u"FALSE", 0, u"Context Menu Property"},
    {ZE_CHART_PROP_GALLERY, u"Gallery", -1, 0, 0, 15, kGalleryWords, u"BAR", 0, u"Gallery Property"},
    {ZE_CHART_PROP_GRID, u"Grid", -1, 0, 0, 15, u"Nogrid,Horzgrid,Vertgrid,Gridy2", u"NOGRID", 0, u"Grid Property"},
    {ZE_CHART_PROP_LEFTGAP, u"LeftGap", -1, 0, 0, 0, u"", u"-1", 0, u"Left Gap Property"},
    {ZE_CHART_PROP_LEGENDBOX, u"Legendbox", -1, 0, 0, 2, u"", u"FALSE", 0, u"Legend Box Property"},
    {ZE_CHART_PROP_LINESTYLE, u"LineStyle", -1, 0, 0, 15, kLineStyleWords, u"SOLID", 0, u"Line Style Property"},
    {ZE_CHART_PROP_LINEWIDTH, u"LineWidth", -1, 0, 0, 0, u"", u"1", 0, u"Line Width Property"},
    {ZE_CHART_PROP_MARKERSHAPE, u"MarkerShape", -1, 0, 0, 0,
     u"None,Rect,Circle,Triangle,Diamond,Marble,Horzline,Vertline,Cross,Invertedtriangle,Cube,Many", u"RECT", 0,
     u"Marker Shape Property"},
    {ZE_CHART_PROP_MARKERSIZE, u"MarkerSize", -1, 0, 0, 0, u"", u"3", 0, u"MARKERSIZE Property"},
    {ZE_CHART_PROP_MARKERSTEP, u"MarkerStep", -1, 0, 0, 0, u"", u"1", 0, u"MARKERSTEP Property"},
    {ZE_CHART_PROP_MULTIPLECOLORS, u"MultipleColors", -1, 0, 0, 2, u"", u"FALSE", 0, u"MULTIPLECOLORS Property"},
    {ZE_CHART_PROP_PERSPECTIVE, u"Perspective", -1, 0, 0, 0, u"", u"0", 0, u"PERSPECTIVE Property"},
    {ZE_CHART_PROP_POINTLABELALIGN, u"Pointlabelalign", -1, 0, 0, 0, u"Right,Top,Left,Center,Bottom,Baseline", u"", 0,
     u"POINTLABELALIGN Property"},
    {ZE_CHART_PROP_POINTLABELANGLE, u"Pointlabelangle", -1, 0, 0, 0, u"", u"0", 0, u"POINTLABELANGLE Property"},
    {ZE_CHART_PROP_POINTLABELS, u"Pointlabels", -1, 0, 0, 2, u"", u"FALSE", 0, u"POINTLABELS Property"},
    {ZE_CHART_PROP_RIGHTGAP, u"Rightgap", -1, 0, 0, 0, u"", u"-1", 0, u"RIGHTGAP Property"},
    {ZE_CHART_PROP_SCROLLABLE, u"Scrollable", -1, 0, 0, 2, u"", u"FALSE", 0, u"SCROLLABLE Property"},
    {ZE_CHART_PROP_SERLEGBOX, u"Serlegbox", -1, 0, 0, 2, u"", u"FALSE", 0, u"SERLEGBOX Property"},
    {ZE_CHART_PROP_SHOWTIP, u"Showtip", -1, 0, 0, 2, u"", u"TRUE", 0, u"SHOWTIP Property"},
    {ZE_CHART_PROP_TITLE, u"Title", -1, 0, 0, 1, u"", u"", 0, u"TITLE Property"},
    {ZE_CHART_PROP_TOPGAP, u"Topgap", -1, 0, 0, 0, u"", u"-1", 0, u"TOPGAP Property"},
    {ZE_CHART_PROP_VIEW3D, u"View3D", -1, 0, 0, 2, u"", u"FALSE", 0, u"VIEW3D Property"},
    {ZE_CHART_PROP_VOLUME, u"Volume", -1, 0, 0, 0, u"", u"0", 0, u"VOLUME Property"},
    {ZE_CHART_PROP_WALLWIDTH, u"Wallwidth", -1, 0, 0, 0, u"", u"4", 0, u"WALLWIDTH Property"},
    {ZE_CHART_PROP_ZOOM, u"Zoom", -1, 0, 0, 2, u"", u"FALSE", 0, u"ZOOM Property"},
    {ZE_CHART_PROP_AXESSTYLE, u"Axesstyle", -1, 0, 0, 15, u"None,3Dframe,Math,Flatframe", u"3DFRAME", 0,
     u"AXESSTYLE Property"},
    {ZE_CHART_PROP_WALLCOLOR, u"Wallcolor", -1, 0, 0, 7, u"", u"WHITE", 0, u"WALL COLOR Property"},
    {ZE_CHART_PROP_BKCOLOR, u"BKColor", -1, 0, 0, 7, u"", u"0xC0C0C0", 0, u"BACK COLOR Property"},
    {ZE_CHART_PROP_TITLEPOSITION, u"Titleposition", -1, 0, 0, 0, u"", u"2", 0, u"Title Position Property"},
    {ZE_CHART_PROP_ALLOWRESIZE, u"Allowresize", -1, 0, 0, 2, u"", u"FALSE", 0, u"Allow Resize Property"},
    {ZE_CHART_PROP_TITLECOLOR, u"Titlecolor", -1, 0, 0, 7, u"", u"BLACK", 0, u"Title Color Property"},
    {ZE_CHART_PROP_CONSTANTLINEVALUE, u"Constantlinevalue", -1, 0, 0, 0, u"", u"0", 0, u"Constant Line Value Property"},
    {ZE_CHART_PROP_CONSTANTLINECOLOR, u"Constantlinecolor", -1, 0, 0, 7, u"", u"BLACK", 0, u"Constant Line Color Property"},
    {ZE_CHART_PROP_CONSTANTLINELABEL, u"Constantlinelabel", -1, 0, 0, 1, u"", u"Constant Line", 0,
     u"Constant Line Label Property"},
    {ZE_CHART_PROP_CONSTANTLINEAXIS, u"Constantlineaxis", -1, 0, 0, 15, u"Left,Right,Bottom", u"Left", 0,
     u"Constant Line Axis Property"},
    {ZE_CHART_PROP_CONSTANTLINEVISIBLE, u"Constantlinevisible", -1, 0, 0, 2, u"", u"FALSE", 0,
     u"Constant Line Visible Property"},
    {ZE_CHART_PROP_LABELTEXT, u"Labeltext", -1, 0, 0, 1, u"", u"", 0, u"Label Text Property"},
    {ZE_CHART_PROP_SERLEGBOXPOS, u"Serlegboxpos", -1, 0, 0, 15, u"Top,Left,Bottom,Right", u"Bottom", 0,
     u"SerLegBox Position Property"},
    {ZE_CHART_PROP_YAXISVISIBLE, u"Yaxisvisible", -1, 0, 0, 2, u"", u"TRUE", 0, u"Y Axis Visible Property"},
    {ZE_CHART_PROP_YAXISMIN, u"Yaxismin", -1, 0, 0, 0, u"", u"-1", 0, u"Y Axis Min Property"},
    {ZE_CHART_PROP_YAXISMAX, u"Yaxismax", -1, 0, 0, 0, u"", u"-1", 0, u"Y Axis Max Property"},
    {ZE_CHART_PROP_YAXISDECIMAL, u"Yaxisdecimal", -1, 0, 0, 0, u"", u"0", 0, u"Y Axis Decimal Property"},
    {ZE_CHART_PROP_YAXISSTEP, u"Yaxisstep", -1, 0, 0, 0, u"", u"0", 0, u"Y Axis Step Property"},
    {ZE_CHART_PROP_Y2AXISVISIBLE, u"Y2axisvisible", -1, 0, 0, 2, u"", u"FALSE", 0, u"Y2 Axis Visible Property"},
    {ZE_CHART_PROP_Y2AXISMIN, u"Y2axismin", -1, 0, 0, 0, u"", u"-1", 0, u"Y2 Axis Min Property"},
    {ZE_CHART_PROP_Y2AXISMAX, u"Y2axismax", -1, 0, 0, 0, u"", u"-1", 0, u"Y2 Axis Max Property"},
    {ZE_CHART_PROP_Y2AXISDECIMAL, u"Y2axisdecimal", -1, 0, 0, 0, u"", u"0", 0, u"Y2 Axis Decimal Property"},
    {ZE_CHART_PROP_Y2AXISSTEP, u"Y2axisstep", -1, 0, 0, 0, u"", u"0", 0, u"Y2 Axis Step Property"},
    {ZE_CHART_PROP_Y2AXISAUTOSCALE, u"Y2axisautoscale", -1, 0, 0, 2, u"", u"TRUE", 0, u"Y2 Axis Auto scale Property"},
    {ZE_CHART_PROP_YAXISAUTOSCALE, u"Yaxisautoscale", -1, 0, 0, 2, u"", u"TRUE", 0, u"Y Axis Auto scale Property"},
    {ZE_CHART_PROP_XAXISVISIBLE, u"Xaxisvisible", -1, 0, 0, 2, u"", u"TRUE", 0, u"X Axis Visible Property"},
    {ZE_CHART_PROP_XAXISSTEP, u"Xaxisstep", -1, 0, 0, 0, u"", u"1", 0, u"X Axis Step Property"},
    // Contents and ToolTipText stand here in the component's table.
    {ZE_CHART_PROP_AXISLABELCOLOR, u"AxisLabelColor", -1, 0, 0, 7, u"", u"BLACK", 0, u"Axis Label Color Property"},
    {ZE_CHART_PROP_GRIDLINECOLOR, u"GridLineColor", -1, 0, 0, 7, u"", u"GRAY", 0, u"Grid Line Color Property"},
    {ZE_CHART_PROP_GRIDLINESTYLE, u"GridLineStyle", -1, 0, 0, 15, kLineStyleWords, u"SOLID", 0,
     u"Grid Line Style Property"},
    {ZE_CHART_PROP_SCROLLMAXNUM, u"ScrollMaxNum", -1, 0, 0, 0, u"", u"1", 0, u"Scroll Max NUM Property"},
    {ZE_CHART_PROP_SCROLLMINNUM, u"ScrollMinNum", -1, 0, 0, 0, u"", u"1", 0, u"Scroll Min NUM Property"},
};
// clang-format on

inline constexpr std::size_t kRowCount = sizeof(kRows) / sizeof(kRows[0]);
// The ids run from 0 to 61 without 24, which makes 62 - 1 = 61 rows. The table of storage fields,
// kFields, asserts the same number, so a new property needs a row here, a field there and both
// counts raised together. The assertion compares the count alone: it does not see which ids the
// rows carry, so a row replaced by a second copy of another one still passes.
static_assert(kRowCount == 61, "the chart has 61 properties of its own");

// How many of kRows stand before the common Contents row.
inline constexpr std::size_t kRowsBeforeContents = 56;
// Ties the number to the table: index 56 - 1 = 55 must be the Xaxisstep row, which leaves 61 - 56
// = 5 rows, AxisLabelColor to ScrollMinNum, for after ToolTipText. A row inserted anywhere before
// Xaxisstep moves it to index 56 and stops the build until the constant becomes 57. Rows added
// after AxisLabelColor leave the constant as it is.
static_assert(kRows[kRowsBeforeContents - 1].id == ZE_CHART_PROP_XAXISSTEP);

// The row of a chart property id; ids of no chart row are refused at
// compile time when used in a constant expression.
constexpr const tag_ZE_PROPINFO& Row(int id) {
    // A search rather than kRows[id], because the rows stand in the order of the property table
    // and not by id. The two would not match in any case: the highest id is 61, while the last
    // index is 60. The loop also runs at compile time, where it costs the finished program
    // nothing.
    for (const tag_ZE_PROPINFO& row : kRows) {
        // The address of an element can be returned even from a constant expression, because kRows
        // is an inline constexpr variable with static storage. The row stays valid for the whole
        // run of the program and is the same object in each source file that includes this header.
        if (row.id == id)
            return row;
    }
    // Reached when no row matches, for example for 24. A throw cannot be part of a constant
    // expression, so a constexpr variable initialised from Row(24) does not compile. In a call
    // evaluated at run time the same line really throws, and what it throws is a const char*,
    // which a handler for std::exception does not catch. Callers with an id known only at run time
    // should therefore make sure first that it is a chart property, as IsChartProperty does.
    throw "not a chart property id";
}

}  // namespace ze_chart_rows
