// The storage of every chart property by id.
#include "properties/chart_property_fields.h"

#include <climits>
#include <cmath>

#include "properties/chart_property_ids.h"

namespace {

using K = Ze_ChartValueKind;
using S = Ze_ChartPropertyState;

// clang-format off
const Ze_ChartPropertyField kFields[] = {
    {ZE_CHART_PROP_BORDER, K::Flag, &S::border},
    {ZE_CHART_PROP_BORDERCOLOR, K::Colour, &S::borderColor},
    {ZE_CHART_PROP_BOTTOMGAP, K::Int16, &S::bottomGap},
    {ZE_CHART_PROP_CHART3D, K::Flag, &S::chart3D},
    {ZE_CHART_PROP_CONTEXTMENU, K::Flag, &S::contextMenu},
    {ZE_CHART_PROP_GALLERY, K::Enumerated, &S::gallery},
    {ZE_CHART_PROP_GRID, K::Enumerated, &S::grid},
    {ZE_CHART_PROP_LEFTGAP, K::Int16, &S::leftGap},
    {ZE_CHART_PROP_LEGENDBOX, K::Flag, &S::legendBox},
    {ZE_CHART_PROP_LINESTYLE, K::Enumerated, &S::lineStyle},
    {ZE_CHART_PROP_LINEWIDTH, K::Int16, &S::lineWidth},
    {ZE_CHART_PROP_MARKERSHAPE, K::Enumerated, &S::markerShape},
    {ZE_CHART_PROP_MARKERSIZE, K::Int16, &S::markerSize},
    {ZE_CHART_PROP_MARKERSTEP, K::Int16, &S::markerStep},
    {ZE_CHART_PROP_MULTIPLECOLORS, K::Flag, &S::multipleColors},
    {ZE_CHART_PROP_PERSPECTIVE, K::Percent, &S::perspective},
    {ZE_CHART_PROP_POINTLABELALIGN, K::Enumerated, &S::pointLabelAlign},
    {ZE_CHART_PROP_POINTLABELANGLE, K::Int16, &S::pointLabelAngle},
    {ZE_CHART_PROP_XAXISVISIBLE, K::Flag, &S::xAxisVisible},
    {ZE_CHART_PROP_POINTLABELS, K::IntegerForm, &S::pointLabels},
    {ZE_CHART_PROP_RIGHTGAP, K::Int16, &S::rightGap},
    {ZE_CHART_PROP_SCROLLABLE, K::Flag, &S::scrollable},
    {ZE_CHART_PROP_SERLEGBOX, K::Flag, &S::serLegBox},
    {ZE_CHART_PROP_SHOWTIP, K::Flag, &S::showTip},
    {ZE_CHART_PROP_TITLE, K::Text, &S::title},
    {ZE_CHART_PROP_TOPGAP, K::Int16, &S::topGap},
    {ZE_CHART_PROP_VIEW3D, K::Flag, &S::view3D},
    {ZE_CHART_PROP_VOLUME, K::Percent, &S::volume},
    {ZE_CHART_PROP_WALLWIDTH, K::Int16, &S::wallWidth},
    {ZE_CHART_PROP_ZOOM, K::Flag, &S::zoom},
    {ZE_CHART_PROP_AXESSTYLE, K::Enumerated, &S::axesStyle},
    {ZE_CHART_PROP_WALLCOLOR, K::Colour, &S::wallColor},
    {ZE_CHART_PROP_BKCOLOR, K::Colour, &S::bkColor},
    {ZE_CHART_PROP_TITLEPOSITION, K::Int16, &S::titlePosition},
    {ZE_CHART_PROP_ALLOWRESIZE, K::Flag, &S::allowResize},
    {ZE_CHART_PROP_TITLECOLOR, K::Colour, &S::titleColor},
    {ZE_CHART_PROP_CONSTANTLINEVALUE, K::Number, &S::constantLineValue},
    {ZE_CHART_PROP_CONSTANTLINECOLOR, K::Colour, &S::constantLineColor},
    {ZE_CHART_PROP_CONSTANTLINELABEL, K::Text, &S::constantLineLabel},
    {ZE_CHART_PROP_CONSTANTLINEAXIS, K::Enumerated, &S::constantLineAxis},
    {ZE_CHART_PROP_CONSTANTLINEVISIBLE, K::Flag, &S::constantLineVisible},
    {ZE_CHART_PROP_LABELTEXT, K::Text, &S::labelText},
    {ZE_CHART_PROP_SERLEGBOXPOS, K::Enumerated, &S::serLegBoxPos},
    {ZE_CHART_PROP_YAXISMIN, K::Number, &S::yAxisMin},
    {ZE_CHART_PROP_YAXISMAX, K::Number, &S::yAxisMax},
    {ZE_CHART_PROP_YAXISDECIMAL, K::Int16, &S::yAxisDecimal},
    {ZE_CHART_PROP_YAXISSTEP, K::TruncatedNumber, &S::yAxisStep},
    {ZE_CHART_PROP_Y2AXISMIN, K::Number, &S::y2AxisMin},
    {ZE_CHART_PROP_Y2AXISMAX, K::TruncatedNumber, &S::y2AxisMax},
    {ZE_CHART_PROP_Y2AXISDECIMAL, K::Int16, &S::y2AxisDecimal},
    {ZE_CHART_PROP_Y2AXISSTEP, K::TruncatedNumber, &S::y2AxisStep},
    {ZE_CHART_PROP_YAXISVISIBLE, K::Flag, &S::yAxisVisible},
    {ZE_CHART_PROP_Y2AXISVISIBLE, K::Flag, &S::y2AxisVisible},
    {ZE_CHART_PROP_YAXISAUTOSCALE, K::Flag, &S::yAxisAutoScale},
    {ZE_CHART_PROP_Y2AXISAUTOSCALE, K::Flag, &S::y2AxisAutoScale},
    {ZE_CHART_PROP_XAXISSTEP, K::TruncatedNumber, &S::xAxisStep},
    {ZE_CHART_PROP_AXISLABELCOLOR, K::Colour, &S::axisLabelColor},
    {ZE_CHART_PROP_GRIDLINECOLOR, K::Colour, &S::gridLineColor},
    {ZE_CHART_PROP_GRIDLINESTYLE, K::Enumerated, &S::gridLineStyle},
    {ZE_CHART_PROP_SCROLLMINNUM, K::ScrollLimit, &S::scrollMinNum},
    {ZE_CHART_PROP_SCROLLMAXNUM, K::ScrollLimit, &S::scrollMaxNum},
};
// clang-format on

static_assert(std::size(kFields) == 61, "one field per chart property");

}  // namespace

// This lookup decides what counts as a chart property: IsChartProperty tests its result for null,
// and Write and Read answer -1 when it finds nothing. The pointer leads into the constant table,
// so callers may keep it and must not free it.
const Ze_ChartPropertyField* FindChartPropertyField(int id) noexcept {
    for (const Ze_ChartPropertyField& field : kFields) {
        // The id is compared rather than used as an index, since the ids run to 61 with 24 left
        // out while the table has 61 entries, the last at index 60. The rows may therefore stand
        // in any order, but an id entered twice would only ever find its first row.
        if (field.id == id)
            return &field;
    }
    return nullptr;
}

// Rounds towards zero, so 2.9 gives 2 and -2.9 gives -2. The tests come before the cast because
// converting a double that does not fit an int is undefined behaviour in C++. Read uses this for
// the TruncatedNumber kind, and SendAxisVisible for the step of the X axis.
int TruncateChartNumber(double value) noexcept {
    // Needs its own test: every ordered comparison with NaN is false, so NaN would pass both limit
    // checks below and reach the cast.
    if (std::isnan(value))
        return 0;
    // INT_MAX converts to double exactly, so the comparison is not blurred by rounding. 3e9 and
    // positive infinity both end here and give 2147483647.
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    // The mirror case: -3e9 and negative infinity give -2147483648.
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    // Only values strictly between the two limits arrive here, so the truncated result fits an
    // int; -0.5 becomes 0.
    return static_cast<int>(value);
}
