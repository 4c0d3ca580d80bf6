// The chart control drawing one 640x480 frame of 4 series x 10,000 points
// (line and bar), beside a bare Cairo polyline of the same 40,000 points
// on the same surface; and a line of 100,000 points. Then the chart
// component's fill of the control from a dataset of 4 series x 10,000 rows:
// values, point colours (one series coloured from a column), X labels and
// series attributes.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <vector>

#include "chart_fill.h"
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

osl::ComPtr<osl::IChartFX> MakeChart(int series, int points, std::int32_t gallery) {
    osl::ComPtr<osl::IChartFX> chart;
    osl::CoCreateInstance(osl::CLSID_ChartFX, nullptr, osl::CLSCTX_INPROC_SERVER, osl::IID_IChartFX, chart.Out());
    chart->OpenDataEx(osl::COD_VALUES | osl::COD_REMOVE, series, points);
    for (int s = 0; s < series; ++s)
        for (int p = 0; p < points; ++p)
            chart->put_ValueEx(s, p, ValueAt(s, p));
    chart->CloseData(osl::COD_VALUES);
    chart->put_Gallery(gallery);
    return chart;
}

void DrawChart(benchmark::State& state, std::int32_t gallery, int series, int points) {
    osl::ComPtr<osl::IChartFX> chart = MakeChart(series, points, gallery);
    osl::ComPtr<osl::IAxHostedView> view;
    chart->QueryInterface(osl::IID_IAxHostedView, view.Out());
    osl::gdi::SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight));
    const osl::RECT area{0, 0, kWidth, kHeight};
    osl::HDC dc = osl::CreateSurfaceDC(surface.get(), 0, 0, area);
    for (auto _ : state) {
        view->Draw(dc, area);
        cairo_surface_flush(surface.get());
    }
    osl::ReleaseSurfaceDC(dc);
    state.SetItemsProcessed(state.iterations() * series * points);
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

// The yardstick: the same 40,000 points stroked as four polylines straight
// through Cairo, on a cleared surface of the same size.
void BM_CairoPolyline40k(benchmark::State& state) {
    osl::gdi::SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight));
    osl::gdi::ContextPtr cr(cairo_create(surface.get()));
    for (auto _ : state) {
        cairo_set_source_rgb(cr.get(), 1, 1, 1);
        cairo_paint(cr.get());
        for (int s = 0; s < 4; ++s) {
            for (int p = 0; p < 10000; ++p) {
                const double x = 40 + p * (kWidth - 60) / 10000.0;
                const double y = kHeight - 40 - ValueAt(s, p) * 4;
                p == 0 ? cairo_move_to(cr.get(), x, y) : cairo_line_to(cr.get(), x, y);
            }
            cairo_set_source_rgb(cr.get(), 0.1 * s, 0.3, 0.7);
            cairo_set_line_width(cr.get(), 1.5);
            cairo_stroke(cr.get());
        }
        cairo_surface_flush(surface.get());
    }
    state.SetItemsProcessed(state.iterations() * 40000);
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

void BM_ComponentFill4x10k(benchmark::State& state) {
    constexpr int kSeries = 4;
    constexpr int kRows = 10000;
    Ze_Dataset data;
    const char16_t* ids[] = {u"s0", u"s1", u"s2", u"s3"};
    data.AddColumn(u"label", 1, 8, 0);
    data.AddColumn(u"tint", 1, 8, 0);
    for (const char16_t* id : ids)
        data.AddColumn(id, 4, 8, 0);
    for (int row = 0; row < kRows; ++row) {
        data.AppendRow(0);
        data.SetColumn(row, data.GetColIndex(u"label"), Ze_WString::FromInteger(row));
        data.SetColumn(row, data.GetColIndex(u"tint"), Ze_WString(row % 2 == 0 ? u"red" : u"#00FF00"));
        for (int s = 0; s < kSeries; ++s)
            data.SetColumn(row, data.GetColIndex(ids[s]), ValueAt(s, row));
    }
    const Ze_ExprDataset view(&data, nullptr);
    std::vector<Ze_ChartSeries> series(kSeries);
    for (int s = 0; s < kSeries; ++s)
        series[static_cast<std::size_t>(s)].column = ids[s];
    series[0].color = u"tint";
    osl::ComPtr<osl::IChartFX> chart;
    osl::CoCreateInstance(osl::CLSID_ChartFX, nullptr, osl::CLSCTX_INPROC_SERVER, osl::IID_IChartFX, chart.Out());
    QuietHost host;
    int multipleColors = 0;
    for (auto _ : state) {
        ze_chart::Ze_ChartFill fill(*chart, series, view, host);
        fill.FillSeries();
        fill.FillColors(&view, multipleColors);
        fill.FillXLabels(Ze_WString(u"label"));
        fill.ApplySeriesAttributes();
    }
    if (host.failures != 0)
        state.SkipWithError("the control refused the fill");
    state.SetItemsProcessed(state.iterations() * kSeries * kRows);
}

BENCHMARK(BM_ChartLine4x10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartBar4x10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoPolyline40k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartLine100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartBar100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComponentFill4x10k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
