// How each chart property is sent to the control with its stored value.
#include <string>

#include "properties/chart_properties.h"
#include "properties/chart_property_fields.h"

// Turns a property id into the calls that carry its stored value from m_state to the control, so a
// value has to be in m_state before its id is sent. Plain properties go out as one put call, while
// others go through helpers that work on a series, an axis or the legend box object, or that send
// several stored fields together. The Apply methods send one stored property each through
// SendStored, which does nothing while the host has no control. Results of the put calls go to
// Check, and a failed put does not stop the calls after it.
void Ze_ChartProperties::Send(int id, osl::IChartFX& chart) {
    const Ze_ChartPropertyState& s = m_state;
    switch (id) {
    case ZE_CHART_PROP_BORDER: Check(chart.put_Border(s.border)); break;
    case ZE_CHART_PROP_BORDERCOLOR: Check(chart.put_BorderColor(s.borderColor)); break;
    case ZE_CHART_PROP_BOTTOMGAP: Check(chart.put_BottomGap(s.bottomGap)); break;
    case ZE_CHART_PROP_LEFTGAP: Check(chart.put_LeftGap(s.leftGap)); break;
    case ZE_CHART_PROP_RIGHTGAP: Check(chart.put_RightGap(s.rightGap)); break;
    case ZE_CHART_PROP_TOPGAP: Check(chart.put_TopGap(s.topGap)); break;
    case ZE_CHART_PROP_CHART3D:
        // Switching 3D also sets the control's axes style, 1 for 3D and 2 for flat, without
        // touching s.axesStyle. With the defaults, chart3D 0 and axesStyle 1, the control ends on
        // 2 until ZE_CHART_PROP_AXESSTYLE is sent, so whichever of the two ids goes last decides
        // the style.
        Check(chart.put_Chart3D(s.chart3D));
        Check(chart.put_AxesStyle(s.chart3D != 0 ? 1 : 2));
        break;
    case ZE_CHART_PROP_CONTEXTMENU: Check(chart.put_ContextMenus(s.contextMenu)); break;
    case ZE_CHART_PROP_GALLERY: SendGallery(chart); break;
    case ZE_CHART_PROP_GRID: Check(chart.put_Grid(s.grid)); break;
    case ZE_CHART_PROP_LEGENDBOX: Check(chart.put_LegendBox(s.legendBox)); break;
    case ZE_CHART_PROP_LINESTYLE: Check(chart.put_LineStyle(s.lineStyle)); break;
    case ZE_CHART_PROP_LINEWIDTH: Check(chart.put_LineWidth(s.lineWidth)); break;
    case ZE_CHART_PROP_MARKERSHAPE: Check(chart.put_MarkerShape(s.markerShape)); break;
    case ZE_CHART_PROP_MARKERSIZE: Check(chart.put_MarkerSize(s.markerSize)); break;
    case ZE_CHART_PROP_MARKERSTEP: Check(chart.put_MarkerStep(s.markerStep)); break;
    case ZE_CHART_PROP_MULTIPLECOLORS: Check(chart.put_MultipleColors(s.multipleColors)); break;
    case ZE_CHART_PROP_PERSPECTIVE: Check(chart.put_Perspective(s.perspective)); break;
    case ZE_CHART_PROP_POINTLABELALIGN: Check(chart.put_PointLabelAlign(s.pointLabelAlign)); break;
    case ZE_CHART_PROP_POINTLABELANGLE: Check(chart.put_PointLabelAngle(s.pointLabelAngle)); break;
    case ZE_CHART_PROP_POINTLABELS: Check(chart.put_PointLabels(s.pointLabels)); break;
    case ZE_CHART_PROP_SCROLLABLE: Check(chart.put_Scrollable(s.scrollable)); break;
    case ZE_CHART_PROP_SERLEGBOX: Check(chart.put_SerLegBox(s.serLegBox)); break;
    case ZE_CHART_PROP_SHOWTIP: Check(chart.put_ShowTips(s.showTip)); break;
    case ZE_CHART_PROP_VIEW3D: Check(chart.put_View3D(s.view3D)); break;
    case ZE_CHART_PROP_VOLUME: Check(chart.put_Volume(s.volume)); break;
    case ZE_CHART_PROP_WALLWIDTH: Check(chart.put_WallWidth(s.wallWidth)); break;
    case ZE_CHART_PROP_ZOOM: Check(chart.put_Zoom(s.zoom)); break;
    case ZE_CHART_PROP_AXESSTYLE: Check(chart.put_AxesStyle(s.axesStyle)); break;
    case ZE_CHART_PROP_WALLCOLOR:
        // The wall is drawn only in 3D; the colour waits until then.
        if (s.chart3D == 1)
            Check(chart.put_RGB3DBk(s.wallColor));
        break;
    case ZE_CHART_PROP_BKCOLOR: Check(chart.put_RGBBk(s.bkColor)); break;
    case ZE_CHART_PROP_ALLOWRESIZE: Check(chart.put_AllowResize(s.allowResize)); break;
    case ZE_CHART_PROP_LABELTEXT: Check(chart.put_HText(ZeChartText(s.labelText))); break;
    case ZE_CHART_PROP_SERLEGBOXPOS: SendSerLegBoxPos(chart); break;
    case ZE_CHART_PROP_TITLE: SendTitle(chart); break;
    case ZE_CHART_PROP_TITLECOLOR: SendTitleColor(chart); break;
    case ZE_CHART_PROP_TITLEPOSITION: SendTitlePosition(chart); break;
    case ZE_CHART_PROP_CONSTANTLINEVISIBLE: SendConstantLine(chart); break;
    case ZE_CHART_PROP_CONSTANTLINEVALUE:
    case ZE_CHART_PROP_CONSTANTLINECOLOR:
    case ZE_CHART_PROP_CONSTANTLINELABEL:
    // The helper is not told which of the four ids changed, so it has to work from the stored
    // fields. Visibility has its own helper above.
    case ZE_CHART_PROP_CONSTANTLINEAXIS: SendConstantLineChange(chart); break;
    case ZE_CHART_PROP_YAXISVISIBLE:
    case ZE_CHART_PROP_YAXISMIN:
    case ZE_CHART_PROP_YAXISMAX:
    case ZE_CHART_PROP_YAXISDECIMAL:
    // Minimum, maximum, decimals and step share the route of the visible flag, because the helper
    // gets just the axis index: 0 is the Y axis, 1 the secondary Y axis and 2 the X axis.
    case ZE_CHART_PROP_YAXISSTEP: SendAxisVisible(chart, 0); break;
    case ZE_CHART_PROP_Y2AXISVISIBLE:
    case ZE_CHART_PROP_Y2AXISMIN:
    case ZE_CHART_PROP_Y2AXISMAX:
    case ZE_CHART_PROP_Y2AXISDECIMAL:
    case ZE_CHART_PROP_Y2AXISSTEP: SendAxisVisible(chart, 1); break;
    // Automatic scale has a helper of its own, with the same axis indexes as SendAxisVisible.
    case ZE_CHART_PROP_YAXISAUTOSCALE: SendAxisAutoScale(chart, 0); break;
    case ZE_CHART_PROP_Y2AXISAUTOSCALE: SendAxisAutoScale(chart, 1); break;
    case ZE_CHART_PROP_XAXISVISIBLE:
    case ZE_CHART_PROP_XAXISSTEP: SendAxisVisible(chart, 2); break;
    case ZE_CHART_PROP_AXISLABELCOLOR:
        // Y axis labels, X axis labels, secondary Y axis labels.
        for (const std::int32_t font : {5, 4, 10})
            Check(chart.put_RGBFont(font, s.axisLabelColor));
        break;
    case ZE_CHART_PROP_GRIDLINECOLOR:
        // Horizontal and vertical grid lines.
        for (const std::int32_t item : {0, 1})
            Check(chart.put_ItemColor(item, s.gridLineColor));
        break;
    case ZE_CHART_PROP_GRIDLINESTYLE:
        // Items 0 and 1 are the same two sets of grid lines as for the colour above, so both take
        // one style.
        for (const std::int32_t item : {0, 1})
            Check(chart.put_ItemStyle(item, s.gridLineStyle));
        break;
    case ZE_CHART_PROP_SCROLLMINNUM:
    // Either bound leads to the same call, since the visible range needs both numbers.
    case ZE_CHART_PROP_SCROLLMAXNUM: SendScrollView(chart); break;
    default: break;
    }
}

// Sets the gallery on the series one by one, not on the chart, so it reaches just the series that
// exist at the time of the call. With no series the loop sends nothing, and a series added later
// needs another send.
void Ze_ChartProperties::SendGallery(osl::IChartFX& chart) {
    const int code = m_state.gallery;
    // A code outside 1 to 22 leaves the control's galleries as they are. Inside the range 21 and
    // 22 are replaced below and the rest pass unchanged, so 5 is sent as 5 and 22 as
    // GALLERY_RADAR.
    if (code < 1 || code > 22)
        return;
    // Spline is drawn as a curve and Polar as a radar.
    const std::int32_t gallery = code == 21 ? osl::GALLERY_CURVE : code == 22 ? osl::GALLERY_RADAR : code;
    std::int32_t count = 0;
    // Without a valid count there is nothing to loop over, so a failed call ends the send here.
    if (!Check(chart.get_NSeries(&count)))
        return;
    for (std::int32_t i = 0; i < count; ++i) {
        // A series that cannot be fetched is skipped and the ones after it still get the gallery.
        auto series = FetchPart<osl::ICfxSeries>([&](osl::ICfxSeries** out) { return chart.get_Series(i, out); });
        if (series)
            Check(series->put_Gallery(gallery));
    }
}

// The position belongs to the legend box object, not to the chart, so the box is fetched first and
// nothing is sent if that fails.
void Ze_ChartProperties::SendSerLegBoxPos(osl::IChartFX& chart) {
    auto box = FetchPart<osl::ICfxLegendBox>([&](osl::ICfxLegendBox** out) { return chart.get_SerLegBoxObj(out); });
    if (box)
        Check(box->put_Docked(m_state.serLegBoxPos));
}

// The returned pointer holds the axis for the caller and is empty when the fetch fails, so test it
// before use.
osl::ComPtr<osl::ICfxAxis> Ze_ChartProperties::GetAxis(osl::IChartFX& chart, int index) {
    return FetchPart<osl::ICfxAxis>([&](osl::ICfxAxis** out) { return chart.get_Axis(index, out); });
}

// ---- single properties the component sends around the data fill

void Ze_ChartProperties::SendStored(int id) {
    // Without a control the value simply stays in m_state, so the Apply methods can be called
    // before the control is made.
    if (osl::IChartFX* chart = m_host.GetChartControl())
        Send(id, *chart);
}

// Call it once the series exist, because SendGallery writes to the series present at that moment.
void Ze_ChartProperties::ApplyGallery() {
    SendStored(ZE_CHART_PROP_GALLERY);
}
void Ze_ChartProperties::ApplyChart3D() {
    SendStored(ZE_CHART_PROP_CHART3D);
}
// Call it after ApplyChart3D when the stored style is to win, since the 3D switch sets the axes
// style too.
void Ze_ChartProperties::ApplyAxesStyle() {
    SendStored(ZE_CHART_PROP_AXESSTYLE);
}
void Ze_ChartProperties::ApplySerLegBox() {
    SendStored(ZE_CHART_PROP_SERLEGBOX);
}
void Ze_ChartProperties::ApplySerLegBoxPos() {
    SendStored(ZE_CHART_PROP_SERLEGBOXPOS);
}
void Ze_ChartProperties::ApplyMultipleColors() {
    SendStored(ZE_CHART_PROP_MULTIPLECOLORS);
}
void Ze_ChartProperties::ApplyYAxisVisible() {
    SendStored(ZE_CHART_PROP_YAXISVISIBLE);
}
void Ze_ChartProperties::ApplyY2AxisVisible() {
    SendStored(ZE_CHART_PROP_Y2AXISVISIBLE);
}
void Ze_ChartProperties::ApplyXAxisVisible() {
    SendStored(ZE_CHART_PROP_XAXISVISIBLE);
}
void Ze_ChartProperties::ApplyConstantLineVisible() {
    SendStored(ZE_CHART_PROP_CONSTANTLINEVISIBLE);
}
