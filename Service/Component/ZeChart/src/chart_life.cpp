// The chart's native part: the control, its host window and the event
// sink, made with the window and released with it; the first filling after
// creation, the refill after a load, on Reset and on new contents; and the
// control's events turned into the component's.
#include <cmath>
#include <limits>

#include "chart.h"
#include "chart_com_slot.h"
#include "chart_event_sink.h"
#include "chart_fill.h"
#include "chart_tables.h"
#include "osl/activex/ax_host.h"
#include "osl/activex/class_registry.h"
#include "osl/activex/connection_point.h"
#include "osl/kernel/debug_output.h"
#include "osl/ui/input.h"
#include "osl/ui/styles.h"
#include "osl/ui/window.h"
#include "ze_component_codes.h"
#include "ze_context.h"
#include "ze_datasetcomp.h"

// Creates the chart control, hosts it in a child window, fills it from the bound dataset and
// passes its events on. CreateNativeWindow makes the control first, then the host window, and
// connects the sink once the control is attached; DestroyNativeWindow undoes this, sink first.
// OnAfterCreate and OnLoadCompleted lead to FirstFill, which also sends every stored property,
// while Refill repeats the data and a few settings. Both run FillData on a Ze_ChartFill that lives
// for one pass. m_chart is the shared state: the filling and the mouse handling test it before
// they touch the control.
osl::ComPtr<osl::IChartFX> ZeChart::CreateChartControl() {
    osl::ComPtr<osl::IChartFX> chart;
    if (osl::FAILED(osl::CoCreateInstance(osl::CLSID_ChartFX, nullptr, osl::CLSCTX_INPROC_SERVER, osl::IID_IChartFX,
                                          chart.Out())))
        chart.Reset();
    return chart;
}

// On failure the result is -1, but window differs: it stays null when the control could not be
// created, and holds the host window when only the attaching failed. In that second case m_chart
// and m_hostWindow stay set until DestroyNativeWindow releases them.
Ze_Result ZeChart::CreateNativeWindow(int controlId, osl::HWND& window) {
    window = nullptr;
    const int visible = GetVisible();
    const int enable = GetEnable();
    (void)osl::AtlAxWinInit();
    m_chart.Reset();
    m_chart = CreateChartControl();
    if (!m_chart)
        return Ze_Result(-1);

    // Exactly 1 makes the window visible and exactly 0 disables it; any other value leaves it
    // hidden or enabled.
    osl::DWORD style = osl::WS_CHILD | osl::WS_CLIPSIBLINGS | osl::WS_CLIPCHILDREN;
    if (visible == 1)
        style |= osl::WS_VISIBLE;
    if (enable == 0)
        style |= osl::WS_DISABLED;
    // The rectangle holds edges while CreateWindowEx takes a size, so left 10 and right 110 give a
    // width of 100.
    const osl::RECT rect = GetRect();
    m_hostWindow = osl::CreateWindowEx(
        0, osl::kAxWinClassName, u"", style, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
        GetParentWnd(), reinterpret_cast<osl::HMENU>(static_cast<std::intptr_t>(controlId)), nullptr, nullptr);
    window = m_hostWindow;
    if (m_hostWindow == nullptr || !AttachToHost())
        return Ze_Result(-1);

    // A failure to connect the sink does not fail the creation: the chart is still shown and
    // filled, only without events.
    AdviseSink();
    if (const Ze_DOMElement* definition = StoredDefinition())
        (void)ReadDefinition(*definition);
    // The chart binds per series, not its text to BindDataset.
    SetUseDefaultBind(0);
    return {};
}

// Hands the control that already exists to the host window: the window's host object is fetched,
// asked for IAxWinHostWindow, and given m_chart. Needs both m_chart and m_hostWindow. The focus
// moves only after a successful attach.
bool ZeChart::AttachToHost() {
    osl::ComPtr<osl::IUnknown> host;
    if (osl::FAILED(osl::AtlAxGetHost(m_hostWindow, ze_chart::Slot(host))) || !host)
        return false;
    osl::ComPtr<osl::IAxWinHostWindow> attacher = host.As<osl::IAxWinHostWindow>(osl::IID_IAxWinHostWindow);
    if (!attacher) {
        ReportComFailure(osl::E_POINTER);
        return false;
    }
    if (!Succeeded(attacher->AttachControl(m_chart.Get(), m_hostWindow)))
        return false;
    (void)osl::SetFocus(m_hostWindow);
    return true;
}

// The sink is created before the connection point is looked up, so m_sink is set even when no
// connection comes about. The cookie is stored only after a successful Advise, and ReleaseSink
// goes by it to decide whether there is something to disconnect.
void ZeChart::AdviseSink() {
    m_sink = Ze_ChartEventSink::Create(this);
    osl::ComPtr<osl::IConnectionPointContainer> container =
        m_chart.As<osl::IConnectionPointContainer>(osl::IID_IConnectionPointContainer);
    osl::ComPtr<osl::IConnectionPoint> point;
    if (!container || !Succeeded(container->FindConnectionPoint(osl::IID_IChartFXEvents, ze_chart::Slot(point))) ||
        !point) {
        if (!container)
            ReportComFailure(osl::E_POINTER);
        return;
    }
    osl::DWORD cookie = kNoCookie;
    if (Succeeded(point->Advise(m_sink.Get(), &cookie)))
        m_sink->SetCookie(cookie);
}

// Must run while m_chart is still set, because the connection point is reached through the
// control. A second call returns at once, as m_sink is empty by then.
void ZeChart::ReleaseSink() {
    if (!m_sink)
        return;
    if (m_sink->GetCookie() != kNoCookie && m_chart) {
        osl::ComPtr<osl::IConnectionPointContainer> container =
            m_chart.As<osl::IConnectionPointContainer>(osl::IID_IConnectionPointContainer);
        osl::ComPtr<osl::IConnectionPoint> point;
        if (container && Succeeded(container->FindConnectionPoint(osl::IID_IChartFXEvents, ze_chart::Slot(point))) &&
            point)
            (void)Succeeded(point->Unadvise(m_sink->GetCookie()));
    }
    // Cookie and owner are cleared whether or not Unadvise succeeded, since the control may still
    // hold its own reference to the sink.
    m_sink->SetCookie(kNoCookie);
    // An event still on its way must not reach a component that is going.
    m_sink->SetOwner(nullptr);
    m_sink.Reset();
}

// The order matters: the sink needs the control to disconnect, so m_chart is dropped last.
// IsWindow covers a host window that has already gone, for instance together with its parent.
// After a failed or repeated call the empty members make each step a no-op.
Ze_Result ZeChart::DestroyNativeWindow() {
    ReleaseSink();
    if (m_hostWindow != nullptr && osl::IsWindow(m_hostWindow))
        (void)osl::DestroyWindow(m_hostWindow);
    m_hostWindow = nullptr;
    m_chart.Reset();
    return {};
}

// The dataset is looked up by its id on each call and no pointer is kept between calls, so every
// caller has to test for null.
Ze_DatasetComp* ZeChart::FindChartDataset() const {
    Ze_Context* context = GetContext();
    return context != nullptr ? context->GetDatasetComp(m_datasetId) : nullptr;
}

// Without a dataset at this point the chart stays unfilled until OnLoadCompleted finds one; the
// result is a success either way.
Ze_Result ZeChart::OnAfterCreate() {
    if (const Ze_DatasetComp* dataset = FindChartDataset())
        FirstFill(*dataset, true);
    (void)SetComponentStyle(4);
    return {};
}

// The chart's own dataset is looked up before the ids are compared, so its absence gives
// ze_ErrNoDataset whichever dataset was loaded. A load of another dataset leaves the chart as it
// is.
Ze_Result ZeChart::OnLoadCompleted(const char16_t* datasetId, int, const char16_t*, int) {
    Ze_Result result;
    const Ze_DatasetComp* dataset = FindChartDataset();
    if (dataset == nullptr) {
        result.AddMsg(ze_ErrNoDataset, GetDatasetID());
        return result;
    }
    if (datasetId != nullptr && m_datasetId.CompareNoCase(datasetId) == 0)
        FirstFill(*dataset, false);
    return result;
}

Ze_Result ZeChart::OnFail(const char16_t*, int, const char16_t*) {
    return {};
}

// The colours go onto points that FillSeries has written, so the order is fixed. FillColors writes
// multipleColors straight into the property state, from where a later ApplyAll sends it to the
// control.
void ZeChart::FillData(ze_chart::Ze_ChartFill& fill) {
    fill.FillSeries();
    fill.FillColors(FindChartDataset(), m_properties.State().multipleColors);
    fill.FillXLabels(m_labelColumn);
}

// skipGanttRecalc is true only for the filling right after creation; a filling after a load
// rescales a Gantt chart too.
void ZeChart::FirstFill(const Ze_ExprDataset& data, bool skipGanttRecalc) {
    if (!m_chart) {
        ReportComFailure(osl::E_POINTER);
        return;
    }
    m_properties.ApplyXAxisVisible();
    ze_chart::Ze_ChartFill fill(*m_chart, m_series, data, *this);
    FillData(fill);
    m_properties.ApplyChart3D();
    m_properties.ApplyAxesStyle();
    m_properties.ApplySerLegBox();
    m_properties.ApplySerLegBoxPos();
    fill.ApplySeriesAttributes();
    const Ze_ChartPropertyState& state = m_properties.State();
    // An axis counts only when it is both auto-scaled and visible: a hidden Y axis with auto scale
    // on does not cause a recalculation by itself.
    const bool autoScaled = (state.yAxisAutoScale != 0 && state.yAxisVisible != 0) ||
                            (state.y2AxisAutoScale != 0 && state.y2AxisVisible != 0);
    if (autoScaled && !(skipGanttRecalc && state.gallery == osl::GALLERY_GANTT))
        (void)Succeeded(m_chart->RecalcScale());
    // ApplyAll replaces limits stored as -1 with the control's current ones, so it has to come
    // after the data and the rescaling; earlier it would store the limits of an unfilled chart.
    m_properties.ApplyAll();
    m_properties.ApplyY2AxisVisible();
    m_properties.ApplyYAxisVisible();
    (void)Succeeded(m_chart->Refresh());
}

// Unlike FirstFill this neither rescales the axes nor calls ApplyAll, so settings such as the
// title are not sent again. A missing dataset ends it without a report, a missing control is
// reported.
void ZeChart::Refill() {
    const Ze_DatasetComp* dataset = FindChartDataset();
    if (dataset == nullptr)
        return;
    if (!m_chart) {
        ReportComFailure(osl::E_POINTER);
        return;
    }
    m_properties.ApplyChart3D();
    m_properties.ApplyAxesStyle();
    ze_chart::Ze_ChartFill fill(*m_chart, m_series, *dataset, *this);
    FillData(fill);
    m_properties.ApplySerLegBox();
    m_properties.ApplySerLegBoxPos();
    fill.ApplySeriesAttributes();
    m_properties.ApplyYAxisVisible();
    m_properties.ApplyY2AxisVisible();
    m_properties.ApplyXAxisVisible();
    (void)Succeeded(m_chart->Refresh());
}

// Ze_ChartProperties::ApplyAll calls back into this through its host, between the chart settings
// and the axis decorations.
void ZeChart::ApplySeriesLegends() {
    if (m_chart)
        ze_chart::ApplySeriesLegends(*m_chart, m_series, *this);
}

void ZeChart::OnChartEvent(std::int32_t dispId, const osl::ChartEventParams& params) {
    // The sink stays while its event is handled, even when the handler
    // takes the chart away.
    osl::ComPtr<Ze_ChartEventSink> keep = m_sink;
    switch (dispId) {
    case osl::DISPID_CHART_PREPAINT: osl::OutputDebugStringW(u"Chart OnPrePaint\n"); break;
    case osl::DISPID_CHART_GETTIP: FireGetTips(params); break;
    case osl::DISPID_CHART_LBUTTONDOWN: FireLButtonDown(params); break;
    default: break;
    }
}

// Fires only when the mouse is on a point or between points. The handler gets no arguments, and a
// result with a code other than 0 is passed on to FireOnError.
void ZeChart::FireGetTips(const osl::ChartEventParams& params) {
    if (params.hitType != osl::HIT_BETWEEN && params.hitType != osl::HIT_POINT)
        return;
    Ze_Result result = FireEvent(ze_chart_tables::kOnGetTips, nullptr, nullptr);
    if (result.GetLastCode() != 0)
        FireOnError(result);
}

// The event is fired even when the position cannot be converted or has no label; the handler then
// receives an empty text. Only a missing control suppresses it.
void ZeChart::FireLButtonDown(const osl::ChartEventParams& params) {
    if (!m_chart)
        return;
    double xValue = 0;
    double yValue = 0;
    std::u16string label;
    if (Succeeded(m_chart->PixelToValue(params.x, params.y, &xValue, &yValue, 2))) {
        osl::ComPtr<osl::ICfxAxis> axis;
        // A position before the first category or far past the last has no
        // label; truncation keeps the index of the category under the mouse.
        const bool inRange = std::isfinite(xValue) && xValue > -1.0 &&
                             xValue < static_cast<double>(std::numeric_limits<std::int32_t>::max());
        // An xValue of 2.7 reads label 2 and -0.4 reads label 0, while -1.0 is out of range. The
        // test also keeps NaN and huge values away from the cast, whose result would be undefined.
        if (inRange && Succeeded(m_chart->get_Axis(2, ze_chart::Slot(axis))) && axis)
            (void)Succeeded(axis->get_Label(static_cast<std::int32_t>(xValue), &label));
    }
    Ze_VariantList args;
    args.Add(Ze_Variant(Ze_WString(label.c_str(), static_cast<int>(label.size()))));
    (void)FireEvent(ze_chart_tables::kOnLButtonDown, &args, nullptr);
}
