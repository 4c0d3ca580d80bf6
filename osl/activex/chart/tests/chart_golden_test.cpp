// Each gallery and look of the chart drawn at 320x240 against its golden
// picture (pngdiff rules). ZE_UPDATE_GOLDEN=1 writes the pictures anew;
// look at every one before committing it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "chart_fixtures.h"
#include "pngdiff/golden.h"

namespace {

using namespace chart_test;
using namespace osl;

// One row of the table below. The setup fills a new chart, and the name serves both as the test's
// suffix and as part of the golden picture's file name.
struct GoldenCase {
    const char* name;
    std::function<void(IChartFX*)> setup;
};

void Gallery(IChartFX* c, std::int32_t g) {
    FillQuarters(c, g);
}

// The four rows are four series, so a day is read down a column: the first opens at 12, closes at
// 16 and ranges from 10 to 18. Days two and five close below their opening, so both directions are
// drawn.
void Prices(IChartFX* c, std::int32_t g) {
    // Low, open, close and high of six days.
    Fill(c, {{10, 12, 9, 14, 13, 15}, {12, 16, 13, 15, 18, 17}, {16, 13, 15, 18, 17, 21}, {18, 18, 17, 20, 21, 23}},
         Quarters(), g);
}

void Titles(IChartFX* c) {
    FillQuarters(c, GALLERY_BAR);
    const char16_t* names[] = {u"Left title", u"Right title", u"Top title", u"Bottom title"};
    // The same index picks a side's text, font and colour, in the order of the names above.
    for (int i = 0; i < 4; ++i) {
        c->put_Title(i, names[i]);
        c->put_Fonts(i, CF_BOLD | 12);
        // COLORREF keeps blue in the high byte, so this is a dark blue.
        c->put_RGBFont(i, 0x00800000);
    }
}

// The docked codes are 0 top, 1 left, 2 bottom and 3 right, as the case names below have them.
void Legend(IChartFX* c, std::int32_t docked) {
    FillQuarters(c, GALLERY_BAR);
    Series(c, 0)->put_Legend(u"North");
    Series(c, 1)->put_Legend(u"South");
    c->put_SerLegBox(TRUE);
    ComPtr<ICfxLegendBox> box;
    c->get_SerLegBoxObj(reinterpret_cast<ICfxLegendBox**>(box.Out()));
    box->put_Docked(docked);
}

// Mode 1 adds the series up and mode 2 shows them as shares of their sum. Q1 holds 12 and 7, so it
// reaches 19 in mode 1 and splits into about 63 and 37 percent in mode 2.
void Stacked(IChartFX* c, std::int32_t g, std::int32_t mode) {
    FillQuarters(c, g);
    for (int s = 0; s < 2; ++s)
        Series(c, s)->put_Stacked(mode);
    // Stacking changes the range needed: the largest single value is 22, but Q5 adds up to 35.
    c->RecalcScale();
}

void ConstantLine(IChartFX* c) {
    FillQuarters(c, GALLERY_LINES);
    // Old lines are dropped first, so the line opened next is item 0 of exactly one.
    c->ClearData(CD_CONSTANTLINES);
    c->OpenDataEx(COD_CONSTANTS, 1, 0);
    ComPtr<ICfxConstants> lines;
    c->get_ConstantLine(reinterpret_cast<ICfxConstants**>(lines.Out()));
    ComPtr<ICfxConst> line;
    lines->get_Item(0, reinterpret_cast<ICfxConst**>(line.Out()));
    line->put_LineColor(0x000000FF);
    line->put_Label(u"Target");
    line->put_Axis(0);
    line->put_Value(16);
    c->CloseData(COD_CONSTANTS);
}

void TwoAxes(IChartFX* c) {
    // The second series is about a hundred times larger. On one shared axis up to 1800 the first
    // series' highest bar, 22, would be barely one percent of the height.
    Fill(c, {{12, 19, 8, 15, 22, 17}, {700, 1100, 1400, 900, 1300, 1800}}, Quarters(), GALLERY_BAR);
    // This has to follow Fill, which sets one gallery for the whole chart and would turn the lines
    // back into bars.
    Series(c, 1)->put_Gallery(GALLERY_LINES);
    Series(c, 1)->put_YAxis(1);
    Axis(c, 1)->put_Visible(TRUE);
    c->RecalcScale();
}

void Markers(IChartFX* c) {
    Fill(c, {{12, 19, 8, 15, 22, 17}, {7, 11, 14, 9, 13, 18}, {3, 5, 4, 6, 5, 7}}, Quarters(), GALLERY_LINES);
    const std::int32_t shapes[] = {2, 3, 4};
    for (int s = 0; s < 3; ++s) {
        Series(c, s)->put_MarkerShape(shapes[s]);
        Series(c, s)->put_MarkerSize(4);
    }
}

void PointLabels(IChartFX* c) {
    FillQuarters(c, GALLERY_BAR);
    c->put_PointLabels(TRUE);
}

void Grids(IChartFX* c) {
    FillQuarters(c, GALLERY_LINES);
    c->put_Grid(3);
    c->put_ItemStyle(1, 2);
    c->put_ItemColor(0, 0x00808080);
}

void Bar3D(IChartFX* c) {
    FillQuarters(c, GALLERY_BAR);
    c->put_Chart3D(TRUE);
    c->put_WallWidth(6);
    // Red is the low byte, so this is a pale blue.
    c->put_RGB3DBk(0x00F0E0D0);
}

void Gantt(IChartFX* c) {
    FillQuarters(c, GALLERY_GANTT);
    // Opened without COD_REMOVE, so the values from FillQuarters stay as the bars' ends. The first
    // bar of the first series then runs from 2 to 12.
    c->OpenDataEx(COD_INIVALUES, 2, 6);
    const double from[2][6] = {{2, 5, 1, 4, 8, 6}, {1, 3, 6, 2, 5, 9}};
    for (int s = 0; s < 2; ++s)
        for (int p = 0; p < 6; ++p)
            Series(c, s)->put_YFrom(p, from[s][p]);
    c->CloseData(COD_INIVALUES);
    c->RecalcScale();
}

void ValueMap(IChartFX* c, std::int32_t g) {
    std::vector<std::vector<double>> rows;
    for (int s = 0; s < 5; ++s) {
        rows.emplace_back();
        // The products of sine and cosine lie within -1 and 1, so values stay between 2 and 18.
        // Series 0 is flat at 10, since its sine is 0.
        for (int p = 0; p < 6; ++p)
            rows.back().push_back(10 + 8 * std::sin(s * 0.7) * std::cos(p * 0.6));
    }
    Fill(c, rows, Quarters(), g);
}

// Q3 to Q5 of the six quarters, as a scrolled chart shows them.
void ScrollView(IChartFX* c) {
    FillQuarters(c, GALLERY_BAR);
    c->put_Scrollable(TRUE);
    // The end is exclusive, so points 2, 3 and 4 are shown.
    Axis(c, 2)->SetScrollView(2, 5);
}

// At 320 pixels wide more than a hundred points share a column. The picture shows whether the last
// one, alone in height and colour, survives both the thinning and an index above 32767.
void ManyPoints(IChartFX* c) {
    constexpr std::int32_t kPoints = 40000;
    c->OpenDataEx(COD_VALUES | COD_REMOVE, 1, kPoints);
    // The wave stays between 5 and 15 and makes about three turns over all points, so the final 40
    // is far above its neighbours.
    for (std::int32_t p = 0; p < kPoints; ++p)
        c->put_ValueEx(0, p, 10 + 5 * std::sin(p / 2000.0));
    c->put_ValueEx(0, kPoints - 1, 40);  // the last point stands out
    c->CloseData(COD_VALUES);
    c->put_Gallery(GALLERY_BAR);
    // Turns on colours by point, which the list filled next provides.
    c->put_MultipleColors(TRUE);
    c->OpenDataEx(COD_COLORS, kPoints, 0);
    for (std::int32_t p = 0; p < kPoints; ++p)
        c->put_Color(p, 0x00B0B0B0);
    c->put_Color(kPoints - 1, 0x000000FF);  // and is red
    c->CloseData(COD_COLORS);
}

// A new row needs a golden picture of its own, and renaming a row means renaming its picture too,
// since the test finds it by name.
const GoldenCase kCases[] = {
    {"line",
     [](IChartFX* c) {
         Gallery(c, GALLERY_LINES);
     }},
    {"bar",
     [](IChartFX* c) {
         Gallery(c, GALLERY_BAR);
     }},
    {"curve",
     [](IChartFX* c) {
         Gallery(c, GALLERY_CURVE);
     }},
    {"scatter",
     [](IChartFX* c) {
         Gallery(c, GALLERY_SCATTER);
     }},
    {"area",
     [](IChartFX* c) {
         Gallery(c, GALLERY_AREA);
     }},
    {"curve_area",
     [](IChartFX* c) {
         Gallery(c, GALLERY_CURVEAREA);
     }},
    {"step",
     [](IChartFX* c) {
         Gallery(c, GALLERY_STEP);
     }},
    {"pie",
     [](IChartFX* c) {
         Gallery(c, GALLERY_PIE);
     }},
    {"doughnut",
     [](IChartFX* c) {
         Gallery(c, GALLERY_DOUGHNUT);
     }},
    {"pareto",
     [](IChartFX* c) {
         Gallery(c, GALLERY_PARETO);
     }},
    {"radar",
     [](IChartFX* c) {
         Gallery(c, GALLERY_RADAR);
     }},
    {"bubble",
     [](IChartFX* c) {
         Gallery(c, GALLERY_BUBBLE);
     }},
    {"cube",
     [](IChartFX* c) {
         Gallery(c, GALLERY_CUBE);
     }},
    {"pyramid",
     [](IChartFX* c) {
         Gallery(c, GALLERY_PYRAMID);
     }},
    {"hilowclose",
     [](IChartFX* c) {
         Prices(c, GALLERY_HILOWCLOSE);
     }},
    {"openhilowclose",
     [](IChartFX* c) {
         Prices(c, GALLERY_OPENHILOWCLOSE);
     }},
    {"candlestick",
     [](IChartFX* c) {
         Prices(c, GALLERY_CANDLESTICK);
     }},
    {"gantt", Gantt},
    {"surface",
     [](IChartFX* c) {
         ValueMap(c, GALLERY_SURFACE);
     }},
    {"contour",
     [](IChartFX* c) {
         ValueMap(c, GALLERY_CONTOUR);
     }},
    {"bar_3d", Bar3D},
    {"bar_stacked",
     [](IChartFX* c) {
         Stacked(c, GALLERY_BAR, 1);
     }},
    {"bar_stacked_100",
     [](IChartFX* c) {
         Stacked(c, GALLERY_BAR, 2);
     }},
    {"area_stacked",
     [](IChartFX* c) {
         Stacked(c, GALLERY_AREA, 1);
     }},
    {"two_y_axes", TwoAxes},
    {"constant_line", ConstantLine},
    {"titles", Titles},
    {"legend_top",
     [](IChartFX* c) {
         Legend(c, 0);
     }},
    {"legend_left",
     [](IChartFX* c) {
         Legend(c, 1);
     }},
    {"legend_bottom",
     [](IChartFX* c) {
         Legend(c, 2);
     }},
    {"legend_right",
     [](IChartFX* c) {
         Legend(c, 3);
     }},
    {"markers", Markers},
    {"point_labels", PointLabels},
    {"grids", Grids},
    {"scroll_view", ScrollView},
    {"empty",
     [](IChartFX*) {
     }},
    {"points_40000", ManyPoints},
};

class ChartGolden : public ::testing::TestWithParam<GoldenCase> {};

// Each case gets a new chart, so no setting carries over from one picture to the next.
TEST_P(ChartGolden, MatchesGoldenPicture) {
    ComPtr<IChartFX> chart = NewChart();
    ASSERT_TRUE(chart);
    GetParam().setup(chart.Get());
    gdi::SurfacePtr picture = Render(chart.Get(), 320, 240);
    // The case "bar" is compared with chart_bar.png in the golden folder.
    const std::string path = std::string(ZE_CHART_GOLDEN_DIR) + "/chart_" + GetParam().name + ".png";
    // An empty string means a match. Any other text is the reason and shows up in the failure
    // message.
    EXPECT_EQ(pngdiff::CheckGolden(picture.get(), path), "");
}

// Names each test after its case, so a single picture can be run by a filter on that name.
INSTANTIATE_TEST_SUITE_P(Galleries, ChartGolden, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
