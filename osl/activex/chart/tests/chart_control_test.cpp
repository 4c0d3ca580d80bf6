// The chart control through its members: data shapes and limits, 32-bit
// point and colour indexes, sub-objects, pixel conversion, values left out
// of the scale, hit types and events, clipboard export, and drawing
// whatever the input.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "chart_fixtures.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/clipboard.h"
#include "osl/ui/messages.h"

namespace {

using namespace chart_test;
using namespace osl;

// Sizes and indexes are chosen to pass 16-bit limits. Point 39999 is above 32767 and colour 79999
// is above 65535, so an index narrowed anywhere between the call and the store would be refused or
// land on another element.
TEST(ChartControl, DataShapesLimitsAndWideIndexes) {
    ComPtr<IChartFX> chart = NewChart();
    EXPECT_EQ(chart->OpenDataEx(COD_VALUES, -1, 4), E_INVALIDARG);
    // These are only 5000 values, far fewer than the 80,000 accepted below, so it is the number of
    // series that is refused here. The next call keeps the series at 100 and asks for 100 million
    // values.
    EXPECT_EQ(chart->OpenDataEx(COD_VALUES, 5000, 1), E_OUTOFMEMORY);
    EXPECT_EQ(chart->OpenDataEx(COD_VALUES, 100, 1000000), E_OUTOFMEMORY);
    EXPECT_EQ(chart->OpenDataEx(42, 1, 1), E_INVALIDARG);

    constexpr std::int32_t kPoints = 40000;
    ASSERT_EQ(chart->OpenDataEx(COD_VALUES | COD_REMOVE, 2, kPoints), S_OK);
    EXPECT_EQ(chart->put_ValueEx(1, kPoints - 1, 7.5), S_OK);
    double value = 0;
    EXPECT_EQ(chart->get_ValueEx(1, kPoints - 1, &value), S_OK);
    EXPECT_EQ(value, 7.5);
    // Valid points run from 0 to 39999 and valid series from 0 to 1, so these two writes are each
    // one step past the end.
    EXPECT_EQ(chart->put_ValueEx(1, kPoints, 1), E_INVALIDARG);
    EXPECT_EQ(chart->put_ValueEx(2, 0, 1), E_INVALIDARG);
    EXPECT_EQ(chart->get_ValueEx(-1, 0, &value), E_INVALIDARG);
    // Closing ends the filling but keeps the shape, so both counts still read as they were opened.
    chart->CloseData(COD_VALUES);
    std::int32_t count = 0;
    chart->get_NValues(&count);
    EXPECT_EQ(count, kPoints);
    chart->get_NSeries(&count);
    EXPECT_EQ(count, 2);

    // Colours are one flat list with its own length, here one for each of the 2 x 40000 values.
    ASSERT_EQ(chart->OpenDataEx(COD_COLORS, 2 * kPoints, 0), S_OK);
    EXPECT_EQ(chart->put_Color(2 * kPoints - 1, 0x123456), S_OK);
    COLORREF color = 0;
    EXPECT_EQ(chart->get_Color(2 * kPoints - 1, &color), S_OK);
    EXPECT_EQ(color, 0x123456u);
    EXPECT_EQ(chart->put_Color(-1, 0), E_INVALIDARG);

    // Clearing the values drops the series themselves, not just their numbers.
    chart->ClearData(CD_VALUES);
    chart->get_NSeries(&count);
    EXPECT_EQ(count, 0);
}

TEST(ChartControl, GalleriesAndSubObjects) {
    ComPtr<IChartFX> chart = NewChart();
    FillQuarters(chart.Get(), GALLERY_LINES);
    EXPECT_EQ(chart->put_Gallery(0), E_INVALIDARG);
    EXPECT_EQ(chart->put_Gallery(21), E_INVALIDARG);
    // The gallery set on the chart is passed on to its series, which is why it is read back from
    // series 1.
    ASSERT_EQ(chart->put_Gallery(GALLERY_PIE), S_OK);
    std::int32_t gallery = 0;
    Series(chart.Get(), 1)->get_Gallery(&gallery);
    EXPECT_EQ(gallery, GALLERY_PIE);

    // The pointer starts as a non-null dummy, so the null check below proves that the failed call
    // wrote to it.
    ICfxSeries* missing = reinterpret_cast<ICfxSeries*>(1);
    EXPECT_EQ(chart->get_Series(2, &missing), E_INVALIDARG);
    EXPECT_EQ(missing, nullptr);
    ICfxAxis* noAxis = nullptr;
    EXPECT_EQ(chart->get_Axis(3, &noAxis), E_INVALIDARG);

    ComPtr<ICfxAxis> x = Axis(chart.Get(), 2);
    std::u16string label;
    x->get_Label(2, &label);
    EXPECT_EQ(label, u"Q3");
    // The string still holds "Q3" from the call before, so an empty result shows that a missing
    // label overwrites it.
    x->get_Label(100, &label);
    EXPECT_EQ(label, u"");
    EXPECT_EQ(x->put_Label(-1, u"x"), E_INVALIDARG);

    // The collection is fetched before there is any line and is then asked again after each
    // change. Its count going 0, 1, 0 shows that it reads the chart's present lines and not a
    // copy.
    ComPtr<ICfxConstants> lines;
    chart->get_ConstantLine(reinterpret_cast<ICfxConstants**>(lines.Out()));
    std::int32_t count = -1;
    lines->get_Count(&count);
    EXPECT_EQ(count, 0);
    chart->OpenDataEx(COD_CONSTANTS, 1, 0);
    lines->get_Count(&count);
    EXPECT_EQ(count, 1);
    ICfxConst* line = nullptr;
    // With one line the only valid index is 0.
    EXPECT_EQ(lines->get_Item(1, &line), E_INVALIDARG);
    chart->ClearData(CD_CONSTANTLINES);
    lines->get_Count(&count);
    EXPECT_EQ(count, 0);

    // A series object outlives a reshape and then answers that it is gone.
    ComPtr<ICfxSeries> second = Series(chart.Get(), 1);
    chart->ClearData(CD_VALUES);
    EXPECT_EQ(second->put_Gallery(GALLERY_BAR), E_INVALIDARG);
}

// The whole part of the X value is the index of the category under the pixel, and the fraction is
// the place inside its slot.
TEST(ChartControl, PixelToValueGivesTheCategorySlot) {
    ComPtr<IChartFX> chart = NewChart();
    FillQuarters(chart.Get(), GALLERY_BAR);
    gdi::SurfacePtr picture = Render(chart.Get(), 320, 240);
    // Row 200 crosses the first series' bar in all six quarters, so run i is the bar of category
    // i.
    const auto bars = RunsOf(picture.get(), 200, kFirstSeriesRgb);
    ASSERT_EQ(bars.size(), 6u);
    // The left edge, middle and right edge of the third bar must all give 2.something, which the
    // cast cuts to 2.
    for (int x : {bars[2].first, (bars[2].first + bars[2].second) / 2, bars[2].second}) {
        double xValue = -1, yValue = -1;
        ASSERT_EQ(chart->PixelToValue(x, 120, &xValue, &yValue, 0), S_OK);
        EXPECT_EQ(static_cast<int>(xValue), 2) << x;
        // The largest value is 22, so the middle of the picture has to lie between 0 and a little
        // above that.
        EXPECT_GT(yValue, 0);
        EXPECT_LT(yValue, 25);
    }
    double xValue = 0, yValue = 0;
    EXPECT_EQ(chart->PixelToValue(0, 0, nullptr, &yValue, 0), E_POINTER);
    chart->PixelToValue(bars[0].first, 120, &xValue, &yValue, 0);
    EXPECT_EQ(static_cast<int>(xValue), 0);
}

TEST(ChartControl, AScrollableChartShowsItsScrollView) {
    ComPtr<IChartFX> chart = NewChart();
    Fill(chart.Get(), {{5, 6, 7, 8, 9, 10, 11, 12}}, {}, GALLERY_BAR);
    // Each call draws the chart anew, so the count reflects the settings at that moment.
    const auto barsShown = [&]() {
        gdi::SurfacePtr picture = Render(chart.Get(), 320, 240);
        return RunsOf(picture.get(), 200, kFirstSeriesRgb);
    };
    EXPECT_EQ(barsShown().size(), 8u);
    Axis(chart.Get(), 2)->SetScrollView(2, 5);
    EXPECT_EQ(barsShown().size(), 8u);  // not scrollable: the view is kept for later
    // The view set earlier takes effect now. Its end is exclusive: 2 to 5 shows points 2, 3 and 4,
    // hence three bars.
    chart->put_Scrollable(TRUE);
    const auto bars = barsShown();
    ASSERT_EQ(bars.size(), 3u);
    double xValue = 0, yValue = 0;
    // A scrolled chart still answers with indexes into the whole data, so the first visible bar is
    // category 2 and not 0.
    chart->PixelToValue(bars[0].first, 120, &xValue, &yValue, 0);
    EXPECT_EQ(static_cast<int>(xValue), 2);
    Axis(chart.Get(), 2)->SetScrollView(6, 1e9);  // runs past the end: to the last point
    // The end is cut to the eight points there are, leaving points 6 and 7.
    EXPECT_EQ(barsShown().size(), 2u);
}

// No end values are written, only starts of 4, 7 and 10. Each bar then spans from zero to its
// start value, so the bars grow with the point index.
TEST(ChartControl, GanttBarsWithOnlyStartValuesRunFromZero) {
    ComPtr<IChartFX> chart = NewChart();
    chart->put_Gallery(GALLERY_GANTT);
    chart->OpenDataEx(COD_VALUES | COD_REMOVE, 1, 3);
    chart->OpenDataEx(COD_INIVALUES, 1, 3);
    for (int p = 0; p < 3; ++p)
        Series(chart.Get(), 0)->put_YFrom(p, 4 + 3 * p);
    chart->CloseData(COD_VALUES);
    chart->CloseData(COD_INIVALUES);
    chart->RecalcScale();
    gdi::SurfacePtr picture = Render(chart.Get(), 320, 240);
    // Holds the bar lengths from top to bottom. A bar covers many rows with the same run, so a
    // length equal to the last one stored is skipped, and runs of about 20 pixels or less are not
    // counted as bars.
    std::vector<int> lengths;
    for (int y = 0; y < 240; ++y)
        for (const auto& run : RunsOf(picture.get(), y, kFirstSeriesRgb))
            if (run.second - run.first > 20 && (lengths.empty() || lengths.back() != run.second - run.first))
                lengths.push_back(run.second - run.first);
    // The points are drawn down the picture in order, so the lengths must rise in the order they
    // were found.
    ASSERT_EQ(lengths.size(), 3u);
    EXPECT_LT(lengths[0], lengths[1]);
    EXPECT_LT(lengths[1], lengths[2]);
}

TEST(ChartControl, VolumeIsTheShareOfACategoryTheBarsFill) {
    ComPtr<IChartFX> chart = NewChart();
    Fill(chart.Get(), {{5, 6, 7, 8}}, {}, GALLERY_BAR);
    // Gives the pixel width of the second bar at a volume. Both ends of a run belong to the bar,
    // hence the + 1, and -1 means that the four bars were not found apart.
    const auto widthAt = [&](std::int32_t volume) {
        Series(chart.Get(), 0)->put_Volume(volume);
        gdi::SurfacePtr picture = Render(chart.Get(), 320, 240);
        const auto bars = RunsOf(picture.get(), 200, kFirstSeriesRgb);
        return bars.size() == 4 ? bars[1].second - bars[1].first + 1 : -1;
    };
    const int usual = widthAt(0);
    const int full = widthAt(100);
    const int half = widthAt(50);
    ASSERT_GT(usual, 0);
    // At 100 a bar fills its category and the usual share is 70 percent. If the full bar were 60
    // pixels, the usual one would be about 42 and the half one 30. The tolerance allows for edges
    // falling on whole pixels.
    EXPECT_NEAR(full * 0.7, usual, 2.5);
    EXPECT_NEAR(full * 0.5, half, 2.5);
    EXPECT_EQ(widthAt(250), usual);  // out of range: the usual share
}

// Bars of 5, 12 and 7 with odd values between them: no value, infinities
// and values too large to scale are left out of the axis and the drawing, so
// the axis runs from 0 past 12 and the bar of 12 ends at 12.
TEST(ChartControl, ValuesThatCannotBeScaledStayOutOfTheAxisAndTheDrawing) {
    // The two odd values go in as points 1 and 3, between the ordinary ones.
    struct Case {
        const char* name;
        double odd, otherOdd;
    };
    const Case cases[] = {
        {"no value", NAN, NAN},
        {"infinities", INFINITY, -INFINITY},
        {"past what a scale holds", 1e308, -1e308},
        {"largest doubles", std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComPtr<IChartFX> chart = NewChart();
        Fill(chart.Get(), {{5, c.odd, 12, c.otherOdd, 7}}, {}, GALLERY_BAR);
        double min = -1, max = -1;
        // One odd value let into the range would push these limits far away from 0 and 12.
        Axis(chart.Get(), 0)->get_Min(&min);
        Axis(chart.Get(), 0)->get_Max(&max);
        EXPECT_EQ(min, 0);
        EXPECT_GE(max, 12);
        EXPECT_LE(max, 15);

        constexpr int kHeight = 240;
        gdi::SurfacePtr picture = Render(chart.Get(), 320, kHeight);
        const auto bars = RunsOf(picture.get(), 200, kFirstSeriesRgb);
        ASSERT_EQ(bars.size(), 3u) << "only the three numbers are drawn";
        // The second run is the bar of 12, because the odd points leave no run of their own.
        const int x = (bars[1].first + bars[1].second) / 2;
        // Walks down from the top edge to the first row with the series' colour, which is the top
        // of the highest bar.
        int top = 0;
        while (top < kHeight && RunsOf(picture.get(), top, kFirstSeriesRgb).empty())
            ++top;
        const auto topRuns = RunsOf(picture.get(), top, kFirstSeriesRgb);
        ASSERT_EQ(topRuns.size(), 1u);
        EXPECT_LE(topRuns[0].first, x);
        EXPECT_GE(topRuns[0].second, x) << "the bar of 12 is the highest";
        double xValue = -1, yValue = -1;
        ASSERT_EQ(chart->PixelToValue(x, top, &xValue, &yValue, 0), S_OK);
        // A point left out of the drawing keeps its slot, so the bar of 12 is still category 2 and
        // not 1.
        EXPECT_EQ(static_cast<int>(xValue), 2);
        // Half a unit allows for the axis being read back in whole pixel rows.
        EXPECT_NEAR(yValue, 12, 0.5);
    }
}

TEST(ChartControl, MouseRaisesHitTypesToAdvisedSinks) {
    ComPtr<IChartFX> chart = NewChart();
    FillQuarters(chart.Get(), GALLERY_BAR);
    RecordingSink sink;
    // The sink is advised before the first drawing so that it sees the prepaint event, of which
    // one drawing raises exactly one.
    const DWORD cookie = AdviseOn(chart.Get(), sink);
    gdi::SurfacePtr picture = Render(chart.Get(), 320, 240);
    EXPECT_EQ(sink.Of(DISPID_CHART_PREPAINT).size(), 1u);
    const auto bars = RunsOf(picture.get(), 200, kFirstSeriesRgb);
    ASSERT_EQ(bars.size(), 6u);
    const int onThirdBar = (bars[2].first + bars[2].second) / 2;

    ComPtr<IAxHostedView> view;
    chart->QueryInterface(IID_IAxHostedView, view.Out());
    // Messages go straight to the hosted view, so no window is needed. The position is packed as a
    // window message has it, x in the low word and y in the high word.
    view->OnWindowMessage(WM_MOUSEMOVE, 0, MAKELPARAM(onThirdBar, 200));
    view->OnWindowMessage(WM_MOUSEMOVE, 0, MAKELPARAM(onThirdBar, 30));  // above the bar, inside the plot
    view->OnWindowMessage(WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));            // the chart's edge
    view->OnWindowMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(onThirdBar, 200));
    const auto tips = sink.Of(DISPID_CHART_GETTIP);
    // Three moves give three tip events, and the button press adds none.
    ASSERT_EQ(tips.size(), 3u);
    EXPECT_EQ(tips[0].params.hitType, HIT_POINT);
    EXPECT_EQ(tips[0].params.point, 2);
    EXPECT_EQ(tips[0].params.series, 0);
    EXPECT_EQ(tips[1].params.hitType, HIT_BETWEEN);
    // The edge is only required to be neither a point nor the space between points.
    EXPECT_NE(tips[2].params.hitType, HIT_BETWEEN);
    EXPECT_NE(tips[2].params.hitType, HIT_POINT);
    const auto clicks = sink.Of(DISPID_CHART_LBUTTONDOWN);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].params.x, onThirdBar);
    EXPECT_EQ(clicks[0].params.y, 200);

    ComPtr<IConnectionPointContainer> container;
    chart->QueryInterface(IID_IConnectionPointContainer, container.Out());
    ComPtr<IConnectionPoint> point;
    container->FindConnectionPoint(IID_IChartFXEvents, reinterpret_cast<IConnectionPoint**>(point.Out()));
    // The sink is declared after the chart and so is destroyed before it. Without this call the
    // chart would be left holding a dead sink.
    EXPECT_EQ(point->Unadvise(cookie), S_OK);
    EXPECT_EQ(point->Unadvise(cookie), CONNECT_E_NOCONNECTION);
    // Back at its starting count of 1, the sink shows that the chart gave up its reference.
    EXPECT_EQ(sink.references, 1u);
    sink.events.clear();
    view->OnWindowMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(onThirdBar, 200));
    EXPECT_TRUE(sink.events.empty());

    IConnectionPoint* none = nullptr;
    EXPECT_EQ(container->FindConnectionPoint(IID_IDispatch, &none), CONNECT_E_NOCONNECTION);
    DWORD refused = 0;
    // The chart is not a sink for its own events, so it is refused as one.
    EXPECT_EQ(point->Advise(chart.Get(), &refused), CONNECT_E_CANNOTCONNECT);
}

TEST(ChartControl, ExportPutsABitmapOnTheClipboardWhenCopyingIsAllowed) {
    ComPtr<IChartFX> chart = NewChart();
    FillQuarters(chart.Get(), GALLERY_BAR);
    // Starts from an empty clipboard, so a bitmap found later can only come from this test's
    // export.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    // Without CS_COPY in the style the export fails and must leave the clipboard untouched.
    chart->put_Style(0);
    EXPECT_TRUE(FAILED(chart->Export(CHART_BITMAP, u"")));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
    chart->put_Style(CS_COPY);
    EXPECT_EQ(chart->Export(2, u""), E_INVALIDARG);
    ASSERT_EQ(chart->Export(CHART_BITMAP, u""), S_OK);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
    BITMAP info{};
    ASSERT_NE(GetClipboardBitmap(), nullptr);
    GetObjectW(GetClipboardBitmap(), sizeof info, &info);
    // The chart has not been drawn before, so 320 by 240 is the size the export uses by itself.
    EXPECT_EQ(info.bmWidth, 320);
    EXPECT_EQ(info.bmHeight, 240);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct BadInput {
    const char* name;
    std::function<void(IChartFX*)> setup;
};

const BadInput kBadInputs[] = {
    {"not_numbers",
     [](IChartFX* c) {
         // Only the last of the six values is an ordinary number.
         Fill(c, {{NAN, INFINITY, -INFINITY, 1e308, -1e308, 0}}, {}, GALLERY_LINES);
     }},
    {"min_above_max_step_zero_decimals_100",
     [](IChartFX* c) {
         FillQuarters(c, GALLERY_BAR);
         ComPtr<ICfxAxis> y = Axis(c, 0);
         y->put_AutoScale(FALSE);
         // With the automatic scale off, the range runs backwards from 50 to -50 and a step of 0
         // would never cross it.
         y->put_Min(50);
         y->put_Max(-50);
         y->put_STEP(0);
         y->put_Decimals(100);
     }},
    {"tiny_step",
     [](IChartFX* c) {
         FillQuarters(c, GALLERY_LINES);
         // Across data up to 22, ticks at this step would number about 2e301, so they cannot be
         // walked one by one.
         Axis(c, 0)->put_STEP(1e-300);
         Axis(c, 2)->put_STEP(-5);
     }},
    {"empty_range",
     [](IChartFX* c) {
         FillQuarters(c, GALLERY_AREA);
         ComPtr<ICfxAxis> y = Axis(c, 0);
         y->put_AutoScale(FALSE);
         // Both limits are equal, so the range to divide by is zero, and at this size adding 1
         // changes nothing.
         y->put_Min(1e300);
         y->put_Max(1e300);
     }},
    {"zero_and_negative_pies",
     [](IChartFX* c) {
         // The slices add up to 0 in one series and -6 in the other, so neither has a positive
         // whole to take shares of.
         Fill(c, {{0, 0, 0}, {-1, -2, -3}}, {}, GALLERY_PIE);
     }},
    {"huge_labels_and_titles",
     [](IChartFX* c) {
         FillQuarters(c, GALLERY_BAR);
         const std::u16string huge(100000, u'W');
         Axis(c, 2)->put_Label(0, huge);
         c->put_Title(2, huge);
         c->put_HText(huge);
         c->put_PointLabels(TRUE);
         c->put_SerLegBox(TRUE);
         Series(c, 0)->put_Legend(huge);
     }},
    {"hundred_thousand_points",
     [](IChartFX* c) {
         // On a 320 pixel picture this is more than 300 points to a pixel column, each also asking
         // for a label.
         c->OpenDataEx(COD_VALUES | COD_REMOVE, 1, 100000);
         for (int p = 0; p < 100000; ++p)
             c->put_ValueEx(0, p, p % 97);
         c->CloseData(COD_VALUES);
         c->put_Gallery(GALLERY_CURVE);
         c->put_PointLabels(TRUE);
     }},
    {"odd_properties",
     [](IChartFX* c) {
         FillQuarters(c, GALLERY_SCATTER);
         c->put_MarkerSize(-5);
         c->put_MarkerStep(0);
         c->put_MarkerShape(99);
         c->put_LineWidth(100000);
         c->put_LineStyle(-3);
         c->put_WallWidth(-40);
         c->put_Chart3D(TRUE);
         c->put_PointLabelAngle(12345);
         c->put_TopGap(100000);
         c->put_LeftGap(-7);
         c->put_Fonts(2, 0x7FFFFFFF);
         // Title 2 needs some text, or the font set for it above would have nothing to draw.
         c->put_Title(2, u"t");
     }},
};

class ChartBadInput : public ::testing::TestWithParam<BadInput> {};

// The test asks that drawing succeeds, which Render checks, and that every call returns. No
// picture or value is compared.
TEST_P(ChartBadInput, DrawsAtAnySize) {
    ComPtr<IChartFX> chart = NewChart();
    GetParam().setup(chart.Get());
    // After the usual size come a single pixel and a strip 3 pixels wide, where margins and text
    // leave no room for a plot.
    for (const auto& [w, h] : {std::pair{320, 240}, std::pair{1, 1}, std::pair{3, 200}}) {
        gdi::SurfacePtr picture = Render(chart.Get(), w, h);
        double xValue = 0, yValue = 0;
        chart->PixelToValue(w / 2, h / 2, &xValue, &yValue, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ChartBadInput, ::testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
