// The chart component: its tables, defaults, properties and methods by id,
// redraw, the clipboard copy and the log line of failed control calls.
#include "chart.h"

#include "chart_com_report.h"
#include "chart_com_slot.h"
#include "chart_event_sink.h"
#include "chart_tables.h"
#include "osl/kernel/debug_output.h"
#include "properties/chart_property_ids.h"

namespace {

// Routes the component's generic property and method calls by id, either to the stored settings in
// m_properties or to the chart control in m_chart. Limits of the two Y axes go through the stored
// settings; limits of the X axes, X labels, redraw and the clipboard copy talk to the control
// directly. Failed control calls are logged through Succeeded and ReportComFailure and do not
// change the Ze_Result, so a caller of SetMin on an X axis sees a plain result even with no
// control.
int ArgumentCount(const Ze_VariantList* args) {
    return args != nullptr ? args->Count() : 0;
}

// The control's axis index of an axis name ("y", "y2", "x", "x2", any case),
// or -1.
std::int32_t AxisOfName(const Ze_WString& name) {
    // The position in this list is the axis index given to get_Axis. SetAxisLimit also relies on y
    // and y2 being 0 and 1, so the order must stay.
    static constexpr const char16_t* kNames[] = {u"y", u"y2", u"x", u"x2"};
    for (std::int32_t axis = 0; axis < 4; ++axis)
        if (name.CompareNoCase(kNames[axis]) == 0)
            return axis;
    return -1;
}

}  // namespace

ZeChart::ZeChart() {
    int propertyCount = 0;
    int methodCount = 0;
    int eventCount = 0;
    const tag_ZE_PROPINFO* properties = ze_chart_tables::Properties(propertyCount);
    const tag_ZE_DATAINFO* methods = ze_chart_tables::Methods(methodCount);
    const tag_ZE_EVENTINFO* events = ze_chart_tables::Events(eventCount);
    // The counts are filled by the three table calls above, so those must run first.
    InitComponentData(properties, propertyCount, methods, methodCount, events, eventCount);
}

// A virtual call made in a destructor runs this class's version, so DestroyNativeWindow here is
// ZeChart's own even when the object was of a derived class.
ZeChart::~ZeChart() {
    ContentsDocument().Clear();
    m_series.clear();
    (void)DestroyNativeWindow();
}

Ze_Result ZeChart::OnDefaultProperty() {
    m_properties.SetDefaults();
    return {};
}

Ze_Result ZeChart::SetPropertyById(int id, const Ze_VariantList*, const Ze_Variant& value) {
    if (id == ZE_PROP_CONTENTS) {
        // SetContents takes its text by non-const reference, so the converted value needs a named
        // variable.
        Ze_WString text = value.ToString();
        return SetContents(text);
    }
    if (Ze_ChartProperties::IsChartProperty(id))
        return m_properties.Write(id, value);
    return Ze_Result(-1);
}

Ze_Result ZeChart::GetPropertyById(int id, const Ze_VariantList*, Ze_Variant& out) {
    if (id == ZE_PROP_CONTENTS) {
        Ze_WString text;
        Ze_Result result = GetContents(text);
        // The output is set even when GetContents failed; the failure travels in the result alone.
        out = Ze_Variant(text);
        return result;
    }
    if (Ze_ChartProperties::IsChartProperty(id))
        return m_properties.Read(id, out);
    return Ze_Result(-1);
}

Ze_Result ZeChart::CallMethodById(int id, const Ze_VariantList* args, Ze_Variant*) {
    switch (id) {
    case ze_chart_tables::kReset: Refill(); return {};
    case ze_chart_tables::kSetMin: return SetAxisLimit(args, false);
    case ze_chart_tables::kSetMax: return SetAxisLimit(args, true);
    case ze_chart_tables::kSetXLabel: return SetXLabel(args);
    default: return Ze_Result(ze_ByIdNotHandled);
    }
}

// SetMin and SetMax set the named axis's minimum or maximum and turn its
// automatic scale off. For y and y2 this goes through their properties, so
// that the stored values follow and a later apply-all keeps the limit.
Ze_Result ZeChart::SetAxisLimit(const Ze_VariantList* args, bool maximum) {
    if (ArgumentCount(args) < 2)
        return Ze_Result(-1);
    const std::int32_t axisIndex = AxisOfName(args->GetItemNN(0).ToString());
    const double value = args->GetItemNN(1).ToDouble();
    // An unknown axis name changes nothing and is no error, unlike a short argument list, which
    // gives -1.
    if (axisIndex < 0)
        return {};
    // For example, SetMax with "Y2" and 50 has axisIndex 1: it writes 50 to
    // ZE_CHART_PROP_Y2AXISMAX and then "FALSE" to ZE_CHART_PROP_Y2AXISAUTOSCALE.
    if (axisIndex <= 1) {
        const bool y = axisIndex == 0;
        const int limit = y ? (maximum ? ZE_CHART_PROP_YAXISMAX : ZE_CHART_PROP_YAXISMIN)
                            : (maximum ? ZE_CHART_PROP_Y2AXISMAX : ZE_CHART_PROP_Y2AXISMIN);
        Ze_Result result = m_properties.Write(limit, Ze_Variant(value));
        // When the limit is refused, the automatic scale keeps its setting.
        if (result.GetLastCode() < 0)
            return result;
        return m_properties.Write(y ? ZE_CHART_PROP_YAXISAUTOSCALE : ZE_CHART_PROP_Y2AXISAUTOSCALE,
                                  Ze_Variant(Ze_WString(u"FALSE")));
    }
    if (!m_chart) {
        ReportComFailure(osl::E_POINTER);
        return {};
    }
    osl::ComPtr<osl::ICfxAxis> axis;
    if (!Succeeded(m_chart->get_Axis(axisIndex, ze_chart::Slot(axis))) || !axis)
        return {};
    // The limit is put only after the automatic scale was turned off; if that call fails, the axis
    // keeps its old limit.
    if (Succeeded(axis->put_AutoScale(0)))
        (void)Succeeded(maximum ? axis->put_Max(value) : axis->put_Min(value));
    return {};
}

Ze_Result ZeChart::SetXLabel(const Ze_VariantList* args) {
    if (ArgumentCount(args) < 2)
        return Ze_Result(-1);
    const int index = args->GetItemNN(0).ToInteger();
    const Ze_WString text = args->GetItemNN(1).ToString();
    osl::ComPtr<osl::ICfxAxis> axis;
    if (!m_chart || !Succeeded(m_chart->get_Axis(2, ze_chart::Slot(axis))) || !axis) {
        // A failed get_Axis was already logged by Succeeded, so only the absent control is left to
        // report.
        if (!m_chart)
            ReportComFailure(osl::E_POINTER);
        return {};
    }
    (void)Succeeded(axis->put_Label(index, std::u16string(text, static_cast<std::size_t>(text.GetLength()))));
    return {};
}

Ze_Result ZeChart::Redraw(int on) {
    if (on != 1)
        return {};
    osl::OutputDebugStringW(u">>> void ZeChart::ReDraw(BOOL bStatic)\n");
    if (m_chart)
        (void)Succeeded(m_chart->Refresh());
    else
        ReportComFailure(osl::E_POINTER);
    return {};
}

int ZeChart::CopyClipboard() {
    if (!m_chart)
        return 0;
    std::uint32_t saved = 0;
    const bool haveStyle = Succeeded(m_chart->get_Style(&saved));
    (void)Succeeded(m_chart->put_Style(osl::CS_COPY));
    // The result is kept rather than returned at once, because the style must be put back whether
    // or not the export worked.
    const osl::HRESULT exported = m_chart->Export(osl::CHART_BITMAP, std::u16string());
    (void)Succeeded(exported);
    // If the style could not be read, saved is still 0, and writing it back would replace the
    // control's style with that 0.
    if (haveStyle)
        (void)Succeeded(m_chart->put_Style(saved));
    return osl::SUCCEEDED(exported) ? 1 : 0;
}

void ZeChart::ReportComFailure(osl::HRESULT result) {
    ze_chart::LogComError(result);
}

bool ZeChart::Succeeded(osl::HRESULT result) {
    if (osl::FAILED(result))
        ReportComFailure(result);
    return osl::SUCCEEDED(result);
}
