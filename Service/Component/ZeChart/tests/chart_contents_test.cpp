// The chart's contents definition: what reading it stores (series, dataset,
// label column, the chart settings it presets), the Contents property in
// both directions, and a definition that does not parse, which loses
// nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/chart_call_trace.h"
#include "support/chart_test_support.h"
#include "ze_dataset_codes.h"

namespace chart_test {
namespace {

using testing::_;

// Builds charts from small XML definitions and compares what reading them stored with what is
// expected. A definition enters either at creation, through Make or MakeOn, or on a living chart,
// through SetContents or the Contents property. The results are read from the series list, the
// dataset id, the label column and the stored property state. Traces and expectations on the mock
// control show when old data is cleared and when a refill runs.
class ChartContentsTest : public ChartFormTest {
protected:
    // Adds the root element, so a test lists just the elements it is about. The deliberately
    // broken texts do not use it.
    static Ze_WString Wrapped(const char16_t* elements) {
        return Ze_WString(u"<Contents>") + elements + u"</Contents>";
    }
};

// Mixes the casing of element and attribute names, and repeats Dataset and XLabelCol to show what
// a later element does to an earlier one.
TEST_F(ChartContentsTest, SeriesTakeTheirAttributesOrTheDefaults) {
    TestChartPtr chart =
        Make(Wrapped(u"<Dataset Value='first'/><Series Column='north'/>"
                     u"<DATASET value='second'/><series COLUMN='south' text='South' type='1' "
                     u"color='red' axis='y2' volume='20' exattr='low' stacked='1' shape='Circle' "
                     u"size='5' step='3'/><XLabelCol Column='quarter'/><XLabelCol/>"));
    ASSERT_EQ(chart->GetSeries().size(), 2u);
    const Ze_ChartSeries& first = chart->GetSeries()[0];
    const std::vector<std::string> defaults = {Utf8(first.color),  Utf8(first.type),    Utf8(first.column),
                                               Utf8(first.axis),   Utf8(first.text),    Utf8(first.volume),
                                               Utf8(first.exattr), Utf8(first.stacked), Utf8(first.shape),
                                               Utf8(first.size),   Utf8(first.step)};
    // The first series gives just its column. Its text falls back to the column name, north, and
    // the remaining attributes take fixed defaults.
    EXPECT_EQ(defaults, (std::vector<std::string>{"black", "2", "north", "y", "north", "80", "", "0", "0", "1", "1"}));
    const Ze_ChartSeries& second = chart->GetSeries()[1];
    const std::vector<std::string> given = {Utf8(second.color),  Utf8(second.type),    Utf8(second.column),
                                            Utf8(second.axis),   Utf8(second.text),    Utf8(second.volume),
                                            Utf8(second.exattr), Utf8(second.stacked), Utf8(second.shape),
                                            Utf8(second.size),   Utf8(second.step)};
    // Numbers stay text as written, for instance 20 for the volume, so converting them is left to
    // the code that uses the series.
    EXPECT_EQ(given,
              (std::vector<std::string>{"red", "1", "south", "y2", "South", "20", "low", "1", "Circle", "5", "3"}));
    // The later Dataset element replaces the earlier one.
    EXPECT_EQ(Utf8(chart->GetChartDatasetId()), "second");
    EXPECT_EQ(Utf8(chart->GetLabelColumn()), "quarter") << "an XLabelCol without Column keeps the label column";
}

TEST_F(ChartContentsTest, SettingElementsPresetTheStoredValues) {
    // The expect function changes a state that starts with the defaults, so a case names only what
    // its elements alter, and a preset that leaks into another compared field fails.
    struct Case {
        const char* name;
        const char16_t* elements;
        std::function<void(Ze_ChartPropertyState&)> expect;
    };
    const Case cases[] = {
        {"the secondary axis keeps a whole step, the main one the number",
         u"<Axis Value='y2' Visible='1' Step='2.5'/><Axis Value='Y' Step='2.5'/>",
         [](Ze_ChartPropertyState& s) {
             // The same 2.5 is cut to 2 for the secondary axis and kept for the main one. The
             // upper-case Y shows that axis names match in any case.
             s.y2AxisVisible = 1, s.y2AxisStep = 2, s.yAxisStep = 2.5;
         }},
        {"a hidden axis reads nothing more", u"<Axis Value='y' Visible='0' Auto='0' Min='5'/>",
         [](Ze_ChartPropertyState& s) {
             // Auto and Min are given but not expected: automatic scale stays 1 and the minimum
             // stays -1, because reading stops at the hidden axis.
             s.yAxisVisible = 0;
         }},
        {"limits only without automatic scale",
         u"<Axis Value='y' Auto='0' Min='5' Max='50' Decimal='2'/><Axis Value='y2' Visible='1' Min='3'/>",
         [](Ze_ChartPropertyState& s) {
             // The second axis gives a minimum without Auto='0', so y2AxisMin stays at -1 and just
             // its visible flag changes.
             s.yAxisAutoScale = 0, s.yAxisMin = 5, s.yAxisMax = 50, s.yAxisDecimal = 2, s.y2AxisVisible = 1;
         }},
        {"the X axis", u"<Axis Value='x' Visible='1' Step='3'/>",
         [](Ze_ChartPropertyState& s) {
             // Visible='1' equals the default, which leaves the step as the one difference.
             s.xAxisStep = 3;
         }},
        {"an axis of no known name is ignored", u"<Axis Value='z' Visible='0'/>",
         [](Ze_ChartPropertyState&) {
         }},
        {"a hidden constant line keeps its value", u"<ConstantLine Visible='0' Value='7'/>",
         [](Ze_ChartPropertyState&) {
         }},
        {"a shown constant line", u"<ConstantLine Visible='1' Value='7.5' Color='#FF0000' Text='Target' Style='1'/>",
         [](Ze_ChartPropertyState& s) {
             // The text colour is written red first, while the stored form is 0x00BBGGRR, so
             // #FF0000 becomes 0x0000FF.
             s.constantLineVisible = 1, s.constantLineValue = 7.5, s.constantLineColor = 0x0000FF;
             // The Style attribute ends up in constantLineAxis.
             s.constantLineLabel = u"Target", s.constantLineAxis = 1;
         }},
        {"gaps default to 20", u"<Gap LeftGap='5'/>",
         [](Ze_ChartPropertyState& s) {
             // Once a Gap element is present, a side it leaves out becomes 20 and does not keep
             // the stored default of -1.
             s.leftGap = 5, s.rightGap = 20, s.bottomGap = 20, s.topGap = 20;
         }},
        {"markers keep what is not given", u"<Marker Shape='4'/>",
         [](Ze_ChartPropertyState& s) {
             // The marker size is not given and has to stay at its default of 3, unlike the
             // missing gaps above.
             s.markerShape = 4;
         }},
        {"the series legend box", u"<SerLegBox Value='1'/>",
         [](Ze_ChartPropertyState& s) {
             // The position 3 is also the default. It is written out to show that the element
             // gives no other position.
             s.serLegBox = 1, s.serLegBoxPos = 3;
         }},
    };
    for (const Case& c : cases) {
        // A new mock for each case, declared before the chart so that it is still there when the
        // chart is released.
        testing::NiceMock<MockChartFX> chart;
        TestChartPtr made = MakeOn(&chart, Wrapped(c.elements));
        Ze_ChartPropertyState expected;
        c.expect(expected);
        // Refers to the state inside the chart, so it is valid only as long as made lives.
        const Ze_ChartPropertyState& actual = made->Properties().State();
        // Fields are compared one by one with the case name in the message. A case about a further
        // field needs a line of its own here.
        EXPECT_EQ(actual.yAxisVisible, expected.yAxisVisible) << c.name;
        EXPECT_EQ(actual.yAxisAutoScale, expected.yAxisAutoScale) << c.name;
        EXPECT_EQ(actual.yAxisMin, expected.yAxisMin) << c.name;
        EXPECT_EQ(actual.yAxisMax, expected.yAxisMax) << c.name;
        EXPECT_EQ(actual.yAxisDecimal, expected.yAxisDecimal) << c.name;
        EXPECT_EQ(actual.yAxisStep, expected.yAxisStep) << c.name;
        EXPECT_EQ(actual.y2AxisVisible, expected.y2AxisVisible) << c.name;
        EXPECT_EQ(actual.y2AxisMin, expected.y2AxisMin) << c.name;
        EXPECT_EQ(actual.y2AxisStep, expected.y2AxisStep) << c.name;
        EXPECT_EQ(actual.xAxisVisible, expected.xAxisVisible) << c.name;
        EXPECT_EQ(actual.xAxisStep, expected.xAxisStep) << c.name;
        EXPECT_EQ(actual.constantLineVisible, expected.constantLineVisible) << c.name;
        EXPECT_EQ(actual.constantLineValue, expected.constantLineValue) << c.name;
        EXPECT_EQ(actual.constantLineColor, expected.constantLineColor) << c.name;
        EXPECT_EQ(Utf8(actual.constantLineLabel), Utf8(expected.constantLineLabel)) << c.name;
        EXPECT_EQ(actual.constantLineAxis, expected.constantLineAxis) << c.name;
        EXPECT_EQ(actual.leftGap, expected.leftGap) << c.name;
        EXPECT_EQ(actual.rightGap, expected.rightGap) << c.name;
        EXPECT_EQ(actual.markerShape, expected.markerShape) << c.name;
        EXPECT_EQ(actual.markerSize, expected.markerSize) << c.name;
        EXPECT_EQ(actual.serLegBox, expected.serLegBox) << c.name;
        EXPECT_EQ(actual.serLegBoxPos, expected.serLegBoxPos) << c.name;
    }
}

TEST_F(ChartContentsTest, AnElementOfNoKnownNameTakesTheAxesFromTheControl) {
    // Set before Make, because the definition is read during creation. The comma operator stores
    // the value first and then returns S_OK.
    ON_CALL(control.Axis(0), get_Max(_)).WillByDefault([](double* v) { return *v = 50, osl::S_OK; });
    ON_CALL(control.Axis(0), get_STEP(_)).WillByDefault([](double* v) { return *v = 5, osl::S_OK; });
    ON_CALL(control.Axis(0), get_Decimals(_)).WillByDefault([](std::int32_t* v) { return *v = 1, osl::S_OK; });
    ON_CALL(control.Axis(1), get_Max(_)).WillByDefault([](double* v) { return *v = 9, osl::S_OK; });
    // The unknown Legend element comes last on purpose: it replaces what the two Axis elements
    // before it have set.
    TestChartPtr chart = Make(Wrapped(u"<Axis Value='y' Visible='0'/><Axis Value='y2' Visible='1'/><Legend/>"));
    const Ze_ChartPropertyState& state = chart->Properties().State();
    // The definition said 0 for this axis and 1 for the secondary one. Both flags come out the
    // other way round, as the control's values win.
    EXPECT_EQ(state.yAxisVisible, 1);
    EXPECT_EQ(state.yAxisMax, 50);
    EXPECT_EQ(state.yAxisStep, 5);
    EXPECT_EQ(state.yAxisDecimal, 1);
    EXPECT_EQ(state.y2AxisVisible, 0);
    EXPECT_EQ(state.y2AxisMax, 9);
}

TEST_F(ChartContentsTest, TheDefinitionIsReadWhenTheControlExistsAfterClearingIt) {
    testing::InSequence order;
    // The single full clear has to come during creation. A clear of the values alone, expected
    // zero times below, would fail the test.
    EXPECT_CALL(control, ClearData(osl::CD_ALLDATA));
    EXPECT_CALL(control, ClearData(osl::CD_VALUES)).Times(0);
    TestChartPtr chart = Make(Wrapped(u"<Dataset Value='nods'/><Series Column='north'/>"));
    // The series is stored although the test adds no columns or rows, so reading the definition
    // does not depend on data.
    EXPECT_EQ(chart->GetSeries().size(), 1u);
}

TEST_F(ChartContentsTest, TheContentsPropertyWritesRefillsAndReadsBack) {
    Columns({u"north"});
    Row({u"4"});
    TestChartPtr chart = Make(Wrapped(u"<Dataset Value='ds'/><Series Column='north'/>"));
    // Started after creation, so what it holds comes from writing the property.
    CallTrace trace(control);
    ASSERT_EQ(chart
                  ->SetProperty(nullptr, u"Contents", nullptr,
                                Ze_Variant(Wrapped(u"<Dataset Value='ds'/><Series Column='north'/>"
                                                   u"<Series Column='north' Text='Again'/>")))
                  .GetLastCode(),
              0);
    EXPECT_EQ(chart->GetSeries().size(), 2u);
    // One entry means one refill, opened for two series and one row.
    EXPECT_EQ(trace.Starting("OpenDataEx 2049"), std::vector<std::string>{"OpenDataEx 2049 2 1"});
    Ze_Variant read;
    ASSERT_EQ(chart->GetProperty(nullptr, u"contents", nullptr, read).GetLastCode(), 0);
    const std::string text = Utf8(read.ToString());
    EXPECT_THAT(text, testing::HasSubstr("Again"));
    // What is read back reads again into the same series.
    Ze_WString again = read.ToString();
    // Feeds the chart its own output. Two series afterwards, not four, show that a new definition
    // replaces the list and does not add to it.
    ASSERT_EQ(chart->SetContents(again).GetLastCode(), 0);
    EXPECT_EQ(chart->GetSeries().size(), 2u);
    EXPECT_EQ(Utf8(chart->GetSeries()[1].text), "Again");
}

TEST_F(ChartContentsTest, ADefinitionThatDoesNotParseLosesNothing) {
    TestChartPtr chart = Make(Wrapped(u"<Dataset Value='ds'/><Series Column='north'/>"));
    Ze_WString before;
    ASSERT_EQ(chart->GetContents(before).GetLastCode(), 0);
    // Set after Make, whose own clear is allowed. From here on the text has to be parsed before
    // old data is cleared, or a broken definition would empty the chart.
    EXPECT_CALL(control, ClearData(_)).Times(0);
    // Covers an element that is not closed, text that is no XML, and an empty string.
    for (const char16_t* broken : {u"<Contents><Series Column='x'></Contents>", u"not xml at all <", u""}) {
        Ze_WString text(broken);
        const Ze_Result result = chart->SetContents(text);
        // Both messages are expected in this order: the parse failure first, then the one about
        // the contents element.
        EXPECT_EQ(MessageCodes(result), (std::vector<int>{ze_ErrXmlUnparsed, ze_ErrContentsElement})) << Utf8(text);
        Ze_WString after;
        ASSERT_EQ(chart->GetContents(after).GetLastCode(), 0);
        EXPECT_EQ(Utf8(after), Utf8(before));
        // Asserts the size before the first series is read, so a lost list ends the test instead
        // of reading past its end.
        ASSERT_EQ(chart->GetSeries().size(), 1u);
        EXPECT_EQ(Utf8(chart->GetSeries()[0].column), "north");
    }
}

TEST_F(ChartContentsTest, ContentsWithoutSeriesFillNoSeries) {
    Columns({u"north"});
    Row({u"4"});
    TestChartPtr chart = Make(Wrapped(u"<Dataset Value='ds'/>"));
    CallTrace trace(control);
    // The Gap element makes this differ from the definition given at creation, while still naming
    // no series.
    Ze_WString text = Wrapped(u"<Dataset Value='ds'/><Gap/>");
    ASSERT_EQ(chart->SetContents(text).GetLastCode(), 0);
    EXPECT_TRUE(chart->GetSeries().empty());
    // The refill still opens the data, with zero series and the one row, so a definition without
    // series does not skip the fill.
    EXPECT_EQ(trace.Starting("OpenDataEx 2049"), std::vector<std::string>{"OpenDataEx 2049 0 1"});
}

}  // namespace
}  // namespace chart_test
