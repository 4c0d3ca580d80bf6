// The chart control object: the chart interface, hosting in a window and
// the connection point of its events, over one chart model.
#pragma once

#include <atomic>
#include <utility>
#include <vector>

#include "chart_model_internal.h"
#include "chart_render_internal.h"
#include "osl/activex/ax_host.h"
#include "osl/activex/chart_factory.h"
#include "osl/activex/chart_control.h"
#include "osl/activex/com_ptr.h"
#include "osl/activex/connection_point.h"

namespace osl::activex_detail {

// Declares the control as a single COM object around one ChartModel, serving as chart interface,
// hosted view and event source at once. Most properties are plain fields of the model: the getters
// copy them out through Get or GetAt, and the setters store through Put or PutAt, which then call
// Changed so that the picture follows. Besides the model the object holds the layout that ties
// pixels to values, the host window and the connected event sinks.
class ChartControl;
// Draws the chart at the size of area into a new bitmap and puts it on the
// clipboard for owner.
HRESULT ExportBitmapToClipboard(ChartControl& chart, const RECT& area, HWND owner);

// The object is its own connection point as well as the container of it, so both roles share one
// identity and one reference count.
class ChartControl final : public IChartFX,
                           public IAxHostedView,
                           public IConnectionPointContainer,
                           public IConnectionPoint {
public:
    // Writing through this reference bypasses Put, so code that alters the model this way has to
    // call Changed itself for the drawing to follow.
    chart_detail::ChartModel& Model() { return m_model; }

    // With several base interfaces, the pointer handed out must be converted to the base asked
    // for, as each base has its own address within the object. By COM's rules a successful call
    // also adds a reference.
    HRESULT QueryInterface(REFIID iid, void** object) override;
    // The atomic increment yields the new count in one step. The count is the only atomic member;
    // the model and the layout are plain data.
    ULONG AddRef() override { return ++m_references; }
    ULONG Release() override;

    // IAxHostedView
    HRESULT SetHostWindow(HWND window) override;
    // The area is passed in rather than taken from the host window, which lets
    // ExportBitmapToClipboard draw to a memory DC at a size of its own.
    HRESULT Draw(HDC dc, const RECT& area) override;
    HRESULT OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // IConnectionPointContainer and IConnectionPoint
    HRESULT FindConnectionPoint(REFIID events, IConnectionPoint** point) override;
    HRESULT Advise(IUnknown* sink, DWORD* cookie) override;
    HRESULT Unadvise(DWORD cookie) override;

    // IChartFX: data
    HRESULT ClearData(std::int32_t mask) override;
    HRESULT OpenDataEx(std::int32_t type, std::int32_t count1, std::int32_t count2) override;
    HRESULT CloseData(std::int32_t type) override;
    HRESULT ClearLegend(std::int32_t kind) override;
    HRESULT get_ValueEx(std::int32_t series, std::int32_t point, double* value) override;
    HRESULT put_ValueEx(std::int32_t series, std::int32_t point, double value) override;
    HRESULT get_Color(std::int32_t index, COLORREF* color) override;
    HRESULT put_Color(std::int32_t index, COLORREF color) override;
    HRESULT get_NValues(std::int32_t* count) override;
    HRESULT get_NSeries(std::int32_t* count) override;
    HRESULT get_Series(std::int32_t index, ICfxSeries** series) override;
    HRESULT get_Axis(std::int32_t index, ICfxAxis** axis) override;
    HRESULT get_ConstantLine(ICfxConstants** lines) override;
    HRESULT get_SerLegBoxObj(ICfxLegendBox** box) override;

    // IChartFX: drawing and output
    HRESULT Refresh() override;
    HRESULT RecalcScale() override;
    HRESULT Export(std::int32_t type, const std::u16string& data) override;
    HRESULT PixelToValue(std::int32_t x, std::int32_t y, double* xValue, double* yValue, std::int32_t axis) override;

    // IChartFX: properties
    HRESULT get_Style(std::uint32_t* v) override { return Get(m_model.style, v); }
    HRESULT put_Style(std::uint32_t v) override { return Put(m_model.style, v); }
    HRESULT get_Gallery(std::int32_t* v) override { return Get(m_model.gallery, v); }
    HRESULT put_Gallery(std::int32_t gallery) override;
    HRESULT get_MultipleColors(BOOL* v) override { return GetFlag(m_model.multipleColors, v); }
    // Comparing with 0 makes any nonzero BOOL count as true, so a caller that puts 5 reads back
    // TRUE, which is 1. The switch also decides whether stored point colours are used at all:
    // OwnColor returns null while it is off, but the colours themselves are kept.
    HRESULT put_MultipleColors(BOOL v) override { return Put(m_model.multipleColors, v != 0); }
    HRESULT get_Chart3D(BOOL* v) override { return GetFlag(m_model.chart3D, v); }
    HRESULT put_Chart3D(BOOL v) override { return Put(m_model.chart3D, v != 0); }
    HRESULT get_View3D(BOOL* v) override { return GetFlag(m_model.view3D, v); }
    HRESULT put_View3D(BOOL v) override { return Put(m_model.view3D, v != 0); }
    HRESULT get_AxesStyle(std::int32_t* v) override { return Get(m_model.axesStyle, v); }
    HRESULT put_AxesStyle(std::int32_t v) override { return Put(m_model.axesStyle, v); }
    HRESULT get_ContextMenus(BOOL* v) override { return GetFlag(m_model.contextMenus, v); }
    HRESULT put_ContextMenus(BOOL v) override { return Put(m_model.contextMenus, v != 0); }
    HRESULT get_LegendBox(BOOL* v) override { return GetFlag(m_model.legendBox, v); }
    HRESULT put_LegendBox(BOOL v) override { return Put(m_model.legendBox, v != 0); }
    HRESULT get_SerLegBox(BOOL* v) override { return GetFlag(m_model.serLegBox, v); }
    // The legend appears only once there is a series; with none, DrawFrame leaves its space to the
    // plot.
    HRESULT put_SerLegBox(BOOL v) override { return Put(m_model.serLegBox, v != 0); }
    HRESULT get_PointLabels(BOOL* v) override { return GetFlag(m_model.pointLabels, v); }
    HRESULT put_PointLabels(BOOL v) override { return Put(m_model.pointLabels, v != 0); }
    HRESULT get_Scrollable(BOOL* v) override { return GetFlag(m_model.scrollable, v); }
    // Turning this on is not enough to scroll: DrawFrame also wants finite scroll limits on the X
    // axis with the maximum above the minimum, and shows all points otherwise.
    HRESULT put_Scrollable(BOOL v) override { return Put(m_model.scrollable, v != 0); }
    HRESULT get_ShowTips(BOOL* v) override { return GetFlag(m_model.showTips, v); }
    HRESULT put_ShowTips(BOOL v) override { return Put(m_model.showTips, v != 0); }
    HRESULT get_Zoom(BOOL* v) override { return GetFlag(m_model.zoom, v); }
    HRESULT put_Zoom(BOOL v) override { return Put(m_model.zoom, v != 0); }
    HRESULT get_AllowResize(BOOL* v) override { return GetFlag(m_model.allowResize, v); }
    HRESULT put_AllowResize(BOOL v) override { return Put(m_model.allowResize, v != 0); }
    HRESULT get_Border(BOOL* v) override { return GetFlag(m_model.border, v); }
    HRESULT put_Border(BOOL v) override { return Put(m_model.border, v != 0); }
    HRESULT get_BorderColor(COLORREF* v) override { return Get(m_model.borderColor, v); }
    HRESULT put_BorderColor(COLORREF v) override { return Put(m_model.borderColor, v); }
    HRESULT get_TopGap(std::int32_t* v) override { return Get(m_model.gaps[0], v); }
    // The four gap properties share one array in the order top, bottom, left, right. Putting a
    // negative number returns that side to its automatic margin.
    HRESULT put_TopGap(std::int32_t v) override { return Put(m_model.gaps[0], v); }
    HRESULT get_BottomGap(std::int32_t* v) override { return Get(m_model.gaps[1], v); }
    HRESULT put_BottomGap(std::int32_t v) override { return Put(m_model.gaps[1], v); }
    HRESULT get_LeftGap(std::int32_t* v) override { return Get(m_model.gaps[2], v); }
    HRESULT put_LeftGap(std::int32_t v) override { return Put(m_model.gaps[2], v); }
    HRESULT get_RightGap(std::int32_t* v) override { return Get(m_model.gaps[3], v); }
    HRESULT put_RightGap(std::int32_t v) override { return Put(m_model.gaps[3], v); }
    HRESULT get_LineWidth(std::int32_t* v) override { return Get(m_model.lineWidth, v); }
    HRESULT put_LineWidth(std::int32_t v) override { return Put(m_model.lineWidth, v); }
    HRESULT get_LineStyle(std::int32_t* v) override { return Get(m_model.lineStyle, v); }
    HRESULT put_LineStyle(std::int32_t v) override { return Put(m_model.lineStyle, v); }
    HRESULT get_MarkerShape(std::int32_t* v) override { return Get(m_model.markerShape, v); }
    HRESULT put_MarkerShape(std::int32_t v) override { return Put(m_model.markerShape, v); }
    HRESULT get_MarkerSize(std::int32_t* v) override { return Get(m_model.markerSize, v); }
    HRESULT put_MarkerSize(std::int32_t v) override { return Put(m_model.markerSize, v); }
    HRESULT get_MarkerStep(std::int32_t* v) override { return Get(m_model.markerStep, v); }
    HRESULT put_MarkerStep(std::int32_t v) override { return Put(m_model.markerStep, v); }
    HRESULT get_Perspective(std::int32_t* v) override { return Get(m_model.perspective, v); }
    HRESULT put_Perspective(std::int32_t v) override { return Put(m_model.perspective, v); }
    HRESULT get_PointLabelAngle(std::int32_t* v) override { return Get(m_model.pointLabelAngle, v); }
    // Any angle is accepted here; DrawPointLabel reduces it to less than a full turn.
    HRESULT put_PointLabelAngle(std::int32_t v) override { return Put(m_model.pointLabelAngle, v); }
    HRESULT get_PointLabelAlign(std::int32_t* v) override { return Get(m_model.pointLabelAlign, v); }
    HRESULT put_PointLabelAlign(std::int32_t v) override { return Put(m_model.pointLabelAlign, v); }
    HRESULT get_Volume(std::int32_t* v) override { return Get(m_model.volume, v); }
    HRESULT put_Volume(std::int32_t v) override { return Put(m_model.volume, v); }
    HRESULT get_WallWidth(std::int32_t* v) override { return Get(m_model.wallWidth, v); }
    // A value of 500 reads back as 500, yet PlacePlot counts it as 100 when it works out the
    // depth.
    HRESULT put_WallWidth(std::int32_t v) override { return Put(m_model.wallWidth, v); }
    HRESULT get_Grid(std::int32_t* v) override { return Get(m_model.grid, v); }
    HRESULT put_Grid(std::int32_t v) override { return Put(m_model.grid, v); }
    HRESULT get_RGB3DBk(COLORREF* v) override { return Get(m_model.rgb3DBk, v); }
    HRESULT put_RGB3DBk(COLORREF v) override { return Put(m_model.rgb3DBk, v); }
    HRESULT get_RGBBk(COLORREF* v) override { return Get(m_model.rgbBk, v); }
    HRESULT put_RGBBk(COLORREF v) override { return Put(m_model.rgbBk, v); }
    HRESULT get_HText(std::u16string* v) override { return Get(m_model.hText, v); }
    // Longer texts are cut to kMaxTextUnits and the call still succeeds, so a caller may read back
    // less than it put. A text that is not empty also costs the plot one more row at the bottom.
    HRESULT put_HText(const std::u16string& v) override { return Put(m_model.hText, chart_detail::Bounded(v)); }
    HRESULT get_ItemStyle(std::int32_t i, std::int32_t* v) override { return GetAt(m_model.itemStyle, i, v); }
    // There are two items, so index 2 is already refused with E_INVALIDARG.
    HRESULT put_ItemStyle(std::int32_t i, std::int32_t v) override { return PutAt(m_model.itemStyle, i, v); }
    HRESULT get_ItemColor(std::int32_t i, COLORREF* v) override { return GetAt(m_model.itemColor, i, v); }
    HRESULT put_ItemColor(std::int32_t i, COLORREF v) override { return PutAt(m_model.itemColor, i, v); }
    // Titles are numbered left 0, right 1, top 2, bottom 3, as DrawTitles reads them.
    HRESULT get_Title(std::int32_t i, std::u16string* v) override { return GetAt(m_model.titles, i, v); }
    // The text is cut before the index is checked, but a bad index still stores nothing.
    HRESULT put_Title(std::int32_t i, const std::u16string& v) override {
        return PutAt(m_model.titles, i, chart_detail::Bounded(v));
    }
    HRESULT get_RGBFont(std::int32_t i, COLORREF* v) override { return GetAt(m_model.fontColors, i, v); }
    // The first four of the 16 entries colour the titles with the same index.
    HRESULT put_RGBFont(std::int32_t i, COLORREF v) override { return PutAt(m_model.fontColors, i, v); }
    HRESULT get_Fonts(std::int32_t i, std::int32_t* v) override { return GetAt(m_model.fonts, i, v); }
    // Slots 0 to 3 belong to the titles, 4 and 5 to the X and Y labels and 10 to the secondary Y
    // labels. A new font can change the size of the plot, since PlacePlot measures the labels with
    // it.
    HRESULT put_Fonts(std::int32_t i, std::int32_t v) override { return PutAt(m_model.fonts, i, v); }

    // Marks the drawing out of date and repaints the host window.
    void Changed();

private:
    // The field and the result have separate types so that one template serves numbers, colours
    // and texts. A null result pointer gives E_POINTER.
    template <class T, class U>
    static HRESULT Get(const T& field, U* out) {
        if (out == nullptr)
            return E_POINTER;
        *out = field;
        return S_OK;
    }
    // The model keeps bool while the interface speaks BOOL, so the value is converted before Get
    // copies it.
    static HRESULT GetFlag(bool field, BOOL* out) { return Get(field ? TRUE : FALSE, out); }
    template <class T, class U>
    HRESULT Put(T& field, U value) {
        // The value is stored before Changed runs, so a repaint started from there already sees
        // it. Putting the same value again still counts as a change.
        field = value;
        Changed();
        return S_OK;
    }
    template <class A, class U>
    static HRESULT GetAt(const A& array, std::int32_t index, U* out) {
        // The index is judged before the pointer: a bad index gives E_INVALIDARG even when the
        // result pointer is null.
        if (index < 0 || static_cast<std::size_t>(index) >= array.size())
            return E_INVALIDARG;
        return Get(array[static_cast<std::size_t>(index)], out);
    }
    template <class A, class U>
    HRESULT PutAt(A& array, std::int32_t index, U value) {
        // On a bad index the model stays as it was and Changed is not called, so nothing is
        // repainted.
        if (index < 0 || static_cast<std::size_t>(index) >= array.size())
            return E_INVALIDARG;
        // The value was taken by copy, so moving it on spares a second copy of a title's text.
        return Put(array[static_cast<std::size_t>(index)], std::move(value));
    }

    void Fire(std::int32_t dispId, const ChartEventParams& params);
    // Returns a copy, so a caller can go on using it when m_layout changes in the meantime.
    chart_detail::ChartLayout CurrentLayout();
    RECT DrawingArea() const;

    // Starts at 1: whoever creates the object already holds a reference and must release it
    // without a further AddRef.
    std::atomic<ULONG> m_references{1};
    chart_detail::ChartModel m_model;
    // A pixel can be matched to a point only with the layout of the picture it was taken from,
    // which is why this is kept between calls.
    chart_detail::ChartLayout m_layout;
    RECT m_lastArea{0, 0, 0, 0};
    // False at first, as a new control has no layout worked out yet.
    bool m_layoutCurrent = false;
    HWND m_host = nullptr;
    // Each sink is stored with the number that identifies its connection, so the same sink can be
    // listed more than once and still be told apart.
    std::vector<std::pair<DWORD, ComPtr<IChartFXEvents>>> m_sinks;
    // Numbering starts at 1 because COM callers commonly use a cookie of 0 to mean that they are
    // not connected.
    DWORD m_nextCookie = 1;
    ChartEventParams m_lastTip{};
};

}  // namespace osl::activex_detail
