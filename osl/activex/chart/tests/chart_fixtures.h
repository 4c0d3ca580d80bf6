// Charts for the chart tests: a new control, neutral data poured in
// through its members, and drawing into a memory surface.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "osl/activex/ax_host.h"
#include "osl/activex/chart_control.h"
#include "osl/activex/chart_factory.h"
#include "osl/activex/com_ptr.h"
#include "osl/activex/connection_point.h"
#include "osl/gdi/cairo_ptr.h"
#include "osl/gdi/surface_dc.h"

namespace chart_test {

using osl::ComPtr;
using osl::HDC;
using osl::IChartFX;
using osl::RECT;

inline ComPtr<IChartFX> NewChart() {
    ComPtr<IChartFX> chart =
        ComPtr<osl::IUnknown>::Adopt(osl::activex_detail::CreateChartControl()).As<IChartFX>(osl::IID_IChartFX);
    EXPECT_TRUE(chart);
    return chart;
}

// Values of series by series, with X labels and a gallery for every series.
inline void Fill(IChartFX* chart, const std::vector<std::vector<double>>& series,
                 const std::vector<std::u16string>& labels, std::int32_t gallery) {
    const auto points = static_cast<std::int32_t>(series.empty() ? 0 : series[0].size());
    chart->ClearData(osl::CD_VALUES);
    ASSERT_EQ(chart->OpenDataEx(osl::COD_VALUES | osl::COD_REMOVE, static_cast<std::int32_t>(series.size()), points),
              osl::S_OK);
    for (std::size_t s = 0; s < series.size(); ++s)
        for (std::size_t p = 0; p < series[s].size(); ++p)
            chart->put_ValueEx(static_cast<std::int32_t>(s), static_cast<std::int32_t>(p), series[s][p]);
    chart->CloseData(osl::COD_VALUES);
    chart->put_Gallery(gallery);
    ComPtr<osl::ICfxAxis> x;
    chart->get_Axis(2, reinterpret_cast<osl::ICfxAxis**>(x.Out()));
    for (std::size_t i = 0; i < labels.size(); ++i)
        x->put_Label(static_cast<std::int32_t>(i), labels[i]);
}

inline const std::vector<std::u16string>& Quarters() {
    static const std::vector<std::u16string> labels = {u"Q1", u"Q2", u"Q3", u"Q4", u"Q5", u"Q6"};
    return labels;
}

// The neutral two series of most pictures.
inline void FillQuarters(IChartFX* chart, std::int32_t gallery) {
    Fill(chart, {{12, 19, 8, 15, 22, 17}, {7, 11, 14, 9, 13, 18}}, Quarters(), gallery);
}

inline ComPtr<osl::ICfxSeries> Series(IChartFX* chart, std::int32_t index) {
    ComPtr<osl::ICfxSeries> series;
    chart->get_Series(index, reinterpret_cast<osl::ICfxSeries**>(series.Out()));
    return series;
}

inline ComPtr<osl::ICfxAxis> Axis(IChartFX* chart, std::int32_t index) {
    ComPtr<osl::ICfxAxis> axis;
    chart->get_Axis(index, reinterpret_cast<osl::ICfxAxis**>(axis.Out()));
    return axis;
}

// The chart drawn on a white width x height picture.
inline osl::gdi::SurfacePtr Render(IChartFX* chart, int width, int height) {
    osl::gdi::SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    const RECT area{0, 0, width, height};
    HDC dc = osl::CreateSurfaceDC(surface.get(), 0, 0, area);
    ComPtr<osl::IAxHostedView> view;
    chart->QueryInterface(osl::IID_IAxHostedView, view.Out());
    EXPECT_EQ(view->Draw(dc, area), osl::S_OK);
    osl::ReleaseSurfaceDC(dc);
    cairo_surface_flush(surface.get());
    return surface;
}

}  // namespace chart_test

namespace chart_test {

// An event sink that records what the chart raised.
class RecordingSink final : public osl::IChartFXEvents {
public:
    struct Event {
        std::int32_t dispId;
        osl::ChartEventParams params;
    };
    osl::HRESULT QueryInterface(osl::REFIID iid, void** object) override {
        if (iid != osl::IID_IUnknown && iid != osl::IID_IChartFXEvents) {
            *object = nullptr;
            return osl::E_NOINTERFACE;
        }
        *object = static_cast<osl::IChartFXEvents*>(this);
        AddRef();
        return osl::S_OK;
    }
    osl::ULONG AddRef() override { return ++references; }
    osl::ULONG Release() override { return --references; }  // lives on the test's stack
    osl::HRESULT Invoke(std::int32_t dispId, const osl::ChartEventParams& params) override {
        events.push_back({dispId, params});
        return osl::S_OK;
    }
    std::vector<Event> Of(std::int32_t dispId) const {
        std::vector<Event> found;
        for (const Event& e : events)
            if (e.dispId == dispId)
                found.push_back(e);
        return found;
    }

    osl::ULONG references = 1;
    std::vector<Event> events;
};

// Advises sink on the chart's events; the cookie undoes it.
inline osl::DWORD AdviseOn(IChartFX* chart, RecordingSink& sink) {
    ComPtr<osl::IConnectionPointContainer> container;
    chart->QueryInterface(osl::IID_IConnectionPointContainer, container.Out());
    ComPtr<osl::IConnectionPoint> point;
    EXPECT_EQ(
        container->FindConnectionPoint(osl::IID_IChartFXEvents, reinterpret_cast<osl::IConnectionPoint**>(point.Out())),
        osl::S_OK);
    osl::DWORD cookie = 0;
    EXPECT_EQ(point->Advise(&sink, &cookie), osl::S_OK);
    return cookie;
}

// The x runs of pixels of one colour along row y of a picture.
inline std::vector<std::pair<int, int>> RunsOf(cairo_surface_t* picture, int y, std::uint32_t rgb) {
    std::vector<std::pair<int, int>> runs;
    const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(picture) +
                                                             y * cairo_image_surface_get_stride(picture));
    const int width = cairo_image_surface_get_width(picture);
    for (int x = 0; x < width; ++x) {
        if ((row[x] & 0xFFFFFF) != rgb)
            continue;
        if (runs.empty() || runs.back().second != x - 1)
            runs.emplace_back(x, x);
        else
            runs.back().second = x;
    }
    return runs;
}

// The first series' colour as a picture holds it.
inline constexpr std::uint32_t kFirstSeriesRgb = 0x1F6EB2;

}  // namespace chart_test
