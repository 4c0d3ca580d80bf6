// The apply-all step: every stored value sent once the control exists.
#include <utility>

#include "properties/chart_properties.h"

namespace {

// The whole-chart settings, in the order they are sent.
constexpr int kChartSettings[] = {
    ZE_CHART_PROP_ALLOWRESIZE,
    ZE_CHART_PROP_BKCOLOR,
    ZE_CHART_PROP_BORDER,
    ZE_CHART_PROP_BORDERCOLOR,
    ZE_CHART_PROP_CONSTANTLINEVISIBLE,
    ZE_CHART_PROP_CONTEXTMENU,
    ZE_CHART_PROP_WALLCOLOR,
    ZE_CHART_PROP_WALLWIDTH,
    ZE_CHART_PROP_GRID,
    ZE_CHART_PROP_VIEW3D,
    ZE_CHART_PROP_LABELTEXT,
    ZE_CHART_PROP_LEGENDBOX,
    ZE_CHART_PROP_LINESTYLE,
    ZE_CHART_PROP_LINEWIDTH,
    ZE_CHART_PROP_MARKERSHAPE,
    ZE_CHART_PROP_MARKERSIZE,
    ZE_CHART_PROP_MARKERSTEP,
    ZE_CHART_PROP_MULTIPLECOLORS,
    ZE_CHART_PROP_PERSPECTIVE,
    ZE_CHART_PROP_POINTLABELALIGN,
    ZE_CHART_PROP_POINTLABELANGLE,
    ZE_CHART_PROP_POINTLABELS,
    ZE_CHART_PROP_SCROLLABLE,
    ZE_CHART_PROP_SHOWTIP,
    ZE_CHART_PROP_TITLE,
    ZE_CHART_PROP_TITLECOLOR,
    ZE_CHART_PROP_TITLEPOSITION,
    ZE_CHART_PROP_ZOOM,
};

// Axis labels and grid lines, sent after the series legends.
constexpr int kAxisDecorations[] = {ZE_CHART_PROP_AXISLABELCOLOR, ZE_CHART_PROP_GRIDLINECOLOR,
                                    ZE_CHART_PROP_GRIDLINESTYLE};

}  // namespace

// Without a control nothing is sent and the stored values stay as they are for a later call. The
// order is fixed by the sequence below: limits, gaps, chart settings, series legends, axis
// decorations, scroll view.
void Ze_ChartProperties::ApplyAll() {
    osl::IChartFX* chart = m_host.GetChartControl();
    if (chart == nullptr)
        return;
    // This only completes the stored limits from the control; it sends none.
    TakeControlAxisLimits(*chart);
    const std::pair<int, std::int16_t> gaps[] = {{ZE_CHART_PROP_BOTTOMGAP, m_state.bottomGap},
                                                 {ZE_CHART_PROP_RIGHTGAP, m_state.rightGap},
                                                 {ZE_CHART_PROP_LEFTGAP, m_state.leftGap},
                                                 {ZE_CHART_PROP_TOPGAP, m_state.topGap}};
    // A negative gap means that none is set and the control keeps its own; 0 is a real gap and is
    // sent.
    for (const auto& [id, gap] : gaps) {
        if (gap >= 0)
            Send(id, *chart);
    }
    for (const int id : kChartSettings)
        Send(id, *chart);
    m_host.ApplySeriesLegends();
    for (const int id : kAxisDecorations)
        Send(id, *chart);
    SendScrollView(*chart);
}

// An axis limit of -1 takes the control's current one.
void Ze_ChartProperties::TakeControlAxisLimits(osl::IChartFX& chart) {
    // min and max refer to the members of m_state, so assigning through a const Limits still
    // changes the stored values.
    struct Limits {
        int axis;
        double& min;
        double& max;
    };
    const Limits axes[] = {{0, m_state.yAxisMin, m_state.yAxisMax}, {1, m_state.y2AxisMin, m_state.y2AxisMax}};
    for (const Limits& limits : axes) {
        // With min -1 and max 50 only the minimum is read from the control and 50 stays. An axis
        // with both limits set is not even fetched.
        if (limits.min != -1 && limits.max != -1)
            continue;
        osl::ComPtr<osl::ICfxAxis> axis = GetAxis(chart, limits.axis);
        if (!axis)
            continue;
        double current = 0;
        // A failed read leaves the -1 in place, so the next ApplyAll tries again. A limit that was
        // read counts as set from then on and is no longer taken from the control.
        if (limits.min == -1 && Check(axis->get_Min(&current)))
            limits.min = current;
        if (limits.max == -1 && Check(axis->get_Max(&current)))
            limits.max = current;
    }
}
