// The chart's own properties: their stored values, how a written value is
// read and stored, when and how each is sent to the chart control, what a
// read answers, and the step that sends every stored value once the control
// exists. The chart component owns one Ze_ChartProperties and serves it as
// the host below.
#pragma once

#include "osl/activex/chart_control.h"
#include "osl/activex/com_ptr.h"
#include "properties/chart_property_ids.h"
#include "properties/chart_property_rows.h"
#include "properties/chart_property_state.h"
#include "ze_result.h"
#include "ze_string.h"
#include "ze_variant.h"

// What the properties need of the chart component.
class Ze_ChartPropertyHost {
public:
    // The control, or null while there is none.
    virtual osl::IChartFX* GetChartControl() = 0;
    // True while the component is initialising (values are only stored).
    virtual bool IsChartInitialising() const = 0;
    // The component id, the first argument of the enumerated errors.
    virtual Ze_WString GetChartComponentId() const = 0;
    // Reports a failed control call (negative result; E_POINTER for a part
    // of the control that is missing); the caller carries on.
    virtual void ReportComFailure(osl::HRESULT result) = 0;
    // Sends each series' legend text to the control's series.
    virtual void ApplySeriesLegends() = 0;

protected:
    ~Ze_ChartPropertyHost() = default;
};

class Ze_ChartProperties {
public:
    explicit Ze_ChartProperties(Ze_ChartPropertyHost& host) noexcept : m_host(host) {}
    Ze_ChartProperties(const Ze_ChartProperties&) = delete;
    Ze_ChartProperties& operator=(const Ze_ChartProperties&) = delete;

    // True for the ids 0 to 61 but 24.
    static bool IsChartProperty(int id) noexcept;

    // OnDefaultProperty: every stored default (Volume keeps its value).
    void SetDefaults();

    // SetPropertyById of a chart id: stores the value and, past
    // initialising with a control, sends it at once. An enumerated value
    // the property does not know stores nothing and answers the property's
    // error (component id, written text). An id that is no chart property
    // answers -1.
    Ze_Result Write(int id, const Ze_Variant& value);

    // GetPropertyById of a chart id: the stored value (enumerated: its
    // word; a code without a word leaves out as it was). -1 for an id that
    // is no chart property.
    Ze_Result Read(int id, Ze_Variant& out) const;

    // The apply-all step after the control has been created or a dataset
    // has loaded: axis limits of -1 taken from the control, the gaps that
    // are set, the whole-chart settings, the series legends, axis label and
    // grid line settings, the scroll view. Does nothing without a control.
    void ApplyAll();

    // Single properties the component sends again around the data fill,
    // each with its stored value (nothing without a control).
    void ApplyGallery();
    void ApplyChart3D();
    void ApplyAxesStyle();
    void ApplySerLegBox();
    void ApplySerLegBoxPos();
    void ApplyMultipleColors();
    void ApplyYAxisVisible();
    void ApplyY2AxisVisible();
    void ApplyXAxisVisible();
    void ApplyConstantLineVisible();
    void ApplyScrollView();

    Ze_ChartPropertyState& State() noexcept { return m_state; }
    const Ze_ChartPropertyState& State() const noexcept { return m_state; }

private:
    // Sends one property by its write rule; the control exists.
    void Send(int id, osl::IChartFX& chart);
    // The same with the control when there is one.
    void SendStored(int id);
    void SendScrollView(osl::IChartFX& chart);
    void SendGallery(osl::IChartFX& chart);
    void SendSerLegBoxPos(osl::IChartFX& chart);
    void SendTitle(osl::IChartFX& chart);
    void SendTitleColor(osl::IChartFX& chart);
    void SendTitlePosition(osl::IChartFX& chart);
    void SendAxisVisible(osl::IChartFX& chart, int axis);
    void SendAxisAutoScale(osl::IChartFX& chart, int axis);
    void SendAutoScale(osl::ICfxAxis& axis, int index);
    void SendConstantLine(osl::IChartFX& chart);
    void SendConstantLineChange(osl::IChartFX& chart);
    void TakeControlAxisLimits(osl::IChartFX& chart);
    // Reports a failed call; true when it succeeded.
    bool Check(osl::HRESULT result);
    // A part of the control handed out by get; a failure or a missing part
    // is reported and answers null.
    template <class Interface, class Getter>
    osl::ComPtr<Interface> FetchPart(Getter&& get) {
        osl::ComPtr<Interface> part;
        if (Check(get(reinterpret_cast<Interface**>(part.Out()))) && !part)
            m_host.ReportComFailure(osl::E_POINTER);
        return part;
    }
    osl::ComPtr<osl::ICfxAxis> GetAxis(osl::IChartFX& chart, int index);

    Ze_ChartPropertyHost& m_host;
    Ze_ChartPropertyState m_state;
};
