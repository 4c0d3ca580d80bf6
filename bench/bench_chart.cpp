// The chart control drawing one 640x480 frame of 4 series x 1,000 points
// (line and bar), beside a bare Cairo polyline of the same points on the
// same surface; again at 4 x 10,000 and 1 x 100,000 points, where both
// draw a line thinned to its extremes per pixel column. The line cases
// draw no point markers, as the polyline draws none; one case of 4 x 1,000
// points keeps the chart's markers (squares of size 3 at every point the
// plot width leaves room for), beside the polyline with the same squares.
// Then the chart
// component's fill of the control from a loaded dataset of 4 series x
// 10,000 rows (and 4 x 25,000): values, point colours (one series coloured
// from a column), X labels and series attributes, beside reading the same
// cells through the dataset interface.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "chart_fill.h"
#include "chart_thin_internal.h"
#include "osl/activex/ax_host.h"
#include "osl/activex/chart_control.h"
#include "osl/activex/class_registry.h"
#include "osl/activex/com_ptr.h"
#include "osl/gdi/cairo_ptr.h"
#include "osl/gdi/surface_dc.h"
#include "ze_dataset.h"
#include "ze_exprdataset.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

double ValueAt(int series, int point) {
    return 50 + 30 * std::sin(point / 300.0 + series) + (point * 7919 % 13);
}

// Whether a line chart draws its point markers.
enum class Markers { Off, On };

osl::ComPtr<osl::IChartFX> MakeChart(int series, int points, std::int32_t gallery, Markers markers) {
    osl::ComPtr<osl::IChartFX> chart;
    osl::CoCreateInstance(osl::CLSID_ChartFX, nullptr, osl::CLSCTX_INPROC_SERVER, osl::IID_IChartFX, chart.Out());
    chart->OpenDataEx(osl::COD_VALUES | osl::COD_REMOVE, series, points);
    for (int s = 0; s < series; ++s)
        for (int p = 0; p < points; ++p)
            chart->put_ValueEx(s, p, ValueAt(s, p));
    chart->CloseData(osl::COD_VALUES);
    chart->put_Gallery(gallery);
    // Shape 0 draws none; otherwise the chart's own markers stay.
    if (markers == Markers::Off)
        chart->put_MarkerShape(0);
    return chart;
}

// One frame; apart, so that a profile can single it out.
[[gnu::noinline]] void DrawFrame(osl::IAxHostedView& view, osl::HDC dc, const osl::RECT& area,
                                 cairo_surface_t* surface) {
    view.Draw(dc, area);
    cairo_surface_flush(surface);
}

void DrawChart(benchmark::State& state, std::int32_t gallery, int series, int points, Markers markers = Markers::Off) {
    osl::ComPtr<osl::IChartFX> chart = MakeChart(series, points, gallery, markers);
    osl::ComPtr<osl::IAxHostedView> view;
    chart->QueryInterface(osl::IID_IAxHostedView, view.Out());
    osl::gdi::SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight));
    const osl::RECT area{0, 0, kWidth, kHeight};
    osl::HDC dc = osl::CreateSurfaceDC(surface.get(), 0, 0, area);
    for (auto _ : state)
        DrawFrame(*view, dc, area, surface.get());
    osl::ReleaseSurfaceDC(dc);
    state.SetItemsProcessed(state.iterations() * series * points);
}

void BM_ChartLine4x1k(benchmark::State& state) {
    DrawChart(state, osl::GALLERY_LINES, 4, 1000);
}
void BM_ChartLineMarkers4x1k(benchmark::State& state) {
    DrawChart(state, osl::GALLERY_LINES, 4, 1000, Markers::On);
}
void BM_ChartBar4x1k(benchmark::State& state) {
    DrawChart(state, osl::GALLERY_BAR, 4, 1000);
}
void BM_ChartLine4x10k(benchmark::State& state) {
    DrawChart(state, osl::GALLERY_LINES, 4, 10000);
}
void BM_ChartBar4x10k(benchmark::State& state) {
    DrawChart(state, osl::GALLERY_BAR, 4, 10000);
}
void BM_ChartLine100k(benchmark::State& state) {
    DrawChart(state, osl::GALLERY_LINES, 1, 100000);
}
void BM_ChartBar100k(benchmark::State& state) {
    DrawChart(state, osl::GALLERY_BAR, 1, 100000);
}

// The yardstick: the same values drawn straight through Cairo as one
// polyline per series, on a cleared surface of the same size. It does the
// line work the chart does: values computed beforehand, every point stroked
// while points lie at least half a pixel apart, else the line thinned to
// the extremes of each pixel column by the chart's own rule.
constexpr double kPlotLeft = 40;
constexpr double kPlotWidth = kWidth - 60;
constexpr double kThinSlot = 0.5;

double PlotY(double value) {
    return kHeight - 40 - value * 4;
}

void AddPolyline(cairo_t* cr, const std::vector<double>& values) {
    const double slot = kPlotWidth / static_cast<double>(values.size());
    const auto xOf = [&](std::int64_t p) {
        return kPlotLeft + (static_cast<double>(p) + 0.5) * slot;
    };
    bool open = false;
    const auto add = [&](double x, double value) {
        open ? cairo_line_to(cr, x, PlotY(value)) : cairo_move_to(cr, x, PlotY(value));
        open = true;
    };
    if (slot >= kThinSlot) {
        for (std::size_t p = 0; p < values.size(); ++p)
            add(xOf(static_cast<std::int64_t>(p)), values[p]);
        return;
    }
    osl::chart_detail::ForEachColumnExtreme(
        static_cast<std::int64_t>(values.size()),
        [&](std::int64_t p, double& v) {
            v = values[static_cast<std::size_t>(p)];
            return true;
        },
        xOf, add);
}

// The chart's default markers: a square of half-width 3 at every step-th
// point, the step as many points as share a pixel of the plot width, each
// filled in the series colour and outlined in black on its own.
constexpr double kMarkerHalf = 3;

void SetSeriesColour(cairo_t* cr, int series) {
    cairo_set_source_rgb(cr, 0.1 * series, 0.3, 0.7);
}

void AddMarkers(cairo_t* cr, const std::vector<double>& values, int series) {
    const double slot = kPlotWidth / static_cast<double>(values.size());
    const auto step = static_cast<std::size_t>(std::max(1.0, std::ceil(1 / slot)));
    for (std::size_t p = 0; p < values.size(); p += step) {
        const double x = kPlotLeft + (static_cast<double>(p) + 0.5) * slot;
        cairo_rectangle(cr, x - kMarkerHalf, PlotY(values[p]) - kMarkerHalf, 2 * kMarkerHalf, 2 * kMarkerHalf);
        SetSeriesColour(cr, series);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
}

void CairoPolyline(benchmark::State& state, int series, int points, Markers markers = Markers::Off) {
    std::vector<std::vector<double>> values(static_cast<std::size_t>(series));
    for (int s = 0; s < series; ++s)
        for (int p = 0; p < points; ++p)
            values[static_cast<std::size_t>(s)].push_back(ValueAt(s, p));
    osl::gdi::SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight));
    osl::gdi::ContextPtr cr(cairo_create(surface.get()));
    for (auto _ : state) {
        cairo_set_source_rgb(cr.get(), 1, 1, 1);
        cairo_paint(cr.get());
        for (int s = 0; s < series; ++s) {
            AddPolyline(cr.get(), values[static_cast<std::size_t>(s)]);
            SetSeriesColour(cr.get(), s);
            cairo_set_line_width(cr.get(), 1.5);
            cairo_set_line_join(cr.get(), CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr.get());
            if (markers == Markers::On)
                AddMarkers(cr.get(), values[static_cast<std::size_t>(s)], s);
        }
        cairo_surface_flush(surface.get());
    }
    state.SetItemsProcessed(state.iterations() * series * points);
}

void BM_CairoPolyline4x1k(benchmark::State& state) {
    CairoPolyline(state, 4, 1000);
}
void BM_CairoPolylineMarkers4x1k(benchmark::State& state) {
    CairoPolyline(state, 4, 1000, Markers::On);
}
void BM_CairoPolyline40k(benchmark::State& state) {
    CairoPolyline(state, 4, 10000);
}
void BM_CairoPolyline100k(benchmark::State& state) {
    CairoPolyline(state, 1, 100000);
}

// What the fill needs of its component: reports go nowhere.
class QuietHost : public Ze_ChartPropertyHost {
public:
    osl::IChartFX* GetChartControl() override { return nullptr; }
    bool IsChartInitialising() const override { return false; }
    Ze_WString GetChartComponentId() const override { return Ze_WString(u"bench"); }
    void ReportComFailure(osl::HRESULT) override { ++failures; }
    void ApplySeriesLegends() override {}
    int failures = 0;
};

const char16_t* const kSeriesColumns[] = {u"s0", u"s1", u"s2", u"s3"};
constexpr int kSeries = 4;

// A loaded dataset of state.range(0) rows: a label, a colour and the values
// of four series.
class LoadedRows {
public:
    explicit LoadedRows(int rows) {
        m_data.AddColumn(u"label", 1, 8, 0);
        m_data.AddColumn(u"tint", 1, 8, 0);
        for (const char16_t* id : kSeriesColumns)
            m_data.AddColumn(id, 4, 8, 0);
        for (int row = 0; row < rows; ++row) {
            m_data.AppendRow(0);
            m_data.SetColumn(row, m_data.GetColIndex(u"label"), Ze_WString::FromInteger(row));
            m_data.SetColumn(row, m_data.GetColIndex(u"tint"), Ze_WString(row % 2 == 0 ? u"red" : u"#00FF00"));
            for (int s = 0; s < kSeries; ++s)
                m_data.SetColumn(row, m_data.GetColIndex(kSeriesColumns[s]), ValueAt(s, row));
        }
    }
    const Ze_ExprDataset& View() const { return m_view; }

private:
    Ze_Dataset m_data;
    Ze_ExprDataset m_view{&m_data, nullptr};
};

// One fill as the component runs it; apart, so that a profile can single
// it out.
[[gnu::noinline]] void FillOnce(osl::IChartFX& chart, const std::vector<Ze_ChartSeries>& series,
                                const Ze_ExprDataset& view, QuietHost& host, int& multipleColors) {
    ze_chart::Ze_ChartFill fill(chart, series, view, host);
    fill.FillSeries();
    fill.FillColors(&view, multipleColors);
    fill.FillXLabels(Ze_WString(u"label"));
    fill.ApplySeriesAttributes();
}

// The value cells of every series read as numbers, as the fill reads them.
[[gnu::noinline]] double SumCells(const Ze_ExprDataset& view) {
    double sum = 0;
    for (const char16_t* id : kSeriesColumns) {
        const int column = view.ColumnIndex(Ze_WString(id));
        for (int row = 0; row < view.GetRowCount(); ++row)
            sum += view.GetColumn(row, column).ToDouble();
    }
    return sum;
}

void BM_ComponentFill(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const LoadedRows loaded(rows);
    std::vector<Ze_ChartSeries> series(kSeries);
    for (int s = 0; s < kSeries; ++s)
        series[static_cast<std::size_t>(s)].column = kSeriesColumns[s];
    series[0].color = u"tint";
    osl::ComPtr<osl::IChartFX> chart;
    osl::CoCreateInstance(osl::CLSID_ChartFX, nullptr, osl::CLSCTX_INPROC_SERVER, osl::IID_IChartFX, chart.Out());
    QuietHost host;
    int multipleColors = 0;
    for (auto _ : state)
        FillOnce(*chart, series, loaded.View(), host, multipleColors);
    if (host.failures != 0)
        state.SkipWithError("the control refused the fill");
    state.SetItemsProcessed(state.iterations() * kSeries * rows);
}

// The yardstick of the fill: the same value cells read through the dataset
// interface.
void BM_DatasetRead(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const LoadedRows loaded(rows);
    for (auto _ : state)
        benchmark::DoNotOptimize(SumCells(loaded.View()));
    state.SetItemsProcessed(state.iterations() * kSeries * rows);
}

BENCHMARK(BM_ChartLine4x1k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartBar4x1k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoPolyline4x1k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartLineMarkers4x1k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoPolylineMarkers4x1k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartLine4x10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartBar4x10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoPolyline40k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartLine100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartBar100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoPolyline100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComponentFill)->Arg(10000)->Arg(25000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DatasetRead)->Arg(10000)->Arg(25000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
