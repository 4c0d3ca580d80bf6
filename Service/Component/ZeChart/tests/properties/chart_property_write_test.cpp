// Writing a chart property while the chart runs: exactly which members of
// the control each write calls, with which arguments and in which order.
#include <functional>

#include "chart_property_test_support.h"

namespace chart_props_test {
namespace {

using testing::_;
using testing::DoAll;
using testing::InSequence;
using testing::Return;
using testing::SetArgPointee;

// One row of a send table: the text written to property id and the control calls it must cause.
// given stands last and defaults to doing nothing, so a row that starts from the default state
// leaves it out.
struct SendCase {
    int id;
    const char16_t* value;
    std::function<void(MockChartFX&)> expect;
    // Stored values the case starts from.
    std::function<void(Ze_ChartPropertyState&)> given = [](Ze_ChartPropertyState&) {
    };
};

// Runs each row against a fresh host and property object, so nothing stored by one row reaches the
// next. The control is a strict mock, so a call on it that the row does not expect fails the row.
// Its series, axes and constant lines are nice mocks, where an unexpected call passes unless the
// same method has an expectation.
void RunSendCases(const std::vector<SendCase>& cases) {
    for (const SendCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << " value " << Narrow(c.value));
        FakeHost host;
        Ze_ChartProperties props(host);
        c.given(props.State());
        c.expect(host.control);
        EXPECT_EQ(props.Write(c.id, Ze_Variant(c.value)).GetLastCode(), 0);
        EXPECT_TRUE(host.reports.empty());
        // Checks the control's own expectations at once. Those on its parts are checked when host
        // is destroyed at the end of the pass; host is declared after the trace, so such a failure
        // still names the row.
        testing::Mock::VerifyAndClearExpectations(&host.control);
        EXPECT_EQ(host.control.OutstandingReferences(), 0) << "every part handed out is released";
    }
}

// Expects the control to hand out n series and each to take gallery.
void ExpectSeriesGallery(MockChartFX& chart, int n, std::int32_t gallery) {
    // The mock has no default answer for the series count, so it is given here; otherwise the
    // caller would read whatever its own variable held.
    EXPECT_CALL(chart, get_NSeries(_)).WillOnce(DoAll(SetArgPointee<0>(n), Return(osl::S_OK)));
    // With no action of its own, this call uses the mock's default, which hands out the same
    // doubles that the loop below sets expectations on.
    EXPECT_CALL(chart, get_Series(_, _)).Times(n);
    for (int i = 0; i < n; ++i)
        EXPECT_CALL(chart.Series(i), put_Gallery(gallery));
}

// Flags take 1 and the word true, in whatever case, as set; the other words tried here, false and
// yes, are sent as 0 rather than ignored.
TEST(ChartPropertyWrite, WholeChartSettingsGoToTheirMembers) {
    const auto on3D = [](Ze_ChartPropertyState& s) {
        s.chart3D = 1;
    };
    RunSendCases({
        {ZE_CHART_PROP_BORDER, u"true",
         [](MockChartFX& c) {
             EXPECT_CALL(c, put_Border(1));
         }},
        {ZE_CHART_PROP_BORDER, u"yes",
         [](MockChartFX& c) {
             EXPECT_CALL(c, put_Border(0));
         }},
        {ZE_CHART_PROP_CONTEXTMENU, u"1",
         [](MockChartFX& c) {
             EXPECT_CALL(c, put_ContextMenus(1));
         }},
        {ZE_CHART_PROP_LEGENDBOX, u"TRUE",
         [](MockChartFX& c) {
             EXPECT_CALL(c, put_LegendBox(1));
         }},
        {ZE_CHART_PROP_MULTIPLECOLORS, u"tRuE",
         [](MockChartFX& c) {
             EXPECT_CALL(c, put_MultipleColors(1));
         }},
        {ZE_CHART_PROP_POINTLABELS, u"5",
         [](MockChartFX& c) {
             // The number goes through unchanged: 5 is not reduced to 1, although the control's
             // setter is declared with BOOL.
             EXPECT_CALL(c, put_PointLabels(5));
         }},
        {ZE_CHART_PROP_SCROLLABLE, u"1",
         [](MockChartFX& c) {
             EXPECT_CALL(c, put_Scrollable(1));
         }},
        {ZE_CHART_PROP_SERLEGBOX, u"true",
         [](MockChartFX& c) {
             EXPECT_CALL(c, put_SerLegBox(1));
         }},
        {ZE_CHART_PROP_SHOWTIP, u"false",
         [](MockChartFX& c) {
             EXPECT_CALL(c, put_ShowTips(0));
         }},
        {ZE_CHART_PROP_VIEW3D, u"1",
         [](MockChartFX& c) {
             EXPECT_CALL(c, put_View3D(1));
         }},
        {ZE_CHART_PROP_ZOOM, u"TRUE",
         [](MockChartFX& c) {
             EXPECT_CALL(c, put_Zoom(1));
         }},
        {ZE_CHART_PROP_ALLOWRESIZE, u"1",
         [](MockChartFX& c) {
             EXPECT_CALL(c, put_AllowResize(1));
         }},
        {ZE_CHART_PROP_CHART3D, u"false",
         [](MockChartFX& c) {
             InSequence order;
             // 3D off selects axes style 2 and 3D on style 1, the codes that the words math and
             // 3dframe send for the axes style itself. The sequence fails if the style comes
             // before the 3D switch.
             EXPECT_CALL(c, put_Chart3D(0));
             EXPECT_CALL(c, put_AxesStyle(2));
         }},
        {ZE_CHART_PROP_CHART3D, u"TRUE",
         [](MockChartFX& c) {
             InSequence order;
             EXPECT_CALL(c, put_Chart3D(1));
             EXPECT_CALL(c, put_AxesStyle(1));
         }},
        // A direct write sends any gap, -1 included.
        {ZE_CHART_PROP_BOTTOMGAP, u"-1",
         [](MockChartFX& c) {
             EXPECT_CALL(c, put_BottomGap(-1));
         }},
        {ZE_CHART_PROP_LEFTGAP, u"3",
         [](MockChartFX& c) {
             EXPECT_CALL(c, put_LeftGap(3));
         }},
        {ZE_CHART_PROP_RIGHTGAP, u"0",
         [](MockChartFX& c) {
             EXPECT_CALL(c, put_RightGap(0));
         }},
        {ZE_CHART_PROP_TOPGAP, u"70000",
         [](MockChartFX& c) {
             // Gaps are cut to 16 bits: 70000 - 65536 = 4464. Perspective and volume ignore such a
             // number instead.
             EXPECT_CALL(c, put_TopGap(4464));
         }},
        {ZE_CHART_PROP_LINEWIDTH, u"2",
         [](MockChartFX& c) {
             EXPECT_CALL(c, put_LineWidth(2));
         }},
        {ZE_CHART_PROP_MARKERSIZE, u"7",
         [](MockChartFX& c) {
             EXPECT_CALL(c, put_MarkerSize(7));
         }},
        {ZE_CHART_PROP_MARKERSTEP, u"2",
         [](MockChartFX& c) {
             EXPECT_CALL(c, put_MarkerStep(2));
         }},
        {ZE_CHART_PROP_POINTLABELANGLE, u"45",
         [](MockChartFX& c) {
             EXPECT_CALL(c, put_PointLabelAngle(45));
         }},
        {ZE_CHART_PROP_WALLWIDTH, u"9",
         [](MockChartFX& c) {
             EXPECT_CALL(c, put_WallWidth(9));
         }},
        {ZE_CHART_PROP_PERSPECTIVE, u"40",
         [](MockChartFX& c) {
             EXPECT_CALL(c, put_Perspective(40));
         }},
        {ZE_CHART_PROP_VOLUME, u"100",
         [](MockChartFX& c) {
             EXPECT_CALL(c, put_Volume(100));
         }},
        {ZE_CHART_PROP_LABELTEXT, u"Units",
         [](MockChartFX& c) {
             EXPECT_CALL(c, put_HText(std::u16string(u"Units")));
         }},
        {ZE_CHART_PROP_BORDERCOLOR, u"#FF0000",
         [](MockChartFX& c) {
             // A # colour is written red, green, blue, while a COLORREF keeps red in its lowest
             // byte, so #FF0000 becomes 0x0000FF.
             EXPECT_CALL(c, put_BorderColor(0x0000FFu));
         }},
        {ZE_CHART_PROP_BKCOLOR, u"255",
         [](MockChartFX& c) {
             // Plain digits are the COLORREF itself, with no bytes swapped: 255 is 0x0000FF, the
             // value that #FF0000 gives above.
             EXPECT_CALL(c, put_RGBBk(255u));
         }},
        // The wall colour reaches the control only in 3D.
        {ZE_CHART_PROP_WALLCOLOR, u"#00FF00",
         [](MockChartFX&) {
         }},
        {ZE_CHART_PROP_WALLCOLOR, u"#00FF00", [](MockChartFX& c) { EXPECT_CALL(c, put_RGB3DBk(0x00FF00u)); }, on3D},
        {ZE_CHART_PROP_AXISLABELCOLOR, u"#0000FF",
         [](MockChartFX& c) {
             InSequence order;
             EXPECT_CALL(c, put_RGBFont(5, 0xFF0000u));
             EXPECT_CALL(c, put_RGBFont(4, 0xFF0000u));
             EXPECT_CALL(c, put_RGBFont(10, 0xFF0000u));
         }},
        {ZE_CHART_PROP_GRIDLINECOLOR, u"#FFFFFF",
         [](MockChartFX& c) {
             InSequence order;
             EXPECT_CALL(c, put_ItemColor(0, 0xFFFFFFu));
             EXPECT_CALL(c, put_ItemColor(1, 0xFFFFFFu));
         }},
    });
}

// Words are looked up without regard to case and digits are taken as the code itself, so Gridy2
// sends 3 while 1 sends 1.
TEST(ChartPropertyWrite, EnumeratedWordsAndCodesSendTheirCodes) {
    RunSendCases({
        {ZE_CHART_PROP_GRID, u"Gridy2",
         [](MockChartFX& c) {
             EXPECT_CALL(c, put_Grid(3));
         }},
        {ZE_CHART_PROP_GRID, u"1",
         [](MockChartFX& c) {
             EXPECT_CALL(c, put_Grid(1));
         }},
        {ZE_CHART_PROP_LINESTYLE, u"dashdot",
         [](MockChartFX& c) {
             EXPECT_CALL(c, put_LineStyle(3));
         }},
        {ZE_CHART_PROP_MARKERSHAPE, u"CIRCLE",
         [](MockChartFX& c) {
             EXPECT_CALL(c, put_MarkerShape(2));
         }},
        {ZE_CHART_PROP_MARKERSHAPE, u"11",
         [](MockChartFX& c) {
             EXPECT_CALL(c, put_MarkerShape(11));
         }},
        {ZE_CHART_PROP_POINTLABELALIGN, u"Right",
         [](MockChartFX& c) {
             // Right has code 0, so 0 is a real alignment and must be sent like the others.
             EXPECT_CALL(c, put_PointLabelAlign(0));
         }},
        {ZE_CHART_PROP_POINTLABELALIGN, u"24",
         [](MockChartFX& c) {
             EXPECT_CALL(c, put_PointLabelAlign(24));
         }},
        {ZE_CHART_PROP_AXESSTYLE, u"math",
         [](MockChartFX& c) {
             EXPECT_CALL(c, put_AxesStyle(2));
         }},
        {ZE_CHART_PROP_AXESSTYLE, u"3dframe",
         [](MockChartFX& c) {
             EXPECT_CALL(c, put_AxesStyle(1));
         }},
        {ZE_CHART_PROP_GRIDLINESTYLE, u"Dot",
         [](MockChartFX& c) {
             InSequence order;
             EXPECT_CALL(c, put_ItemStyle(0, 2));
             EXPECT_CALL(c, put_ItemStyle(1, 2));
         }},
        {ZE_CHART_PROP_SERLEGBOXPOS, u"Left",
         [](MockChartFX& c) {
             // The position is set on the legend box object, so that is fetched first; its
             // reference counts in the release check of RunSendCases.
             EXPECT_CALL(c, get_SerLegBoxObj(_));
             EXPECT_CALL(c.legendBox, put_Docked(1));
         }},
        // Every series of the control takes the gallery; Spline and Polar
        // are drawn as Curve and Radar.
        {ZE_CHART_PROP_GALLERY, u"Pie",
         [](MockChartFX& c) {
             // The count is read, then series 0 and 1 are each fetched and given 5. The chart-wide
             // put_Gallery is not expected, so calling it would fail the row.
             ExpectSeriesGallery(c, 2, 5);
         }},
        {ZE_CHART_PROP_GALLERY, u"spline",
         [](MockChartFX& c) {
             ExpectSeriesGallery(c, 3, 3);
         }},
        {ZE_CHART_PROP_GALLERY, u"21",
         [](MockChartFX& c) {
             // The number 21 ends as 3 just as the word spline does, so the replacement applies to
             // codes as well as to words.
             ExpectSeriesGallery(c, 1, 3);
         }},
        {ZE_CHART_PROP_GALLERY, u"Polar",
         [](MockChartFX& c) {
             ExpectSeriesGallery(c, 2, 11);
         }},
        {ZE_CHART_PROP_GALLERY, u"Gantt",
         [](MockChartFX& c) {
             // With no series the count is still asked for, but no series may be fetched.
             ExpectSeriesGallery(c, 0, 20);
         }},
    });
}

TEST(ChartPropertyWrite, TitleFollowsItsPositionColourAndFont) {
    // The colour and position rows send the title text again, so they need one stored. The stored
    // colour differs from the one written, so sending the old colour would be caught.
    const auto titled = [](Ze_ChartPropertyState& s) {
        s.title = Ze_WString(u"Sales");
        s.titleColor = 0x0000FF;
    };
    RunSendCases({
        {ZE_CHART_PROP_TITLE, u"Sales",
         [](MockChartFX& c) {
             InSequence order;
             // In the default state the title goes to position 2 with colour 0. Colour and font
             // are sent under the same number as the text.
             EXPECT_CALL(c, put_Title(2, std::u16string(u"Sales")));
             EXPECT_CALL(c, put_RGBFont(2, 0u));
             EXPECT_CALL(c, put_Fonts(2, 268));
         }},
        {ZE_CHART_PROP_TITLECOLOR, u"#00FF00",
         [](MockChartFX& c) {
             InSequence order;
             EXPECT_CALL(c, put_Title(2, std::u16string(u"Sales")));
             EXPECT_CALL(c, put_RGBFont(2, 0x00FF00u));
         },
         titled},
        // The title moves to the left and stays on top as well.
        {ZE_CHART_PROP_TITLEPOSITION, u"0",
         [](MockChartFX& c) { EXPECT_CALL(c, put_Title(0, std::u16string(u"Sales"))); }, titled},
    });
}

// Expects the Y (0) or secondary Y (1) axis to be sent: shown or hidden,
// decimals, step, auto scale; the limits the caller expects follow.
void ExpectValueAxis(MockChartFX& c, int axis, int visible, int decimals, double step, int autoScale) {
    // An InSequence held by the caller also covers expectations made inside this function. The
    // callers below rely on that for the order, as none is opened here.
    EXPECT_CALL(c, get_Axis(axis, _));
    EXPECT_CALL(c.Axis(axis), put_Visible(visible));
    EXPECT_CALL(c.Axis(axis), put_Decimals(decimals));
    EXPECT_CALL(c.Axis(axis), put_STEP(step));
    EXPECT_CALL(c.Axis(axis), put_AutoScale(autoScale));
}

// Unlike ExpectValueAxis this keeps its own sequence, so the caller needs none.
void ExpectXAxis(MockChartFX& c, int visible, double step) {
    InSequence order;
    EXPECT_CALL(c, get_Axis(2, _));
    EXPECT_CALL(c.Axis(2), put_Visible(visible));
    EXPECT_CALL(c.Axis(2), put_STEP(step));
}

TEST(ChartPropertyWrite, AxisSettingsResendTheirAxis) {
    const auto fixedY = [](Ze_ChartPropertyState& s) {
        s.yAxisAutoScale = 0;
        s.yAxisMax = 90;
        s.yAxisDecimal = 2;
    };
    // Only auto scale is set; the axis is hidden because that is the default for Y2, as the
    // decimals row shows by expecting visible 0.
    const auto hiddenY2 = [](Ze_ChartPropertyState& s) {
        s.y2AxisAutoScale = 1;
    };
    RunSendCases({
        // A visible axis without auto scale takes its limits.
        {ZE_CHART_PROP_YAXISMIN, u"5",
         [](MockChartFX& c) {
             InSequence order;
             // Writing the minimum sends the whole axis: visible 1, stored decimals 2, step 0,
             // auto scale 0, then the new minimum 5 together with the stored maximum 90.
             ExpectValueAxis(c, 0, 1, 2, 0.0, 0);
             EXPECT_CALL(c.Axis(0), put_Min(5.0));
             EXPECT_CALL(c.Axis(0), put_Max(90.0));
         },
         fixedY},
        {ZE_CHART_PROP_YAXISSTEP, u"2.5",
         [](MockChartFX& c) {
             InSequence order;
             ExpectValueAxis(c, 0, 1, 0, 2.5, 1);
             // Axes are nice mocks, so a stray put_Min would pass unnoticed; Times(0) makes it
             // fail. With auto scale on, the minimum must not be sent.
             EXPECT_CALL(c.Axis(0), put_Min(_)).Times(0);
         }},
        {ZE_CHART_PROP_Y2AXISDECIMAL, u"3",
         [](MockChartFX& c) {
             InSequence order;
             ExpectValueAxis(c, 1, 0, 3, 0.0, 1);
         }},
        // Auto scale alone; a hidden axis takes no limits.
        {ZE_CHART_PROP_Y2AXISAUTOSCALE, u"false",
         [](MockChartFX& c) {
             EXPECT_CALL(c, get_Axis(1, _));
             EXPECT_CALL(c.Axis(1), put_AutoScale(0));
             EXPECT_CALL(c.Axis(1), put_Visible(_)).Times(0);
             EXPECT_CALL(c.Axis(1), put_Min(_)).Times(0);
             EXPECT_CALL(c.Axis(1), put_Max(_)).Times(0);
         },
         hiddenY2},
        {ZE_CHART_PROP_Y2AXISVISIBLE, u"TRUE",
         [](MockChartFX& c) {
             InSequence order;
             ExpectValueAxis(c, 1, 1, 0, 0.0, 1);
         }},
        // The X axis step goes as a whole number.
        {ZE_CHART_PROP_XAXISSTEP, u"2.7",
         [](MockChartFX& c) {
             // The fraction is dropped, not rounded: 2.7 gives 2, where rounding would give 3. The
             // Y step above keeps its 2.5.
             ExpectXAxis(c, 1, 2.0);
         }},
        {ZE_CHART_PROP_XAXISVISIBLE, u"0",
         [](MockChartFX& c) {
             ExpectXAxis(c, 0, 1.0);
         }},
    });
}

// Old lines are cleared first, then one line is opened, item 0 is filled and the data is closed.
// The sequence makes a setting fail if it is sent before OpenDataEx or after CloseData.
void ExpectConstantLineShown(MockChartFX& c, osl::COLORREF color, const char16_t* label, int axis, double value) {
    InSequence order;
    EXPECT_CALL(c, ClearData(osl::CD_CONSTANTLINES));
    EXPECT_CALL(c, OpenDataEx(osl::COD_CONSTANTS, 1, 0));
    EXPECT_CALL(c, get_ConstantLine(_));
    EXPECT_CALL(c.constants, get_Item(0, _));
    EXPECT_CALL(c.constantLine, put_LineColor(color));
    EXPECT_CALL(c.constantLine, put_Label(std::u16string(label)));
    EXPECT_CALL(c.constantLine, put_Axis(axis));
    EXPECT_CALL(c.constantLine, put_Value(value));
    EXPECT_CALL(c, CloseData(osl::COD_CONSTANTS));
}

// Expects the count of constant lines to be asked for and to be n.
void ExpectLineCount(MockChartFX& c, int n) {
    // Call this before ExpectConstantLineShown. Both expect get_ConstantLine, and GoogleMock tries
    // the newest expectation first: the one in the sequence is passed over until OpenDataEx has
    // been called, so the count request lands here. In the opposite order this one would match
    // both requests and fail on the second.
    EXPECT_CALL(c, get_ConstantLine(_));
    EXPECT_CALL(c.constants, get_Count(_)).WillOnce(DoAll(SetArgPointee<0>(n), Return(osl::S_OK)));
}

TEST(ChartPropertyWrite, ConstantLineShowsOrClearsItsLine) {
    const auto shown = [](Ze_ChartPropertyState& s) {
        s.constantLineVisible = 1;
    };
    RunSendCases({
        {ZE_CHART_PROP_CONSTANTLINEVISIBLE, u"true",
         [](MockChartFX& c) {
             // Turning the line on sends it without asking for the count. The values are the
             // defaults: colour 0, label Constant Line, axis 0 and value 0.
             ExpectConstantLineShown(c, 0, u"Constant Line", 0, 0.0);
         }},
        {ZE_CHART_PROP_CONSTANTLINEVISIBLE, u"false",
         [](MockChartFX& c) {
             EXPECT_CALL(c, ClearData(osl::CD_CONSTANTLINES));
         }},
        // A changed setting is shown when the line is wanted...
        {ZE_CHART_PROP_CONSTANTLINEAXIS, u"Bottom",
         [](MockChartFX& c) {
             // The count is 0, yet the line is drawn because the stored flag asks for it. Bottom
             // becomes 2, the index of the X axis.
             ExpectLineCount(c, 0);
             ExpectConstantLineShown(c, 0, u"Constant Line", 2, 0.0);
         },
         shown},
        {ZE_CHART_PROP_CONSTANTLINEVALUE, u"12.5",
         [](MockChartFX& c) {
             ExpectLineCount(c, 1);
             ExpectConstantLineShown(c, 0, u"Constant Line", 0, 12.5);
         },
         shown},
        // ...or a line is there (hidden: the lines are cleared)...
        {ZE_CHART_PROP_CONSTANTLINECOLOR, u"#FF0000",
         [](MockChartFX& c) {
             // The flag is off but the control reports one line, so the write clears it instead of
             // drawing it in the new colour.
             ExpectLineCount(c, 1);
             EXPECT_CALL(c, ClearData(osl::CD_CONSTANTLINES));
         }},
        // ...and only stored otherwise.
        {ZE_CHART_PROP_CONSTANTLINELABEL, u"Target",
         [](MockChartFX& c) {
             ExpectLineCount(c, 0);
         }},
    });
}

TEST(ChartPropertyWrite, ScrollLimitsNeedScrolling) {
    const auto scrolling = [](Ze_ChartPropertyState& s) {
        s.scrollable = 1;
        s.scrollMinNum = 10;
    };
    RunSendCases({
        {ZE_CHART_PROP_SCROLLMAXNUM, u"50",
         [](MockChartFX&) {
         }},
        {ZE_CHART_PROP_SCROLLMAXNUM, u"50",
         [](MockChartFX& c) {
             EXPECT_CALL(c, get_Axis(2, _));
             EXPECT_CALL(c.Axis(2), SetScrollView(10.0, 50.0));
         },
         scrolling},
        {ZE_CHART_PROP_SCROLLMINNUM, u"3.9",
         [](MockChartFX& c) {
             EXPECT_CALL(c, get_Axis(2, _));
             // 3.9 is cut to 3. The two limits go in one call, so the maximum is sent along at its
             // default 0, even though that lies below the minimum.
             EXPECT_CALL(c.Axis(2), SetScrollView(3.0, 0.0));
         },
         scrolling},
    });
}

TEST_F(ChartPropertiesTest, ScrollLimitWrittenWithoutScrollingChangesNothing) {
    // The write answers success although the value is discarded, as the read after it shows.
    EXPECT_EQ(Write(ZE_CHART_PROP_SCROLLMAXNUM, u"50").GetLastCode(), 0);
    EXPECT_EQ(Read(ZE_CHART_PROP_SCROLLMAXNUM).ToInteger(), 0);
    // Scrolling is stored before the limit; with it on, the same text is kept.
    Store(ZE_CHART_PROP_SCROLLABLE, u"1");
    Store(ZE_CHART_PROP_SCROLLMAXNUM, u"50");
    EXPECT_EQ(Read(ZE_CHART_PROP_SCROLLMAXNUM).ToInteger(), 50);
}

TEST_F(ChartPropertiesTest, PerspectiveAndVolumeNeedARunningControlAndAPercent) {
    // The control is strict and no setter is expected, so a value here must be neither sent nor
    // stored.
    for (const int id : {ZE_CHART_PROP_PERSPECTIVE, ZE_CHART_PROP_VOLUME}) {
        SCOPED_TRACE(id);
        Store(id, u"40");  // dropped while initialising
        EXPECT_EQ(Read(id).ToInteger(), 0);
        host.withControl = false;
        EXPECT_EQ(Write(id, u"40").GetLastCode(), 0);  // dropped without a control
        EXPECT_EQ(Read(id).ToInteger(), 0);
        host.withControl = true;
        EXPECT_EQ(Write(id, u"150").GetLastCode(), 0);  // out of range: ignored
        EXPECT_EQ(Write(id, u"-1").GetLastCode(), 0);
        // 65576 is 65536 + 40, so a range check made after cutting to 16 bits would accept it. The
        // check has to see the full number.
        EXPECT_EQ(Write(id, u"65576").GetLastCode(), 0) << "not taken as 40 in 16 bits";
        EXPECT_EQ(Read(id).ToInteger(), 0);
    }
}

TEST_F(ChartPropertiesTest, WritesWhileInitialisingOrWithoutControlAreOnlyStored) {
    struct Case {
        int id;
        const char16_t* value;
        int readBack;
    };
    // Rows run in order on one property object, so scrolling is stored before the limit that
    // depends on it. Colours read back as COLORREF: #102030 gives 0x302010.
    const Case cases[] = {
        {ZE_CHART_PROP_BORDER, u"false", 0},
        {ZE_CHART_PROP_CHART3D, u"true", 1},
        {ZE_CHART_PROP_TOPGAP, u"8", 8},
        {ZE_CHART_PROP_WALLCOLOR, u"#102030", 0x302010},
        {ZE_CHART_PROP_YAXISMIN, u"-3", -3},
        {ZE_CHART_PROP_XAXISSTEP, u"4", 4},
        {ZE_CHART_PROP_CONSTANTLINEVISIBLE, u"1", 1},
        {ZE_CHART_PROP_SCROLLABLE, u"1", 1},
        {ZE_CHART_PROP_SCROLLMAXNUM, u"30", 30},
        {ZE_CHART_PROP_TITLEPOSITION, u"3", 3},
    };
    // Each pass has just one reason to leave the control alone: the first is initialising with a
    // control present, the second is past initialising with none.
    for (const bool initialising : {true, false}) {
        // Resets what the first pass stored, so the second cannot succeed by reading back old
        // values.
        props.SetDefaults();
        host.initialising = initialising;
        host.withControl = initialising;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "id " << c.id << (initialising ? " initialising" : " no control"));
            EXPECT_EQ(Write(c.id, c.value).GetLastCode(), 0);
            EXPECT_EQ(Read(c.id).ToInteger(), c.readBack);
        }
    }
}

TEST(ChartPropertyWrite, FailedControlCallsAreReportedAndTheWriteGoesOn) {
    FakeHost host;
    Ze_ChartProperties props(host);
    {
        // The inner block ends the sequence, so the axis and series expectations added later are
        // not tied to it.
        InSequence order;
        EXPECT_CALL(host.control, put_Chart3D(1)).WillOnce(Return(osl::E_FAIL));
        EXPECT_CALL(host.control, put_AxesStyle(1));
    }
    // A failing control call does not change the result of Write: the caller gets 0 and the
    // failure goes to the host.
    EXPECT_EQ(props.Write(ZE_CHART_PROP_CHART3D, Ze_Variant(u"1")).GetLastCode(), 0);
    EXPECT_EQ(props.State().chart3D, 1);
    EXPECT_EQ(host.reports, std::vector<osl::HRESULT>{osl::E_FAIL});

    // A missing axis is reported as a null pointer and nothing is set on it.
    host.reports.clear();
    // This action replaces the default that hands out the axis, so the call succeeds but the
    // caller's pointer is not filled in.
    EXPECT_CALL(host.control, get_Axis(0, _)).WillOnce(Return(osl::S_OK));
    EXPECT_EQ(props.Write(ZE_CHART_PROP_YAXISMAX, Ze_Variant(u"9")).GetLastCode(), 0);
    EXPECT_EQ(host.reports, std::vector<osl::HRESULT>{osl::E_POINTER});

    // A failed request for the series stops the gallery there.
    host.reports.clear();
    EXPECT_CALL(host.control, get_NSeries(_)).WillOnce(Return(osl::E_UNEXPECTED));
    EXPECT_EQ(props.Write(ZE_CHART_PROP_GALLERY, Ze_Variant(u"Line")).GetLastCode(), 0);
    EXPECT_EQ(host.reports, std::vector<osl::HRESULT>{osl::E_UNEXPECTED});
    // The choice is kept although no series took it: Line is stored as code 1.
    EXPECT_EQ(props.State().gallery, 1);
}

}  // namespace
}  // namespace chart_props_test
