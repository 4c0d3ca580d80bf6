// Contents and data come from servers: the real control filled from a
// large dataset with cells that are no numbers, and from a definition with
// more series than the control takes, ends in bounded time with at most
// one report and a chart that still answers.
#include <gtest/gtest.h>

#include <string>

#include "support/chart_test_support.h"

namespace chart_test {
namespace {

class ChartBadInputTest : public ChartFormTest {};

TEST_F(ChartBadInputTest, ALargeDatasetWithTextCellsFillsEveryPoint) {
    Columns({u"quarter", u"north", u"south"});
    constexpr int kRows = 100000;
    for (int row = 0; row < kRows; ++row)
        Row({u"Q", row % 7 == 0 ? u"n/a" : u"12", u"7"});
    TestChartPtr chart = Make(u"<Contents><Dataset Value='ds'/><Series Column='north' Color='south'/>"
                              u"<Series Column='missing'/><XLabelCol Column='quarter'/></Contents>",
                              Ze_NamedStrList(), true);
    EXPECT_TRUE(chart->reports.empty());
    osl::IChartFX* control = chart->GetChartControl();
    ASSERT_NE(control, nullptr);
    std::int32_t points = 0;
    ASSERT_EQ(control->get_NValues(&points), osl::S_OK);
    EXPECT_EQ(points, kRows);
    double value = -1;
    ASSERT_EQ(control->get_ValueEx(0, 7, &value), osl::S_OK);
    EXPECT_EQ(value, 0) << "a cell that is no number is 0";
    ASSERT_EQ(control->get_ValueEx(0, kRows - 1, &value), osl::S_OK);
    EXPECT_EQ(value, 12) << "the last row is written: point indexes are not cut to 16 bits";
}

TEST_F(ChartBadInputTest, MoreSeriesThanTheControlTakesCostOneReport) {
    Columns({u"north"});
    for (int row = 0; row < 50; ++row)
        Row({u"3"});
    std::u16string contents = u"<Contents><Dataset Value='ds'/>";
    for (int series = 0; series < 5000; ++series)
        contents += u"<Series Column='north'/>";
    contents += u"</Contents>";
    TestChartPtr chart = Make(contents.c_str(), Ze_NamedStrList(), true);
    EXPECT_EQ(chart->GetSeries().size(), 5000u);
    EXPECT_EQ(chart->reports, std::vector<osl::HRESULT>{osl::E_OUTOFMEMORY});
    Ze_Variant ret;
    EXPECT_EQ(chart->Action(u"Reset", 3, nullptr, &ret).GetLastCode(), 0);
    EXPECT_EQ(chart->reports.size(), 2u) << "each refill reports the refusal once";
}

}  // namespace
}  // namespace chart_test
