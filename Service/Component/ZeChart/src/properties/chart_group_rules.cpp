// The rules that send groups of chart properties together: the title, the
// axes, the constant line and the scroll view.
#include <string>

#include "properties/chart_properties.h"
#include "properties/chart_property_fields.h"

namespace {

// Bold, 12 points: the font of a title.
constexpr std::int32_t kTitleFont = osl::CF_BOLD | 12;

// The stored settings of the Y axis (0) or the secondary Y axis (1).
struct ValueAxisSettings {
    int visible;
    int autoScale;
    std::int16_t decimals;
    double step;
    double min;
    double max;
};

ValueAxisSettings SettingsOf(const Ze_ChartPropertyState& s, int axis) {
    if (axis == 0)
        return {s.yAxisVisible, s.yAxisAutoScale, s.yAxisDecimal, s.yAxisStep, s.yAxisMin, s.yAxisMax};
    return {s.y2AxisVisible, s.y2AxisAutoScale, s.y2AxisDecimal, s.y2AxisStep, s.y2AxisMin, s.y2AxisMax};
}

}  // namespace

// ---- title: shown at Titleposition (0 left, 1 right, 2 top, 3 bottom)

void Ze_ChartProperties::SendTitle(osl::IChartFX& chart) {
    const std::int32_t position = m_state.titlePosition;
    Check(chart.put_Title(position, ZeChartText(m_state.title)));
    Check(chart.put_RGBFont(position, m_state.titleColor));
    Check(chart.put_Fonts(position, kTitleFont));
}

void Ze_ChartProperties::SendTitleColor(osl::IChartFX& chart) {
    const std::int32_t position = m_state.titlePosition;
    Check(chart.put_Title(position, ZeChartText(m_state.title)));
    Check(chart.put_RGBFont(position, m_state.titleColor));
}

// A title shown at the former position stays there.
void Ze_ChartProperties::SendTitlePosition(osl::IChartFX& chart) {
    Check(chart.put_Title(m_state.titlePosition, ZeChartText(m_state.title)));
}

// ---- axes: 0 Y, 1 secondary Y, 2 X

void Ze_ChartProperties::SendAxisVisible(osl::IChartFX& chart, int axis) {
    osl::ComPtr<osl::ICfxAxis> part = GetAxis(chart, axis);
    if (!part)
        return;
    if (axis == 2) {
        Check(part->put_Visible(m_state.xAxisVisible));
        Check(part->put_STEP(static_cast<std::int16_t>(TruncateChartNumber(m_state.xAxisStep))));
        return;
    }
    const ValueAxisSettings settings = SettingsOf(m_state, axis);
    Check(part->put_Visible(settings.visible));
    Check(part->put_Decimals(settings.decimals));
    Check(part->put_STEP(settings.step));
    SendAutoScale(*part, axis);
}

void Ze_ChartProperties::SendAxisAutoScale(osl::IChartFX& chart, int axis) {
    if (osl::ComPtr<osl::ICfxAxis> part = GetAxis(chart, axis))
        SendAutoScale(*part, axis);
}

// Fixed limits apply to a visible axis that does not scale itself.
void Ze_ChartProperties::SendAutoScale(osl::ICfxAxis& axis, int index) {
    const ValueAxisSettings settings = SettingsOf(m_state, index);
    Check(axis.put_AutoScale(settings.autoScale));
    if (settings.autoScale == 0 && settings.visible == 1) {
        Check(axis.put_Min(settings.min));
        Check(axis.put_Max(settings.max));
    }
}

// ---- constant line: item 0 of the control's constant lines

void Ze_ChartProperties::SendConstantLine(osl::IChartFX& chart) {
    Check(chart.ClearData(osl::CD_CONSTANTLINES));
    if (m_state.constantLineVisible != 1)
        return;
    Check(chart.OpenDataEx(osl::COD_CONSTANTS, 1, 0));
    auto lines = FetchPart<osl::ICfxConstants>([&](osl::ICfxConstants** out) { return chart.get_ConstantLine(out); });
    osl::ComPtr<osl::ICfxConst> line;
    if (lines)
        line = FetchPart<osl::ICfxConst>([&](osl::ICfxConst** out) { return lines->get_Item(0, out); });
    if (line) {
        Check(line->put_LineColor(m_state.constantLineColor));
        Check(line->put_Label(ZeChartText(m_state.constantLineLabel)));
        Check(line->put_Axis(m_state.constantLineAxis));
        Check(line->put_Value(m_state.constantLineValue));
    }
    Check(chart.CloseData(osl::COD_CONSTANTS));
}

// A changed line setting is shown when a line is shown or asked for.
void Ze_ChartProperties::SendConstantLineChange(osl::IChartFX& chart) {
    std::int32_t count = 0;
    auto lines = FetchPart<osl::ICfxConstants>([&](osl::ICfxConstants** out) { return chart.get_ConstantLine(out); });
    if (lines && !Check(lines->get_Count(&count)))
        count = 0;
    if (count > 0 || m_state.constantLineVisible == 1)
        SendConstantLine(chart);
}

// ---- scroll view of the X axis

void Ze_ChartProperties::SendScrollView(osl::IChartFX& chart) {
    if (osl::ComPtr<osl::ICfxAxis> axis = GetAxis(chart, 2))
        Check(axis->SetScrollView(m_state.scrollMinNum, m_state.scrollMaxNum));
}

void Ze_ChartProperties::ApplyScrollView() {
    if (osl::IChartFX* chart = m_host.GetChartControl())
        SendScrollView(*chart);
}
