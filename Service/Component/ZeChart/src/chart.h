// ZeChart: a chart of a bound dataset, drawn by the platform's chart control
// hosted in a control-hosting window. The component keeps its own copy of
// every chart setting (the chart properties) and pushes settings and data
// into the control; which dataset columns become which series comes from
// its contents definition.
#pragma once

#include <cstdint>
#include <vector>

#include "chart_series.h"
#include "osl/activex/chart_control.h"
#include "osl/activex/com_ptr.h"
#include "properties/chart_properties.h"
#include "ze_componentimpl.h"

class Ze_ChartEventSink;
class Ze_ExprDataset;
namespace ze_chart {
class Ze_ChartFill;
}

class ZeChart : public Ze_ComponentImpl<ZeChart>, public Ze_ChartPropertyHost {
public:
    // The sink's cookie while it is not advised.
    static constexpr osl::DWORD kNoCookie = 0xFEFEFEFE;

    ZeChart();
    ~ZeChart() override;

    // ---- component operations
    // ReDraw(bStatic): refreshes the control when the argument is 1.
    Ze_Result Redraw(int on) override;
    Ze_Result SetContents(Ze_WString& text) override;
    Ze_Result SetContents(const Ze_DOMElement* element) override;
    const Ze_XmlDOM* GetContents() override;
    Ze_Result GetContents(Ze_WString& text) override;
    Ze_Result OnDefaultProperty() override;
    // Puts the chart on the clipboard as a bitmap: 1 on success, else 0.
    int CopyClipboard() override;
    Ze_Result CreateNativeWindow(int controlId, osl::HWND& window) override;
    Ze_Result DestroyNativeWindow() override;
    Ze_Result OnAfterCreate() override;
    Ze_Result SetPropertyById(int id, const Ze_VariantList* args, const Ze_Variant& value) override;
    Ze_Result GetPropertyById(int id, const Ze_VariantList* args, Ze_Variant& out) override;
    Ze_Result CallMethodById(int id, const Ze_VariantList* args, Ze_Variant* ret) override;
    Ze_Result OnLoadCompleted(const char16_t* datasetId, int errorCode, const char16_t* errorMessage,
                              int reason) override;
    Ze_Result OnFail(const char16_t* datasetId, int errorCode, const char16_t* errorMessage) override;

    // ---- Ze_ChartPropertyHost
    osl::IChartFX* GetChartControl() override { return m_chart.Get(); }
    bool IsChartInitialising() const override { return IsInit() != 0; }
    Ze_WString GetChartComponentId() const override { return GetID(); }
    void ReportComFailure(osl::HRESULT result) override;
    void ApplySeriesLegends() override;

    // An event the control raised on the sink.
    void OnChartEvent(std::int32_t dispId, const osl::ChartEventParams& params);

    // ---- what the contents definition gave
    const std::vector<Ze_ChartSeries>& GetSeries() const noexcept { return m_series; }
    const Ze_WString& GetChartDatasetId() const noexcept { return m_datasetId; }
    const Ze_WString& GetLabelColumn() const noexcept { return m_labelColumn; }
    Ze_ChartProperties& Properties() noexcept { return m_properties; }
    osl::HWND GetHostWindow() const noexcept { return m_hostWindow; }

protected:
    // Makes the chart control; a test puts its own in its place.
    virtual osl::ComPtr<osl::IChartFX> CreateChartControl();

private:
    // Reads the children of the element as a contents definition; the
    // result of the last binding.
    Ze_Result ReadDefinition(const Ze_DOMElement& root);
    // The first element of the stored contents, or null.
    const Ze_DOMElement* StoredDefinition() const;
    void ResetAxesFromControl();
    // The dataset of the contents definition in the form, or null.
    Ze_DatasetComp* FindChartDataset() const;
    // The filling after creation and after a load; a Gantt gallery skips
    // the scale recalculation when skipGanttRecalc is set.
    void FirstFill(const Ze_ExprDataset& data, bool skipGanttRecalc);
    // The refill of Reset and of new contents.
    void Refill();
    // Series, point colours and X labels; failures are reported once per
    // call site of the fill.
    void FillData(ze_chart::Ze_ChartFill& fill);
    bool AttachToHost();
    void AdviseSink();
    void ReleaseSink();
    void FireGetTips(const osl::ChartEventParams& params);
    void FireLButtonDown(const osl::ChartEventParams& params);
    Ze_Result SetXLabel(const Ze_VariantList* args);
    Ze_Result SetAxisLimit(const Ze_VariantList* args, bool maximum);
    // Reports a failed control call; true when the call succeeded.
    bool Succeeded(osl::HRESULT result);

    Ze_ChartProperties m_properties{*this};
    osl::ComPtr<osl::IChartFX> m_chart;
    osl::HWND m_hostWindow = nullptr;
    osl::ComPtr<Ze_ChartEventSink> m_sink;
    Ze_WString m_datasetId;
    Ze_WString m_labelColumn;
    std::vector<Ze_ChartSeries> m_series;
};
