// The chart as the screen shows it: a form with a chart of two series of a
// small dataset (bars and a line on the secondary axis, labels, a series
// legend and a constant line), drawn by the real control in its host
// window and compared with its golden picture (pngdiff rules).
// ZE_UPDATE_GOLDEN=1 writes the picture anew; look at it before committing.
#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "osl/display/display.h"
#include "osl/ui/paint.h"
#include "pngdiff/golden.h"
#include "support/chart_test_support.h"

namespace chart_test {
namespace {

struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

class ChartScreenTest : public ChartFormTest {};

TEST_F(ChartScreenTest, ABoundChartDrawsItsSeriesLabelsLegendAndLine) {
    Columns({u"quarter", u"north", u"south"});
    Row({u"Q1", u"12", u"7"});
    Row({u"Q2", u"19", u"11"});
    Row({u"Q3", u"8", u"14"});
    Row({u"Q4", u"15", u"9"});
    TestChartPtr chart = Make(
        u"<Contents><Dataset Value='ds'/>"
        u"<Series Column='north' Text='North' Type='2' Color='#1F6EB2'/>"
        u"<Series Column='south' Text='South' Type='1' Axis='y2' Color='#FF7F0E' "
        u"Shape='Circle' Size='3'/><XLabelCol Column='quarter'/>"
        u"<SerLegBox Value='1' Position='2'/>"
        u"<ConstantLine Visible='1' Value='16' Color='red' Text='Target'/>"
        u"<Axis Value='y2' Visible='1'/></Contents>",
        Attributes({{u"Left", u"0"},
                    {u"Top", u"0"},
                    {u"Width", u"240"},
                    {u"Height", u"200"},
                    {u"Title", u"Sales"},
                    {u"Grid", u"Horzgrid"},
                    {u"BKColor", u"white"}}),
        true);
    ASSERT_NE(chart->GetHostWindow(), nullptr);
    EXPECT_TRUE(chart->reports.empty());
    osl::UpdateWindow(context.window);
    osl::UpdateWindow(chart->GetHostWindow());

    const std::string path = ::testing::TempDir() + "chart_screen.png";
    ASSERT_TRUE(osl::display::WriteScreenshot(path));
    const SurfacePtr screen(cairo_image_surface_create_from_png(path.c_str()));
    std::remove(path.c_str());
    ASSERT_EQ(cairo_surface_status(screen.get()), CAIRO_STATUS_SUCCESS);
    // The chart's part of the screen.
    const SurfacePtr shown(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 240, 200));
    cairo_t* cr = cairo_create(shown.get());
    cairo_set_source_surface(cr, screen.get(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    EXPECT_EQ(pngdiff::CheckGolden(shown.get(), std::string(ZE_CHART_SCREEN_GOLDEN) + "/bound_chart.png"), "");
}

}  // namespace
}  // namespace chart_test
