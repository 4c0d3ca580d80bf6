// The apply-all step: every stored value sent in its fixed order once the
// control exists, axis limits of -1 taken from the control, gaps only when
// set, the series legends between the chart settings and the axis
// decorations, the scroll view last.
#include "chart_property_test_support.h"

namespace chart_props_test {
namespace {

using testing::_;
using testing::DoAll;
using testing::InSequence;
using testing::NiceMock;
using testing::Return;
using testing::SetArgPointee;

// Runs the applies of Ze_ChartProperties against a mocked control and checks what is sent, in
// which order and what is stored afterwards. Tests on the shared fixture use a strict host and
// control, so a call that is not listed fails them and the lists are complete. Tests on a host of
// their own with a NiceMock control look at single steps and let other control calls pass. Data
// flows both ways: stored values go to the control, and axis limits of -1 are read from it and
// written back into the state.
TEST_F(ChartPropertiesTest, ApplyAllSendsTheDefaultsInOrder) {
    MockChartFX& c = host.control;
    {
        // Expectations made while this object lives must be met in the order written. The block
        // ends before ApplyAll runs; only the making of the expectations needs it.
        InSequence order;
        // Limits of -1 become the control's own.
        EXPECT_CALL(c, get_Axis(0, _));
        // The limit comes back through the pointer argument, which the action fills before it
        // returns S_OK. The axis is fetched once for both of its limits.
        EXPECT_CALL(c.Axis(0), get_Min(_)).WillOnce(DoAll(SetArgPointee<0>(2.5), Return(osl::S_OK)));
        EXPECT_CALL(c.Axis(0), get_Max(_)).WillOnce(DoAll(SetArgPointee<0>(80.0), Return(osl::S_OK)));
        EXPECT_CALL(c, get_Axis(1, _));
        EXPECT_CALL(c.Axis(1), get_Min(_)).WillOnce(DoAll(SetArgPointee<0>(-4.0), Return(osl::S_OK)));
        EXPECT_CALL(c.Axis(1), get_Max(_)).WillOnce(DoAll(SetArgPointee<0>(9.5), Return(osl::S_OK)));
        // No gap is set; the whole-chart settings follow.
        EXPECT_CALL(c, put_AllowResize(0));
        EXPECT_CALL(c, put_RGBBk(0xC0C0C0u));
        EXPECT_CALL(c, put_Border(1));
        EXPECT_CALL(c, put_BorderColor(0u));
        EXPECT_CALL(c, ClearData(osl::CD_CONSTANTLINES));
        EXPECT_CALL(c, put_ContextMenus(0));
        EXPECT_CALL(c, put_WallWidth(4));  // no wall colour in 2D
        EXPECT_CALL(c, put_Grid(0));
        EXPECT_CALL(c, put_View3D(0));
        EXPECT_CALL(c, put_HText(std::u16string()));
        EXPECT_CALL(c, put_LegendBox(0));
        EXPECT_CALL(c, put_LineStyle(0));
        EXPECT_CALL(c, put_LineWidth(1));
        EXPECT_CALL(c, put_MarkerShape(1));
        EXPECT_CALL(c, put_MarkerSize(3));
        EXPECT_CALL(c, put_MarkerStep(1));
        EXPECT_CALL(c, put_MultipleColors(0));
        EXPECT_CALL(c, put_Perspective(0));
        EXPECT_CALL(c, put_PointLabelAlign(30));
        EXPECT_CALL(c, put_PointLabelAngle(0));
        EXPECT_CALL(c, put_PointLabels(0));
        EXPECT_CALL(c, put_Scrollable(0));
        EXPECT_CALL(c, put_ShowTips(1));
        // Title, title colour, title position.
        EXPECT_CALL(c, put_Title(2, std::u16string()));
        EXPECT_CALL(c, put_RGBFont(2, 0u));
        EXPECT_CALL(c, put_Fonts(2, 268));
        // The same title call is expected three times. The sequence tells them apart, as a later
        // one cannot match until those before it are satisfied.
        EXPECT_CALL(c, put_Title(2, std::u16string()));
        EXPECT_CALL(c, put_RGBFont(2, 0u));
        EXPECT_CALL(c, put_Title(2, std::u16string()));
        EXPECT_CALL(c, put_Zoom(0));
        EXPECT_CALL(host, ApplySeriesLegends());
        EXPECT_CALL(c, put_RGBFont(5, 0u));
        EXPECT_CALL(c, put_RGBFont(4, 0u));
        EXPECT_CALL(c, put_RGBFont(10, 0u));
        EXPECT_CALL(c, put_ItemColor(0, 0xB4B4B4u));
        EXPECT_CALL(c, put_ItemColor(1, 0xB4B4B4u));
        EXPECT_CALL(c, put_ItemStyle(0, 0));
        EXPECT_CALL(c, put_ItemStyle(1, 0));
        EXPECT_CALL(c, get_Axis(2, _));
        // The scroll view is sent even with its defaults of 0 and 0.
        EXPECT_CALL(c.Axis(2), SetScrollView(0.0, 0.0));
    }
    props.ApplyAll();
    EXPECT_TRUE(host.reports.empty());
    // Each axis object handed out by get_Axis has to be released again; a forgotten release leaves
    // the count above 0.
    EXPECT_EQ(c.OutstandingReferences(), 0);
    // The limits read from the control are now the stored ones.
    EXPECT_EQ(Read(ZE_CHART_PROP_YAXISMIN).ToDouble(), 2.5);
    EXPECT_EQ(Read(ZE_CHART_PROP_YAXISMAX).ToDouble(), 80.0);
    EXPECT_EQ(Read(ZE_CHART_PROP_Y2AXISMIN).ToDouble(), -4.0);
    // The control gave 9.5, but this property reads back whole, so 9 is expected.
    EXPECT_EQ(Read(ZE_CHART_PROP_Y2AXISMAX).ToInteger(), 9);
}

// The steps whose sending depends on stored values, looked at alone.
TEST(ChartApplyAll, SendsSetGapsTheWallIn3DAndTheStoredScrollView) {
    BasicFakeHost<NiceMock<MockChartFX>> host;
    Ze_ChartProperties props(host);
    Ze_ChartPropertyState& s = props.State();
    // Both limits of the first axis are set, so it need not be fetched at all. The second axis has
    // its minimum set and its maximum unset, so just get_Max is expected there.
    s.yAxisMin = 0;
    s.yAxisMax = 10;
    s.y2AxisMin = 0;
    s.y2AxisMax = -1;
    s.bottomGap = 5;
    // A gap of 0 counts as set and is sent; the right and top gaps are not touched here and must
    // not be.
    s.leftGap = 0;
    s.chart3D = 1;
    s.wallColor = 0x123456;
    s.scrollMinNum = 2;
    s.scrollMaxNum = 12;
    MockChartFX& c = host.control;
    // The general expectation has to come first. The newest match wins, so the Times(0) for axis 0
    // below it takes effect; in the other order this one would swallow that call.
    EXPECT_CALL(c, get_Axis(_, _)).Times(testing::AnyNumber());
    EXPECT_CALL(c, get_Axis(0, _)).Times(0);
    EXPECT_CALL(c.Axis(1), get_Min(_)).Times(0);
    EXPECT_CALL(c.Axis(1), get_Max(_)).WillOnce(DoAll(SetArgPointee<0>(3.0), Return(osl::S_OK)));
    EXPECT_CALL(c, put_RightGap(_)).Times(0);
    EXPECT_CALL(c, put_TopGap(_)).Times(0);
    {
        InSequence order;
        EXPECT_CALL(c, put_BottomGap(5));
        EXPECT_CALL(c, put_LeftGap(0));
        // The wildcard calls are there for their place in the order; their values are checked in
        // the test of the defaults.
        EXPECT_CALL(c, put_AllowResize(_));
        EXPECT_CALL(c, put_RGB3DBk(0x123456u));
        EXPECT_CALL(c, put_WallWidth(_));
        EXPECT_CALL(host, ApplySeriesLegends());
        EXPECT_CALL(c.Axis(2), SetScrollView(2.0, 12.0));
    }
    props.ApplyAll();
    // The unset maximum took the control's 3.0.
    EXPECT_EQ(s.y2AxisMax, 3.0);
    EXPECT_EQ(s.yAxisMin, 0.0) << "a set limit stays";
}

TEST_F(ChartPropertiesTest, ApplyAllWithoutControlDoesNothing) {
    // The guard also covers the host: the series legends must not be applied either.
    host.withControl = false;
    props.ApplyAll();  // the strict host and control take no call
    props.ApplyChart3D();
    props.ApplyScrollView();
}

TEST(ChartApplyAll, AFailedLimitReadIsReportedAndKeepsTheLimitUnset) {
    BasicFakeHost<NiceMock<MockChartFX>> host;
    Ze_ChartProperties props(host);
    // With the second axis set to 0 and 0, the only limits to read are those of the first.
    props.State().y2AxisMin = 0;
    props.State().y2AxisMax = 0;
    EXPECT_CALL(host.control.Axis(0), get_Min(_)).WillOnce(Return(osl::E_FAIL));
    // The maximum is still read after the minimum failed, and the legends expected below show that
    // the apply runs on to its later steps.
    EXPECT_CALL(host.control.Axis(0), get_Max(_)).WillOnce(DoAll(SetArgPointee<0>(6.0), Return(osl::S_OK)));
    EXPECT_CALL(host, ApplySeriesLegends());
    props.ApplyAll();
    EXPECT_EQ(host.reports, std::vector<osl::HRESULT>{osl::E_FAIL});
    // The minimum stays -1, which still means unset, instead of taking a number from a failed
    // read.
    EXPECT_EQ(props.State().yAxisMin, -1.0);
    EXPECT_EQ(props.State().yAxisMax, 6.0);
}

// The single applies the component calls around the data fill send the
// stored value by the property's rule.
TEST_F(ChartPropertiesTest, SingleAppliesSendTheStoredValues) {
    Store(ZE_CHART_PROP_CHART3D, u"1");
    Store(ZE_CHART_PROP_AXESSTYLE, u"Flatframe");
    Store(ZE_CHART_PROP_SERLEGBOXPOS, u"Top");
    MockChartFX& c = host.control;
    {
        InSequence order;
        EXPECT_CALL(c, put_Chart3D(1));
        EXPECT_CALL(c, put_AxesStyle(1));
        // Both AxesStyle calls are expected in this order, so 3 is the style the control ends up
        // with.
        EXPECT_CALL(c, put_AxesStyle(3));
        EXPECT_CALL(c, put_SerLegBox(0));
        EXPECT_CALL(c, get_SerLegBoxObj(_));
        // The position goes to the legend box object, not to the chart; "Top" is sent as 0.
        EXPECT_CALL(c.legendBox, put_Docked(0));
        EXPECT_CALL(c, get_Axis(2, _));
        EXPECT_CALL(c.Axis(2), put_Visible(1));
        // Applying the visibility of the X axis sends its step too, here the default of 1.
        EXPECT_CALL(c.Axis(2), put_STEP(1.0));
    }
    props.ApplyChart3D();
    props.ApplyAxesStyle();
    props.ApplySerLegBox();
    props.ApplySerLegBoxPos();
    props.ApplyXAxisVisible();
    // Covers the legend box object as well as the axis.
    EXPECT_EQ(c.OutstandingReferences(), 0);
}

}  // namespace
}  // namespace chart_props_test
