// The chart component around its control: its tables, the control and the
// sink made with the window and released with it, the control's events
// turned into the component's, the methods, redraw, the clipboard copy,
// and the refill on a dataset load.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart_tables.h"
#include "osl/ui/styles.h"
#include "osl/ui/window.h"
#include "support/chart_call_trace.h"
#include "support/chart_test_support.h"
#include "ze_component_codes.h"

namespace chart_test {
namespace {

using testing::_;

// Drives the chart component against a mock control and checks both directions: which calls reach
// the control and which events reach the component's context. The fixture loads four rows, and
// this definition binds them to one label column and one series, so a fill writes four values and
// four labels. Tests make the chart first and then set expectations or start a CallTrace, so that
// calls made during creation are not counted, except where creation itself is being tested.
// Control events are raised through the mock's connection point and read back with Fired.
constexpr const char16_t* kDefinition =
    u"<Contents><Dataset Value='ds'/><XLabelCol Column='quarter'/><Series Column='sales'/></Contents>";

// Shares one mock control and one recording context per test, both from the base fixture. Changing
// the rows added in SetUp changes the expected counts of 4 in the Reset and dataset load tests.
class ChartComponentTest : public ChartFormTest {
protected:
    void SetUp() override {
        ChartFormTest::SetUp();
        Columns({u"quarter", u"sales"});
        for (const char16_t* quarter : {u"Q1", u"Q2", u"Q3", u"Q4"})
            Row({quarter, u"5"});
    }
    // The arguments of the events the chart fired, by event id.
    std::vector<std::vector<std::string>> Fired(int eventId) const {
        std::vector<std::vector<std::string>> fired;
        // Events of other senders are left out. A firing without arguments still adds an empty
        // entry, so the size of the result is the number of firings.
        for (const RecordedEvent& e : context.events)
            if (Utf8(e.sender) == "chart" && e.eventId == eventId)
                fired.push_back(e.args);
        return fired;
    }
    // Keeps the order of the values, which matters because the methods take their arguments by
    // position: axis or index first, then the value.
    static Ze_VariantList Arguments(std::initializer_list<Ze_Variant> values) {
        Ze_VariantList list;
        for (const Ze_Variant& value : values)
            list.Add(value);
        return list;
    }
};

TEST_F(ChartComponentTest, TablesListTheChartsRowsInOrder) {
    TestChart chart;
    // The lookups use other casing than the table to show that case does not count, and an unknown
    // name gives -1.
    EXPECT_EQ(chart.FindProperty(u"contents", 1), ZE_PROP_CONTENTS);
    EXPECT_EQ(chart.FindProperty(u"SCROLLMINNUM", 1), 60);
    EXPECT_EQ(chart.FindProperty(u"Text", 1), -1);
    int count = 0;
    const tag_ZE_PROPINFO* properties = ze_chart_tables::Properties(count);
    ASSERT_EQ(count, 73);
    struct Row {
        int index;
        int id;
        const char* description;
    };
    // Samples the places where the shared ids, 999xx, meet the chart's own small ones. An id
    // cannot be worked out from the row number: row 10 holds id 0 but row 65 holds 56, and row 72,
    // the last of the 73, holds 60.
    const Row rows[] = {{0, 99922, "ID Property"},
                        {1, 99901, "Left Property"},
                        {9, 99916, "Bind Dataset ID Property"},
                        {10, 0, "Border Property"},
                        {65, 56, "X Axis Step Property"},
                        {66, 99929, "Contents Property"},
                        {67, 99952, "ToolTipText Property"},
                        {68, 57, "Axis Label Color Property"},
                        {72, 60, "Scroll Min NUM Property"}};
    for (const Row& row : rows) {
        EXPECT_EQ(properties[row.index].id, row.id) << row.index;
        EXPECT_EQ(Utf8(properties[row.index].description), row.description) << row.index;
        EXPECT_EQ(properties[row.index].bindFlag, -1);
    }
    EXPECT_EQ(properties[66].type, 10);
    const tag_ZE_DATAINFO* methods = ze_chart_tables::Methods(count);
    ASSERT_EQ(count, 6);
    EXPECT_EQ(Utf8(methods[4].usage), "SetXLabel(nItemIndex,strValue)");
    // The lookup gives 3 although the usage text of SetXLabel sits in row 4, so the result of
    // FindMethod is not a row index.
    EXPECT_EQ(chart.FindMethod(u"setxlabel"), 3);
    const tag_ZE_EVENTINFO* events = ze_chart_tables::Events(count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(Utf8(events[1].signature), "OnLButtonDown(obj, xValue)");
    EXPECT_EQ(events[1].unread2, 1);
}

TEST_F(ChartComponentTest, TheSinkIsAdvisedWithTheWindowAndEverythingIsReleasedWithIt) {
    {
        // The inner block ends the chart's life before the checks below it, which look at what its
        // destruction left behind on the mock.
        TestChartPtr chart = Make(kDefinition);
        ASSERT_NE(chart->GetHostWindow(), nullptr);
        EXPECT_TRUE(osl::IsWindow(chart->GetHostWindow()));
        // Exactly one advise matters, as a second sink would deliver each control event twice.
        EXPECT_EQ(control.events.connectionPoint.advises, 1);
        EXPECT_TRUE(control.events.connectionPoint.HasSink());
        EXPECT_TRUE(chart->reports.empty());
    }
    // One unadvise balances the one advise. The mock outlives the chart, so it can still be asked
    // here.
    EXPECT_EQ(control.events.connectionPoint.unadvises, 1);
    EXPECT_FALSE(control.events.connectionPoint.HasSink());
    EXPECT_EQ(control.OutstandingReferences(), 0) << "the control and every part of it are released";
}

TEST_F(ChartComponentTest, TheChartTakesStyleFourAndItsWindowStillFollowsTheComponent) {
    TestChartPtr chart = Make(kDefinition);
    const osl::HWND host = chart->GetHostWindow();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(chart->GetComponentStyle(), 4);
    // A style the base gives no meaning of its own is still a windowed one.
    chart->SetVisible(0);
    // Masks out the visible bit alone, so other style bits of the window do not affect the check.
    EXPECT_EQ(osl::GetWindowLong(host, osl::GWL_STYLE) & osl::WS_VISIBLE, 0);
    chart->SetVisible(1);
    EXPECT_NE(osl::GetWindowLong(host, osl::GWL_STYLE) & osl::WS_VISIBLE, 0);
    chart->MoveWindow(5, 6, 100, 80);
    osl::RECT client{};
    ASSERT_TRUE(osl::GetClientRect(host, &client));
    // The width and height given to MoveWindow, 100 and 80, come back as the client size, so the
    // host window has no frame that takes room from the chart.
    EXPECT_EQ(client.right - client.left, 100);
    EXPECT_EQ(client.bottom - client.top, 80);
}

TEST_F(ChartComponentTest, AControlThatCannotBeMadeFailsTheCreation) {
    // Built by hand instead of with Make, because failCreation has to be set between construction
    // and creation. The released pointer is owned by TestChartPtr from here on.
    TestChartPtr chart(std::make_unique<TestChart>(&control).release());
    chart->failCreation = true;
    (void)chart->InitObject(&context);
    const Ze_NamedStrList none;
    const Ze_Result made = chart->SuperCreateComponent(u"chart", &none, nullptr, 10, 0);
    // The code is larger than the highest positive int, so the cast is needed to compare it with
    // the int message codes. Contains allows further messages beside it.
    EXPECT_THAT(MessageCodes(made), testing::Contains(static_cast<int>(0x83b03022)));
    EXPECT_EQ(chart->GetChartControl(), nullptr);
}

TEST_F(ChartComponentTest, GetTipFiresOnlyBetweenOrOnPoints) {
    TestChartPtr chart = Make(kDefinition);
    // Runs through the hit types 0 to 5, of which HIT_BETWEEN and HIT_POINT alone may fire the tip
    // event.
    for (std::int32_t hit = 0; hit <= 5; ++hit) {
        // Events pile up in the context, so they are cleared to let each round count its own.
        context.events.clear();
        osl::ChartEventParams params;
        params.hitType = hit;
        // The sink answers S_OK for a hit type that fires nothing too, so ignoring an event is not
        // reported to the control as a failure.
        EXPECT_EQ(control.events.connectionPoint.Raise(osl::DISPID_CHART_GETTIP, params), osl::S_OK);
        const bool fires = hit == osl::HIT_BETWEEN || hit == osl::HIT_POINT;
        EXPECT_EQ(Fired(ze_chart_tables::kOnGetTips).size(), fires ? 1u : 0u) << "hit type " << hit;
    }
    context.events.clear();
    EXPECT_EQ(control.events.connectionPoint.Raise(osl::DISPID_CHART_PREPAINT, {}), osl::S_OK);
    EXPECT_EQ(control.events.connectionPoint.Raise(0x7777, {}), osl::S_OK);
    EXPECT_TRUE(context.events.empty()) << "PrePaint and other events fire nothing";
}

TEST_F(ChartComponentTest, AClickFiresTheLabelOfTheCategoryUnderTheMouse) {
    TestChartPtr chart = Make(kDefinition);
    // Pairs the X value the control gives for the clicked pixel with the label the component's
    // event must carry.
    struct Case {
        double xValue;
        std::string label;
    };
    // The control's labels after the fill: Q1 to Q4 at 0 to 3.
    ON_CALL(control.Axis(2), get_Label(_, _)).WillByDefault([](std::int32_t index, std::u16string* text) {
        static const std::u16string kLabels[] = {u"Q1", u"Q2", u"Q3", u"Q4"};
        *text = index >= 0 && index < 4 ? kLabels[index] : std::u16string();
        return osl::S_OK;
    });
    // The X value is cut to a whole index, not rounded: 2.7 gives index 2 and so Q3, where
    // rounding would give Q4. For 9.5 and -3.0 there is no category, yet the event still fires,
    // with an empty label.
    const Case cases[] = {{2.7, "Q3"}, {0.0, "Q1"}, {9.5, ""}, {-3.0, ""}};
    for (const Case& c : cases) {
        context.events.clear();
        // The mouse position of the control's event must arrive unchanged as 40 and 60, together
        // with axis 2, the X axis.
        EXPECT_CALL(control, PixelToValue(40, 60, _, _, 2))
            .WillOnce([&c](std::int32_t, std::int32_t, double* x, double* y, std::int32_t) {
                *x = c.xValue;
                *y = 1;
                return osl::S_OK;
            });
        osl::ChartEventParams params;
        params.x = 40;
        params.y = 60;
        EXPECT_EQ(control.events.connectionPoint.Raise(osl::DISPID_CHART_LBUTTONDOWN, params), osl::S_OK);
        // Expects one firing with one argument, so a doubled event fails as well as a wrong label.
        EXPECT_EQ(Fired(ze_chart_tables::kOnLButtonDown), (std::vector<std::vector<std::string>>{{c.label}}))
            << c.xValue;
    }
    EXPECT_TRUE(chart->reports.empty());
}

TEST_F(ChartComponentTest, MethodsNeedTheirArgumentsAndSetLabelsOnTheXAxis) {
    TestChartPtr chart = Make(kDefinition);
    Ze_Variant ret;
    // Set after Make because the fill writes labels of its own, Q3 at index 2 among them. The
    // method's index goes to the control unshifted, so 2 is the third category.
    EXPECT_CALL(control.Axis(2), put_Label(2, std::u16string(u"Third")));
    Ze_VariantList label = Arguments({Ze_Variant(2), Ze_Variant(Ze_WString(u"Third"))});
    EXPECT_EQ(chart->Action(u"SetxLabel", 3, &label, &ret).GetLastCode(), 0);
    // One argument is too few for all three methods. They answer -1, and the empty report list
    // below shows that the control was not involved in a failure.
    Ze_VariantList one = Arguments({Ze_Variant(Ze_WString(u"y"))});
    for (const char16_t* method : {u"SetMin", u"SetMax", u"SetxLabel"})
        EXPECT_EQ(chart->Action(method, 3, &one, &ret).GetLastCode(), -1) << Utf8(method);
    EXPECT_TRUE(chart->reports.empty());
}

TEST_F(ChartComponentTest, SetMinAndSetMaxFixTheAxisScale) {
    TestChartPtr chart = Make(kDefinition);
    Ze_Variant ret;
    // y: through its properties, which keep the limits and the scale off.
    Ze_VariantList minimum = Arguments({Ze_Variant(Ze_WString(u"Y")), Ze_Variant(10)});
    // One call uses Y and the other y, as the axis name is matched without regard to case.
    Ze_VariantList maximum = Arguments({Ze_Variant(Ze_WString(u"y")), Ze_Variant(90)});
    EXPECT_EQ(chart->Action(u"SetMin", 3, &minimum, &ret).GetLastCode(), 0);
    EXPECT_EQ(chart->Action(u"SetMax", 3, &maximum, &ret).GetLastCode(), 0);
    Ze_Variant value;
    (void)chart->GetProperty(nullptr, u"Yaxismin", nullptr, value);
    EXPECT_EQ(value.ToInteger(), 10);
    (void)chart->GetProperty(nullptr, u"Yaxismax", nullptr, value);
    EXPECT_EQ(value.ToInteger(), 90);
    (void)chart->GetProperty(nullptr, u"Yaxisautoscale", nullptr, value);
    // Automatic scale starts at 1, so the 0 shows that setting a limit switched it off. Left on,
    // it would override the limits.
    EXPECT_EQ(value.ToInteger(), 0);
    // x: straight on the control's axis.
    {
        ::testing::InSequence order;
        // The sequence demands that automatic scale goes off before the maximum is put.
        EXPECT_CALL(control.Axis(2), put_AutoScale(0));
        EXPECT_CALL(control.Axis(2), put_Max(5.0));
    }
    Ze_VariantList x = Arguments({Ze_Variant(Ze_WString(u"x")), Ze_Variant(5)});
    EXPECT_EQ(chart->Action(u"SetMax", 3, &x, &ret).GetLastCode(), 0);
    // An axis name that is not known is no error: the call answers 0 and reports nothing.
    Ze_VariantList unknown = Arguments({Ze_Variant(Ze_WString(u"z")), Ze_Variant(5)});
    EXPECT_EQ(chart->Action(u"SetMin", 3, &unknown, &ret).GetLastCode(), 0);
    EXPECT_TRUE(chart->reports.empty());
}

TEST_F(ChartComponentTest, ResetRefillsAndRedrawRefreshesOnlyForOne) {
    TestChartPtr chart = Make(kDefinition);
    // Started after creation, so the trace holds the calls of the Reset refill alone.
    CallTrace trace(control);
    Ze_Variant ret;
    EXPECT_EQ(chart->Action(u"Reset", 3, nullptr, &ret).GetLastCode(), 0);
    // Four rows times one series make four values, and the label column gives one label per row.
    EXPECT_EQ(trace.Starting("ValueEx").size(), 4u);
    EXPECT_EQ(trace.Starting("Label").size(), 4u);
    // Covers both Redraw calls below. Redraw(0) must succeed without a refresh, otherwise the
    // count would be 2.
    EXPECT_CALL(control, Refresh()).Times(1);
    EXPECT_EQ(chart->Redraw(0).GetLastCode(), 0);
    EXPECT_EQ(chart->Redraw(1).GetLastCode(), 0);
}

TEST_F(ChartComponentTest, CopyClipboardExportsWithTheCopyStyleAndRestoresIt) {
    // Constructed but never created, so it has no control even though the mock is at hand.
    TestChart unmade(&control);
    EXPECT_CALL(control, Export(_, _)).Times(0);
    EXPECT_EQ(unmade.CopyClipboard(), 0) << "no control, nothing touched";
    // Checks the ban on Export now and removes it before the loop expects exports. The mock's
    // default actions stay in place for Make.
    testing::Mock::VerifyAndClearExpectations(&control);

    TestChartPtr chart = Make(kDefinition);
    // Runs once with a successful and once with a failed export, since the style has to be put
    // back in both cases.
    for (const osl::HRESULT exported : {osl::S_OK, osl::E_FAIL}) {
        testing::InSequence order;
        // The style read here, 0x1234, is the one that must be written back after the export, so
        // the copy style never stays on the control.
        EXPECT_CALL(control, get_Style(_)).WillOnce([](std::uint32_t* style) {
            *style = 0x1234;
            return osl::S_OK;
        });
        EXPECT_CALL(control, put_Style(osl::CS_COPY));
        EXPECT_CALL(control, Export(osl::CHART_BITMAP, std::u16string())).WillOnce(testing::Return(exported));
        EXPECT_CALL(control, put_Style(0x1234u));
        EXPECT_EQ(chart->CopyClipboard(), exported == osl::S_OK ? 1 : 0);
    }
}

TEST_F(ChartComponentTest, OnlyTheContentsDatasetRefillsAndAMissingOneIsAnError) {
    // Gives the bound dataset and the contents dataset different names, so the checks can tell
    // which of them is used.
    TestChartPtr chart = Make(kDefinition, Attributes({{u"BindDataset", u"bound"}}));
    CallTrace trace(control);
    EXPECT_EQ(chart->OnLoadCompleted(u"other", 0, nullptr, 0).GetLastCode(), 0);
    EXPECT_TRUE(trace.Starting("OpenDataEx").empty());
    // DS matches the ds of the definition, so dataset names are compared without regard to case.
    EXPECT_EQ(chart->OnLoadCompleted(u"DS", 0, nullptr, 0).GetLastCode(), 0);
    // The last two numbers are the one series and the four rows.
    EXPECT_EQ(trace.Starting("OpenDataEx 2049"), std::vector<std::string>{"OpenDataEx 2049 1 4"});
    // Takes the dataset away, so the load of a matching name finds nothing to fill from.
    context.dataset = nullptr;
    const Ze_Result missing = chart->OnLoadCompleted(u"ds", 0, nullptr, 0);
    EXPECT_EQ(MessageCodes(missing), std::vector<int>{ze_ErrNoDataset});
    // The message names the BindDataset value, not the ds of the contents.
    EXPECT_EQ(Utf8(missing[0].args.GetItemNN(0)), "bound");
}

TEST_F(ChartComponentTest, AGanttChartSkipsTheScaleRecalculationOnlyAfterCreation) {
    struct Case {
        const char16_t* gallery;
        int afterCreation;
    };
    for (const Case& c : {Case{u"Gantt", 0}, Case{u"Bar", 1}}) {
        // A new mock for each case keeps the counts apart. It is declared before the chart and so
        // outlives it.
        testing::NiceMock<MockChartFX> chart;
        // Started before the chart is made, because the first check is about calls during
        // creation.
        CallTrace trace(chart);
        TestChartPtr made = MakeOn(&chart, kDefinition, Attributes({{u"Gallery", c.gallery}}));
        EXPECT_EQ(trace.Starting("RecalcScale").size(), static_cast<std::size_t>(c.afterCreation)) << Utf8(c.gallery);
        // Drops the creation calls, so the 1 expected below comes from the dataset load alone, for
        // Gantt as for Bar.
        trace.Clear();
        (void)made->OnLoadCompleted(u"ds", 0, nullptr, 0);
        EXPECT_EQ(trace.Starting("RecalcScale").size(), 1u) << Utf8(c.gallery);
    }
}

}  // namespace
}  // namespace chart_test
