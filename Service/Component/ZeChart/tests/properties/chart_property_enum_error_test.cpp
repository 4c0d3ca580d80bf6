// Enumerated values a chart property does not know: the property's error
// with the component id and the written text, nothing stored, nothing sent.
#include "chart_property_test_support.h"

namespace chart_props_test {
namespace {

// Writes unknown words and out-of-range codes to enumerated properties and checks the error, its
// two arguments and that a read answers the same as before. The fixture's control is strict, so a
// value sent in spite of the error fails the test by itself. The second test draws the border of
// the id range: ids that are no chart property get -1 from Write and Read, which leaves them to
// the component.
TEST_F(ChartPropertiesTest, UnknownEnumeratedValuesFailWithThePropertysError) {
    struct Case {
        int id;
        const char16_t* value;
        int code;
    };
    // Codes just past the end are covered, such as gallery 22, where 21 is still known. A word
    // valid for one property can be unknown to another: "Top" is a legend box position but no
    // constant line axis. Line style and grid line style share one error code. The casts are
    // needed because these constants do not fit into an int and braces forbid narrowing.
    const Case cases[] = {
        {ZE_CHART_PROP_GALLERY, u"22", static_cast<int>(0x83b01033)},
        {ZE_CHART_PROP_GALLERY, u"0", static_cast<int>(0x83b01033)},
        {ZE_CHART_PROP_GALLERY, u"Donut", static_cast<int>(0x83b01033)},
        {ZE_CHART_PROP_GRID, u"4", static_cast<int>(0x83b01034)},
        {ZE_CHART_PROP_GRID, u"", static_cast<int>(0x83b01034)},
        {ZE_CHART_PROP_LINESTYLE, u"-1", static_cast<int>(0x83b01035)},
        {ZE_CHART_PROP_GRIDLINESTYLE, u"Wavy", static_cast<int>(0x83b01035)},
        {ZE_CHART_PROP_MARKERSHAPE, u"12", static_cast<int>(0x83b01036)},
        {ZE_CHART_PROP_POINTLABELALIGN, u"Top", static_cast<int>(0x83b01037)},
        {ZE_CHART_PROP_POINTLABELALIGN, u"1", static_cast<int>(0x83b01037)},
        {ZE_CHART_PROP_SERLEGBOXPOS, u"4", static_cast<int>(0x83b01038)},
        {ZE_CHART_PROP_AXESSTYLE, u"3D", static_cast<int>(0x83b01039)},
        {ZE_CHART_PROP_CONSTANTLINEAXIS, u"Top", static_cast<int>(0x83b01040)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << " value " << Narrow(c.value));
        const std::u16string before = TextOf(Read(c.id));
        const Ze_Result result = Write(c.id, c.value);
        EXPECT_EQ(result.GetLastCode(), c.code);
        // Stops here if the count is wrong, since the next line reads entry 0.
        ASSERT_EQ(result.Count(), 1);
        const Ze_WStrList& args = result[0].args;
        EXPECT_EQ(args.Count(), 2);
        EXPECT_EQ(TextOf(Ze_Variant(args.GetItemNN(0))), u"chart1");
        EXPECT_EQ(TextOf(Ze_Variant(args.GetItemNN(1))), std::u16string(c.value));
        EXPECT_EQ(TextOf(Read(c.id)), before) << "nothing stored";
    }
}

TEST_F(ChartPropertiesTest, IdsOfNoChartPropertyAreLeftToTheComponent) {
    // 24 is a hole within the chart ids and 62 lies just above the highest, 61.
    for (const int id : {24, 62, -1, int{ZE_PROP_CONTENTS}, int{ZE_PROP_LEFT}}) {
        // The text put in beforehand shows that a refused read leaves the variant untouched.
        Ze_Variant out(u"kept");
        EXPECT_EQ(props.Write(id, Ze_Variant(u"1")).GetLastCode(), -1) << id;
        EXPECT_EQ(props.Read(id, out).GetLastCode(), -1) << id;
        EXPECT_EQ(TextOf(out), u"kept");
        EXPECT_FALSE(Ze_ChartProperties::IsChartProperty(id));
    }
    // The opposite direction: each row of the table must be recognised, so a new row needs
    // IsChartProperty to know its id.
    for (const tag_ZE_PROPINFO& row : ze_chart_rows::kRows)
        EXPECT_TRUE(Ze_ChartProperties::IsChartProperty(row.id)) << row.id;
}

}  // namespace
}  // namespace chart_props_test
