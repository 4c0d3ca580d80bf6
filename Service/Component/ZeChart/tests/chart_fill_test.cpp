// What the chart sends to its control when it fills it from the dataset:
// the values of ordinary, price and Gantt series, the colour of every
// point, the X axis labels and the attributes of every series; and that
// bad input (missing columns, cells that are no numbers, a control that
// refuses the size or single calls) costs one report per call and fill,
// while the fill goes on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/chart_call_trace.h"
#include "support/chart_test_support.h"

namespace chart_test {
namespace {

using testing::_;
using Calls = std::vector<std::string>;

// Builds a chart on a mocked control from a small contents XML and compares the calls that reach
// the control with expected text lines. The fixture supplies one dataset of three rows. A test
// makes the mock, attaches a CallTrace or sets expectations, and then calls MakeOn, which runs the
// first fill, so whatever must see or refuse a call has to be in place before it. Afterwards the
// trace gives the recorded calls by their prefix, and the chart's reports list the codes of
// refused calls.
class ChartFillTest : public ChartFormTest {
protected:
    // The cells are picked for their edge cases. In north, Q2 is no number; in south, Q3 is empty.
    // Close against open is above in Q1 (5 and 3), equal in Q2 (4 and 4) and below in Q3 (3 and
    // 6), so one fill meets the three branches of the price colour rule. The tint column mixes
    // colour names with a hex text. Changing a cell changes the expected lists of several tests.
    void SetUp() override {
        ChartFormTest::SetUp();
        Columns({u"quarter", u"north", u"south", u"lo", u"op", u"cl", u"hi", u"tint"});
        Row({u"Q1", u"12", u"7", u"1", u"3", u"5", u"6", u"red"});
        Row({u"Q2", u"x", u"11", u"2", u"4", u"4", u"5", u"#00FF00"});
        Row({u"Q3", u"8", u"", u"2", u"6", u"3", u"7", u"blue"});
    }
};

// The expected lists hold the trace's lines: "ValueEx 1 0 3" is series 1, row 0, value 3, and
// "OpenDataEx 2049 2 3" ends with the number of series and of rows.
TEST_F(ChartFillTest, ValuesGoWhereTheSeriesSay) {
    struct Case {
        const char* name;
        const char16_t* contents;
        Calls opened;
        Calls values;
        Calls galleries;
    };
    // In the price case the series number comes from Exattr, in any letter case: low is 0, open 1,
    // close 2 and high 3. The calls still come in the order of the entries, so hi, written first,
    // sends its three values to series 3 before cl sends its own to series 2. In the Gantt case
    // series 0 has no ValueEx line, because its numbers go out as start values.
    const Case cases[] = {
        {"ordinary series; a cell that is no number and a missing column read 0",
         u"<Contents><Dataset Value='ds'/><Series Column='north'/><Series Column='nosuch' Type='1'/></Contents>",
         {"OpenDataEx 2049 2 3"},
         {"ValueEx 0 0 12", "ValueEx 0 1 0", "ValueEx 0 2 8", "ValueEx 1 0 0", "ValueEx 1 1 0", "ValueEx 1 2 0"},
         {"Series 0 Gallery 2", "Series 1 Gallery 1"}},
        {"price series go to series 0 to 3 whatever their order",
         u"<Contents><Dataset Value='ds'/><Series Column='hi' Exattr='HIGH' Type='4'/>"
         u"<Series Column='cl' Exattr='close' Type='4'/><Series Column='op' Exattr='open' Type='4'/>"
         u"<Series Column='lo' Exattr='low' Type='4'/></Contents>",
         {"OpenDataEx 2049 4 3"},
         {"ValueEx 3 0 6", "ValueEx 3 1 5", "ValueEx 3 2 7", "ValueEx 2 0 5", "ValueEx 2 1 4", "ValueEx 2 2 3",
          "ValueEx 1 0 3", "ValueEx 1 1 4", "ValueEx 1 2 6", "ValueEx 0 0 1", "ValueEx 0 1 2", "ValueEx 0 2 2"},
         {"Series 0 Gallery 17", "Series 1 Gallery 17", "Series 2 Gallery 17", "Series 3 Gallery 17"}},
        {"a first Gantt series opens the start values and writes them",
         u"<Contents><Dataset Value='ds'/><Series Column='lo' Type='20'/><Series Column='hi' Type='22'/></Contents>",
         {"OpenDataEx 2049 2 3", "OpenDataEx 5 2 3"},
         {"ValueEx 1 0 6", "ValueEx 1 1 5", "ValueEx 1 2 7"},
         {"Series 1 Gallery 11"}},
        {"no series", u"<Contents><Dataset Value='ds'/></Contents>", {"OpenDataEx 2049 0 3"}, {}, {}},
    };
    for (const Case& c : cases) {
        // A fresh mock for each case keeps the calls of one case out of the next. The chart is
        // declared last and so is destroyed before the trace and the mock it was made on.
        testing::NiceMock<MockChartFX> chart;
        CallTrace trace(chart);
        TestChartPtr made = MakeOn(&chart, c.contents);
        // Comparing with a list of one also proves that the values are opened just once per fill.
        // Each case must name at least this call, since front() needs an element.
        EXPECT_EQ(trace.Starting("OpenDataEx 2049"), Calls{c.opened.front()}) << c.name;
        // The remainder is empty for cases with a single open, which then asserts that no start
        // values were opened.
        EXPECT_EQ(trace.Starting("OpenDataEx 5"), Calls(c.opened.begin() + 1, c.opened.end())) << c.name;
        EXPECT_EQ(trace.Starting("ValueEx"), c.values) << c.name;
        // Galleries are looked up one by one, so their order and further gallery calls are left
        // open, while the value lists above must match exactly.
        for (const std::string& gallery : c.galleries)
            EXPECT_THAT(trace.calls, testing::Contains(gallery)) << c.name;
        // Cells that are no numbers and missing columns are filled with 0 silently; they are not
        // errors of the control.
        EXPECT_TRUE(made->reports.empty()) << c.name;
    }
}

// The lo column (1, 2, 2) arrives as YFrom of series 0, one call per row. The type 20 of that
// first series goes to the gallery of the whole chart instead of the series.
TEST_F(ChartFillTest, GanttSeriesWriteStartValuesAndTheChartTurnsGantt) {
    testing::NiceMock<MockChartFX> chart;
    CallTrace trace(chart);
    TestChartPtr made = MakeOn(
        &chart, u"<Contents><Dataset Value='ds'/><Series Column='lo' Type='20'/><Series Column='hi'/></Contents>");
    EXPECT_EQ(trace.Starting("Series 0 YFrom"),
              (Calls{"Series 0 YFrom 0 1", "Series 0 YFrom 1 2", "Series 0 YFrom 2 2"}));
    EXPECT_THAT(trace.calls, testing::Contains("Gallery 20"));
    // The order matters: values are closed first, then the start values, then the colours.
    EXPECT_EQ(trace.Starting("CloseData"), (Calls{"CloseData 1", "CloseData 5", "CloseData 3"}));
    EXPECT_TRUE(trace.Starting("Series 0 Gallery").empty()) << "a Gantt series keeps the chart's gallery";
}

TEST_F(ChartFillTest, PointColoursComeFromTextsColumnsAndThePriceRule) {
    struct Case {
        const char* name;
        const char16_t* contents;
        Calls colours;
    };
    // Points are numbered row by row: index = row * number of series + series. With two series,
    // row Q2 of series 1 is 1 * 2 + 1 = 3 and gets 65280 from "#00FF00". Colour numbers keep red
    // in the lowest byte, so "#FF0000" is 255 and blue is 16711680. With five series the close
    // points are 2, 7 and 12: Q1 closes above and takes 16711680 from the first entry, Q2 is equal
    // and gets 0, Q3 closes below and takes 65280 from the second.
    const Case cases[] = {
        {"a colour text colours every point; a column colours each point from its row",
         u"<Contents><Dataset Value='ds'/><Series Column='north' Color='#FF0000'/>"
         u"<Series Column='south' Color='tint'/></Contents>",
         {"Color 0 255", "Color 1 255", "Color 2 255", "Color 3 65280", "Color 4 255", "Color 5 16711680"}},
        {"close above open takes the first entry's colour, below the second's, equal black; the ordinary series "
         "after the price series moves up by four",
         u"<Contents><Dataset Value='ds'/><Series Column='lo' Exattr='low' Color='#0000FF'/>"
         u"<Series Column='op' Exattr='open' Color='#00FF00'/><Series Column='cl' Exattr='close'/>"
         u"<Series Column='hi' Exattr='high' Color='#FFFFFF'/><Series Column='north' Color='#808080'/></Contents>",
         {"Color 0 16711680", "Color 1 65280", "Color 2 16711680", "Color 3 16777215", "Color 4 8421504",
          "Color 5 16711680", "Color 6 65280", "Color 7 0", "Color 8 16777215", "Color 9 8421504", "Color 10 16711680",
          "Color 11 65280", "Color 12 65280", "Color 13 16777215", "Color 14 8421504"}},
    };
    for (const Case& c : cases) {
        testing::NiceMock<MockChartFX> chart;
        CallTrace trace(chart);
        // How often the flag is sent is left open; it has to arrive as 1 at least once.
        EXPECT_CALL(chart, put_MultipleColors(1)).Times(testing::AtLeast(1));
        TestChartPtr made = MakeOn(&chart, c.contents);
        EXPECT_EQ(trace.Starting("Color"), c.colours) << c.name;
        EXPECT_THAT(trace.calls, testing::Contains("ClearData 32")) << c.name;
        // The stored property must follow what was sent, or a later apply would send the old value
        // again.
        EXPECT_EQ(made->Properties().State().multipleColors, 1) << c.name;
    }
}

TEST_F(ChartFillTest, XLabelsComeFromTheLabelColumn) {
    struct Case {
        const char16_t* contents;
        Calls labels;
    };
    // A label column that is not in the dataset still costs one call per row, with an empty text;
    // the expected lines therefore end in a blank.
    const Case cases[] = {
        {u"<Contents><Dataset Value='ds'/><XLabelCol Column='quarter'/><Series Column='north'/></Contents>",
         {"Label 0 Q1", "Label 1 Q2", "Label 2 Q3"}},
        {u"<Contents><Dataset Value='ds'/><XLabelCol Column='nosuch'/><Series Column='north'/></Contents>",
         {"Label 0 ", "Label 1 ", "Label 2 "}},
    };
    for (const Case& c : cases) {
        testing::NiceMock<MockChartFX> chart;
        CallTrace trace(chart);
        TestChartPtr made = MakeOn(&chart, c.contents);
        // Old labels are cleared once per fill, not once per row.
        EXPECT_EQ(trace.Starting("ClearLabels"), Calls{"ClearLabels"});
        EXPECT_EQ(trace.Starting("Label"), c.labels);
    }
}

TEST_F(ChartFillTest, EverySeriesGetsItsAttributes) {
    struct Case {
        const char16_t* series;
        Calls sent;
    };
    // Attributes left out of the XML are sent with defaults: volume 80, marker size 1 and marker
    // step 1. An attribute missing from a list must not be sent: the second case, with Type 7 and
    // the unknown axis 'z', gets neither YAxis nor Stacked, though Stacked is written.
    const Case cases[] = {
        {u"<Series Column='north' Volume='50' Axis='Y2' Stacked='1' Shape='circle' Size='4' Step='2'/>",
         {"Series 0 Volume 50", "Series 0 YAxis 1", "Series 0 Stacked 1", "Series 0 MarkerShape 2",
          "Series 0 MarkerSize 4", "Series 0 MarkerStep 2"}},
        {u"<Series Column='north' Type='7' Axis='z' Stacked='1' Shape='2'/>",
         {"Series 0 Volume 80", "Series 0 MarkerShape 0", "Series 0 MarkerSize 1", "Series 0 MarkerStep 1"}},
        {u"<Series Column='north' Type='6' Axis='y' Stacked='2' Shape='Many'/>",
         {"Series 0 Volume 80", "Series 0 YAxis 0", "Series 0 Stacked 2", "Series 0 MarkerShape 11",
          "Series 0 MarkerSize 1", "Series 0 MarkerStep 1"}},
    };
    for (const Case& c : cases) {
        testing::NiceMock<MockChartFX> chart;
        CallTrace trace(chart);
        // The first piece has to be a Ze_WString, since two plain character pointers cannot be
        // joined with +.
        const Ze_WString contents = Ze_WString(u"<Contents><Dataset Value='ds'/>") + c.series + u"</Contents>";
        TestChartPtr made = MakeOn(&chart, contents);
        Calls sent;
        // The result is collected in this fixed order, so the lists in the cases must follow it;
        // the order in which the control got the calls is not compared.
        for (const char* attribute : {"Volume", "YAxis", "Stacked", "MarkerShape", "MarkerSize", "MarkerStep"}) {
            const Calls found = trace.Starting(std::string("Series 0 ") + attribute);
            // The first filling sends each attribute once.
            if (!found.empty())
                sent.push_back(found.front());
        }
        EXPECT_EQ(sent, c.sent);
    }
}

TEST_F(ChartFillTest, ARefusedSizeCostsOneReportAndWritesNothing) {
    testing::NiceMock<MockChartFX> chart;
    // Only the opening of the values is refused. Without the size, neither values nor colours may
    // follow, which the two Times(0) expectations check.
    ON_CALL(chart, OpenDataEx(osl::COD_VALUES | osl::COD_REMOVE, _, _))
        .WillByDefault(testing::Return(osl::E_OUTOFMEMORY));
    EXPECT_CALL(chart, put_ValueEx(_, _, _)).Times(0);
    EXPECT_CALL(chart, put_Color(_, _)).Times(0);
    TestChartPtr made = MakeOn(&chart, u"<Contents><Dataset Value='ds'/><Series Column='north'/></Contents>");
    // Counts this one code, so reports with other codes would not disturb the check.
    EXPECT_EQ(std::count(made->reports.begin(), made->reports.end(), osl::E_OUTOFMEMORY), 1);
}

TEST_F(ChartFillTest, ARefusedCallIsReportedOncePerFillAndTheFillGoesOn) {
    using testing::Return;
    testing::NiceMock<MockChartFX> chart;
    CallTrace trace(chart);
    // Every value of both series, every colour and every label is refused,
    // each with a code of its own.
    EXPECT_CALL(chart, put_ValueEx(_, _, _)).Times(6).WillRepeatedly(Return(osl::E_INVALIDARG));
    // Two series of three rows make six points, and a refusal of the first must not stop the other
    // five.
    EXPECT_CALL(chart, put_Color(_, _)).Times(6).WillRepeatedly(Return(osl::E_OUTOFMEMORY));
    EXPECT_CALL(chart.Axis(2), put_Label(_, _)).Times(3).WillRepeatedly(Return(osl::E_FAIL));
    // Both series refuse the same call with the same code, yet one report is expected: reports are
    // counted per kind of call, not per series.
    EXPECT_CALL(chart.Series(0), put_MarkerShape(_)).WillRepeatedly(Return(osl::E_UNEXPECTED));
    EXPECT_CALL(chart.Series(1), put_MarkerShape(_)).WillRepeatedly(Return(osl::E_UNEXPECTED));
    // The series after a refused one still gets its attributes.
    EXPECT_CALL(chart.Series(1), put_MarkerStep(_)).Times(1);
    TestChartPtr made = MakeOn(&chart,
                               u"<Contents><Dataset Value='ds'/><XLabelCol Column='quarter'/>"
                               u"<Series Column='north'/><Series Column='south'/></Contents>");
    // The different codes make the order visible: values, colours, labels, then series attributes.
    EXPECT_EQ(made->reports,
              (std::vector<osl::HRESULT>{osl::E_INVALIDARG, osl::E_OUTOFMEMORY, osl::E_FAIL, osl::E_UNEXPECTED}));
    EXPECT_EQ(trace.Starting("CloseData"), (Calls{"CloseData 1", "CloseData 3"})) << "values and colours are closed";

    // A refill is a fill of its own: each refused call is reported again, once.
    made->reports.clear();
    // Google Mock tries the newest matching expectation first, so the refill is counted here while
    // the expectations of the first fill stay satisfied. The refusals of MarkerShape set above are
    // still in force.
    EXPECT_CALL(chart, put_ValueEx(_, _, _)).Times(6).WillRepeatedly(Return(osl::E_INVALIDARG));
    EXPECT_CALL(chart, put_Color(_, _)).Times(6).WillRepeatedly(Return(osl::S_OK));
    EXPECT_CALL(chart.Axis(2), put_Label(_, _)).Times(3).WillRepeatedly(Return(osl::S_OK));
    EXPECT_CALL(chart.Series(1), put_MarkerStep(_)).Times(1);
    Ze_Variant ret;
    // Refused calls go to the reports; the action itself still answers 0.
    EXPECT_EQ(made->Action(u"Reset", 3, nullptr, &ret).GetLastCode(), 0);
    // Colours and labels are accepted this time, so their codes are gone from the list.
    EXPECT_EQ(made->reports, (std::vector<osl::HRESULT>{osl::E_INVALIDARG, osl::E_UNEXPECTED}));
}

TEST_F(ChartFillTest, AFailedCallWritesOneLogLinePerFill) {
    testing::NiceMock<MockChartFX> chart;
    ON_CALL(chart, put_ValueEx(_, _, _)).WillByDefault(testing::Return(osl::E_INVALIDARG));
    // No action is given here, so the six calls take the refusal from ON_CALL.
    EXPECT_CALL(chart, put_ValueEx(_, _, _)).Times(6);
    // The variable has to be set before the chart is made, because the line is written during the
    // fill.
    setenv("ZE_DEBUG", "1", 1);
    testing::internal::CaptureStderr();
    TestChartPtr made = MakeOn(&chart,
                               u"<Contents><Dataset Value='ds'/><Series Column='north'/>"
                               u"<Series Column='south'/></Contents>");
    const std::string log = testing::internal::GetCapturedStderr();
    // The environment belongs to the whole process, so the variable is removed before later tests
    // run.
    unsetenv("ZE_DEBUG");
    // 0x80070057 is the value of E_INVALIDARG, the code the mock returns.
    const std::string line = "COM Error: Error Code: 0x80070057\n";
    EXPECT_NE(log.find(line), std::string::npos) << log;
    // First and last occurrence are equal when there is one line, but also when there is none; the
    // check before it rules out the second.
    EXPECT_EQ(log.find("COM Error"), log.rfind("COM Error")) << "one line for the whole fill:\n" << log;
    EXPECT_EQ(made->reports, std::vector<osl::HRESULT>{osl::E_INVALIDARG});
}

}  // namespace
}  // namespace chart_test
