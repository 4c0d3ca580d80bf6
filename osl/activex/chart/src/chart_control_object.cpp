// The chart control object: data members, drawing into a host window,
// hit tests and its events.
#include <algorithm>
#include <cmath>
#include <memory>

#include "chart_object_internal.h"
#include "chart_parts_internal.h"
#include "chart_scale_internal.h"
#include "osl/gdi/cairo_dc.h"
#include "osl/ui/messages.h"
#include "osl/ui/paint.h"
#include "osl/ui/window.h"

namespace osl::activex_detail {

namespace {
// Turns calls on the chart's interfaces into changes of a model, renders that model, and turns
// mouse messages into events. Changes to the model go through Changed, which marks the saved
// layout as out of date; Draw and CurrentLayout render again and store the new layout with its
// area. Hit tests and PixelToValue read from that layout, so they agree with the picture. The
// object lives by its reference count, and Fire holds a reference of its own while the sinks run.
constexpr HRESULT kAccessDenied = MakeHresult(0x80070005);
constexpr std::int64_t kMaxConstantLines = 64;
// The size used when neither a host window nor an earlier drawing supplies one.
constexpr RECT kDefaultArea{0, 0, 320, 240};
constexpr DWORD kNotConnected = 0xFEFEFEFE;
}  // namespace

IUnknown* CreateChartControl() {
    // The caller takes over the object together with its first reference, so there is no AddRef
    // here. The cast picks one of several bases that lead to IUnknown, the same one that
    // QueryInterface returns.
    return static_cast<IChartFX*>(std::make_unique<ChartControl>().release());
}

HRESULT ChartControl::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr)
        return E_POINTER;
    // COM compares IUnknown pointers to tell whether two interfaces belong to one object, so this
    // query has to give the same pointer each time.
    if (iid == IID_IUnknown || iid == IID_IChartFX)
        *object = static_cast<IChartFX*>(this);
    else if (iid == IID_IAxHostedView)
        *object = static_cast<IAxHostedView*>(this);
    else if (iid == IID_IConnectionPointContainer)
        *object = static_cast<IConnectionPointContainer*>(this);
    else if (iid == IID_IConnectionPoint)
        *object = static_cast<IConnectionPoint*>(this);
    else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG ChartControl::Release() {
    // The count is kept in a local because the object may be gone by the time it is returned.
    const ULONG left = --m_references;
    if (left == 0) {
        const std::unique_ptr<ChartControl> last(this);  // the layer's objects live by their count
    }
    return left;
}

// Does not repaint. The next Draw or CurrentLayout call renders the model again.
void ChartControl::Changed() {
    m_layoutCurrent = false;
}

HRESULT ChartControl::SetHostWindow(HWND window) {
    m_host = window;
    return S_OK;
}

// Tries the host's client area, then the area last drawn, then the default. An empty rectangle is
// passed over, so the result always has a width and a height.
RECT ChartControl::DrawingArea() const {
    RECT area{};
    if (m_host != nullptr && GetClientRect(m_host, &area) && area.right > area.left && area.bottom > area.top)
        return area;
    if (m_lastArea.right > m_lastArea.left && m_lastArea.bottom > m_lastArea.top)
        return m_lastArea;
    return kDefaultArea;
}

HRESULT ChartControl::Draw(HDC dc, const RECT& area) {
    gdi::ContextPtr cr = CreateCairoContext(dc);
    if (!cr)
        return E_INVALIDARG;
    // Fired before rendering, so that what a sink changes in the model now is already part of this
    // picture.
    Fire(DISPID_CHART_PREPAINT, {});
    m_layout = chart_detail::RenderChart(m_model, cr.get(), area);
    m_lastArea = area;
    // Set last: changes made by a sink during the event have cleared the flag, but they are
    // included in this layout.
    m_layoutCurrent = true;
    return S_OK;
}

chart_detail::ChartLayout ChartControl::CurrentLayout() {
    if (m_layoutCurrent)
        return m_layout;
    // Measure on a scratch surface of the size the chart shows at.
    const RECT area = DrawingArea();
    // One pixel is enough, as only the returned layout is wanted. The real size goes in through
    // the area, and cairo drops what falls outside the surface.
    gdi::SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1));
    gdi::ContextPtr cr(cairo_create(surface.get()));
    m_layout = chart_detail::RenderChart(m_model, cr.get(), area);
    m_lastArea = area;
    m_layoutCurrent = true;
    return m_layout;
}

HRESULT ChartControl::OnWindowMessage(UINT message, WPARAM, LPARAM lParam) {
    // S_FALSE marks a message the chart does nothing with.
    if (message != WM_LBUTTONDOWN && message != WM_MOUSEMOVE)
        return S_FALSE;
    // These macros keep the sign: with the mouse captured and 5 pixels left of the window, x is -5
    // and not 65531.
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    const ChartEventParams hit = chart_detail::HitTest(m_model, CurrentLayout(), x, y);
    if (message == WM_LBUTTONDOWN) {
        Fire(DISPID_CHART_LBUTTONDOWN, hit);
        return S_OK;
    }
    // The position is left out of the comparison, so moving about on one point raises a single
    // event.
    if (m_model.showTips &&
        (hit.hitType != m_lastTip.hitType || hit.series != m_lastTip.series || hit.point != m_lastTip.point)) {
        // Stored before firing, so a mouse message that arrives while a sink is busy does not
        // report the same target again.
        m_lastTip = hit;
        Fire(DISPID_CHART_GETTIP, hit);
    }
    return S_OK;
}

void ChartControl::Fire(std::int32_t dispId, const ChartEventParams& params) {
    // A sink may unadvise while it handles the event: fire on a copy.
    const auto sinks = m_sinks;
    // The reference added here is adopted by keepAlive and released at the end. Without it, a sink
    // that gives up the last outside reference would destroy the control in the middle of the
    // loop.
    AddRef();
    const ComPtr<IChartFX> keepAlive = ComPtr<IChartFX>::Adopt(static_cast<IChartFX*>(this));
    // Sinks are called in the order they were advised. One that another sink removes during this
    // event is still in the copy and is called once more.
    for (const auto& [cookie, sink] : sinks)
        sink->Invoke(dispId, params);
}

HRESULT ChartControl::FindConnectionPoint(REFIID events, IConnectionPoint** point) {
    if (point == nullptr)
        return E_POINTER;
    *point = nullptr;
    // The control is its own connection point and offers just this one event interface.
    if (events != IID_IChartFXEvents)
        return CONNECT_E_NOCONNECTION;
    *point = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
}

HRESULT ChartControl::Advise(IUnknown* sink, DWORD* cookie) {
    if (sink == nullptr || cookie == nullptr)
        return E_POINTER;
    ComPtr<IChartFXEvents> events;
    // The sink has to answer for the event interface itself; a plain IUnknown is not enough to
    // connect.
    if (FAILED(sink->QueryInterface(IID_IChartFXEvents, events.Out())) || !events)
        return CONNECT_E_CANNOTCONNECT;
    // 0 and the value callers keep for "not connected" are never handed out.
    while (m_nextCookie == 0 || m_nextCookie == kNotConnected)
        ++m_nextCookie;
    *cookie = m_nextCookie++;
    // The list holds a reference to the sink until Unadvise. A sink that in turn holds the chart
    // keeps both alive, so it has to unadvise before letting go.
    m_sinks.emplace_back(*cookie, std::move(events));
    return S_OK;
}

// A cookie that is unknown or has already been used here gives CONNECT_E_NOCONNECTION and changes
// nothing.
HRESULT ChartControl::Unadvise(DWORD cookie) {
    const auto found = std::find_if(m_sinks.begin(), m_sinks.end(), [&](const auto& s) { return s.first == cookie; });
    if (found == m_sinks.end())
        return CONNECT_E_NOCONNECTION;
    m_sinks.erase(found);
    return S_OK;
}

HRESULT ChartControl::ClearData(std::int32_t mask) {
    if (mask & CD_VALUES)
        m_model.ClearValues();
    if (mask & CD_CONSTANTLINES)
        m_model.constLines.clear();
    if (mask & CD_COLORSANDPATTERNS) {
        // The two lists run in parallel and have to keep the same length: get_Color checks the
        // index against the first one only before it reads the second.
        m_model.colors.clear();
        m_model.colorSet.clear();
    }
    if (mask == CD_ALLDATA)
        for (auto& axis : m_model.axes) {
            axis.labels.clear();
            axis.labelUnits = 0;
        }
    Changed();
    return S_OK;
}

HRESULT ChartControl::OpenDataEx(std::int32_t type, std::int32_t count1, std::int32_t count2) {
    // Negative counts are stopped here because the casts to size_t below would turn them into huge
    // sizes.
    if (count1 < 0 || count2 < 0)
        return E_INVALIDARG;
    switch (type & ~COD_REMOVE) {
    case COD_VALUES: {
        // The settings are copied before Reshape and put back by index: going from 2 series to 3,
        // the first two keep theirs and the third starts with defaults.
        const std::vector<chart_detail::SeriesModel> kept = m_model.series;
        if (!m_model.Reshape(count1, count2))
            return E_OUTOFMEMORY;
        for (std::size_t s = 0; s < m_model.series.size(); ++s)
            m_model.series[s] = s < kept.size() && !(type & COD_REMOVE) ? kept[s] : chart_detail::SeriesModel{};
        // With COD_REMOVE all series were just reset, so they take over the gallery of the chart.
        for (auto& s : m_model.series)
            if (type & COD_REMOVE)
                s.gallery = m_model.gallery;
        break;
    }
    case COD_INIVALUES: m_model.EnsureStartValues(); break;
    case COD_CONSTANTS:
        if (count1 > kMaxConstantLines)
            return E_OUTOFMEMORY;
        // Lines that remain keep their settings, new ones start with defaults, and a smaller count
        // drops lines from the end.
        m_model.constLines.resize(static_cast<std::size_t>(count1));
        break;
    case COD_COLORS:
        if (count1 > chart_detail::kMaxCells)
            return E_OUTOFMEMORY;
        // Unlike the constant lines, earlier colours are discarded. Entries count as unset until
        // put_Color, and get_Color falls back to the series colours for them.
        m_model.colors.assign(static_cast<std::size_t>(count1), 0);
        m_model.colorSet.assign(static_cast<std::size_t>(count1), false);
        break;
    default: return E_INVALIDARG;
    }
    Changed();
    return S_OK;
}

// Leaving the scales until the data is closed means they are computed once, not for each value
// written.
HRESULT ChartControl::CloseData(std::int32_t type) {
    if ((type & ~COD_REMOVE) == COD_VALUES)
        chart_detail::RecalcAutoScales(m_model);
    Changed();
    return S_OK;
}

HRESULT ChartControl::ClearLegend(std::int32_t kind) {
    if (kind == CHART_SERLEG)
        for (auto& s : m_model.series)
            s.legend.clear();
    Changed();
    return S_OK;
}

HRESULT ChartControl::get_ValueEx(std::int32_t series, std::int32_t point, double* value) {
    if (value == nullptr)
        return E_POINTER;
    if (series < 0 || series >= m_model.nSeries || point < 0 || point >= m_model.nPoints)
        return E_INVALIDARG;
    *value = m_model.Value(series, point);
    return S_OK;
}

HRESULT ChartControl::put_ValueEx(std::int32_t series, std::int32_t point, double value) {
    if (series < 0 || series >= m_model.nSeries || point < 0 || point >= m_model.nPoints)
        return E_INVALIDARG;
    // Values are stored series by series: with 5 points each, series 2, point 3 is cell 2 * 5 + 3
    // = 13. Widening before the multiplication keeps a large product from overflowing 32 bits.
    m_model.values[static_cast<std::size_t>(series) * static_cast<std::size_t>(m_model.nPoints) +
                   static_cast<std::size_t>(point)] = value;
    Changed();
    return S_OK;
}

HRESULT ChartControl::get_Color(std::int32_t index, COLORREF* color) {
    if (color == nullptr)
        return E_POINTER;
    if (index < 0)
        return E_INVALIDARG;
    // An index without a colour of its own takes a series colour in rotation: with 3 series, index
    // 7 gives that of series 1. Without series it uses 0, which also avoids dividing by zero.
    const auto i = static_cast<std::size_t>(index);
    *color = i < m_model.colors.size() && m_model.colorSet[i]
                 ? m_model.colors[i]
                 : m_model.SeriesColor(m_model.nSeries > 0 ? index % m_model.nSeries : 0);
    return S_OK;
}

HRESULT ChartControl::put_Color(std::int32_t index, COLORREF color) {
    // The upper limit matters because the lists grow to fit the index: it bounds what a single
    // call can allocate.
    if (index < 0 || index >= chart_detail::kMaxCells)
        return E_INVALIDARG;
    const auto i = static_cast<std::size_t>(index);
    if (i >= m_model.colors.size()) {
        // Entries skipped over are added as unset, so they still show the series colour.
        m_model.colors.resize(i + 1, 0);
        m_model.colorSet.resize(i + 1, false);
    }
    m_model.colors[i] = color;
    m_model.colorSet[i] = true;
    Changed();
    return S_OK;
}

HRESULT ChartControl::get_NValues(std::int32_t* count) {
    return Get(m_model.nPoints, count);
}

HRESULT ChartControl::get_NSeries(std::int32_t* count) {
    return Get(m_model.nSeries, count);
}

HRESULT ChartControl::get_Series(std::int32_t index, ICfxSeries** series) {
    return CreateSeriesPart(this, index, series);
}

HRESULT ChartControl::get_Axis(std::int32_t index, ICfxAxis** axis) {
    return CreateAxisPart(this, index, axis);
}

HRESULT ChartControl::get_ConstantLine(ICfxConstants** lines) {
    return CreateConstantsPart(this, lines);
}

HRESULT ChartControl::get_SerLegBoxObj(ICfxLegendBox** box) {
    return CreateLegendBoxPart(this, box);
}

HRESULT ChartControl::put_Gallery(std::int32_t gallery) {
    if (gallery < 1 || gallery > GALLERY_GANTT)
        return E_INVALIDARG;
    m_model.gallery = gallery;
    for (auto& s : m_model.series)
        s.gallery = gallery;
    Changed();
    return S_OK;
}

HRESULT ChartControl::Refresh() {
    Changed();
    // FALSE leaves the old picture standing until the new one is painted over it. Without a host
    // window the call only marks the layout.
    if (m_host != nullptr)
        InvalidateRect(m_host, nullptr, FALSE);
    return S_OK;
}

HRESULT ChartControl::RecalcScale() {
    chart_detail::RecalcAutoScales(m_model);
    Changed();
    return S_OK;
}

HRESULT ChartControl::PixelToValue(std::int32_t x, std::int32_t y, double* xValue, double* yValue, std::int32_t axis) {
    if (xValue == nullptr || yValue == nullptr)
        return E_POINTER;
    const chart_detail::ChartLayout layout = CurrentLayout();
    // Checked before the division by the plot's height below.
    if (!layout.valid)
        return E_FAIL;
    // X is the category slot: anywhere on the third category gives 2.something.
    *xValue = layout.SlotAt(x);
    // Pixels count downwards and values upwards, hence bottom - y. On a scale from 0 to 100 with
    // the bottom at 210 and a height of 200, y = 60 gives 150 / 200 * 100 = 75. An axis other than
    // 1 means the first scale.
    const chart_detail::AxisRange& r = layout.y[axis == 1 ? 1 : 0];
    *yValue = r.min + (layout.plot.bottom - y) / layout.plot.Height() * (r.max - r.min);
    return S_OK;
}

HRESULT ChartControl::Export(std::int32_t type, const std::u16string&) {
    if (type != CHART_BITMAP)
        return E_INVALIDARG;
    if ((m_model.style & CS_COPY) == 0)
        return kAccessDenied;
    return ExportBitmapToClipboard(*this, DrawingArea(), m_host);
}

}  // namespace osl::activex_detail
